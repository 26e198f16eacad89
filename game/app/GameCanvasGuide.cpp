// The tutorial guides' overlay: for every running guide whose step has a
// row, the screen darkened, a card with the step's prompt, the element to
// touch drawn again above the darkening, and a pointing hand. The steps are
// data: one row per step of each guide.
#include <string>

#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/world/Game.h"

namespace {

// Where a frame part is placed: the screen centre, a corner, or the row's
// target point P. Portrait stands for the hero's portrait on the HUD, where
// the status zone lies: its point, and the HUD's picture drawn there.
enum From : int8_t { C, TR, BR, BL, P, Portrait };

// Part `part` of frame `frame` of UI group `group`, placed at `from`.
struct PartAt {
  int8_t group, frame, part;
  From from;
};

// One step of a guide.
struct GuideRow {
  int step;
  int8_t texts[2];   // prompt texts, -1 none; no text at all: no card
  bool wide;         // a single line at B.x + 65 rather than + 60
  int dy;            // card shift
  int8_t before;     // how many of `parts` come before the card
  PartAt parts[3];   // the highlight, in drawing order (group 0: none)
  PartAt target;     // P is this part's position
  int marker;        // part of frame 0 of the marker group drawn at P, -1 none
  const char* caption;  // Chinese button caption, or null
  PartAt captionAt;  // its point: P, or this part's position moved by captionDx
  int captionDx;
};

struct Guide {
  bool (*runs)(const XPlayer& hero);
  const std::string* en;
  const std::string* cn;
  const GuideRow* rows;
  int rowCount;
};

constexpr PartAt kAtP = {-1, 0, 0, P};
// The screen guides' first step opens the status screen from the portrait,
// as the HUD's status zone does: it follows the portrait on every canvas.
// (The portrait is a picture of the HUD group, 3.)
constexpr PartAt kOnPortrait = {3, 0, 0, Portrait};

// The first three steps of the item screen's guides: open the menu, the
// items tab, the item.
#define ITEM_GUIDE_OPENING(itemPart)                                                              \
  {0, {0, -1}, false, 0, 0, {kOnPortrait}, kOnPortrait, -1, nullptr, kAtP, 0},                    \
      {1, {1, -1}, false, 0, 0, {{24, 21, 1, C}, {24, 21, 9, C}}, {24, 21, 1, C}, -1, nullptr,     \
       kAtP, 0},                                                                                  \
      {2, {2, -1}, false, 0, 0, {{24, 1, itemPart, C}, {3, 9, 0, P}}, {24, 1, itemPart, C}, -1,    \
       nullptr, kAtP, 0}

const GuideRow kFlyRows[] = {
    {0, {0, -1}, false, 0, 0, {{3, 1, 11, P}, {3, 20, 0, P}}, {3, 0, 11, BR}, -1, nullptr, kAtP, 0},
};
const GuideRow kControlsRows[] = {
    {0, {0, -1}, false, 0, 0, {{3, 1, 7, P}}, {3, 0, 12, BL}, -1, nullptr, kAtP, 0},
    {1, {1, -1}, false, 0, 0, {{3, 0, 10, BR}}, {3, 0, 13, BR}, -1, nullptr, kAtP, 0},
    {2, {2, -1}, false, 0, 0, {{3, 8, 4, P}}, {3, 0, 4, BR}, -1, nullptr, kAtP, 0},
};
const GuideRow kEquipRows[] = {
    ITEM_GUIDE_OPENING(33),
    {3, {3, -1}, false, 0, 0, {{1, 3, 1, C}, {3, 22, 0, P}}, {1, 3, 1, C}, -1, nullptr, kAtP, 0},
};
const GuideRow kEnchantRows[] = {
    ITEM_GUIDE_OPENING(23),
    {3, {3, -1}, false, -50, 0, {{1, 3, 4, C}, {3, 22, 6, P}}, {1, 3, 4, C}, -1, "附魔", kAtP, 0},
    {4, {4, -1}, false, 0, 0, {{24, 32, 3, C}}, {24, 32, 3, C}, 49, nullptr, kAtP, 0},
    {5, {5, -1}, false, 0, 0, {{24, 32, 20, C}, {24, 32, 21, C}}, {24, 32, 20, C}, -1, nullptr, kAtP, 0},
};
const GuideRow kEnchaseRows[] = {
    ITEM_GUIDE_OPENING(23),
    // The button is drawn from frame 4 while the hand points at frame 3's.
    {3, {3, -1}, false, 0, 0, {{1, 4, 2, C}, {3, 22, 5, P}}, {1, 3, 2, C}, -1, "镶嵌", kAtP, 0},
    {4, {4, -1}, false, 0, 0, {{24, 31, 3, C}}, {24, 31, 3, C}, 46, nullptr, kAtP, 0},
    {5, {5, -1}, false, 0, 0, {{24, 31, 17, C}, {24, 31, 18, C}}, {24, 31, 18, C}, -1, nullptr, kAtP, 0},
};
const GuideRow kRefineRows[] = {
    ITEM_GUIDE_OPENING(23),
    {3, {3, -1}, false, -50, 0, {{1, 3, 4, C}, {3, 22, 4, P}}, {1, 3, 4, C}, -1, "强化", kAtP, 0},
    {4, {4, -1}, false, 50, 0, {{24, 33, 9, C}, {24, 33, 10, C}}, {24, 33, 10, C}, -1, nullptr, kAtP, 0},
};
const GuideRow kStatusRows[] = {
    {0, {0, 1}, false, 0, 0, {kOnPortrait}, kOnPortrait, -1, nullptr, kAtP, 0},
    {1, {2, -1}, false, 50, 2, {{24, 0, 7, C}, {24, 0, 28, C}}, {24, 0, 7, C}, -1, nullptr, kAtP, 0},
    {2, {3, -1}, false, -50, 3, {{24, 0, 7, C}, {24, 0, 28, C}, {24, 14, 0, C}}, {24, 14, 0, C}, -1, nullptr,
     kAtP, 0},
    {3, {4, 5}, false, 0, 0, {{24, 0, 22, C}, {24, 0, 43, C}}, {24, 0, 22, C}, -1, nullptr, kAtP, 0},
};
const GuideRow kSkillRows[] = {
    {0, {0, -1}, false, 0, 0, {kOnPortrait}, kOnPortrait, -1, nullptr, kAtP, 0},
    {1, {1, -1}, false, 0, 0, {{24, 21, 2, C}, {24, 21, 11, C}}, {24, 21, 2, C}, -1, nullptr, kAtP, 0},
    {2, {2, 3}, false, 0, 0, {{24, 2, 22, C}}, {24, 2, 22, C}, -1, nullptr, kAtP, 0},
    {3, {4, -1}, true, 0, 0, {{1, 5, 1, C}, {1, 5, 6, C}}, {1, 5, 6, C}, -1, nullptr, kAtP, 0},
    {4, {5, -1}, true, 50, 0, {{1, 5, 2, C}, {1, 5, 7, C}}, {1, 5, 7, C}, -1, "加点", {1, 5, 1, C}, 0},
    {5, {6, -1}, true, 50, 0, {{24, 15, 6, C}}, {24, 15, 6, C}, -1, "快捷", {1, 5, 2, C}, -5},
    {6, {-1, -1}, false, 0, 0, {{24, 15, 3, C}}, {24, 15, 3, C}, -1, nullptr, kAtP, 0},
    {7, {7, 8}, false, 0, 0, {{24, 2, 6, C}, {24, 2, 7, C}}, {24, 2, 6, C}, -1, nullptr, kAtP, 0},
};

#undef ITEM_GUIDE_OPENING

template <size_t N>
constexpr int count(const GuideRow (&)[N]) {
  return static_cast<int>(N);
}

// The guides in the order their panels are drawn.
const Guide kGuides[] = {
    {[](const XPlayer& h) { return h.bGuideFly; }, &guideFlyEn, &guideFlyCn, kFlyRows, count(kFlyRows)},
    {[](const XPlayer& h) { return h.bGuideControls; }, guideControlsEn, guideControlsCn, kControlsRows,
     count(kControlsRows)},
    {[](const XPlayer& h) { return h.bGuideEquip; }, guideEquipEn, guideEquipCn, kEquipRows, count(kEquipRows)},
    {[](const XPlayer& h) { return h.bGuideEnchant; }, guideEnchantEn, guideEnchantCn, kEnchantRows,
     count(kEnchantRows)},
    {[](const XPlayer& h) { return h.bGuideEnchase; }, guideEnchaseEn, guideEnchaseCn, kEnchaseRows,
     count(kEnchaseRows)},
    {[](const XPlayer& h) { return h.bGuideRefine; }, guideRefineEn, guideRefineCn, kRefineRows,
     count(kRefineRows)},
    {[](const XPlayer& h) { return h.bGuideStatus; }, guideStatusEn, guideStatusCn, kStatusRows,
     count(kStatusRows)},
    {[](const XPlayer& h) { return h.bGuideSkill; }, guideSkillEn, guideSkillCn, kSkillRows, count(kSkillRows)},
};

constexpr int kCardGroup = 1;
constexpr int kCardFrame = 12;
constexpr int kCardTextPart = 1;
constexpr int kHandFrames = 8;
using RVX::kCentred;
using RVX::kCaptionColour;
using RVX::kCaptionOutline;

class GuidePainter {
 public:
  GuidePainter(GameCanvas* canvas, const XPlayer& hero, RVX::Graphics* g)
      : canvas_(canvas), hero_(hero), g_(g), w_(canvas->nCanvasWidth), h_(canvas->nCanvasHeight) {}

