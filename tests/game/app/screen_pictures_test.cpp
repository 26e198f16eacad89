// The screens a player opens in a level, played by taps from a new game (or
// from the town's save, loaded from the title) on each canvas the program
// picks (448, 480, 568 and 620 x 320, 522 x 392), in both languages, and read
// back from the frames the program draws: the seven-day reward shows whole
// with its day's number as tall as the Chinese beside it, the status
// screen's selection stays inside its panel, and the merchant's offer keeps
// its text off the edges of its plate, and the damage numbers of a fight
// keep their digits apart. The windows are the canvases' own
// size, so a frame's pixel is a canvas pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/busy_machine.h"
#include "tests/support/loopback_http.h"
#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using nlohmann::json;
using zarntest::ProgramFrame;
using zarntest::Rgb;

struct Canvas {
  int w, h;
};
const Canvas kCanvases[] = {{448, 320}, {480, 320}, {522, 392}, {568, 320}, {620, 320}};
const char* const kLanguages[] = {"en-US", "zh-Hans-CN"};

struct Point {
  int x, y;
};

// A part's point and the size of its picture, from the English pack (both
// packs lay their pictures out alike).
struct Placed {
  int dx, dy, w, h;
};
Placed partOf(int group, int frame, int part) {
  static const json pack = [] {
    std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/pack_En.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str())["files"][0];
  }();
  const auto id = pack["uiGroups"][static_cast<std::size_t>(group)]["frames"][static_cast<std::size_t>(frame)].get<std::size_t>();
  const json& p = pack["frames"][id]["parts"][static_cast<std::size_t>(part)];
  const json& m = pack["modules"][p["module"].get<std::size_t>()];
  return {p["dx"].get<int>(), p["dy"].get<int>(), m["width"].get<int>(), m["height"].get<int>()};
}

// One run of the program: the window, the language, the frames it draws, its
// taps (canvas points and the frame before which each is pressed), the save
// fixture it starts with ("" for none), whether it knows the server's day.
struct Play {
  Canvas canvas;
  const char* language;
  int frames;
  std::vector<std::pair<Point, int>> taps;
  std::string fixture;
  std::string timeUrl;
};

// The title's START (the title is drawn on twice the canvas, shown whole)
// and the talk's SKIP, both as canvas points of the level's canvas.
std::vector<std::pair<Point, int>> newGame(Canvas c) {
  return {{{c.w / 2, c.h - 45}, 120}, {{c.w - 113, 24}, 330}};
}

// Plays the runs side by side and reads each one's last frame.
std::vector<ProgramFrame> play(const std::vector<Play>& runs) {
  std::vector<std::unique_ptr<zarntest::TempDir>> dirs;
  std::vector<std::future<zarntest::ProgramRun>> done;
  for (const Play& r : runs) {
    dirs.push_back(std::make_unique<zarntest::TempDir>());
    const zarntest::TempDir& dir = *dirs.back();
    if (!r.fixture.empty()) {
      const std::string from = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + r.fixture + "/";
      for (const char* file : {"gameSet", "gameSave1"}) EXPECT_TRUE(dir.write(file, zarntest::readFile(from + file)));
    }
    // Bounded as every program a test runs; ten at once load the machine,
    // so the date request waits on the loopback server as long as the
    // tests wait for anything.
    std::string command = zarntest::loopbackDateTimeouts() + zarntest::hangGuard() + std::string(ZARN_BINARY_DIR) +
                          "/game/zarn --headless --window " + std::to_string(r.canvas.w) +
                          "x" + std::to_string(r.canvas.h) + " --language " + r.language + " --data " + dir.path() +
                          " --screenshot " + dir.file("shot.png") + " --frames " + std::to_string(r.frames);
    if (!r.timeUrl.empty()) command += " --time-url " + r.timeUrl;
    for (const auto& [p, frame] : r.taps)
      command += " --tap " + std::to_string(p.x) + "," + std::to_string(p.y) + "@" + std::to_string(frame);
    done.push_back(std::async(std::launch::async, [command] { return zarntest::runCommand(command + " 2>&1"); }));
  }
  std::vector<ProgramFrame> frames(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const zarntest::ProgramRun result = done[i].get();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(frames[i].read(dirs[i]->file("shot.png")));
    EXPECT_EQ(frames[i].width(), runs[i].canvas.w);
  }
  return frames;
}

