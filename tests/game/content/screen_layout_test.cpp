// The demo's screens as laid out by its content, in both languages: panels
// that fit every canvas the program picks (448 to 620 wide), texts that stay
// inside their panels and off the buttons, lines broken only where the texts
// break them, and the pieces that go together (a value and its buttons, a
// zone and its art) in one place. Positions follow the rules the screens
// draw by; widths of texts are measured with the game's measuring font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/CCImage.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/UiGroups.h"
#include "tests/support/port_fixture.h"

namespace {

using nlohmann::json;

struct Point {
  int x, y;
};

// Left, top, right, bottom; right and bottom are outside.
struct Rect {
  int l, t, r, b;
};

bool overlaps(const Rect& a, const Rect& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }
bool inside(const Rect& a, const Rect& outer) {
  return a.l >= outer.l && a.t >= outer.t && a.r <= outer.r && a.b <= outer.b;
}
bool contains(const Rect& a, Point p) { return p.x >= a.l && p.x < a.r && p.y >= a.t && p.y < a.b; }
Rect centred(Point c, int w, int h) { return {c.x - w / 2, c.y - h / 2, c.x - w / 2 + w, c.y - h / 2 + h}; }
Rect box(int x, int y, int w, int h) { return {x, y, x + w, y + h}; }

std::string show(const Rect& r) {
  return "(" + std::to_string(r.l) + "," + std::to_string(r.t) + ")-(" + std::to_string(r.r) + "," +
         std::to_string(r.b) + ")";
}

constexpr int kHiddenImage = 207;
constexpr int kLayout = 24, kHud = 3, kPopups = 1, kButtons = 2;

// The pack description of one language folder.
class Pack {
 public:
  explicit Pack(const std::string& suffix) {
    std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/pack_" + suffix + ".json");
    std::stringstream text;
    text << in.rdbuf();
    pack_ = json::parse(text.str())["files"][0];
  }
  const json& frame(int group, int f) const {
    const json& ids = pack_["uiGroups"][static_cast<std::size_t>(group)]["frames"];
    return pack_["frames"][ids[static_cast<std::size_t>(f) % ids.size()].get<std::size_t>()];
  }
  int partCount(int group, int f) const { return static_cast<int>(frame(group, f)["parts"].size()); }
  const json& part(int group, int f, int p) const { return frame(group, f)["parts"].at(static_cast<std::size_t>(p)); }
  // A part's point, placed at `at`.
  Point at(int group, int f, int p, Point origin = {0, 0}) const {
    const json& q = part(group, f, p);
    return {origin.x + q["dx"].get<int>(), origin.y + q["dy"].get<int>()};
  }
  const json& module(int group, int f, int p) const {
    return pack_["modules"][part(group, f, p)["module"].get<std::size_t>()];
  }
  bool visible(int group, int f, int p) const { return module(group, f, p)["image"].get<int>() != kHiddenImage; }
  // The drawn rectangle of a part: its module centred on its point.
  Rect rect(int group, int f, int p, Point origin = {0, 0}) const {
    const json& m = module(group, f, p);
    return centred(at(group, f, p, origin), m["width"].get<int>(), m["height"].get<int>());
  }
  // The largest visible part of a frame drawn at `origin`.
  Rect largest(int group, int f, Point origin = {0, 0}) const {
    Rect best{0, 0, 0, 0};
    for (int p = 0; p < partCount(group, f); ++p) {
      if (!visible(group, f, p)) continue;
      const Rect r = rect(group, f, p, origin);
      if ((r.r - r.l) * (r.b - r.t) > (best.r - best.l) * (best.b - best.t)) best = r;
    }
    return best;
  }
  std::string text(int n) const { return pack_["texts"][static_cast<std::size_t>(n)].get<std::string>(); }
  const json& records(int set) const { return pack_["dataSets"][static_cast<std::size_t>(set)]["records"]; }
  // The first frame of list `list` of the animation row with this kind word.
  const json& rowFrame(int word, int list) const {
    for (const json& row : pack_["animRows"])
      if (row["word"].get<int>() == word)
        return pack_["frames"][row["frameLists"][static_cast<std::size_t>(list)][0].get<std::size_t>()];
    throw std::runtime_error("no row");
  }
  const json& moduleAt(std::size_t m) const { return pack_["modules"][m]; }

 private:
  json pack_;
};

const char* const kSuffix[2] = {"En", "Chs"};

// The canvases the program picks: 4:3 windows give 522 x 392, wide ones
// 448-620 x 320 (960 x 640 gives 480).
struct Canvas {
  int w, h;
};
const Canvas kCanvases[] = {{448, 320}, {480, 320}, {522, 392}, {568, 320}, {620, 320}};

class ScreenLayoutTest : public zarntest::PortTest {
 protected:
  // Lines of a text wrapped the way the screens wrap it.
  std::vector<std::string> wrap(const std::string& text, int width) {
    std::vector<std::string> lines(60);
    const int n = canvas_.wrapText(text.c_str(), width, false, 0, true, lines.data(), 60);
    lines.resize(static_cast<std::size_t>(n));
    return lines;
  }
  // The pieces a text breaks itself into ('\n' and '$').
  static std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
      if (c == '\n' || c == '$')
        out.emplace_back();
      else
        out.back() += c;
    }
    return out;
  }
  // Width of a text drawn at `size`, from the measuring font's width.
  int width(const std::string& text, int size) {
    return port()->measureString(text.c_str()) * size / static_cast<int>(port()->baseFontSize()) + 1;
  }
  GameCanvas canvas_;
};

