// The status screen's paint: page, hero figure, level, derived values,
// attributes with the selection and its add button, bars, free points, the
// help text and the purse.
#include <string>

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/screens/UI_Status.h"
#include "game/world/Game.h"

namespace {

constexpr int kPageFrame = 0;
constexpr int kAddFrame = 14;
constexpr int kMenuBarFrame = 21;
// hudFrames: the bar fills and the selection mark, the digit frames.
constexpr int kBarFrame = 1;
constexpr int kSelectionModule = 6;
constexpr int kSmallDigits = 6;
constexpr int kAttributeDigits = 24;
constexpr int kLevelDigits = 32;
// Full width of a bar in pixels. paintBar starts its clip at the anchor's x minus 33, which is
// half of this width, so a full bar sits centred on its anchor.
constexpr int kBarWidth = 66;
using RVX::kWhite;
constexpr int kTopLeft = 17;
// The fixed sixth line of the derived values.
constexpr int kFixedValue = 85;

std::string decimal(int value) { return std::to_string(value); }

}  // namespace

// While paintOpening reports true, nothing else is painted. Otherwise the page and menu bar are
// drawn first. Everything that reads the hero comes next, then the help text and the purse. The
// game's dirty bits are cleared last.
void UI_Status::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  const int cx = centreX();
  const int cy = centreY();
  Vector* layout = pCanvas->pUiGroup24;
  if (paintOpening(g, menuTab, kMenuBarFrame)) return;
  pCanvas->drawFrame(g, layout, cx, cy, kPageFrame, -1, nullptr, 255);
  pCanvas->drawFrame(g, layout, cx, cy, kMenuBarFrame, -1, nullptr, 255);
  XPlayer* player = hero();
  int16_t p[2] = {};
  // The helpers called in this block read the hero and its sAttr without checking them. They
  // depend on this guard, so they must stay inside it.
  if (player != nullptr && player->sAttr != nullptr) {
    if (layoutAnchor(kPageFrame, 32, p)) paintHeroFigure(g, p[0], p[1]);
    if (layoutAnchor(kPageFrame, 46, p)) {
      // The level is the hero's sAttr[27], drawn with the large level digits.
      drawNumber(g, p[0] + 20, p[1] - 3, decimal(player->sAttr[27]).c_str(), kLevelDigits, 10);
    }
    paintValues(g);
    paintAttributes(g);
    paintBars(g);
    if (layoutAnchor(kPageFrame, 20, p)) {
      drawNumber(g, p[0] - 5, p[1] - 4, decimal(player->nStatusPoints).c_str(), kSmallDigits, 6);
    }
  }
  // nSelectedAttr is public, so it is range-checked before it indexes the help arrays. The help
  // text is drawn even when there is no hero.
  if (layoutAnchor(kPageFrame, 4, p) && nSelectedAttr >= 0 && nSelectedAttr < kAttributeCount) {
    // A gameLanguage of 1 picks the Chinese texts; any other value picks the English ones.
    const std::string& help = gameLanguage == 1 ? strHelpZh[nSelectedAttr] : strHelpEn[nSelectedAttr];
    GameCanvas::drawString(help.c_str(), p[0] - 50, p[1] - 20, g, kWhite, kTopLeft);
  }
  paintPurse(g);
  pGame->nDirtyBits = 0;
}

void UI_Status::paintValues(RVX::Graphics* g) {
  int16_t p[2] = {};
  if (!layoutAnchor(kPageFrame, 42, p)) return;
  // Stat k of each line; -1 the fixed line. Lines after the second are
  // percentages.
  static constexpr int kLines[9] = {0, 1, 2, 3, 5, -1, 6, 7, 4};
  // The lines are 20 pixels apart below anchor 42. Line i = 5 has k = -1, so it shows the fixed
  // 85.
  for (int i = 0; i < 9; ++i) {
    const int k = kLines[i];
    std::string text = decimal(k < 0 ? kFixedValue : Game::computeStat(pGame, k, hero()));
    // Lines from index 2 onward get a percent sign, so the fixed line reads "85%".
    if (i >= 2) text += "%";
    drawNumber(g, p[0] + 30, p[1] - 4 + 20 * i, text.c_str(), kSmallDigits, 6);
  }
}

void UI_Status::paintAttributes(RVX::Graphics* g) {
  XPlayer* player = hero();
  // The hero's attribute of each cell: STR, VIT, AGI, SPI.
  static constexpr int kAttributes[kAttributeCount] = {7, 9, 8, 26};
  // The four cells are layout parts 7 to 10 of the page. A cell with no anchor is skipped
  // entirely.
  for (int j = 0; j < kAttributeCount; ++j) {
    int16_t p[2] = {};
    if (!layoutAnchor(kPageFrame, 7 + j, p)) continue;
    drawNumber(g, p[0] - 20, p[1] - 20, decimal(player->sAttr[kAttributes[j]]).c_str(), kAttributeDigits, 20);
    // Only the selected cell gets the selection mark and, possibly, the add button.
    if (j != nSelectedAttr) continue;
    pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kBarFrame, kSelectionModule, nullptr, 255);
    if (player->nStatusPoints > 0) {
      // The add button is module j of frame 14, drawn at the screen centre. Its position comes
      // from the frame, not from the cell anchor. It appears only while unspent points remain.
      pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), kAddFrame, j, nullptr, 255);
    }
  }
}

void UI_Status::paintBars(RVX::Graphics* g) {
  XPlayer* player = hero();
  const int32_t* hp = player->nHp;
  const int32_t* exp = player->nExp;
  if (hp != nullptr) paintBar(g, 21, 3, hp[0], hp[1]);
  // The mana bar reads sAttr[4] as the current value and sAttr[6] as the maximum. It has no null
  // check of its own because paint already guarded sAttr.
  paintBar(g, 23, 4, player->sAttr[4], player->sAttr[6]);
  if (exp != nullptr) paintBar(g, 24, 5, exp[0], exp[1]);
}

void UI_Status::paintBar(RVX::Graphics* g, int part, int module, int current, int maximum) {
  int16_t p[2] = {};
  if (!layoutAnchor(kPageFrame, part, p)) return;
  // An empty maximum draws an empty bar.
  const int w = maximum != 0 ? static_cast<int>(static_cast<int64_t>(current) * kBarWidth / maximum) : 0;
  // The clip rectangle is 8 pixels high and spans from x − 33 to x − 33 + w. It reveals only the
  // filled part of the frame module.
  const int16_t clip[4] = {static_cast<int16_t>(p[0] - 33), static_cast<int16_t>(p[1] - 4),
                           static_cast<int16_t>(p[0] - 33 + w), static_cast<int16_t>(p[1] + 4)};
  pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kBarFrame, module, clip, 255);
  // The text reads like "30*120", drawn 10 pixels below the bar.
  const std::string text = decimal(current) + "*" + decimal(maximum);
  drawNumber(g, p[0] - 20, p[1] + 10, text.c_str(), kSmallDigits, 6);
}