  void paint(const Guide& guide, const GuideRow& row, int tick) {
    const Point target = position(row.target, {0, 0});
    g_->dimScreen(0, 0, w_, h_, 0, 150);
    const bool card = row.texts[0] >= 0;
    for (int i = 0; i < row.before; ++i) draw(row.parts[i], target);
    if (card) {
      canvas_->drawFrame(g_, group(kCardGroup), w_ / 2, h_ / 2 + row.dy, kCardFrame, -1, nullptr, 255);
      prompt(guide, row);
    }
    for (int i = row.before; i < 3 && row.parts[i].group > 0; ++i) draw(row.parts[i], target);
    if (row.caption != nullptr && gameLanguage == 1) {
      Point at = row.captionAt.from == P ? target : position(row.captionAt, target);
      drawStringOutlined(row.caption, at.x + row.captionDx, at.y, g_, kCaptionColour, kCaptionOutline,
                         kCentred);
    }
    canvas_->drawFrame(g_, group(18), target.x, target.y, (tick / 4) % kHandFrames, -1, nullptr, 255);
    if (row.marker >= 0) canvas_->drawFrame(g_, group(11), target.x, target.y, 0, row.marker, nullptr, 255);
  }

 private:
  using Point = CanvasPoint;

  const Vector* group(int n) const {
    switch (n) {
      case 1: return canvas_->pUiGroup1;
      case 3: return canvas_->pUiGroup3;
      case 11: return canvas_->pUiGroup11;
      case 18: return canvas_->pUiGroup18;
      case 24: return canvas_->pUiGroup24;
      default: return nullptr;
    }
  }