TEST_F(ScreenLayoutTest, TheTalkPanelTheSlotScreenAndTheirButtonsFitEveryCanvas) {
  const Pack pack("En");
  const int lineHeight = 20;
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const Rect screen{0, 0, c.w, c.h};
    const Point bottom{c.w / 2, c.h};
    const Point p0 = pack.at(kHud, 3, 0, bottom);
    for (int f : {2, 3}) {
      const Rect panel = pack.largest(kHud, f, bottom);
      EXPECT_TRUE(inside(panel, screen)) << f << " " << show(panel);
      // Three lines of up to 400 pixels from 80 left and 30 above part 0.
      const Rect lines = box(p0.x - 80, p0.y - 30, 400, 2 * (lineHeight + 5) + lineHeight);
      EXPECT_TRUE(inside(lines, panel)) << show(lines) << " in " << show(panel);
      // The speaker's portrait stands on the panel, on the screen.
      const json& portrait = pack.rowFrame(0x331, 3)["parts"][0];
      const json& m = pack.moduleAt(portrait["module"].get<std::size_t>());
      for (int x : {50, c.w - 50}) {
        const Rect face = centred({x + portrait["dx"].get<int>(), p0.y - 42 + portrait["dy"].get<int>()},
                                  m["width"].get<int>(), m["height"].get<int>());
        EXPECT_LE(face.b, panel.t) << show(face);
        EXPECT_TRUE(inside(face, screen)) << show(face);
      }
    }
    const Rect next = pack.rect(kPopups, 13, 1, bottom);
    EXPECT_TRUE(inside(next, screen)) << show(next);
    // The save-slot screen, centred, with its back button.
    for (int p : {0, 5}) {
      const Rect r = pack.rect(4, 1, p, {c.w / 2, c.h / 2});
      EXPECT_TRUE(inside(r, screen)) << p << " " << show(r);
    }
  }
}

TEST_F(ScreenLayoutTest, TheHudTopRowKeepsItsPiecesApart) {
  const Pack pack("En");
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.w);
    const Rect purse = pack.rect(kHud, 21, 2, {c.w / 2, 0});
    const Rect topLeft = pack.rect(kHud, 18, 13);
    const Rect topRight = pack.rect(kHud, 1, 48, {c.w, 0});
    const Rect gift = pack.rect(kHud, 42, 0, {c.w, 0});
    for (int p : {19, 20, 21}) {
      const Rect bar = centred(pack.at(kHud, 0, p), 60, 6);
      EXPECT_TRUE(inside(bar, topLeft)) << p << " " << show(bar);
      EXPECT_FALSE(overlaps(bar, purse)) << p << " " << show(bar) << " " << show(purse);
    }
    EXPECT_FALSE(overlaps(purse, topLeft)) << show(purse);
    EXPECT_FALSE(overlaps(purse, topRight)) << show(purse);
    EXPECT_FALSE(overlaps(purse, gift)) << show(purse);
    // Diamonds and gold, six digits each, inside the purse.
    for (int p : {0, 1}) {
      const Point d = pack.at(kHud, 21, p, {c.w / 2, 0});
      EXPECT_TRUE(inside(box(d.x - 16 - 3, d.y - 3 - 5, 6 * 8, 10), purse)) << p;
    }
  }
}

TEST_F(ScreenLayoutTest, TheBagWarningStaysOffTheButtons) {
  // The warning (bag and pulsing mark) shows 200 below part 42 placed at the
  // top-right corner; the buttons' zones are centred on their parts.
  const Pack pack("En");
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.w);
    const Point spot = pack.at(kHud, 0, 42, {c.w, 200});
    const Rect warning = pack.rect(kHud, 1, 30, spot);
    EXPECT_TRUE(inside(warning, Rect{0, 0, c.w, c.h})) << show(warning);
    const Point corner{c.w, c.h};
    const struct {
      int part, size;
    } zones[] = {{4, 40}, {5, 40}, {6, 40}, {7, 40}, {8, 80}, {9, 80}, {10, 120}, {11, 44}};
    for (const auto& z : zones)
      EXPECT_FALSE(overlaps(warning, centred(pack.at(kHud, 0, z.part, corner), z.size, z.size))) << z.part;
    EXPECT_FALSE(overlaps(warning, centred(pack.at(kHud, 42, 0, {c.w, 0}), 80, 80)));
    EXPECT_FALSE(overlaps(warning, pack.rect(kHud, 1, 48, {c.w, 0})));
  }
}

// The pictures of one language folder, for the pixels of parts.
class Pictures {
 public:
  explicit Pictures(const std::string& suffix) : folder_(std::string(ZARN_CONTENT_DIR) + "/res_" + suffix + "/") {}
  // The alpha and brightness (r + g + b) of a module's pixel (mx, my).
  std::pair<int, int> pixel(const json& module, int mx, int my) {
    const e2d::CCImage& image = load(module["image"].get<int>());
    const unsigned char* px =
        image.pixelData() +
        (static_cast<std::size_t>(module["y"].get<int>() + my) * image.width() + module["x"].get<int>() + mx) * 4;
    return {px[3], px[0] + px[1] + px[2]};
  }

 private:
  const e2d::CCImage& load(int id) {
    auto& slot = images_[id];
    if (!slot) {
      slot = std::make_unique<e2d::CCImage>();
      EXPECT_TRUE(slot->initFromFile(folder_ + std::to_string(id) + ".png", e2d::kCCImageFormatPNG)) << id;
    }
    return *slot;
  }
  std::string folder_;
  std::map<int, std::unique_ptr<e2d::CCImage>> images_;
};

