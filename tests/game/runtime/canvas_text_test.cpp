/*
 * Checks the canvas's text helpers: placeholder formatting, line picking, splitting, cursor
 * stepping, wrapping against the port's real font, and the extra copies drawn for shadowed and
 * outlined text. The static helpers and stepCursor are called directly. Wrapping and drawing go
 * through a pack-less canvas on the PortTest fixture, whose port measures strings and records draw
 * nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/port_fixture.h"

namespace {

// "%n" with n below count takes args[n] and otherwise vanishes; "%%" gives one "%"; a "%" before
// any other character or at the end is dropped and the following character kept. A null text gives
// "".
TEST(FormatTextTest, PlaceholdersTakeArgumentsOrVanish) {
  const char* one[] = {""};
  const char* two[] = {"x", "y"};
  struct Case {
    const char* text;
    const char* const* args;
    int count;
    const char* expected;
  } cases[] = {
      {"50%!", nullptr, 0, "50!"},
      {"a%1b", nullptr, 0, "ab"},
      {"%0", one, 1, ""},
      {"%0 and %1, not %2", two, 2, "x and y, not "},
      {"100%%", nullptr, 0, "100%"},
      {"ends in %", nullptr, 0, "ends in "},
      {"", nullptr, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameCanvas::formatText(c.text, c.args, c.count), c.expected) << c.text;
  }
  EXPECT_EQ(GameCanvas::formatText(nullptr, nullptr, 0), "");
}

// Empty lines between newlines count as lines; an index past the last line gives "".
TEST(GetLineTest, PicksLinesSplitAtNewlines) {
  const char* text = "a\n\nb";
  EXPECT_EQ(GameCanvas::getLine(text, 0), "a");
  EXPECT_EQ(GameCanvas::getLine(text, 1), "");
  EXPECT_EQ(GameCanvas::getLine(text, 2), "b");
  EXPECT_EQ(GameCanvas::getLine(text, 3), "");
  // A trailing newline ends the last line without adding one.
  EXPECT_EQ(GameCanvas::getLine("a\nb\n", 1), "b");
  EXPECT_EQ(GameCanvas::getLine("a\nb\n", 2), "");
  EXPECT_EQ(GameCanvas::getLine("", 0), "");
}

// The return is the number of pieces written. A trailing separator yields a final empty piece, so
// "a/b/" gives 3. Empty input still writes one empty piece over the old value.
TEST(SplitStringTest, PiecesEndWithTheRest) {
  std::string out[4];
  ASSERT_EQ(GameCanvas::splitString("a/b/", '/', out, 4), 3);
  EXPECT_EQ(out[0], "a");
  EXPECT_EQ(out[1], "b");
  EXPECT_EQ(out[2], "");
  std::string single[1] = {"old"};
  ASSERT_EQ(GameCanvas::splitString("", '/', single, 1), 1);
  EXPECT_EQ(single[0], "");
}

// With capacity 2, "a/b/c/d" yields "a" and "b" only: the second piece is not the rest of the
// text, and out[2] is not written. Capacity 0 returns 0.
TEST(SplitStringTest, StopsAtTheCallersCapacity) {
  std::string out[3] = {"", "", "untouched"};
  EXPECT_EQ(GameCanvas::splitString("a/b/c/d", '/', out, 2), 2);
  EXPECT_EQ(out[0], "a");
  EXPECT_EQ(out[1], "b");
  EXPECT_EQ(out[2], "untouched");
  EXPECT_EQ(GameCanvas::splitString("a/b", '/', out, 0), 0);
}

// Rows are index, count, key, flags → expected. The same key can hold or wrap by flags: {2,3,108}
// stays at 2 with flags 2 but wraps to 0 with flags 6, and {0,3,102} stays at 0 with flags 2 but
// wraps to 2 with flags 6. The last row shows a key the flags don't match leaves the index
// unchanged.
TEST(StepCursorTest, KeysStepWrapOrHoldByFlags) {
  struct Case {
    int index, count, key, flags, expected;
  } cases[] = {
      {2, 3, 108, 2, 2}, {2, 3, 108, 6, 0}, {0, 3, 102, 6, 2}, {0, 3, 102, 2, 0}, {1, 3, 108, 2, 2},
      {1, 3, -2, 2, 2},  {1, 3, 102, 2, 0}, {1, 3, -15, 2, 0}, {1, 3, 106, 1, 2}, {1, 3, -4, 1, 2},
      {1, 3, 104, 1, 0}, {1, 3, -3, 1, 0},  {1, 3, 106, 2, 1}, {1, 3, 108, 1, 1}, {2, 3, -4, 5, 0},
      {0, 3, 104, 5, 2}, {1, 3, 7, 7, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stepCursor(c.index, c.count, c.key, c.flags), c.expected)
        << c.index << " " << c.count << " " << c.key << " " << c.flags;
  }
}

// wrap refills lines_ with "unused" before each call so leftovers from an earlier wrap can't
// satisfy a check; wrapped keeps only the first n lines the call reports.
class CanvasTextTest : public zarntest::PortTest {
 protected:
  int wrap(const char* text, int width, bool skipMarks, int firstOffset, bool measureWhole) {
    lines_.assign(kCapacity, std::string("unused"));
    return canvas_.wrapText(text, width, skipMarks, firstOffset, measureWhole, lines_.data(),
                            kCapacity);
  }
  std::vector<std::string> wrapped(const char* text, int width, bool skipMarks = false,
                                   int firstOffset = 0, bool measureWhole = true) {
    const int n = wrap(text, width, skipMarks, firstOffset, measureWhole);
    return std::vector<std::string>(lines_.begin(), lines_.begin() + n);
  }
  int measure(const char* text) { return port()->measureString(text); }

  static constexpr int kCapacity = 40;
  GameCanvas canvas_{GameCanvas::NoPacks{}};
  std::vector<std::string> lines_;
};

using Lines = std::vector<std::string>;

// A trailing newline leaves a final empty line, and empty text yields one empty line in both
// measuring modes.
TEST_F(CanvasTextTest, BreakCharactersEndLinesAndAreDropped) {
  EXPECT_EQ(wrapped("ab$cd", 1000), (Lines{"ab", "cd"}));
  EXPECT_EQ(wrapped("ab\ncd\n", 1000), (Lines{"ab", "cd", ""}));
  EXPECT_EQ(wrapped("", 1000), (Lines{""}));
  EXPECT_EQ(wrapped("", 1000, false, 0, false), (Lines{""}));
}

// Width is four a's measured whole plus 1, and five a's don't fit, so nine a's wrap as 4, 4, 1. In
// per-character mode 4*unit+1 likewise holds four. With a first offset of one unit the first line
// only has room for three. The two wide characters fit in 33 but split at 32.
TEST_F(CanvasTextTest, WidthLimitsAreMeasuredWithTheRealFont) {
  const int width = measure("aaaa") + 1;
  ASSERT_GE(measure("aaaaa"), width);
  EXPECT_EQ(wrapped("aaaaaaaaa", width), (Lines{"aaaa", "aaaa", "a"}));
  // Character by character: each counts its width + 2.
  const int unit = measure("a") + 2;
  EXPECT_EQ(wrapped("aaaaaaaaa", 4 * unit + 1, false, 0, false), (Lines{"aaaa", "aaaa", "a"}));
  // The first line starts further right.
  EXPECT_EQ(wrapped("aaaaaaaa", 4 * unit + 1, false, unit, false), (Lines{"aaa", "aaaa", "a"}));
  // Wide characters count the measuring font size.
  EXPECT_EQ(wrapped("中文", 33, false, 0, false), (Lines{"中文"}));
  EXPECT_EQ(wrapped("中文", 32, false, 0, false), (Lines{"中", "文"}));
}

// These assertions check that the case's premise holds for the font; the test fails early rather
// than giving a misleading wrap result.
TEST_F(CanvasTextTest, ColourMarksTakeNoRoomWithSkipMarks) {
  const char* text = "&1abcdefgh|";
  const int width = measure("abcdefgh") + 2;
  // The assumptions the case rests on: each mark is narrower than the size.
  ASSERT_LT(measure("&1abcdefgh") - 32, width);
  ASSERT_LT(measure("&1abcdefgh|") - 48, width);
  // With skipMarks, "&1" and "|" take no width, so the text fits one line of width
  // measure("abcdefgh")+2; measured with the marks, it breaks.
  EXPECT_EQ(wrapped(text, width, true), (Lines{"&1abcdefgh|"}));
  EXPECT_GT(wrapped(text, width, false).size(), 1u);
}

// wrapText stops after two lines and writes nothing past the capacity it was given.
TEST_F(CanvasTextTest, WrappingStopsAtTheCallersCapacity) {
  std::string out[3] = {"", "", "untouched"};
  EXPECT_EQ(canvas_.wrapText("a$b$c$d", 1000, false, 0, true, out, 2), 2);
  EXPECT_EQ(out[0], "a");
  EXPECT_EQ(out[1], "b");
  EXPECT_EQ(out[2], "untouched");
}

// With an effectively unlimited width, 3000 a's come back as 11 lines totalling 2499 characters,
// none longer than 249 and the first exactly 249; the rest of the text is dropped.
TEST_F(CanvasTextTest, OverlongTextsAndLinesAreCutNotOverrun) {
  const std::string text(3000, 'a');
  std::string out[20];
  const int n = canvas_.wrapText(text.c_str(), 1 << 30, false, 0, false, out, 20);
  ASSERT_EQ(n, 11);
  size_t total = 0;
  for (int i = 0; i < n; ++i) {
    EXPECT_LE(out[i].size(), 249u);
    total += out[i].size();
  }
  EXPECT_EQ(out[0].size(), 249u);
  EXPECT_EQ(total, 2499u);
}

// Each style draws its copies in the second colour first and the main text at (10, 20) last. The
// shadow adds one copy at y-1; the outline adds four at x+1, x-1, y+1 and y-1; the diagonal
// outline adds four at the corners. All 13 draws use opacity 255 and anchor 17.
TEST_F(CanvasTextTest, PlainShadowedAndOutlinedStringsDrawCopiesFirst) {
  zarntest::DrawRecorder rec(port());
  GameCanvas::drawString("t", 10, 20, port(), 0x111111, 17);
  drawStringShadowed("t", 10, 20, port(), 0x222222, 0x333333, 17);
  drawStringOutlined("t", 10, 20, port(), 0x444444, 0x555555, 17);
  GameCanvas::drawStringOutlinedDiagonal("t", 10, 20, port(), 0x666666, 0x777777, 17);
  struct Expected {
    int x, y, colour;
  } expected[] = {
      {10, 20, 0x111111},                                          // plain
      {10, 19, 0x333333}, {10, 20, 0x222222},                      // shadowed
      {11, 20, 0x555555}, {9, 20, 0x555555},  {10, 21, 0x555555},  // outlined
      {10, 19, 0x555555}, {10, 20, 0x444444}, {9, 19, 0x777777},
      {9, 21, 0x777777},  {11, 19, 0x777777},  // diagonal
      {11, 21, 0x777777}, {10, 20, 0x666666},
  };
  // Texts come back in draw order, which the expected table follows.
  const std::vector<RVX::TextDraw> texts = rec.texts();
  ASSERT_EQ(texts.size(), std::size(expected));
  for (size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_FLOAT_EQ(texts[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(texts[i].y, expected[i].y);
    EXPECT_EQ(texts[i].colour, expected[i].colour);
    EXPECT_EQ(texts[i].opacity, 255);
    EXPECT_EQ(texts[i].anchor, 17);
  }
  // Each text draw adds exactly one node, so the node count equals the 13 draws.
  EXPECT_EQ(nodes().size(), std::size(expected));
}

}  // namespace
