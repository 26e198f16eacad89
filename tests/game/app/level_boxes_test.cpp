// The level's boxes and its loading screen as a player sees them, played
// from a new game by taps and the back key, in both languages on every
// window size the program is played in: the quit question and a message box
// over the level keep clear of the small map, which stays up while they are
// open, and the loading screen shows the cover's whole title. Read back from
// the frames the program draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/CCImage.h"
#include "game/app/AppDelegate.h"
#include "tests/support/busy_machine.h"
#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/shown_canvas.h"
#include "tests/support/temp_dir.h"

namespace {

using zarntest::Rgb;
using zarntest::ShownCanvas;

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

// Windows giving the five level canvases: 448, 480, 522 x 392, 568 and 620.
struct Window {
  int w, h;
};
const Window kWindows[] = {{1120, 800}, {960, 640}, {800, 600}, {1136, 640}, {1240, 640}};
struct Language {
  const char* id;
  const char* pack;
};
const Language kLanguages[] = {{"en-US", "En"}, {"zh-Hans-CN", "Chs"}};

// The level runs on the base design size, the title on twice that.
ShownCanvas levelCanvas(Window w) {
  const e2d::CCExtent base = AppDelegate::designSizeFor(w.w, w.h);
  return zarntest::shownCanvas(w.w, w.h, static_cast<int>(base.width), static_cast<int>(base.height));
}
ShownCanvas titleCanvas(Window w) {
  const ShownCanvas level = levelCanvas(w);
  return zarntest::shownCanvas(w.w, w.h, 2 * level.W, 2 * level.H);
}

struct Point {
  int x, y;
};
// Left, top, right, bottom; right and bottom outside.
struct Rect {
  int l, t, r, b;
};

// The parts of the language's pack, as the game places them.
class Pack {
 public:
  explicit Pack(const char* suffix) {
    std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/pack_" + suffix + ".json");
    std::stringstream text;
    text << in.rdbuf();
    pack_ = nlohmann::json::parse(text.str())["files"][0];
  }
  Point at(int group, int frame, int part, Point origin) const {
    const nlohmann::json& p = partOf(group, frame, part);
    return {origin.x + p["dx"].get<int>(), origin.y + p["dy"].get<int>()};
  }
  // The part's picture, centred on its point.
  Rect rect(int group, int frame, int part, Point origin) const {
    const Point c = at(group, frame, part, origin);
    const nlohmann::json& m = pack_["modules"][partOf(group, frame, part)["module"].get<std::size_t>()];
    const int w = m["width"].get<int>(), h = m["height"].get<int>();
    return {c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h};
  }