TEST_F(ScreenLayoutTest, TheMessageBoxHoldsItsLinesAndItsNextArrow) {
  // Layout 2: frame 11 at the centre, lines from part 1 - (80, 30), wrapped
  // at 380, at least four rows of the line height + 4; the next arrow at
  // (W - 42, H / 2 - 11 + 1..3). The panel stays whole on every canvas, so
  // the arrow, which keeps to the right edge, lies on it on the narrow
  // canvases (960 x 640's among them) and a few pixels clear of it on the
  // wide ones, never on its border.
  const int line = static_cast<int>(port()->baseFontSize()) + 2;
  const int border = 3, gap = 2;
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    for (const Canvas& c : kCanvases) {
      SCOPED_TRACE(c.w);
      const Point centre{c.w / 2, c.h / 2};
      const Rect panel = pack.largest(kPopups, 11, centre);
      const Rect inner{panel.l + border, panel.t + border, panel.r - border, panel.b - border};
      const Point p1 = pack.at(kPopups, 11, 1, centre);
      const Rect lines = box(p1.x - 80, p1.y - 30, 380, 3 * (line + 4) + line + 1);
      EXPECT_TRUE(inside(lines, inner)) << show(lines) << " in " << show(inner);
      EXPECT_TRUE(inside(lines, Rect{0, 0, c.w, c.h})) << show(lines);
      EXPECT_TRUE(inside(panel, Rect{0, 0, c.w, c.h})) << show(panel);
      for (int b = 1; b <= 3; ++b) {
        const Rect arrow = pack.rect(UiGroups::kDialogueMarks, UiGroups::kNextArrowFrame, UiGroups::kNextArrowPart,
                                     {c.w - 42, c.h / 2 - 11 + b});
        const Rect around{arrow.l - gap, arrow.t - gap, arrow.r + gap, arrow.b + gap};
        if (c.w <= 480)
          EXPECT_TRUE(inside(arrow, inner)) << show(arrow) << " in " << show(inner);
        else
          EXPECT_TRUE(inside(arrow, inner) || !overlaps(around, panel)) << show(arrow) << " by " << show(panel);
      }
    }
    // The game's own messages in this box take four rows or fewer.
    for (const std::string& message : {txtNeedNetwork[language], GameCanvas::getLine(pack.text(8).c_str(), 40),
                                       GameCanvas::getLine(pack.text(8).c_str(), 90)})
      EXPECT_LE(wrap(message, 380).size(), 4u) << message;
  }
}

TEST_F(ScreenLayoutTest, TheQuestionBoxHoldsTheGamesQuestionsAboveItsAnswers) {
  // Layout 0: frame 0 at the centre, lines from part 1 - (80, 50) + (1, 1),
  // wrapped at 400, rows the line height + 4 apart; the yes and no buttons
  // of the button group at the centre. The game's questions (the quit, the
  // delete, the status and skill screens' reset and the chest questions)
  // and the level's missing-map message stay inside the panel's border,
  // above the buttons.
  const int line = static_cast<int>(port()->baseFontSize()) + 2;
  const int border = 3;
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    std::string missingMap = pack.text(10);
    missingMap.replace(missingMap.find("%0"), 2, "99");
    const std::string texts[] = {txtQuitAsk[language], txtDeleteSave[language],
                                 language == 0 ? "Cost 10000 gold reset skill points?" : "是否花费10000金重置技能点数？",
                                 language == 0 ? "Cost 10000 gold reset attribute points?" : "是否花费10000金重置属性点数？",
                                 txtConsumeAsk[language] + "5钻石" + txtOpenChestEn, missingMap};
    for (const Canvas& c : kCanvases) {
      SCOPED_TRACE(c.w);
      const Point centre{c.w / 2, c.h / 2};
      const Rect panel = pack.largest(kPopups, 0, centre);
      EXPECT_TRUE(inside(panel, Rect{0, 0, c.w, c.h})) << show(panel);
      const Rect inner{panel.l + border, panel.t + border, panel.r - border, panel.b - border};
      const Point p1 = pack.at(kPopups, 0, 1, centre);
      for (const std::string& text : texts) {
        const std::vector<std::string> lines = wrap(text, 400);
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const Rect r = box(p1.x - 79, p1.y - 49 + static_cast<int>(i) * (line + 4), width(lines[i], 16), line);
          EXPECT_TRUE(inside(r, inner)) << lines[i] << " " << show(r) << " in " << show(inner);
          for (int b : {2, 3}) EXPECT_FALSE(overlaps(r, pack.rect(kButtons, 0, b, centre))) << lines[i];
        }
      }
    }
  }
}

TEST_F(ScreenLayoutTest, EveryLoadingTipFitsItsPanel) {
  // The heading 10 above and the tip 10 below part 0 of frame 35, centred.
  for (int language = 0; language < 2; ++language) {
    const Pack pack(kSuffix[language]);
    for (const Canvas& c : kCanvases) {
      const Point centre{c.w / 2, c.h / 2};
      const Rect panel = pack.rect(kHud, 35, 0, centre);
      EXPECT_TRUE(inside(panel, Rect{0, 0, c.w, c.h})) << c.w << " " << show(panel);
      const Point t = pack.at(kHud, 35, 0, centre);
      std::vector<std::string> texts(language == 0 ? tipLinesEn : tipLinesCn, (language == 0 ? tipLinesEn : tipLinesCn) + 7);
      texts.push_back(language == 0 ? txtTipsTitleEn : txtTipsTitleCn);
      for (const std::string& tip : texts) {
        const int w = width(tip, 16);
        const Rect r = box(t.x - w / 2, t.y - 10 - 8, w, 36);
        EXPECT_TRUE(inside(r, Rect{panel.l + 3, panel.t + 3, panel.r - 3, panel.b - 3})) << tip << " " << show(r);
      }
    }
  }
}

TEST_F(ScreenLayoutTest, SkillLevelsShowOnADarkBadge) {
  // Each cell draws the badge (frame 40) at (+8, +8), then the level in gold
  // digits (hud frame 30) from (+6, +4), 6 apart: levels of one and two
  // digits lie on the badge, whose pixels under them are dark.
  for (int language = 0; language < 2; ++language) {
    const Pack pack(kSuffix[language]);
    Pictures pictures(kSuffix[language]);
    const Point cell = pack.at(kLayout, 2, 14);
    const Rect badge = pack.rect(kLayout, 40, 0, {cell.x + 8, cell.y + 8});
    const json& plate = pack.module(kLayout, 40, 0);
    for (int digits = 1; digits <= 2; ++digits)
      for (int k = 0; k < digits; ++k)
        for (int d = 0; d < 10; ++d) {
          const Rect glyph = pack.rect(kHud, 30, d, {cell.x + 6 + 6 * k, cell.y + 4});
          ASSERT_TRUE(inside(glyph, badge)) << digits << " " << show(glyph) << " on " << show(badge);
          for (int y = glyph.t; y < glyph.b; ++y)
            for (int x = glyph.l; x < glyph.r; ++x) {
              const auto [alpha, light] = pictures.pixel(plate, x - badge.l, y - badge.t);
              EXPECT_EQ(alpha, 255) << x << "," << y;
              EXPECT_LT(light, 3 * 100) << x << "," << y;
            }
        }
  }
}

