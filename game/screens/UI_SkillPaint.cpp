// The skill screen's paint: the page, the skill grid with levels, the free
// points, the purse, the selected skill's text, the HUD buttons, and the
// action menu, the text popup or the button chooser of the mode.
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/screens/UI_Skill.h"
#include "game/world/Game.h"

namespace {

constexpr int kPageFrame = 2;
constexpr int kPageOverlay = 23;
constexpr int kChooserFrame = 15;
constexpr int kPopupFrame = 38;
constexpr int kBadgeFrame = 40;
constexpr int kMenuFrame = 5;
constexpr int kPassiveMenuFrame = 7;
// hudFrames: skill icons, the selection highlight, the digits.
constexpr int kIconFrame = 25;
constexpr int kHighlightFrame = 23;
constexpr int kHighlightModule = 1;
constexpr int kLevelDigits = 30;
using RVX::kWhite;
using RVX::kBlack;
using RVX::kCaptionColour;
using RVX::kCaptionOutline;
using RVX::kCentred;
using RVX::kLeftMiddle;
constexpr int kDimAlpha = 150;

}  // namespace

// Layers are drawn from the back: page, overlay, grid, purse, description, and last the overlay of
// the current mode, so popups cover the page. While paintOpening returns true, none of the page is
// drawn.
void UI_Skill::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  const int cx = centreX();
  const int cy = centreY();
  Vector* layout = pCanvas->pUiGroup24;
  if (paintOpening(g, menuTab, kPageOverlay)) return;
  pCanvas->drawFrame(g, layout, cx, cy, kPageFrame, -1, nullptr, 255);
  pCanvas->drawFrame(g, layout, cx, cy, kPageOverlay, -1, nullptr, 255);
  paintGrid(g);
  paintPurse(g);
  paintDescription(g);
  switch (nMode) {
    case kModeMenu: paintMenu(g); break;
    case kModeDescription: paintPopup(g); break;
    case kModeChooser: paintChooser(g); break;
    default: break;
  }
}

void UI_Skill::paintIcon(RVX::Graphics* g, int skill, int x, int y) {
  // The skill id selects the module within frame 25 of group 3, so each skill draws its own icon.
  pCanvas->drawFrame(g, pCanvas->pUiGroup3, x, y, kIconFrame, skill, nullptr, 255);
}

void UI_Skill::paintGrid(RVX::Graphics* g) {
  XPlayer* player = hero();
  if (player == nullptr) return;
  int16_t p[2] = {};
  for (int i = 0; i < kSkillCount; ++i) {
    // A missing anchor skips that skill's icon, badge and level entirely.
    if (!layoutAnchor(kPageFrame, 14 + i, p)) continue;
    paintIcon(g, i, p[0], p[1]);
    if (i == nSelectedSkill) {
      pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, kHighlightModule, nullptr, 255);
    }
    pCanvas->drawFrame(g, pCanvas->pUiGroup24, p[0] + 8, p[1] + 8, kBadgeFrame, 0, nullptr, 255);
    const int16_t* slot = player->skillSlot(i);
    // A skill with no record shows 0 rather than the -1 that skillLevel would give.
    drawNumber(g, p[0] + 6, p[1] + 4, std::to_string(slot != nullptr ? slot[1] : 0).c_str(), kLevelDigits, 6);
  }
  // Part 10 of the page frame anchors the count of unspent skill points.
  if (layoutAnchor(kPageFrame, 10, p)) {
    GameCanvas::drawString(std::to_string(player->nSkillPoints).c_str(), p[0] + 10, p[1], g, kWhite,
                           kLeftMiddle);
  }
}

