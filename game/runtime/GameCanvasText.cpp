// The canvas's text operations: placeholders, lines, wrapping, splitting
// and the plain, shadowed and outlined strings.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/WideText.h"

namespace {

// Characters a text to wrap may hold, and units a wrapped line may grow to.
constexpr int kWrapUnits = 2500;
// A wrapped line breaks once it would reach this many units, whatever its measured width.
constexpr int kLineUnits = 250;

// Turns a wrapped line back into UTF-8. A null result from wideToUtf8 becomes an empty string, and
// the buffer is freed with std::free.
std::string toUtf8(const std::u16string& line) {
  char* utf8 = wideToUtf8(line.c_str());
  std::string out = utf8 != nullptr ? utf8 : "";
  std::free(utf8);
  return out;
}

}  // namespace

// Copies the text, replacing %0 to %9 with args[d]. A digit at or past argCount, or a null entry,
// expands to nothing, and any other character after '%' is kept as itself, so "%%" gives "%". For
// example, "Hi %0%%" with args {"Bo"} gives "Hi Bo%".
std::string GameCanvas::formatText(const char* text, const char* const* args, int argCount) {
  std::string out;
  if (text == nullptr) return out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    const char next = p[1];
    if (next == '\0') break;  // a '%' at the end has nothing to stand for
    ++p;
    if (next >= '0' && next <= '9') {
      const int d = next - '0';
      if (d < argCount && args != nullptr && args[d] != nullptr) out += args[d];
    } else {
      out += next;
    }
  }
  return out;
}

// Returns line n, counted from 0 and split on newlines, without its newline. Null text, a negative
// n or an n past the last line gives an empty string; "a", newline, "b" with n 1 gives "b".
std::string GameCanvas::getLine(const char* text, int n) {
  if (text == nullptr || n < 0) return "";
  const char* start = text;
  for (int line = 0; *start != '\0'; ++line) {
    const char* end = start;
    while (*end != '\0' && *end != '\n') ++end;
    if (line == n) return std::string(start, end);
    if (*end == '\0') break;
    start = end + 1;
  }
  return "";
}

// Splits the text on separator into at most capacity pieces and returns how many were stored.
// Empty pieces are kept, so "a,,b" gives "a", "", "b". Once capacity runs out the rest is dropped,
// not joined to the last piece; with capacity 2, "a,b,c" gives "a", "b". Null text gives one empty
// piece.
int GameCanvas::splitString(const char* text, char separator, std::string* outPieces,
                            int capacity) {
  if (outPieces == nullptr || capacity <= 0) return 0;
  const std::string all = text != nullptr ? text : "";
  int count = 0;
  std::string::size_type start = 0;
  while (count < capacity) {
    const std::string::size_type at = all.find(separator, start);
    if (at == std::string::npos) {
      outPieces[count++] = all.substr(start);
      break;
    }
    outPieces[count++] = all.substr(start, at - start);
    start = at + 1;
  }
  return count;
}