TEST_F(ScreenLayoutTest, PotionCountsStayClearOfTheirPotions) {
  // The HUD draws potion icon 44 or 45 (item icons, frame 1) centred on the
  // button and the count (hud frame 6 digits, 6 apart) from 12, 6 or 2 right
  // of it for one, two and three digits: only the icon's dark backing lies
  // under the count.
  const Pack pack("En");
  Pictures pictures("En");
  for (int icon : {44, 45}) {
    const json& m = pack.module(11, 1, icon);
    const Rect drawn = pack.rect(11, 1, icon);
    for (const auto& [digits, dx] : {std::pair<int, int>{1, 12}, {2, 6}, {3, 2}})
      for (int k = 0; k < digits; ++k)
        for (int d = 0; d < 10; ++d) {
          const Rect glyph = pack.rect(kHud, 6, d, {dx + 6 * k, 0});
          for (int y = std::max(glyph.t, drawn.t); y < std::min(glyph.b, drawn.b); ++y)
            for (int x = std::max(glyph.l, drawn.l); x < std::min(glyph.r, drawn.r); ++x)
              EXPECT_LT(pictures.pixel(m, x - drawn.l, y - drawn.t).first, 200) << icon << " " << digits << " " << x << "," << y;
        }
  }
}

TEST_F(ScreenLayoutTest, ThePursesShowOneDiamond) {
  // The picture drawn last just left of the diamonds' digits (drawn from 16
  // left of the anchor): the HUD's purse and every menu bar show the same one.
  const Pack pack("En");
  auto pictureLeftOf = [&](int group, int f, Point anchor) {
    const Point spot{anchor.x - 16 - 14, anchor.y};
    int module = -1;
    for (int p = 0; p < pack.partCount(group, f); ++p)
      if (pack.visible(group, f, p) && contains(pack.rect(group, f, p), spot)) module = pack.part(group, f, p)["module"].get<int>();
    return module;
  };
  const int hud = pictureLeftOf(kHud, 21, pack.at(kHud, 21, 0));
  EXPECT_NE(hud, -1);
  for (int f : {21, 22, 23, 25, 26, 29}) EXPECT_EQ(pictureLeftOf(kLayout, f, pack.at(kLayout, 21, 18)), hud) << f;
}

// The cover of a language's folder: its size and its white pixels, the
// title's.
struct Cover {
  int width = 0, height = 0;
  std::vector<Point> white;
};
Cover readCover(const char* suffix) {
  e2d::CCImage image;
  const std::string path = std::string(ZARN_CONTENT_DIR) + "/res_" + suffix + "/cover.jpg";
  Cover cover;
  if (!image.initFromFile(path, e2d::kCCImageFormatJPEG)) {
    ADD_FAILURE() << path;
    return cover;
  }
  cover.width = image.width();
  cover.height = image.height();
  const int stride = image.hasAlpha() ? 4 : 3;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const unsigned char* px = image.pixelData() + (y * image.width() + x) * stride;
      if (px[0] >= 235 && px[1] >= 235 && px[2] >= 235) cover.white.push_back({x, y});
    }
  return cover;
}

TEST_F(ScreenLayoutTest, TheTitleLiesWhereEveryTitleCanvasShowsIt) {
  // The cover is centred on the doubled canvas (896-1240 x 640-784), so it
  // always shows x 172-1068, y 72-712; the title menu's buttons reach x 290
  // of it on the narrowest. No white title pixel outside 290-1068.
  const Cover cover = readCover("En");
  for (const Point& p : cover.white) {
    const bool shown = p.x >= 290 && p.x < 1068 && p.y >= 72 && p.y < 712;
    ASSERT_TRUE(shown) << p.x << "," << p.y;
  }
  EXPECT_GT(cover.white.size(), 1000u);   // the title is there
}

TEST_F(ScreenLayoutTest, TheTitleLiesWhereEveryLoadingScreenShowsIt) {
  // The level's loading screen centres the cover at (W / 2, 2H / 3) of the
  // level's canvas, so it shows only a canvas-sized piece of it, and the
  // tip's panel covers it from the panel's top down. Every white title
  // pixel, in both languages, lies in the piece every canvas shows above
  // the panel: the title shows whole there as on the title.
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    const Cover cover = readCover(kSuffix[language]);
    for (const Canvas& c : kCanvases) {
      const int left = cover.width / 2 - c.w / 2, top = cover.height / 2 - 2 * c.h / 3;
      const Rect panel = pack.rect(kHud, 35, 0, {c.w / 2, c.h / 2});
      const Rect shown{left, top, left + c.w, top + panel.t};
      for (const Point& p : cover.white) ASSERT_TRUE(contains(shown, p)) << p.x << "," << p.y << " " << show(shown);
    }
    EXPECT_GT(cover.white.size(), 1000u);  // the title is there
  }
}

