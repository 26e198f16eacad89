// The world map opened in the village, played by taps from a new game in
// both languages: the hero's marker stands on the village's point as it does
// on the other places', and a tap on the village's point brings the cursor
// and the name back to the village after a tap on the field's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "tests/support/demo_content.h"
#include "tests/support/demo_maps.h"
#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zarntest {
namespace {

// The program's window, twice the 568 x 320 design canvas.
constexpr int kWindowW = 1136, kWindowH = 640, kScale = 2;
constexpr int kDesignW = kWindowW / kScale, kDesignH = kWindowH / kScale;
// Window pixels of the title's START (the title is laid out on twice the
// base size) and of the talk's next arrow; the portrait on the HUD, drawn at
// (30, 30), opens the status screen.
constexpr int kStart[2] = {568, 550}, kTalkNext[2] = {1068, 590}, kPortrait[2] = {60, 60};
// The hero's marker on the world map: a green disc.
constexpr Rgb kMarker{60, 220, 80};

struct Shot {
  ProgramFrame image;
  // The window's pixels of a design rectangle, for comparing two shots.
  std::string region(int x, int y, int w, int h) const {
    std::string out;
    for (int r = y * kScale; r < (y + h) * kScale; ++r) {
      const auto* row = reinterpret_cast<const char*>(image.pixels()) + (static_cast<size_t>(r) * image.width() + x * kScale) * 4;
      out.append(row, static_cast<size_t>(w * kScale * 4));
    }
    return out;
  }
};

class ProgramWorldMapTest : public DemoContentTest {
 protected:
  void SetUp() override {
    DemoContentTest::SetUp();
    if (HasFatalFailure()) return;
    canvas_ = new GameCanvas();
    canvas_->nCanvasWidth = kDesignW;
    canvas_->nCanvasHeight = kDesignH;
    canvas_->loadUiGroups();
  }
  void TearDown() override {
    delete canvas_;
    DemoContentTest::TearDown();
  }

  // A part of a frame of a UI group placed at (x, y), in design pixels.
  std::pair<int, int> part(const Vector* group, int frame, int index, int x, int y) const {
    int16_t p[2] = {};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, x, y, frame, index, p)) << frame << ":" << index;
    return {p[0], p[1]};
  }
  // The world map's point of map m (part m + 2 of its frame, around the centre).
  std::pair<int, int> point(int m) const { return part(canvas_->pUiGroup24, 4, m + 2, kDesignW / 2, kDesignH / 2); }

  // A new game from the title, its talk tapped through, the status screen
  // opened from the portrait and the world map from its MAP tab; then the
  // given taps on the map, one every 30 frames, and the last frame.
  void play(const char* language, const std::vector<std::pair<int, int>>& mapTaps, Shot& shot) {
    std::string flags;
    auto tapWindow = [&](int x, int y, int frame) {
      flags += " --tap " + std::to_string(x) + "," + std::to_string(y) + "@" + std::to_string(frame);
    };
    auto tap = [&](std::pair<int, int> p, int frame) { tapWindow(p.first * kScale, p.second * kScale, frame); };
    tapWindow(kStart[0], kStart[1], 120);
    for (int i = 0; i < 8; ++i) tapWindow(kTalkNext[0], kTalkNext[1], 300 + 20 * i);
    tapWindow(kPortrait[0], kPortrait[1], 500);
    tap(part(canvas_->pUiGroup24, 21, 4, kDesignW / 2, kDesignH / 2), 540);  // the menu bar's MAP
    int frame = 600;
    for (const auto& p : mapTaps) tap(p, frame += 30);
    TempDir dir;
    const std::string file = dir.file("shot.png");
    const ProgramRun run = runCommand(std::string(ZARN_BINARY_DIR) + "/game/zarn --headless --window " +
                                      std::to_string(kWindowW) + "x" + std::to_string(kWindowH) + " --language " +
                                      language + " --data " + dir.path() + " --screenshot " + file + " --frames " +
                                      std::to_string(frame + 40) + flags + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(shot.image.read(file));
    ASSERT_EQ(shot.image.width(), kWindowW);
  }

  GameCanvas* canvas_ = nullptr;
};

TEST_F(ProgramWorldMapTest, OpenedInTheVillageItMarksTheVillageWhoseTapActsAsTheOtherPlaces) {
  const auto village = point(kDemoVillageMap), field = point(kDemoFieldMap);
  for (const auto& p : {village, field})
    ASSERT_TRUE(p.first >= 0 && p.first < kDesignW && p.second >= 0 && p.second < kDesignH)
        << "a place's point off the screen: (" << p.first << ", " << p.second << ")";
  // The plate that shows the name of the map under the cursor.
  const auto plate = part(canvas_->pUiGroup24, 4, 2, kDesignW / 2, kDesignH / 2);
  auto plateOf = [&](const Shot& s) { return s.region(plate.first - 50, plate.second - 9, 100, 18); };
  // Above a point, where the markers and the cursor stand.
  auto aboveOf = [&](const Shot& s, std::pair<int, int> p) { return s.region(p.first - 14, p.second - 40, 28, 32); };
  for (const char* language : {"en-US", "zh-Hans-CN"}) {
    SCOPED_TRACE(language);
    Shot opened, onField, back;
    play(language, {}, opened);
    play(language, {field}, onField);
    play(language, {field, village}, back);
    if (HasFatalFailure()) return;

    // The hero's marker stands on the village's point, right above it.
    int left = kWindowW, right = -1, top = kWindowH, bottom = -1;
    for (int y = 0; y < kWindowH; ++y)
      for (int x = 0; x < kWindowW; ++x)
        if (opened.image.near(x, y, kMarker, 12)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no marker";
    EXPECT_NEAR((left + right) / 2.0, village.first * kScale, 2.0) << "the marker's centre above the point";
    EXPECT_LT(bottom, village.second * kScale) << "the marker stands above the point";
    EXPECT_GT(top, (village.second - 40) * kScale) << "the marker stands right above the point";

    // A tap on the field's point moves the cursor and the name there...
    EXPECT_NE(plateOf(onField), plateOf(opened)) << "the field's name";
    EXPECT_NE(aboveOf(onField, field), aboveOf(opened, field)) << "the cursor on the field";
    // ...and one on the village's point brings both back.
    EXPECT_EQ(plateOf(back), plateOf(opened)) << "the village's name again";
    EXPECT_EQ(aboveOf(back, field), aboveOf(opened, field)) << "the cursor has left the field";
  }
}

}  // namespace
}  // namespace zarntest
