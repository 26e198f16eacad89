// The program walked by taps alone: a new game from the title, the
// village's talk tapped through, then the pad tapped from the village's
// east gateway into the field, on to the town, back to the field and home to
// the village, where the last frame shows the hero inside the village's east
// gateway.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

struct Point {
  int x, y;
};

// Surface pixels at 1136 x 640 (twice the design size): the start button,
// the talk's next arrow, and the pad's four arms around its centre.
constexpr Point kStart{568, 550}, kTalkNext{1068, 590};
constexpr Point kRight{210, 490}, kLeft{90, 490}, kDown{150, 550}, kUp{150, 430};
// Frames between two taps of the pad; each tap walks the hero one tick.
constexpr int kTapSpacing = 4;
// Frames left for a map's loading and entry after an exit.
constexpr int kMapChange = 300;

// The taps of the whole walk, and the frame after its last one.
struct Walk {
  std::string flags;
  int end = 0;
};

// The walk's taps through its first `legCount` legs (all four by default).
Walk route(std::size_t legCount = 4) {
  Walk w;
  auto tap = [&](Point p, int frame) {
    w.flags += " --tap " + std::to_string(p.x) + "," + std::to_string(p.y) + "@" + std::to_string(frame);
  };
  tap(kStart, 120);
  int frame = 300;
  for (int i = 0; i < 20; ++i, frame += 20) tap(kTalkNext, frame);
  struct Stretch {
    Point arm;
    int taps;
  };
  // Each leg ends on an exit cell; its taps run on a little past it.
  const std::vector<std::vector<Stretch>> legs = {
      {{kDown, 2}, {kRight, 75}},  // village (5, 8) down to row 9, east to the gateway
      {{kUp, 6}, {kRight, 75}},    // field (3, 12) up to row 9, east to its gateway to the town
      {{kDown, 2}, {kLeft, 12}},   // town (3, 8) down to row 9, west to its exit
      {{kDown, 6}, {kLeft, 80}},   // field (33, 8) down to row 12, west to its exit to the village
  };
  frame = 720;
  for (std::size_t n = 0; n < legCount && n < legs.size(); ++n) {
    for (const Stretch& s : legs[n]) {
      for (int i = 0; i < s.taps; ++i, frame += kTapSpacing) tap(s.arm, frame);
    }
    frame += kMapChange;
  }
  w.end = frame;
  return w;
}

using zarntest::ProgramFrame;
using zarntest::Rgb;

// Runs the program headless with the taps for `frames` frames into a new
// data folder and reads its last frame back.
void play(const std::string& flags, int frames, ProgramFrame& image) {
  zarntest::TempDir dir;
  const std::string shot = dir.file("shot.png");
  const zarntest::ProgramRun run = zarntest::runCommand(
      zarn() + " --headless --data " + dir.path() + " --screenshot " + shot + " --frames " +
      std::to_string(frames) + flags + " 2>&1");
  ASSERT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 4000 ? run.output.size() - 4000 : 0);
  ASSERT_TRUE(image.read(shot));
  ASSERT_EQ(image.width(), 1136);
}

TEST(ProgramWalk, TapsWalkTheHeroThroughTheFieldAndTheTownBackToTheVillage) {
  const Walk walk = route();
  ProgramFrame image;
  play(walk.flags, walk.end, image);
  if (HasFatalFailure()) return;
  auto near = [&](int x, int y, Rgb c) { return image.near(x, y, c, 12); };
  auto show = [&](int x, int y) { return image.describe(x, y); };
  // The village scrolled to its east edge: the house left of the middle,
  // the elder near the left, the wall that closes the east and, on the path
  // of its gateway, the hero a few steps inside it.
  EXPECT_TRUE(near(512, 160, {138, 103, 70})) << "the village's house door: " << show(512, 160);
  EXPECT_TRUE(near(256, 265, {110, 60, 140})) << "the elder: " << show(256, 265);
  EXPECT_TRUE(near(1120, 500, {110, 100, 91})) << "the east wall: " << show(1120, 500);
  EXPECT_TRUE(near(1000, 300, {190, 170, 120})) << "the gateway's path: " << show(1000, 300);
  EXPECT_TRUE(near(896, 264, {50, 100, 200})) << "the hero: " << show(896, 264);
}

// The field's rain falls under the screens: with the status screen open
// over the field, none of the rain's grey lines lies on the panel.
TEST(ProgramWalk, TheFieldsRainFallsUnderTheStatusScreen) {
  const Walk walk = route(1);  // into the field
  ProgramFrame image;
  // The portrait opens the status screen.
  play(walk.flags + " --tap 60,60@" + std::to_string(walk.end), walk.end + 100, image);
  if (HasFatalFailure()) return;
  auto at = [&](int x, int y) { return image.at(x, y); };
  // The status panel is dark; a rain line is grey (0xB9B9B5), bluer texts'
  // edges are not.
  EXPECT_LT(at(568, 330).r + at(568, 330).g + at(568, 330).b, 300) << "the status panel is open";
  int grey = 0;
  for (int y = 110; y < 600; ++y)
    for (int x = 140; x < 990; ++x) {
      const Rgb p = at(x, y);
      if (std::abs(p.r - 185) <= 4 && std::abs(p.g - 185) <= 4 && std::abs(p.b - 181) <= 4 && p.b < p.r) ++grey;
    }
  EXPECT_EQ(grey, 0) << "rain lines over the status panel";
}

}  // namespace