TEST_F(ScreenLayoutTest, MenuTextsStayInsideTheirPanelsAndOffTheButtons) {
  const char* help[8] = {"STR：add ATK 2 every point", "VIT：add HP and Defance", "AGI：add CRI rate and dod rate",
                         "SPI：add CRI rate and max mp", "力量：每点增加人物2点攻击力", "体力：增加人物血上限和防御",
                         "敏捷：增加人物暴击率，躲闪和防御。", "精神：增加人物暴击，蓝上限"};
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    // Status: the help line.
    const Rect statusPanel = pack.rect(kLayout, 0, 0);
    std::vector<Rect> statusButtons = {box(pack.at(kLayout, 0, 22).x - 30, pack.at(kLayout, 0, 22).y - 15, 60, 30),
                                       box(pack.at(kLayout, 0, 20).x - 5 - 3, pack.at(kLayout, 0, 20).y - 4 - 4, 18, 8),
                                       pack.rect(kLayout, 0, 5)};
    for (int j = 0; j < 4; ++j) {
      const Point cell = pack.at(kLayout, 0, 7 + j);
      statusButtons.push_back(box(cell.x - 40, cell.y - 65, 80, 130));
      statusButtons.push_back(centred(pack.at(kLayout, 14, j), 52, 52));
    }
    for (int p : {21, 23, 24}) statusButtons.push_back(pack.rect(kLayout, 0, p));
    const Point helpAt = pack.at(kLayout, 0, 4);
    for (int h = 4 * language; h < 4 * language + 4; ++h) {
      const Rect text = box(helpAt.x - 50, helpAt.y - 20, width(help[h], 16), 16);
      EXPECT_TRUE(inside(text, statusPanel)) << help[h];
      for (const Rect& b : statusButtons) EXPECT_FALSE(overlaps(text, b)) << help[h] << " " << show(b);
    }
    // Status: the nine derived values (up to "100%") clear of the close
    // button and the cells.
    const Point values = pack.at(kLayout, 0, 42);
    for (int k = 0; k < 9; ++k) {
      const Rect v = box(values.x + 30 - 3, values.y - 4 + 20 * k - 4, 4 * 6, 8);
      EXPECT_TRUE(inside(v, statusPanel)) << k;
      for (const Rect& b : statusButtons) EXPECT_FALSE(overlaps(v, b)) << k << " " << show(b);
    }

    // Skill: name and description lines in the panel, off every button.
    const Rect skillPanel = pack.rect(kLayout, 2, 0);
    std::vector<Rect> skillButtons = {centred(pack.at(kLayout, 2, 48), 40, 40), centred(pack.at(kLayout, 2, 9), 40, 40)};
    for (int p = 14; p <= 45; ++p) skillButtons.push_back(centred(pack.at(kLayout, 2, p), 40, 40));
    const Point d = pack.at(kLayout, 2, 47);
    const json& skills = pack.records(0);
    ASSERT_EQ(skills.size(), 28u);
    for (const json& row : skills) {
      const std::string name = row.value("c0", ""), text = name + ":" + row.value("c7", "");
      const Rect nameRect = box(d.x + 30, d.y - 7, width(name, 12), 14);
      const std::vector<std::string> lines = wrap(text, 180);
      Rect linesRect = box(d.x - 15, d.y + 25 - 7, 0, 15 * static_cast<int>(lines.size()));
      for (const std::string& l : lines) linesRect.r = std::max(linesRect.r, d.x - 15 + width(l, 12));
      for (const Rect& r : {nameRect, linesRect}) {
        EXPECT_TRUE(inside(r, skillPanel)) << name << " " << show(r);
        for (const Rect& b : skillButtons) EXPECT_FALSE(overlaps(r, b)) << name << " " << show(r) << " " << show(b);
      }
    }

    // System: the text page's nine lines between the entries and the
    // bottom, clear of the close button.
    const Point page = pack.at(kLayout, 9, 3);
    const std::vector<std::string> pageLines = wrap(pack.text(3), 280);
    Rect pageRect = box(page.x - 100, page.y - 110, 0, 15 * static_cast<int>(std::min<std::size_t>(pageLines.size(), 9)));
    for (std::size_t i = 0; i < pageLines.size() && i < 9; ++i)
      pageRect.r = std::max(pageRect.r, page.x - 100 + width(pageLines[i], 12));
    // Its background is one opaque panel under both pages.
    const Rect sysPanel = pack.largest(kLayout, 29);
    EXPECT_GE(sysPanel.r - sysPanel.l, 400);
    EXPECT_GE(sysPanel.b - sysPanel.t, 240);
    EXPECT_TRUE(inside(pageRect, sysPanel)) << show(pageRect);
    for (int p : {0, 1, 2}) EXPECT_FALSE(overlaps(pageRect, centred(pack.at(kLayout, 9, p), 130, 40))) << p;
    EXPECT_FALSE(overlaps(pageRect, centred(pack.at(kLayout, 9, 21), 60, 60)));

    // Quest log: the description with its progress line, right of the rows,
    // below the panel's top edge, above the buttons.
    const Rect questPanel = pack.rect(kLayout, 5, 0);
    std::string quest = pack.text(20);
    quest = quest.substr(quest.find('\n') + 1) + "\n进度：3/3";
    const std::vector<std::string> questLines = wrap(quest, 320);
    const Point q = pack.at(kLayout, 5, 2);
    Rect questRect = box(q.x - 62, q.y - 20 - 7, 0, 14 * static_cast<int>(questLines.size()));
    for (const std::string& l : questLines) questRect.r = std::max(questRect.r, q.x - 62 + width(l, 12));
    EXPECT_TRUE(inside(questRect, questPanel)) << show(questRect) << " in " << show(questPanel);
    for (int p : {4, 5, 6}) {
      const Point row = pack.at(kLayout, 5, p);
      const Rect zone = box(row.x - 60, row.y - 24, 180, 48);
      EXPECT_FALSE(overlaps(questRect, zone)) << p;
      // The highlight, drawn 64 right of the row's point, lies on the zone.
      for (int h : {10, 11}) {
        const Rect lit = pack.rect(kLayout, 16, h, {row.x + 64, row.y});
        EXPECT_EQ(show(lit), show(zone)) << h;
      }
    }
    EXPECT_FALSE(overlaps(questRect, centred(pack.at(kLayout, 5, 10), 40, 40)));
    for (int p : {8, 9}) EXPECT_FALSE(overlaps(questRect, centred(pack.at(kLayout, 16, p), 40, 40))) << p;

    // World map: the name drawn at part 2, clear of the markers and the
    // cursor drawn at the points of maps 0-2.
    int nameWidth = 0;
    for (int m = 0; m < 3; ++m) nameWidth = std::max(nameWidth, width(GameCanvas::getLine(pack.text(7).c_str(), m), 16));
    const Rect name = centred(pack.at(kLayout, 4, 2), nameWidth, 16);
    EXPECT_TRUE(inside(name, pack.rect(kLayout, 4, 2))) << show(name);
    for (int m = 0; m < 3; ++m) {
      const Point spot = pack.at(kLayout, 4, m + 2);
      for (int p : {0, 1}) EXPECT_FALSE(overlaps(name, pack.rect(kHud, 15, p, spot))) << m << " " << p;
      for (int f = 11; f <= 14; ++f) EXPECT_FALSE(overlaps(name, pack.rect(kButtons, f, 0, spot))) << m << " " << f;
    }

    // The skill popup: lines from 15 left, 30 below part 2, 18 apart, at
    // size 15, in its panel and clear of its close button.
    const Rect popup = pack.rect(kLayout, 38, 0);
    const Point pa = pack.at(kLayout, 38, 2);
    for (const json& row : skills) {
      const std::vector<std::string> lines = wrap(row.value("c0", "") + ":" + row.value("c7", ""), 200);
      Rect r = box(pa.x - 15, pa.y + 30 - 8, 0, 18 * static_cast<int>(lines.size()));
      for (const std::string& l : lines) r.r = std::max(r.r, pa.x - 15 + width(l, 15));
      EXPECT_TRUE(inside(r, popup)) << show(r);
      EXPECT_FALSE(overlaps(r, pack.rect(kLayout, 38, 1)));
    }

    // The purse and the level, clear of the slots, cells and tabs of the
    // screens that draw them.
    std::vector<Rect> numbers;
    // Up to 4 digits of diamonds, 6 of gold.
    for (int p : {18, 19}) {
      const Point at = pack.at(kLayout, 21, p);
      numbers.push_back(box(at.x - 16 - 3, at.y - 3 - 5, (p == 18 ? 4 : 6) * 8, 10));
    }
    const Point level = pack.at(kLayout, 0, 46);
    const Rect levelRect = box(level.x + 20 - 4, level.y - 3 - 6, 3 * 10, 12);
    for (const Rect& n : numbers) {
      for (int f : {21, 22, 23, 25, 26, 29})
        for (int p = 0; p < 9; ++p)
          if (pack.visible(kLayout, f, p)) {
            EXPECT_FALSE(overlaps(n, pack.rect(kLayout, f, p))) << f << " " << p;
          }
    }
    for (const Rect& n : numbers)
      for (int p = 14; p <= 45; ++p) EXPECT_FALSE(overlaps(n, pack.rect(kLayout, 2, p))) << "skill " << p;
    // The level is drawn on the status and goods screens.
    numbers.push_back(levelRect);
    for (const Rect& n : numbers)
      for (int p = 23; p <= 26; ++p) EXPECT_FALSE(overlaps(n, pack.rect(kLayout, 1, p))) << "goods " << p;
  }
}