// Breaks the text into lines narrower than width, stores up to capacity of them and returns the
// count. A newline or '$' forces a break, and firstOffset narrows only the first line. With
// measureWhole each candidate line is measured whole; otherwise per-unit widths are summed, where
// units 1 to 125 are measured plus 2 and any other unit counts as the font size.
int GameCanvas::wrapText(const char* text, int width, bool skipMarks, int firstOffset,
                         bool measureWhole, std::string* outLines, int capacity) {
  RVX::Graphics* port = RVX::Graphics::shared();
  const float fontSize = port->baseFontSize();
  // The canvas's work buffer holds the text (a canvas not set up yet
  // works in a buffer of its own).
  std::vector<char16_t> ownBuffer;
  char16_t* units = pWideBuffer;
  if (units == nullptr || e2d::arrayLength(pWideBuffer) < kWrapUnits) {
    ownBuffer.assign(kWrapUnits, 0);
    units = ownBuffer.data();
  }
  // The buffer is zeroed first, so the scan below stops at the first unit the conversion did not
  // write.
  std::fill(units, units + kWrapUnits, 0);
  utf8ToWide(text != nullptr ? text : "", units, kWrapUnits);

  std::vector<std::u16string> lines;
  std::u16string line;
  int lineWidth = 0;         // W
  int markAllowance = 0;     // A
  int offset = firstOffset;  // O
  auto finishLine = [&]() {
    lines.push_back(line);
    line.clear();
  };
  for (int i = 0; i < kWrapUnits && units[i] != 0; ++i) {
    const char16_t u = units[i];
    if (u == u'\n' || u == u'$') {
      finishLine();
      lineWidth = 0;
      markAllowance = 0;
      offset = 0;
      continue;
    }
    // With skipMarks, each '&' or '|' and each unit right after a '&' adds one font size to the
    // allowance. The allowance is subtracted from the measured width, so those units take up no
    // room.
    if (skipMarks && (u == u'&' || u == u'|' || (i > 0 && units[i - 1] == u'&'))) {
      markAllowance = static_cast<int>(static_cast<float>(markAllowance) + fontSize);
    }
    std::u16string candidate = line + u;
    bool fits;
    int unitWidth = 0;
    if (measureWhole) {
      fits = port->measureWideText(candidate.c_str()) + offset - markAllowance < width;
    } else {
      const char16_t one[2] = {u, 0};
      unitWidth =
          (u >= 1 && u <= 125) ? port->measureWideText(one) + 2 : static_cast<int>(fontSize);
      lineWidth += unitWidth;
      fits = lineWidth + offset - markAllowance < width;
    }
    // A line never grows past what its buffer holds: it breaks there.
    if (fits && static_cast<int>(candidate.size()) < kLineUnits) {
      line.swap(candidate);
      continue;
    }
    // A unit that does not fit starts the next line on its own. The offset and allowance reset
    // there, and the running width starts at that unit's width, which is 0 when measuring whole.
    finishLine();
    line.assign(1, u);
    lineWidth = unitWidth;
    offset = 0;
    markAllowance = 0;
  }
  // The last line is always stored, so an empty text yields one empty line and a text ending in a
  // newline yields a trailing empty line.
  finishLine();

  int stored = 0;
  // A null outLines stores nothing and returns 0, and lines past capacity are dropped.
  if (outLines == nullptr) return 0;
  for (const std::u16string& l : lines) {
    if (stored >= capacity) break;
    outLines[stored++] = toUtf8(l);
  }
  return stored;
}

// Does nothing when graphics is null; the text is always drawn at opacity 255.
void GameCanvas::drawString(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                            int anchor) {
  if (graphics != nullptr) graphics->drawString(text, x, y, colour, anchor, 255);
}

namespace {

// The text over copies of itself moved by the offsets, in the outline colour.
void drawOverCopies(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                    int copyColour, int anchor, const int (*offsets)[2], int copies) {
  for (int i = 0; i < copies; ++i) {
    GameCanvas::drawString(text, x + offsets[i][0], y + offsets[i][1], graphics, copyColour,
                           anchor);
  }
  GameCanvas::drawString(text, x, y, graphics, colour, anchor);
}

}  // namespace

// The four copies sit one pixel off on each diagonal and are drawn before the text, so the text
// lies on top.
void GameCanvas::drawStringOutlinedDiagonal(const char* text, int x, int y, RVX::Graphics* graphics,
                                            int colour, int outlineColour, int anchor) {
  static const int kDiagonals[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  drawOverCopies(text, x, y, graphics, colour, outlineColour, anchor, kDiagonals, 4);
}

// The outline comes from four copies moved one pixel left, right, up and down.
void drawStringOutlined(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                        int outlineColour, int anchor) {
  static const int kSides[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  drawOverCopies(text, x, y, graphics, colour, outlineColour, anchor, kSides, 4);
}

// A single copy at y minus one is drawn behind the text.
void drawStringShadowed(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                        int shadowColour, int anchor) {
  static const int kUp[1][2] = {{0, -1}};
  drawOverCopies(text, x, y, graphics, colour, shadowColour, anchor, kUp, 1);
}

// Moves a menu cursor over count entries. The first key set steps forward and the second steps
// back, each only when its flag enables that axis. At either end the index wraps when kCursorWraps
// is set and stays put otherwise: index 2 of 3 stepping forward gives 0 with wrapping and 2
// without. Any other key leaves the index unchanged.
int stepCursor(int index, int count, int key, int flags) {
  const bool upDown = (flags & kCursorUpDown) != 0;
  const bool leftRight = (flags & kCursorLeftRight) != 0;
  const bool wraps = (flags & kCursorWraps) != 0;
  if ((upDown && (key == -2 || key == 108)) || (leftRight && (key == -4 || key == 106))) {
    if (index + 1 < count) return index + 1;
    return wraps ? 0 : index;
  }
  if ((upDown && (key == -15 || key == 102)) || (leftRight && (key == -3 || key == 104))) {
    if (index > 0) return index - 1;
    return wraps ? count - 1 : index;
  }
  return index;
}
