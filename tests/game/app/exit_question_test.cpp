// The exit question played from the title: the back key (Escape) opens it
// over the title, its panel holds the question and shows yes and no on the
// two answers' zones, and no returns to the title, in both languages on
// every window the program is played in. Read back from the frames the
// program draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/app/AppDelegate.h"
#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/shown_canvas.h"
#include "tests/support/temp_dir.h"

namespace {

using zarntest::Rgb;

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

struct Window {
  int w, h;
};
const Window kWindows[] = {{960, 640}, {1024, 768}, {1136, 640}, {1280, 720}, {1624, 750}};
const char* const kLanguages[] = {"en-US", "zh-Hans-CN"};

// The title runs on twice the base design size, shown whole and centred in
// the window.
using TitleCanvas = zarntest::ShownCanvas;
TitleCanvas titleCanvas(Window w) {
  const e2d::CCExtent base = AppDelegate::designSizeFor(w.w, w.h);
  return zarntest::shownCanvas(w.w, w.h, 2 * static_cast<int>(base.width), 2 * static_cast<int>(base.height));
}

// The question is written around this point of frame 1 of the dialogue
// group (part 1's offset, less 100 and 100), read from the pack.
struct Offset {
  int dx, dy;
};
Offset questionOffset() {
  std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/pack_En.json");
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json p = nlohmann::json::parse(text.str())["files"][0];
  const auto frame = p["uiGroups"][1]["frames"][1].get<std::size_t>();
  const nlohmann::json& part = p["frames"][frame]["parts"][1];
  return {part["dx"].get<int>() - 100, part["dy"].get<int>() - 100};
}

// The answers' zones (120 x 50), centred this far from the screen centre:
// frame 0's parts 2 (yes) and 3 (no) of the dialogue group.
constexpr int kYesX = -70, kNoX = 70, kAnswerY = 50;

class ExitQuestionTest : public testing::Test {
 protected:
  // The program from a new data folder: the back key on the title at frame
  // 120, the given flags, its last frame read back.
  void play(Window w, const char* language, const std::string& flags, int frames) {
    zarntest::TempDir dir;
    const std::string shot = dir.file("shot.png");
    const zarntest::ProgramRun run = zarntest::runCommand(
        zarn() + " --headless --window " + std::to_string(w.w) + "x" + std::to_string(w.h) + " --language " +
        language + " --data " + dir.path() + " --screenshot " + shot + " --frames " + std::to_string(frames) +
        " --back 120 " + flags + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(frame_.read(shot));
    ASSERT_EQ(frame_.width(), w.w);
  }
  Rgb at(int x, int y) const { return frame_.at(x, y); }
  // Pixels of a canvas rectangle (centre, half sizes) that pass a test.
  int count(const TitleCanvas& c, double cx, double cy, double halfW, double halfH, bool (*test)(Rgb)) const {
    return frame_.count(c.x(cx - halfW), c.y(cy - halfH), c.x(cx + halfW), c.y(cy + halfH), test);
  }
  static bool letter(Rgb p) { return p.r > 235 && p.g > 235 && p.b > 235; }
  // Scaled text's smoothed edges included.
  static bool light(Rgb p) { return p.r > 170 && p.g > 170 && p.b > 170; }
  static bool green(Rgb p) { return p.g > p.r + 40 && p.g > p.b + 20; }
  static bool red(Rgb p) { return p.r > p.g + 60 && p.r > p.b + 60; }

  zarntest::ProgramFrame frame_;
};

TEST_F(ExitQuestionTest, TheBackKeyOnTheTitleAsksWithYesAndNoOverTheirZones) {
  const Offset q = questionOffset();
  for (const char* language : kLanguages) {
    for (const Window w : kWindows) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(w.w) + "x" + std::to_string(w.h));
      play(w, language, "", 150);
      if (HasFatalFailure()) return;
      const TitleCanvas c = titleCanvas(w);
      const double cx = c.W / 2, cy = c.H / 2;
      // Each answer's zone shows its button, with its word on it.
      struct Answer {
        const char* name;
        int dx;
        bool (*colour)(Rgb);
      };
      for (const Answer& a : {Answer{"yes", kYesX, green}, Answer{"no", kNoX, red}}) {
        const int area = count(c, cx + a.dx, cy + kAnswerY, 50, 18, [](Rgb) { return true; });
        EXPECT_GT(count(c, cx + a.dx, cy + kAnswerY, 50, 18, a.colour), area / 3) << a.name << "'s button";
        EXPECT_GT(count(c, cx + a.dx, cy + kAnswerY, 50, 18, letter), 20) << a.name << "'s word";
      }
      // The question's white text on the panel, which runs on all round it.
      const double qx = cx + q.dx, qy = cy + q.dy;
      EXPECT_GT(count(c, qx, qy, 60, 12, light), 30) << "the question";
      const auto panel = [](Rgb p) { return p.b > p.r && p.r < 80 && p.g < 90 && p.b < 120; };
      int edge = 0, onPanel = 0;
      for (double x = qx - 70; x <= qx + 70; x += 4) {
        for (double y : {qy - 18, qy + 18}) {
          ++edge;
          onPanel += panel(at(c.x(x), c.y(y)));
        }
      }
      for (double y = qy - 18; y <= qy + 18; y += 4) {
        for (double x : {qx - 70, qx + 70}) {
          ++edge;
          onPanel += panel(at(c.x(x), c.y(y)));
        }
      }
      EXPECT_EQ(onPanel, edge) << "the panel round the question";
    }
  }
}

TEST_F(ExitQuestionTest, NoReturnsToTheTitle) {
  for (const char* language : kLanguages) {
    for (const Window w : kWindows) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(w.w) + "x" + std::to_string(w.h));
      const TitleCanvas c = titleCanvas(w);
      const std::string no = std::to_string(c.x(c.W / 2 + kNoX)) + "," + std::to_string(c.y(c.H / 2 + kAnswerY));
      play(w, language, "--tap " + no + "@135", 170);
      if (HasFatalFailure()) return;
      // The question is gone: no answer buttons; the title's START button
      // (orange, 90 above the bottom) is there.
      EXPECT_EQ(count(c, c.W / 2 + kYesX, c.H / 2 + kAnswerY, 50, 18, green), 0) << "yes is gone";
      EXPECT_EQ(count(c, c.W / 2 + kNoX, c.H / 2 + kAnswerY, 50, 18, red), 0) << "no is gone";
      const Rgb start = at(c.x(c.W / 2 - 80), c.y(c.H - 90));
      EXPECT_TRUE(start.r > 150 && start.g < 170 && start.b < 100)
          << "the start button: " << start.r << "," << start.g << "," << start.b;
    }
  }
}

}  // namespace