TEST_F(ScreenLayoutTest, TextsBreakOnlyWhereTheyBreakThemselves) {
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    // The help: nine lines or fewer for the system page (280), whole lines
    // on the title's page (the narrowest canvas less 20).
    const std::string help = pack.text(3);
    EXPECT_LE(pieces(help).size(), 9u);
    for (int w : {280, 448 - 20}) EXPECT_EQ(wrap(help, w), pieces(help)) << w;
    // Skills: name and description at 180 (screen) and 200 (popup).
    for (const json& row : pack.records(0)) {
      const std::string text = row.value("c0", "") + ":" + row.value("c7", "");
      for (int w : {180, 200}) EXPECT_EQ(wrap(text, w), pieces(text)) << w;
    }
    // The quest's description with its progress line.
    std::string quest = pack.text(20);
    quest = quest.substr(quest.find('\n') + 1) + "\n进度：3/3";
    EXPECT_EQ(wrap(quest, 320), pieces(quest));
  }
}

TEST_F(ScreenLayoutTest, EverySkillHasANameAndADescription) {
  for (int language = 0; language < 2; ++language) {
    const Pack pack(kSuffix[language]);
    const json& skills = pack.records(0);
    ASSERT_EQ(skills.size(), 28u);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < skills.size(); ++i) {
      const std::string name = skills[i].value("c0", ""), text = skills[i].value("c7", "");
      EXPECT_GE(name.size(), 2u) << i;
      EXPECT_GE(text.size(), 6u) << i;
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
      names.push_back(name);
    }
  }
}

TEST_F(ScreenLayoutTest, TheStatusZoneLiesOnThePortrait) {
  const Pack pack("En");
  for (int w : {522, 568}) {
    const Rect zone = centred(pack.at(kHud, 0, 1, {w, 0}), 68, 68);
    for (int heroClass = 0; heroClass < 3; ++heroClass) {
      const Rect face = pack.rect(kHud, 1, 20 + heroClass, pack.at(kHud, 0, 25 + heroClass));
      const Point middle{(face.l + face.r) / 2, (face.t + face.b) / 2};
      EXPECT_TRUE(contains(zone, middle)) << w << " " << heroClass << " " << show(zone);
    }
  }
}