std::string where(const Play& r) {
  return std::string(r.language) + " " + std::to_string(r.canvas.w) + "x" + std::to_string(r.canvas.h);
}

bool near(Rgb p, Rgb c, int tolerance) {
  return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

const Rgb kPanelBorder{210, 190, 130}, kPanelFill{28, 36, 66};

// The number of pixels of a column (x, y0..y1) or row that pass a test.
int column(const ProgramFrame& f, int x, int y0, int y1, const std::function<bool(Rgb)>& test) {
  return f.count(x, y0, x + 1, y1, test);
}
int row(const ProgramFrame& f, int y, int x0, int x1, const std::function<bool(Rgb)>& test) {
  return f.count(x0, y, x1, y + 1, test);
}

TEST(ScreenPicturesTest, TheSevenDayPanelShowsWholeWithItsDaysNamedOnEveryCanvas) {
  zarntest::LoopbackHttpServer server(
      zarntest::LoopbackHttpServer::response("HTTP/1.1 200 OK", {"Date: Wed, 01 Jan 2025 20:30:00 GMT"}));
  std::vector<Play> runs;
  for (const char* language : kLanguages)
    for (const Canvas c : kCanvases) {
      // The HUD's GIFT button (frame 42 of the HUD, from the top-right corner).
      const Placed gift = partOf(3, 42, 0);
      Play r{c, language, 480, newGame(c), "", server.url("/")};
      r.taps.push_back({{c.w + gift.dx, gift.dy}, 420});
      runs.push_back(r);
    }
  const std::vector<ProgramFrame> frames = play(runs);
  if (HasFailure()) return;
  const Placed panel = partOf(20, 5, 0), close = partOf(20, 5, 8);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Play& r = runs[i];
    const ProgramFrame& f = frames[i];
    SCOPED_TRACE(where(r));
    const Point centre{r.canvas.w / 2, r.canvas.h / 2};
    // The panel's border shows on all four sides, whole.
    const int left = centre.x + panel.dx - panel.w / 2, top = centre.y + panel.dy - panel.h / 2;
    const int right = left + panel.w - 1, bottom = top + panel.h - 1;
    const auto border = [](Rgb p) { return near(p, kPanelBorder, 12); };
    EXPECT_GE(left, 0) << "the panel's left side";
    EXPECT_LT(right, r.canvas.w) << "the panel's right side";
    if (left >= 0 && right < r.canvas.w) {
      for (int x : {left, right}) EXPECT_EQ(column(f, x, top + 4, bottom - 3, border), bottom - 3 - top - 4) << "side at " << x;
      for (int y : {top, bottom}) EXPECT_EQ(row(f, y, left + 4, right - 3, border), right - 3 - left - 4) << "edge at " << y;
    }
    // The close button, a red disc, shows whole inside the panel.
    const Point c{centre.x + close.dx, centre.y + close.dy};
    const auto red = [](Rgb p) { return p.r > 150 && p.g < 90 && p.b < 90; };
    const int reds = f.count(c.x - close.w / 2, c.y - close.h / 2, c.x + close.w / 2, c.y + close.h / 2, red);
    EXPECT_GT(reds, close.w * close.h / 2) << "the close button";
    EXPECT_EQ(f.count(c.x - close.w, c.y - close.h, c.x + close.w, c.y + close.h, red), reds);
    EXPECT_LE(c.x + close.w / 2, right - 3);
    // Each card names its day in its top half: in Chinese three marks (第,
    // the number, 天), the number as tall as the characters beside it.
    if (std::string(r.language) != "zh-Hans-CN") continue;
    for (int day = 0; day < 7; ++day) {
      SCOPED_TRACE(day + 1);
      const Placed card = partOf(20, 5, day + 1);
      const int x0 = centre.x + card.dx - card.w / 2 + 3, x1 = x0 + card.w - 6;
      const int y0 = centre.y + card.dy - card.h / 2 + 3, y1 = y0 + card.h / 2 - 3;
      const auto ink = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
      // Runs of columns that hold ink, and each run's ink height.
      std::vector<std::pair<int, int>> marks;   // first column, height
      int inRun = -1, runTop = y1, runBottom = y0;
      for (int x = x0; x <= x1; ++x) {
        int t = y1, b = y0;
        for (int y = y0; y < y1 && x < x1; ++y)
          if (ink(f.at(x, y))) {
            t = std::min(t, y);
            b = std::max(b, y + 1);
          }
        if (t < b) {
          if (inRun < 0) inRun = x, runTop = t, runBottom = b;
          runTop = std::min(runTop, t);
          runBottom = std::max(runBottom, b);
        } else if (inRun >= 0) {
          marks.push_back({inRun, runBottom - runTop});
          inRun = -1;
        }
      }
      ASSERT_EQ(marks.size(), 3u) << "the character, the number and the character, apart";
      const int characters = std::min(marks[0].second, marks[2].second);
      EXPECT_GE(marks[1].second * 4, characters * 3)
          << "the number is " << marks[1].second << " high beside characters " << characters << " high";
    }
  }
}