 private:
  const nlohmann::json& partOf(int group, int frame, int part) const {
    const auto id = pack_["uiGroups"][static_cast<std::size_t>(group)]["frames"][static_cast<std::size_t>(frame)];
    return pack_["frames"][id.get<std::size_t>()]["parts"][static_cast<std::size_t>(part)];
  }
  nlohmann::json pack_;
};

// Groups and frames the taps and checks read.
constexpr int kDialogue = 1, kHud = 3, kTitleMenu = 4;
constexpr int kQuestionBox = 0, kMessageBox = 11, kTalkButtons = 13, kDailyReward = 42, kLoadingPanel = 35;
// START on the title, then SKIP on the prologue's talk: the hero stands in
// the village with the HUD and the small map up from about frame 420.
constexpr int kStartFrame = 120, kSkipFrame = 330, kInLevelFrame = 450;
// The small map of the village (40 x 25 cells, a pixel a cell) from its
// place's corner.
constexpr Rect kSmallMap{6, 108, 46, 133};

// A tap at a canvas point before the frame, as the program's flag.
std::string tap(const ShownCanvas& c, Point p, int frame) {
  return " --tap " + std::to_string(c.x(p.x)) + "," + std::to_string(c.y(p.y)) + "@" + std::to_string(frame);
}

class LevelBoxesTest : public testing::Test {
 protected:
  // The program from a new data folder with the given flags; its last frame
  // read back.
  void play(Window w, const Language& language, const std::string& flags, int frames) {
    zarntest::TempDir dir;
    const std::string shot = dir.file("shot.png");
    const zarntest::ProgramRun run = zarntest::runCommand(
        zarntest::hangGuard() + zarn() + " --headless --window " + std::to_string(w.w) + "x" + std::to_string(w.h) + " --language " +
        language.id + " --data " + dir.path() + " --screenshot " + shot + " --frames " + std::to_string(frames) +
        " " + flags + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(frame_.read(shot));
    ASSERT_EQ(frame_.width(), w.w);
  }
  // A new game's taps up to the hero standing in the village.
  static std::string intoTheVillage(Window w, const Pack& pack) {
    const ShownCanvas title = titleCanvas(w), level = levelCanvas(w);
    const Point start = pack.at(kTitleMenu, 0, 0, {title.W / 2, title.H});
    const Point skip = pack.at(kDialogue, kTalkButtons, 0, {level.W, 0});
    return tap(title, start, kStartFrame) + tap(level, skip, kSkipFrame);
  }
  // Pixels of a canvas rectangle that pass a test, and all of them.
  int count(const ShownCanvas& c, Rect r, bool (*test)(Rgb)) const {
    return frame_.count(c.x(r.l), c.y(r.t), c.x(r.r), c.y(r.b), test);
  }
  int area(const ShownCanvas& c, Rect r) const {
    return count(c, r, [](Rgb) { return true; });
  }
  // The small map is up: its light grey ground fills most of its place.
  // The picture is not opaque, and the frame's colours are read back
  // multiplied by the frame's alpha: the ground reads about (160, 170, 155).
  void expectSmallMapUp(const ShownCanvas& c) const {
    const Rect inside{kSmallMap.l + 2, kSmallMap.t + 2, kSmallMap.r - 2, kSmallMap.b - 2};
    EXPECT_GT(count(c, inside, [](Rgb p) { return p.r > 130 && p.g > 130 && p.b > 130; }), area(c, inside) / 2)
        << "the small map, e.g. " << frame_.describe(c.x(inside.l + 10), c.y(inside.t + 10));
  }
  // The panel's border shows all round it: nothing lies over its edges.
  void expectWholeBorder(const ShownCanvas& c, Rect panel, const char* what) const {
    const auto border = [](Rgb p) {
      return std::abs(p.r - 210) < 40 && std::abs(p.g - 190) < 40 && std::abs(p.b - 130) < 40;
    };
    int samples = 0, shown = 0;
    std::string first;
    auto sample = [&](double x, double y) {
      ++samples;
      if (border(frame_.at(c.x(x), c.y(y)))) {
        ++shown;
      } else if (first.empty()) {
        first = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) + ")";
      }
    };
    for (int x = panel.l + 4; x < panel.r - 4; x += 4) {
      sample(x, panel.t + 1.5);
      sample(x, panel.b - 1.5);
    }
    for (int y = panel.t + 4; y < panel.b - 4; y += 4) {
      sample(panel.l + 1.5, y);
      sample(panel.r - 1.5, y);
    }
    EXPECT_EQ(shown, samples) << what << "'s border is covered first at canvas " << first;
  }
  // The boxes' light text, its smoothed edges included.
  static bool letter(Rgb p) { return p.r > 170 && p.g > 170 && p.b > 170; }