TEST_F(ScreenLayoutTest, ValuesSitOnTheRowsOfTheirButtonsAndLabels) {
  const Pack pack("En");
  // System: hit points (value 12, raise 13, lower 14), mana (value 11,
  // lower 15, raise 16), music (on 17, off 19); each row has a label on its
  // left.
  const int rows[3][3] = {{12, 14, 13}, {11, 15, 16}, {17, 17, 19}};
  for (const auto& row : rows) {
    const Point value = pack.at(kLayout, 8, row[0]);
    const Rect lower = pack.rect(kLayout, 8, row[1]), raise = pack.rect(kLayout, 8, row[2]);
    EXPECT_TRUE(value.y > lower.t && value.y < lower.b) << row[0];
    EXPECT_TRUE(value.y > raise.t && value.y < raise.b) << row[0];
    EXPECT_LT(lower.r, raise.l) << row[0];
    bool labelled = false;
    for (int p = 0; p < pack.partCount(kLayout, 8); ++p) {
      if (p == row[0] || p == row[1] || p == row[2] || !pack.visible(kLayout, 8, p)) continue;
      const Rect r = pack.rect(kLayout, 8, p);
      if (r.r <= lower.l && value.y > r.t && value.y < r.b) labelled = true;
    }
    EXPECT_TRUE(labelled) << row[0];
  }
  // Status: a label left of each derived value and of each bar.
  auto labelledAt = [&](int x, int y) {
    for (int p = 0; p < pack.partCount(kLayout, 0); ++p) {
      if (!pack.visible(kLayout, 0, p)) continue;
      const Rect r = pack.rect(kLayout, 0, p);
      if (r.r <= x && r.r >= x - 30 && y > r.t && y < r.b) return true;
    }
    return false;
  };
  const Point values = pack.at(kLayout, 0, 42);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(labelledAt(values.x + 30 - 3, values.y - 4 + 20 * k)) << k;
  for (int p : {21, 23, 24}) {
    const Rect bar = pack.rect(kLayout, 0, p);
    EXPECT_TRUE(labelledAt(bar.l, (bar.t + bar.b) / 2)) << p;
  }
}

}  // namespace

namespace {

// Whether r overlaps one of the others; which one, shown, in `which`.
bool anyOverlap(const Rect& r, const std::vector<Rect>& others, std::string* which) {
  for (const Rect& o : others)
    if (overlaps(r, o)) {
      *which = show(o);
      return true;
    }
  return false;
}

}  // namespace

TEST_F(ScreenLayoutTest, TheHudsCornerFramesShowNothingHalfAtTheOtherCorner) {
  // Frame 0 of the HUD is drawn whole at both bottom corners: each of its
  // pictures lies wholly on the screen at one corner and wholly off it at
  // the other, so nothing peeks in at an edge.
  const Pack pack("En");
  for (const Canvas& c : kCanvases) {
    SCOPED_TRACE(c.w);
    const Rect screen{0, 0, c.w, c.h};
    for (const Point corner : {Point{0, c.h}, Point{c.w, c.h}})
      for (int p = 0; p < pack.partCount(kHud, 0); ++p) {
        if (!pack.visible(kHud, 0, p)) continue;
        const Rect r = pack.rect(kHud, 0, p, corner);
        EXPECT_TRUE(inside(r, screen) || !overlaps(r, screen)) << p << " at " << corner.x << " " << show(r);
      }
  }
}

TEST_F(ScreenLayoutTest, TheTalksSkipButtonAndTheMessageBannerKeepOffTheHudsTop) {
  const int line = static_cast<int>(port()->baseFontSize()) + 2;
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    // The notices the banner shows: the game's own and the maps' (their texts
    // that are not told as story lines).
    std::vector<std::string> notices = {txtNoMana[language], txtHpFull[language], txtMpFull[language],
                                        txtHpPotionWait[language], txtMpPotionWait[language]};
    std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/maps_" + kSuffix[language] + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const json maps = json::parse(text.str());
    for (const json& map : maps["files"])
      for (const json& set : map["triggerSets"])
        for (const json& t : set["texts"]) {
          const std::string s = t.get<std::string>();
          if (!s.empty() && s[0] != '@' && s[0] != '^') notices.push_back(s);
        }
    ASSERT_GE(notices.size(), 7u);
    for (const Canvas& c : kCanvases) {
      SCOPED_TRACE(c.w);
      // The top-left panel, the purse, the corner panel with its foot and the
      // daily-reward button.
      const std::vector<Rect> hudTop = {pack.rect(kHud, 18, 13), pack.rect(kHud, 21, 2, {c.w / 2, 0}),
                                        pack.rect(kHud, 1, 48, {c.w, 0}), pack.rect(kHud, 1, 49, {c.w, 0}),
                                        pack.rect(kHud, 42, 0, {c.w, 0})};
      std::string which;
      const Rect banner = pack.rect(kHud, 10, 0, {c.w / 2, 75});
      EXPECT_FALSE(anyOverlap(banner, hudTop, &which)) << show(banner) << " on " << which;
      for (const std::string& n : notices) {
        const int w = width(n, 16);
        EXPECT_TRUE(inside(box(c.w / 2 - w / 2, 75 - line / 2, w, line), banner)) << n << " " << show(banner);
      }
      // The talk's skip button, drawn over the HUD (dimmed, not hidden).
      const Rect skip = pack.rect(kPopups, 13, 0, {c.w, 0});
      EXPECT_TRUE(inside(skip, Rect{0, 0, c.w, c.h})) << show(skip);
      EXPECT_FALSE(anyOverlap(skip, hudTop, &which)) << show(skip) << " on " << which;
      EXPECT_FALSE(overlaps(skip, banner)) << show(skip);
    }
  }
}

TEST_F(ScreenLayoutTest, TheSevenDayCardsKeepTheirNamesInsideAndTheClaimedMarkOffThem) {
  // Each card's name (its pixels that are neither border nor fill) stays 6
  // pixels inside the card's edge; the claimed mark, drawn at the card's
  // point, lies on the card and 2 pixels clear of the name.
  constexpr int kBorder = 2, kMargin = 6, kGap = 2;
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    Pictures pictures(kSuffix[language]);
    const json& mark = pack.module(20, 7, 0);
    for (int day = 0; day < 7; ++day) {
      SCOPED_TRACE(day);
      const json& card = pack.module(20, 5, day + 1);
      const Rect at = pack.rect(20, 5, day + 1);
      const int w = at.r - at.l, h = at.b - at.t;
      const int fill = pictures.pixel(card, kBorder, kBorder).second;
      std::vector<Point> ink;
      for (int y = kBorder; y < h - kBorder; ++y)
        for (int x = kBorder; x < w - kBorder; ++x)
          if (pictures.pixel(card, x, y).second != fill) ink.push_back({x, y});
      ASSERT_GT(ink.size(), 20u) << "the card carries its day's name";
      for (const Point& p : ink)
        ASSERT_TRUE(p.x >= kMargin && p.y >= kMargin && p.x < w - kMargin && p.y < h - kMargin) << p.x << "," << p.y;
      const Rect m = pack.rect(20, 7, 0, pack.at(20, 5, day + 1));
      EXPECT_TRUE(inside(m, Rect{at.l + kBorder, at.t + kBorder, at.r - kBorder, at.b - kBorder})) << show(m);
      for (int y = m.t; y < m.b; ++y)
        for (int x = m.l; x < m.r; ++x) {
          if (pictures.pixel(mark, x - m.l, y - m.t).first == 0) continue;
          for (const Point& p : ink)
            ASSERT_FALSE(std::abs(p.x + at.l - x) <= kGap && std::abs(p.y + at.t - y) <= kGap) << x << "," << y;
        }
    }
  }
}