TEST(ScreenPicturesTest, TheStatusScreensSelectionStaysInsideItsPanelOnEveryCanvas) {
  // The portrait on the HUD opens the status screen, STR selected; a second
  // run selects SPI, the cell at the right end.
  std::vector<Play> runs;
  for (const char* language : kLanguages)
    for (const Canvas c : kCanvases)
      for (int cell : {7, 10}) {
        Play r{c, language, 500, newGame(c), "", ""};
        r.taps.push_back({{30, 30}, 420});
        const Placed p = partOf(24, 0, cell);
        if (cell != 7) r.taps.push_back({{c.w / 2 + p.dx, c.h / 2 + p.dy}, 460});
        runs.push_back(r);
      }
  const std::vector<ProgramFrame> frames = play(runs);
  if (HasFailure()) return;
  const Placed panel = partOf(24, 0, 0), mark = partOf(3, 1, 6);
  // The mark (a translucent gold ring) over the panel's fill.
  const auto gold = [](Rgb p) { return p.r > 180 && p.g > 160 && p.b < 115; };
  const auto border = [](Rgb p) { return near(p, kPanelBorder, 12); };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Play& r = runs[i];
    const ProgramFrame& f = frames[i];
    const int cell = i % 2 == 0 ? 7 : 10;
    SCOPED_TRACE(where(r) + " cell " + std::to_string(cell));
    const Point centre{r.canvas.w / 2, r.canvas.h / 2};
    const int left = centre.x + panel.dx - panel.w / 2, top = centre.y + panel.dy - panel.h / 2;
    const int right = left + panel.w - 1, bottom = top + panel.h - 1;
    const Placed at = partOf(24, 0, cell);
    const int mx0 = centre.x + at.dx - mark.w / 2, my0 = centre.y + at.dy - mark.h / 2;
    const int mx1 = mx0 + mark.w, my1 = my0 + mark.h;
    // The ring shows round the selected cell, all of it.
    EXPECT_GT(column(f, mx0, my0 + 4, my1 - 4, gold), mark.h - 12) << "its left side";
    EXPECT_GT(row(f, my1 - 1, mx0 + 4, mx1 - 4, gold), mark.w - 12) << "its bottom";
    // The panel's border runs whole beside and below it, with none of the
    // ring on it, and nothing of the ring lies outside the border.
    for (int x : {left, left + 1, left + 2, right})
      EXPECT_EQ(column(f, x, top + 4, bottom - 3, border), bottom - 3 - top - 4) << "the border at " << x;
    for (int y : {bottom - 2, bottom})
      EXPECT_EQ(row(f, y, left + 4, right - 3, border), right - 3 - left - 4) << "the border at " << y;
    EXPECT_EQ(f.count(0, my0, left + 3, my1, gold), 0) << "the ring left of the border";
    EXPECT_EQ(f.count(mx0, bottom - 2, mx1, r.canvas.h, gold), 0) << "the ring on or below the border";
  }
}