  Point origin(From from, Point target) const {
    switch (from) {
      case TR: return {w_, 0};
      case BR: return {w_, h_};
      case BL: return {0, h_};
      case P: return target;
      case C:
      default: return {w_ / 2, h_ / 2};
    }
  }

  // The position of the part at its origin; the origin itself when the
  // group lacks the part.
  Point position(const PartAt& at, Point target) const {
    if (at.from == Portrait) {
      int16_t p[2] = {0, 0};
      hero_.portraitPoint(p);
      return {p[0], p[1]};
    }
    const Point o = origin(at.from, target);
    return partAt(canvas_, group(at.group), at.frame, at.part, o.x, o.y);
  }

  void draw(const PartAt& at, Point target) {
    if (at.from == Portrait) {
      hero_.paintPortrait(g_);
      return;
    }
    const Point o = origin(at.from, target);
    canvas_->drawFrame(g_, group(at.group), o.x, o.y, at.frame, at.part, nullptr, 255);
  }

  // One line at B + 60 (or + 65), two lines at B + 65 ten pixels above and
  // below, B the unshifted card's text point; an empty text is not drawn.
  void prompt(const Guide& guide, const GuideRow& row) {
    const Point b = position({kCardGroup, kCardFrame, kCardTextPart, C}, {0, 0});
    const std::string* texts = gameLanguage == 0 ? guide.en : guide.cn;
    const bool two = row.texts[1] >= 0;
    const int x = b.x + (two || row.wide ? 65 : 60);
    for (int i = 0; i < (two ? 2 : 1); ++i) {
      const std::string& s = texts[row.texts[i]];
      const int y = b.y + row.dy + (two ? (i == 0 ? -10 : 10) : 0);
      if (!s.empty()) GameCanvas::drawString(s.c_str(), x, y, g_, RVX::kWhite, kCentred);
    }
  }

  GameCanvas* canvas_;
  const XPlayer& hero_;
  RVX::Graphics* g_;
  int w_, h_;
};

}  // namespace

void GameCanvas::paintGuide(RVX::Graphics* graphics) {
  const XPlayer* hero = pGame != nullptr ? pGame->player : nullptr;
  if (hero == nullptr || graphics == nullptr) return;  // no hero, no guide
  GuidePainter painter(this, *hero, graphics);
  const int tick = pGame->varBlock[0];
  for (const Guide& guide : kGuides) {
    if (!guide.runs(*hero)) continue;
    for (int i = 0; i < guide.rowCount; ++i) {
      if (guide.rows[i].step == hero->nGuideStep) painter.paint(guide, guide.rows[i], tick);
    }
  }
}