TEST_F(ScreenLayoutTest, EveryBagTabIsNamedAboveItsBox) {
  // Frame 17 of the layout, drawn by page, carries the names of the page's
  // four tabs above their boxes (frame 1 parts 23-26).
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    Pictures pictures(kSuffix[language]);
    for (int page = 0; page < 2; ++page) {
      const json& art = pack.module(kLayout, 17, page);
      const Rect r = pack.rect(kLayout, 17, page);
      for (int j = 0; j < 4; ++j) {
        const Rect tab = pack.rect(kLayout, 1, 23 + j);
        int dots = 0;
        for (int y = std::max(r.t, tab.t - 20); y < tab.t; ++y)
          for (int x = std::max(r.l, tab.l); x < std::min(r.r, tab.r); ++x)
            if (pictures.pixel(art, x - r.l, y - r.t).first >= 128) ++dots;
        EXPECT_GT(dots, 10) << "page " << page << " tab " << j;
      }
    }
  }
}

TEST_F(ScreenLayoutTest, TheBagsItemTextStaysOnTheScreenAndOffItsButtons) {
  // The bag writes the selection's name 70 right of and 20 above part 28 of
  // frame 1, and its lines (wrapped at 250) 60 left of it, 20 apart. With
  // INFO open they are the full description: the longest the demo's
  // equipment can have (its text, the enchantment, every socket with the
  // longest gem, a refine line) stays on the screen; two lines (what the bag
  // shows otherwise) stay off the tabs, their names, the cells and the
  // buttons.
  const int line = static_cast<int>(port()->baseFontSize()) + 2;
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    const Pack pack(kSuffix[language]);
    auto piece = [](const std::string& s, int n) {
      std::string out;
      int k = 0;
      for (char ch : s) {
        if (ch == '/') {
          if (k++ == n) return out;
          out.clear();
        } else {
          out += ch;
        }
      }
      return k == n ? out : std::string();
    };
    std::string enchant = txtNone[language], gem = txtNone[language];
    for (const json& row : pack.records(6)) {
      const std::string t = piece(row.value("c0", ""), 1);
      const int kind = row.value("c1", 0);
      std::string& longest = kind == 12 ? enchant : gem;
      if ((kind == 11 || kind == 12) && width(t, 16) > width(longest, 16)) longest = t;
    }
    std::size_t most = 0;
    int nameWidth = 0;
    for (const json& row : pack.records(3)) {
      const std::string names = row.value("c0", "");
      const std::string name = piece(names, 0);
      if (name.empty()) continue;
      nameWidth = std::max(nameWidth, width("+10" + txtExcellent[language] + name, 16));
      for (int d : {1, 2}) {
        std::string text = piece(names, d);
        EXPECT_EQ(wrap(text, 250).size(), 1u) << text;   // a description breaks nowhere by itself
        if (row.value("c1", 0) == 1) text += txtEnchantsCaption[language] + enchant;
        for (int k = 1; k <= row.value("c35", 0); ++k) text += txtSlotCaption[language] + std::to_string(k) + ":" + gem;
        text += txtRefineCaption[language] + "999" + txtDefence[language];
        most = std::max(most, wrap(text, 250).size());
      }
    }
    ASSERT_GE(most, 3u);
    for (const Canvas& c : kCanvases) {
      SCOPED_TRACE(c.w);
      const Point centre{c.w / 2, c.h / 2};
      const Rect screen{0, 0, c.w, c.h};
      const Point p = pack.at(kLayout, 1, 28, centre);
      const Rect name = centred({p.x + 70, p.y - 20}, nameWidth, line);
      const Rect all = box(p.x - 60, p.y - line / 2, 250, 20 * static_cast<int>(most - 1) + line);
      EXPECT_TRUE(inside(name, screen)) << show(name);
      EXPECT_TRUE(inside(all, screen)) << most << " lines " << show(all);
      const Rect two = box(p.x - 60, p.y - line / 2, 250, 20 + line);
      std::vector<Rect> buttons;
      for (int j = 0; j < 4; ++j) {
        const Rect zone = centred(pack.at(kLayout, 1, 23 + j, centre), 40, 40);
        buttons.push_back(zone);
        buttons.push_back(box(zone.l, zone.t - 2 - 16, 40, 16));   // the tab's name
      }
      for (int m = 0; m < 15; ++m) buttons.push_back(centred(pack.at(kLayout, 1, 33 + m, centre), 40, 40));
      for (int a : {0, 1}) buttons.push_back(centred(pack.at(kLayout, 17, a, centre), 40, 40));
      for (int a : {1, 2}) buttons.push_back(centred(pack.at(kLayout, 20, a, centre), 40, 40));
      buttons.push_back(centred(pack.at(kLayout, 1, 30, centre), 40, 40));
      std::string which;
      EXPECT_FALSE(anyOverlap(two, buttons, &which)) << show(two) << " on " << which;
      EXPECT_FALSE(anyOverlap(name, buttons, &which)) << show(name) << " on " << which;
    }
  }
}