TEST(ScreenPicturesTest, TheMerchantsOfferKeepsItsTextOffThePlatesEdgesOnEveryCanvas) {
  // The town's save loaded from the title (START, then its slot); the hero
  // walks on the pad (right, then up) into the merchant and taps through his
  // talk, which opens the offer.
  std::vector<Play> runs;
  for (const char* language : kLanguages)
    for (const Canvas c : kCanvases) {
      Play r{c, language, 560, {{{c.w / 2, c.h - 45}, 120}, {{c.w / 2 - 120, c.h / 2 - 45}, 170}}, "town", ""};
      int frame = 300;
      for (int i = 0; i < 8; ++i, frame += 4) r.taps.push_back({{105, c.h - 75}, frame});
      for (int i = 0; i < 14; ++i, frame += 4) r.taps.push_back({{75, c.h - 105}, frame});
      for (int k = 0; k < 3; ++k) r.taps.push_back({{c.w / 2 + 200, c.h - 22}, 420 + 30 * k});
      runs.push_back(r);
    }
  const std::vector<ProgramFrame> frames = play(runs);
  if (HasFailure()) return;
  const Placed plate = partOf(20, 0, 6), text = partOf(20, 0, 5);
  const Rgb kPlate{238, 228, 200};
  const auto ink = [](Rgb p) { return p.r < 150 && p.g < 150 && p.b < 150; };
  constexpr int kBorder = 2, kMargin = 6;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Play& r = runs[i];
    const ProgramFrame& f = frames[i];
    SCOPED_TRACE(where(r));
    const Point centre{r.canvas.w / 2, r.canvas.h / 2};
    const int left = centre.x + plate.dx - plate.w / 2, top = centre.y + plate.dy - plate.h / 2;
    const int right = left + plate.w, bottom = top + plate.h;
    // The plate is there, and its name and line are written on it.
    ASSERT_TRUE(f.near(left + plate.w / 2, bottom - kBorder - 3, kPlate, 10)) << f.describe(left + plate.w / 2, bottom - 5);
    const int written = f.count(left + kBorder, top + kBorder, right - kBorder, bottom - kBorder, ink);
    EXPECT_GT(written, 100) << "the offer's text";
    // None of it within the margin along the plate's edges.
    EXPECT_EQ(f.count(left + kBorder, top + kBorder, left + kBorder + kMargin, bottom - kBorder, ink), 0) << "left";
    EXPECT_EQ(f.count(right - kBorder - kMargin, top + kBorder, right - kBorder, bottom - kBorder, ink), 0) << "right";
    EXPECT_EQ(f.count(left + kBorder, top + kBorder, right - kBorder, top + kBorder + kMargin, ink), 0) << "top";
    // The text starts at its point, on the plate.
    EXPECT_GT(f.count(centre.x + text.dx, centre.y + text.dy - 8, centre.x + text.dx + 40, centre.y + text.dy + 8, ink), 10);
  }
}