void UI_Skill::paintDescription(RVX::Graphics* g) {
  int16_t p[2] = {};
  if (layoutAnchor(kPageFrame, 47, p)) {
    paintIcon(g, nSelectedSkill, p[0], p[1]);
    g->setFontSize(12);
    GameCanvas::drawString(strSkillName.c_str(), p[0] + 30, p[1], g, kWhite, kLeftMiddle);
    for (int j = 0; j < nLineCount && j < kLineCapacity; ++j) {
      GameCanvas::drawString(strLines[j].c_str(), p[0] - 15, p[1] + 25 + 15 * j, g, kWhite, kLeftMiddle);
    }
    // The font goes back to 16 afterwards, the size the other draw calls expect.
    g->setFontSize(16);
  }
  XPlayer* player = hero();
  const uint32_t buttons = player != nullptr ? e2d::arrayLength(player->pShortcut) : 0;
  for (uint32_t k = 0; k < kButtonCount && k < buttons; ++k) {
    const int16_t* button = player->pShortcut[k];
    // HUD buttons sit at page parts 42 to 45; a null button or one holding -1 is left blank.
    if (button == nullptr || button[0] == -1 || !layoutAnchor(kPageFrame, 42 + static_cast<int>(k), p)) continue;
    paintIcon(g, button[0], p[0], p[1]);
  }
}

void UI_Skill::paintMenu(RVX::Graphics* g) {
  const bool withButton = hasShortcut(nSelectedSkill);
  // Picks the frame by the same test registerZones uses, so the drawn menu always matches its tap
  // zones.
  const int frame = withButton ? kMenuFrame : kPassiveMenuFrame;
  Vector* popups = pCanvas->pUiGroup1;
  pCanvas->drawFrame(g, popups, centreX(), centreY(), frame, -1, nullptr, 255);
  // In English the frames carry their own captions.
  if (gameLanguage != 1) return;
  auto caption = [&](int part, const char* text, int dx) {
    int16_t p[2] = {};
    if (partAnchor(popups, frame, part, p)) {
      drawStringOutlined(text, p[0] + dx, p[1], g, kCaptionColour, kCaptionOutline, kCentred);
    }
  };
  // Part 1 is "add" in both menus (codes 360 and 330), and strActionNames[10] captions the
  // text-popup button in both (362 and 331).
  caption(1, strActionNames[1].c_str(), 0);
  if (withButton) {
    caption(2, strActionNames[3].c_str(), -5);
    caption(3, strActionNames[10].c_str(), 0);
  } else {
    caption(2, strActionNames[10].c_str(), 0);
  }
}

void UI_Skill::paintPopup(RVX::Graphics* g) {
  // Dims the whole canvas at alpha 150 before the popup frame is drawn on top.
  g->dimScreen(0, 0, pCanvas->nCanvasWidth, pCanvas->nCanvasHeight, 0, kDimAlpha);
  pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), kPopupFrame, -1, nullptr, 255);
  int16_t p[2] = {};
  if (!layoutAnchor(kPopupFrame, 2, p)) return;
  paintIcon(g, nSelectedSkill, p[0], p[1]);
  GameCanvas::drawString(strSkillName.c_str(), p[0] + 30, p[1], g, kBlack, kLeftMiddle);
  g->setFontSize(15);
  for (int j = 0; j < nPopupLineCount && j < kLineCapacity; ++j) {
    GameCanvas::drawString(strPopupLines[j].c_str(), p[0] - 15, p[1] + 30 + 18 * j, g, kBlack, kLeftMiddle);
  }
  g->setFontSize(16);
}

void UI_Skill::paintChooser(RVX::Graphics* g) {
  g->dimScreen(0, 0, pCanvas->nCanvasWidth, pCanvas->nCanvasHeight, 0, kDimAlpha);
  pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), kChooserFrame, -1, nullptr, 255);
  XPlayer* player = hero();
  const uint32_t buttons = player != nullptr ? e2d::arrayLength(player->pShortcut) : 0;
  for (int m = 0; m < kButtonCount; ++m) {
    int16_t p[2] = {};
    if (!layoutAnchor(kChooserFrame, m + 6, p)) continue;
    // With no hero the button count is 0, so every slot reads as empty and player is never used.
    const int16_t* button = static_cast<uint32_t>(m) < buttons ? player->pShortcut[m] : nullptr;
    if (button != nullptr && button[0] != -1) paintIcon(g, button[0], p[0], p[1]);
    // nShortcutSlot changes only on button codes, so the highlight stays on the last chosen button
    // from one visit to the next.
    if (m == nShortcutSlot) {
      pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, kHighlightModule, nullptr, 255);
    }
  }
}