  zarntest::ProgramFrame frame_;
};

// A box over the level, and the input that opens it once the hero stands in
// the village.
struct LevelBox {
  const char* name;
  int frame;      // of the dialogue group: its panel is part 0
  int textAbove;  // its first line's top, above part 1 (and 80 left of it)
  std::string (*open)(const ShownCanvas& level, const Pack& pack);
};
const LevelBox kLevelBoxes[] = {
    // The back key asks whether to quit.
    {"TheQuitQuestion", kQuestionBox, 50,
     [](const ShownCanvas&, const Pack&) { return " --back " + std::to_string(kInLevelFrame); }},
    // Without a server date the daily reward's button says in a message box
    // that the network is needed.
    {"AMessageBox", kMessageBox, 30,
     [](const ShownCanvas& c, const Pack& pack) { return tap(c, pack.at(kHud, kDailyReward, 0, {c.W, 0}), kInLevelFrame); }},
};

class LevelBoxTest : public LevelBoxesTest, public testing::WithParamInterface<LevelBox> {};

TEST_P(LevelBoxTest, KeepsClearOfTheSmallMap) {
  const LevelBox& box = GetParam();
  for (const Language& language : kLanguages) {
    const Pack pack(language.pack);
    for (const Window w : kWindows) {
      SCOPED_TRACE(std::string(language.id) + " " + std::to_string(w.w) + "x" + std::to_string(w.h));
      const ShownCanvas c = levelCanvas(w);
      play(w, language, intoTheVillage(w, pack) + box.open(c, pack), kInLevelFrame + 30);
      if (HasFatalFailure()) return;
      const Point centre{c.W / 2, c.H / 2};
      expectSmallMapUp(c);
      expectWholeBorder(c, pack.rect(kDialogue, box.frame, 0, centre), box.name);
      const Point p = pack.at(kDialogue, box.frame, 1, centre);
      EXPECT_GT(count(c, {p.x - 79, p.y - box.textAbove + 1, p.x - 79 + 40, p.y - box.textAbove + 1 + 18}, letter), 10)
          << "the first line's start";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InTheLevel, LevelBoxTest, testing::ValuesIn(kLevelBoxes),
                         [](const testing::TestParamInfo<LevelBox>& info) { return std::string(info.param.name); });

// The cover's title: its white pixels' box on the cover.
Rect coverTitle(const char* suffix) {
  e2d::CCImage cover;
  const std::string path = std::string(ZARN_CONTENT_DIR) + "/res_" + suffix + "/cover.jpg";
  if (!cover.initFromFile(path, e2d::kCCImageFormatJPEG)) {
    ADD_FAILURE() << path;
    return {};
  }
  const int stride = cover.hasAlpha() ? 4 : 3;
  Rect r{cover.width(), cover.height(), 0, 0};
  for (int y = 0; y < cover.height(); ++y)
    for (int x = 0; x < cover.width(); ++x) {
      const unsigned char* px = cover.pixelData() + (y * cover.width() + x) * stride;
      if (px[0] < 235 || px[1] < 235 || px[2] < 235) continue;
      r = {std::min(r.l, x), std::min(r.t, y), std::max(r.r, x + 1), std::max(r.b, y + 1)};
    }
  return r;
}

TEST_F(LevelBoxesTest, TheLoadingScreenShowsTheCoversWholeTitle) {
  // The loading screen draws the cover at (W / 2, 2H / 3) of the level's
  // canvas and dims it: the title's white turns grey. All of the title shows
  // above the tip's panel, off the screen's edges.
  const auto grey = [](Rgb p) {
    return p.r >= 80 && p.r <= 130 && std::abs(p.r - p.g) <= 12 && std::abs(p.g - p.b) <= 12;
  };
  for (const Language& language : kLanguages) {
    const Pack pack(language.pack);
    const Rect title = coverTitle(language.pack);
    for (const Window w : kWindows) {
      SCOPED_TRACE(std::string(language.id) + " " + std::to_string(w.w) + "x" + std::to_string(w.h));
      const ShownCanvas c = levelCanvas(w), t = titleCanvas(w);
      play(w, language, tap(t, pack.at(kTitleMenu, 0, 0, {t.W / 2, t.H}), kStartFrame), kStartFrame + 50);
      if (HasFatalFailure()) return;
      const Rect panel = pack.rect(kHud, kLoadingPanel, 0, {c.W / 2, c.H / 2});
      // Canvas columns and rows of the grey pixels above the panel.
      Rect found{c.W, c.H, 0, 0};
      int pixels = 0;
      for (int y = c.y(0); y < c.y(panel.t); ++y)
        for (int x = c.x(0); x < c.x(c.W); ++x) {
          if (!grey(frame_.at(x, y))) continue;
          ++pixels;
          const int cx = static_cast<int>((x - c.left) / c.scale), cy = static_cast<int>((y - c.top) / c.scale);
          found = {std::min(found.l, cx), std::min(found.t, cy), std::max(found.r, cx + 1), std::max(found.b, cy + 1)};
        }
      ASSERT_GT(pixels, 500) << "the title";
      // Where the cover's title lands: the cover's centre at (W / 2, 2H / 3).
      const int left = c.W / 2 - 620, top = 2 * c.H / 3 - 392;
      EXPECT_GE(found.l, 4) << "cut on the left";
      EXPECT_LE(found.r, c.W - 4) << "cut on the right";
      EXPECT_NEAR(found.l, title.l + left, 3);
      EXPECT_NEAR(found.r, title.r + left, 3);
      EXPECT_NEAR(found.t, title.t + top, 3);
      EXPECT_NEAR(found.b, title.b + top, 3);
    }
  }
}

}  // namespace