// The marks of light pixels (a damage number's digits) at least `tall`
// high in the rectangle [x0, x1) x [y0, y1) of a frame: each mark's columns
// [left, right) and rows [top, bottom).
struct Mark {
  int left, top, right, bottom;
};
std::vector<Mark> lightMarks(const ProgramFrame& f, int x0, int y0, int x1, int y1, int tall) {
  const auto light = [&](int x, int y) {
    const Rgb p = f.at(x, y);
    const int lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
    return lo > 170 && hi - lo < 45;
  };
  const int w = x1 - x0, h = y1 - y0;
  std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
  std::vector<Mark> marks;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (seen[static_cast<std::size_t>(y - y0) * w + (x - x0)] || !light(x, y)) continue;
      Mark m{x, y, x + 1, y + 1};
      std::vector<Point> todo{{x, y}};
      seen[static_cast<std::size_t>(y - y0) * w + (x - x0)] = 1;
      while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        m = {std::min(m.left, p.x), std::min(m.top, p.y), std::max(m.right, p.x + 1), std::max(m.bottom, p.y + 1)};
        // The glyphs' dots meet at their corners too.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
          const int nx = p.x + dx, ny = p.y + dy;
          if (nx < x0 || ny < y0 || nx >= x1 || ny >= y1) continue;
          char& s = seen[static_cast<std::size_t>(ny - y0) * w + (nx - x0)];
          if (s || !light(nx, ny)) continue;
          s = 1;
          todo.push_back({nx, ny});
          }
      }
      marks.push_back(m);
    }
  // The pieces of one glyph (its dots meet only where its strokes are
  // whole) share columns and lie close above one another: one mark.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < marks.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < marks.size() && !merged; ++j) {
        Mark& a = marks[i];
        const Mark& b = marks[j];
        const bool columns = a.left < b.right && b.left < a.right;
        const bool near = std::max(a.top, b.top) - std::min(a.bottom, b.bottom) < 15;
        if (!columns || !near) continue;
        a = {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
        marks.erase(marks.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
  }
  marks.erase(std::remove_if(marks.begin(), marks.end(), [tall](const Mark& m) { return m.bottom - m.top < tall; }),
              marks.end());
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.left < b.left; });
  return marks;
}

TEST(ScreenPicturesTest, TheHerosDamageNumbersShowTheirDigitsApartOnEveryCanvas) {
  // A new game: the hero walks from the village into the field and on to
  // the slimes, and attacks while they close in; the frame shows the number
  // of a hit rising over the fight (the taller canvas brings the slimes in
  // later).
  std::vector<Play> runs;
  for (const char* language : kLanguages)
    for (const Canvas c : kCanvases) {
      Play r{c, language, c.h > 320 ? 1490 : 1330, newGame(c), "", ""};
      int frame = 430;
      const auto step = [&](Point arm, int count) {
        for (int i = 0; i < count; ++i, frame += 4) r.taps.push_back({arm, frame});
      };
      step({75, c.h - 45}, 2);
      step({105, c.h - 75}, 75);
      frame += 300;
      step({105, c.h - 75}, 30);
      for (int k = 0; k < 80; ++k, frame += 12) r.taps.push_back({{c.w - 70, c.h - 70}, frame});
      runs.push_back(r);
    }
  const std::vector<ProgramFrame> frames = play(runs);
  if (HasFailure()) return;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const Play& r = runs[i];
    const ProgramFrame& f = frames[i];
    SCOPED_TRACE(where(r));
    // Between the HUD's top-left panel and its right column, above the hero.
    const std::vector<Mark> marks = lightMarks(f, 150, 30, r.canvas.w - 100, r.canvas.h / 2, 24);
    int numbers = 0;
    for (std::size_t k = 0; k + 1 < marks.size(); ++k) {
      const Mark& a = marks[k];
      const Mark& b = marks[k + 1];
      const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      if (b.left - a.right > 20 || shared < (a.bottom - a.top) / 2) continue;   // not one number's digits
      ++numbers;
      // Two digits: a clear gap between them, and they stand farther apart
      // than the wider one is wide once grown by a tenth, as it is when the
      // number rises.
      const int widest = std::max(a.right - a.left, b.right - b.left);
      const double pitch = (b.left + b.right - a.left - a.right) / 2.0;
      EXPECT_GE(b.left - a.right, 3) << "digits at " << a.left << " and " << b.left;
      EXPECT_GE(pitch, 1.1 * widest + 1) << "digits at " << a.left << " and " << b.left << ", " << widest << " wide";
    }
    EXPECT_GE(numbers, 1) << "a number of two digits over the fight";
  }
}

}  // namespace
