// The goods screen's paint: panel, hero figure and glow, level, stat panel,
// equipment tabs, item grid and pager, the selection's text, the purse and
// the open panel.
#include <string>

#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/screens/UI_Goods.h"
#include "game/world/Game.h"

namespace {

// Scratch text of the numbers the paint draws with digit images.
std::string goodsDigitText;

using RVX::kWhite;
using RVX::kBlack;
using RVX::kCaptionColour;
using RVX::kCaptionOutline;
using RVX::kCentred;
using RVX::kLeftMiddle;
// Alpha of the dark overlay laid over the whole canvas behind a popup.
constexpr int kDimAlpha = 150;
// hudFrames frames of the goods screen.
constexpr int kHighlightFrame = 23;
constexpr int kMarkFrame = 38;
// Digit image sets: stack and material counts, the hero level, and the small refine and level
// marks.
constexpr int kCountDigits = 30;
constexpr int kLevelDigits = 32;
constexpr int kMarkDigits = 39;
// The first enchantment glow kind; kind v is mark part v - 55.
constexpr int kFirstGlowKind = 55;

// Any language other than 0 draws the captions as text. Language 0 uses caption images or none.
bool chinese() { return gameLanguage != 0; }

// The decimal digits of a value, kept in the scratch text.
const char* digits(int value) {
  // The returned pointer lives in the one shared scratch text. Each call replaces it, so every
  // drawNumber must use its digits before the next call.
  goodsDigitText = std::to_string(value);
  return goodsDigitText.c_str();
}

}  // namespace

// Layers are drawn back to front, from the background and hero up to the open panel, so the panel
// covers the rest. During the fade-in only frame 22 is drawn.
void UI_Goods::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  goodsDigitText.clear();
  Vector* layout = pCanvas->pUiGroup24;
  const int cx = centreX();
  const int cy = centreY();
  if (paintFadeIn(g, menuTab)) {
    pCanvas->drawFrame(g, layout, cx, cy, 22, -1, nullptr, 255);
    return;
  }
  // Frame 1 is the backdrop and frame 22 the screen frame over it.
  pCanvas->drawFrame(g, layout, cx, cy, 1, -1, nullptr, 255);
  pCanvas->drawFrame(g, layout, cx, cy, 22, -1, nullptr, 255);
  int16_t p[2] = {};
  if (layoutAnchor(1, 10, p)) paintHeroFigure(g, p[0], p[1]);
  if (layoutAnchor(0, 46, p) && pGame->player != nullptr) {
    // The hero level is read from attribute 27.
    drawNumber(g, p[0] + 20, p[1] - 3, digits(pGame->player->sAttr[27]), kLevelDigits, 10);
  }
  drawStatPanel(g, 1, 20);
  paintTabs(g);
  // Frame 17 shows part 0 for the first equipment page and part 1 for the second.
  pCanvas->drawFrame(g, layout, cx, cy, 17, nEquipPage == 0 ? 0 : 1, nullptr, 255);
  paintGrid(g);
  paintItemText(g);
  paintPurse(g);
  paintPanel(g);
}

// The enchantment's item row (id + 34), column 3, gives its glow kind, and part is kind minus 55.
// Kind 57 draws mark part 2.
void UI_Goods::paintGlow(RVX::Graphics* g, int enchantment, int x, int y) {
  if (enchantment <= 0) return;
  const int part = tables::number(tables::itemTable(pCanvas), enchantment + 34, 3) - kFirstGlowKind;
  // A kind below the first glow has no mark (part -1 would draw them all).
  if (part < 0) return;
  pCanvas->drawFrame(g, pCanvas->pUiGroup3, x, y, kMarkFrame, part, nullptr, 255);
}

// Marks drawn: a refine badge with its level from record[8], each socket's empty frame (parts 3 to
// 5), a filled frame (parts 6 to 8) over sockets that hold a gem, and a level badge from
// record[12].
void UI_Goods::paintItemMarks(RVX::Graphics* g, const int16_t* record, int row, int x, int y) {
  Vector* hud = pCanvas->pUiGroup3;
  if (record[8] > 0) {
    pCanvas->drawFrame(g, hud, x, y, kMarkFrame, 9, nullptr, 255);
    drawNumber(g, x - 9, y - 19, digits(record[8]), kMarkDigits, 6);
  }
  const int sockets = goods::clampSockets(socketCount(row));
  for (int k = 0; k < sockets; ++k) {
    pCanvas->drawFrame(g, hud, x, y, kMarkFrame, 3 + k, nullptr, 255);
    if (record[5 + k] > 0) pCanvas->drawFrame(g, hud, x, y, kMarkFrame, 6 + k, nullptr, 255);
  }
  const int level = record[12];
  if (level > 0) {
    // The level badge moves left as digits are added. Level 7 gives d = 12, so the badge sits at x
    // + 11 and the digits at x + 14. Level 45 gives d = 6, and 100 or more gives d = 0.
    const int d = level < 10 ? 12 : (level < 100 ? 6 : 0);
    pCanvas->drawFrame(g, hud, x + d - 1, y, kMarkFrame, 10, nullptr, 255);
    drawNumber(g, x + d + 2, y + 12, digits(level), kMarkDigits, 6);
  }
}

// Four tab cells show slots 0 to 3 on page 0 and 3 to 6 on page 1, so slot 3 appears on both. On
// page 1 the fourth tab gets an extra overlay.
void UI_Goods::paintTabs(RVX::Graphics* g) {
  for (int j = 0; j < 4; ++j) {
    int16_t p[2] = {};
    if (!layoutAnchor(1, 23 + j, p)) continue;
    const int slot = nEquipPage == 0 ? j : j + 3;
    if (j == nTab) pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, 0, nullptr, 255);
    if (const int16_t* record = wornRecord(slot)) {
      // Only the weapon slot 0 shows an enchantment glow.
      if (slot == 0) paintGlow(g, record[4], p[0], p[1]);
      pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, record[10], nullptr, 255);
      paintItemMarks(g, record, record[0] - 1, p[0], p[1]);
    }
    if (nEquipPage == 1 && j == 3) pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], 9, 6, nullptr, 255);
  }
}

void UI_Goods::paintGrid(RVX::Graphics* g) {
  const int entries = static_cast<int>(pItemList.size());
  if (entries > 0) {
    for (int m = 0; m < kGridCells; ++m) {
      int16_t p[2] = {};
      if (!layoutAnchor(1, 33 + m, p)) continue;
      // The highlight is drawn even on a cell past the last entry.
      if (m == nCell) pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, 0, nullptr, 255);
      const int index = m + kGridCells * nListPage;
      if (index >= entries) continue;
      const ItemEntry& e = pItemList[static_cast<size_t>(index)];
      if (nCategory == 0) paintGlow(g, e[4], p[0], p[1]);
      pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, e[10], nullptr, 255);
      // Gear categories get marks, while the stack category gets its count instead.
      if (nCategory < kStacksCategory) paintItemMarks(g, e.data(), e[0], p[0], p[1]);
      if (nCategory == kStacksCategory) drawNumber(g, p[0] + 10, p[1] + 10, digits(e[2]), kCountDigits, 6);
    }
  }
  // The last page is entries / kGridCells by integer division. The pager shows only once entries
  // reach kGridCells.
  nListLastPage = entries / kGridCells;
  if (nListLastPage > 0) paintPager(g, 0, nListPage, nListLastPage);
}

// Parts from firstPart are used: firstPart is the text anchor, firstPart + 1 the next arrow (only
// when more pages follow), and firstPart + 2 the previous arrow (only past the first page). Pages
// show one-based, so page 0 of last 2 reads "1/3".
void UI_Goods::paintPager(RVX::Graphics* g, int firstPart, int page, int last) {
  Vector* layout = pCanvas->pUiGroup24;
  pCanvas->drawFrame(g, layout, centreX(), centreY(), 20, firstPart, nullptr, 255);
  int16_t p[2] = {};
  if (layoutAnchor(20, firstPart, p)) {
    const std::string pager = std::to_string(page + 1) + "/" + std::to_string(last + 1);
    GameCanvas::drawString(pager.c_str(), p[0], p[1], g, kWhite, kCentred);
  }
  if (page < last) pCanvas->drawFrame(g, layout, centreX(), centreY(), 20, firstPart + 1, nullptr, 255);
  if (page > 0) pCanvas->drawFrame(g, layout, centreX(), centreY(), 20, firstPart + 2, nullptr, 255);
}

void UI_Goods::paintItemText(RVX::Graphics* g) {
  int16_t p[2] = {};
  if (!layoutAnchor(1, 28, p)) return;
  // The stack category with no cell chosen shows only the item caption.
  if (nCategory == kStacksCategory && nCell == -1) {
    GameCanvas::drawString(byLanguage(txtItem).c_str(), p[0] + 70, p[1], g, kWhite, kCentred);
    return;
  }
  GameCanvas::drawString(sItemName.c_str(), p[0] + 70, p[1] - 20, g, nNameColour, kCentred);
  for (int i = 0; i < nDescLineCount && i < kDescLineCapacity; ++i) {
    GameCanvas::drawString(sDescLines[i].c_str(), p[0] - 60, p[1] + 20 * i, g, kWhite, kLeftMiddle);
  }
}

void UI_Goods::paintPanel(RVX::Graphics* g) {
  switch (nPanel) {
    case kPanelMenu: paintMenu(g); break;
    case kPanelDescription: paintDescription(g); break;
    case kPanelInlay: paintInlay(g); break;
    case kPanelRefine: paintRefine(g); break;
    case kPanelEnchant: paintEnchant(g); break;
    default: break;
  }
}

// nMenuKind 0 uses popup frame 3 with five actions and the sell button at part 7. Any other kind
// uses frame 6 with sell at part 6.
void UI_Goods::paintMenu(RVX::Graphics* g) {
  g->dimScreen(0, 0, pCanvas->nCanvasWidth, pCanvas->nCanvasHeight, 0, kDimAlpha);
  Vector* popups = pCanvas->pUiGroup1;
  const int frame = nMenuKind == 0 ? 3 : 6;
  pCanvas->drawFrame(g, popups, centreX(), centreY(), frame, -1, nullptr, 255);
  auto caption = [&](const char* text, int part) {
    int16_t p[2] = {};
    if (partAnchor(popups, frame, part, p)) {
      drawStringOutlined(text, p[0], p[1], g, kCaptionColour, kCaptionOutline, kCentred);
    }
  };
  int16_t sell[2] = {};
  if (partAnchor(popups, frame, nMenuKind == 0 ? 7 : 6, sell)) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup2, sell[0], sell[1], 18, -1, nullptr, 255);
  }
  if (nMenuKind == 0) {
    static const char* const kCaptions[5] = {"装备", "镶嵌", "附魔", "强化", "说明"};
    static const int kCaptionImages[5] = {0, 5, 6, 4, 8};
    // In Chinese, the five captions go to parts 1 to 5. Otherwise caption images from frame 22 are
    // drawn at the same parts of frame 3.
    for (int k = 0; k < 5; ++k) {
      if (chinese()) {
        caption(kCaptions[k], k + 1);
        continue;
      }
      int16_t p[2] = {};
      if (partAnchor(popups, 3, k + 1, p)) {
        pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], 22, kCaptionImages[k], nullptr, 255);
      }
    }
    if (chinese()) caption("出售", 7);
  } else if (chinese()) {
    caption("出售", 6);
    caption("使用", 1);
    caption("说明", 2);
  }
}

void UI_Goods::paintDescription(RVX::Graphics* g) {
  g->dimScreen(0, 0, pCanvas->nCanvasWidth, pCanvas->nCanvasHeight, 0, kDimAlpha);
  Vector* layout = pCanvas->pUiGroup24;
  pCanvas->drawFrame(g, layout, centreX(), centreY(), 34, -1, nullptr, 255);
  int16_t p[2] = {};
  if (!layoutAnchor(34, 2, p)) return;
  pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, nItemIcon, nullptr, 255);
  GameCanvas::drawString(sItemName.c_str(), p[0] + 50, p[1], g, nNameColour, kLeftMiddle);
  for (int i = 0; i < nDescLineCount && i < kDescLineCapacity; ++i) {
    // Description lines start two rows below the icon, in black, 20 pixels apart.
    GameCanvas::drawString(sDescLines[i].c_str(), p[0] - 20, p[1] + 20 * (i + 2), g, kBlack, kLeftMiddle);
  }
}

// kPickerCells cells fill each page from the triple list: icon from item column 14 of the first
// short, count from the second. Its pager parts start at 6.
void UI_Goods::paintPicker(RVX::Graphics* g, int frame, const int16_t* list, int count, int cell, int page) {
  for (int c = 0; c < kPickerCells; ++c) {
    int16_t p[2] = {};
    if (!layoutAnchor(frame, 3 + c, p)) continue;
    if (c == cell) pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, 0, nullptr, 255);
    const int index = c + kPickerCells * page;
    if (list == nullptr || index >= count) continue;
    const int icon = tables::number(tables::itemTable(pCanvas), list[index * 3], 14);
    pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, icon, nullptr, 255);
    drawNumber(g, p[0] + 10, p[1] + 10, digits(list[index * 3 + 1]), kCountDigits, 6);
  }
  const int last = count / kPickerCells;
  if (last > 0) paintPager(g, 6, page, last);
}

void UI_Goods::paintInlay(RVX::Graphics* g) {
  Vector* layout = pCanvas->pUiGroup24;
  pCanvas->drawFrame(g, layout, centreX(), centreY(), 31, -1, nullptr, 255);
  // Only the piece's sockets, at most three, get frames 35 to 37.
  for (int k = 0; k < nSocketCount && k < 3; ++k) {
    pCanvas->drawFrame(g, layout, centreX(), centreY(), 35 + k, -1, nullptr, 255);
    int16_t p[2] = {};
    if (!layoutAnchor(35 + k, 2, p)) continue;
    if (k == nSocket) pCanvas->drawFrame(g, pCanvas->pUiGroup3, p[0], p[1], kHighlightFrame, 0, nullptr, 255);
    if (nSocketGem[k] != 0) {
      pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, nSocketIcon[k], nullptr, 255);
      GameCanvas::drawString(sSocketText[k].c_str(), p[0] + 50, p[1] + 10, g, kBlack, kLeftMiddle);
    }
    GameCanvas::drawString(sSocketName[k].c_str(), p[0] + 50, p[1] - 10, g, kBlack, kLeftMiddle);
  }
  XPlayer* hero = pGame->player;
  // The gem picker and its caption are drawn only while the hero has gems.
  if (hero->nGemCount <= 0) return;
  paintPicker(g, 31, hero->pGemList, hero->nGemCount, nGemCell, nGemPage);
  int16_t p[2] = {};
  if (layoutAnchor(31, 16, p)) {
    // With no gem picked, only the none name is drawn, placed lower. A picked gem's name moves up
    // to make room for its text.
    if (nGemIndex == -1) {
      GameCanvas::drawString(sGemName.c_str(), p[0] - 20, p[1] - 10, g, kWhite, kLeftMiddle);
    } else {
      GameCanvas::drawString(sGemName.c_str(), p[0] - 20, p[1] - 15, g, kWhite, kLeftMiddle);
      GameCanvas::drawString(sGemText.c_str(), p[0] - 20, p[1] + 10, g, kWhite, kLeftMiddle);
    }
  }
  if (chinese() && layoutAnchor(31, 17, p)) {
    drawStringOutlined("镶嵌", p[0], p[1], g, kCaptionColour, kCaptionOutline, kCentred);
  }
}

void UI_Goods::paintRefine(RVX::Graphics* g) {
  Vector* layout = pCanvas->pUiGroup24;
  pCanvas->drawFrame(g, layout, centreX(), centreY(), 33, -1, nullptr, 255);
  int16_t p[2] = {};
  if (layoutAnchor(33, 13, p)) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, nItemIcon, nullptr, 255);
    GameCanvas::drawString(sItemName.c_str(), p[0] + 30, p[1] - 10, g, kWhite, kLeftMiddle);
  }
  // Anchor 8 holds the chance stone (icon 51) and anchor 3 the sure stone (icon 53). The sure
  // stone shows the confirm text in place of its description.
  if (layoutAnchor(33, 8, p)) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 1, 51, nullptr, 255);
    drawNumber(g, p[0] + 10, p[1] + 10, digits(nMaterialCount[0]), kCountDigits, 6);
    GameCanvas::drawString(sMaterialName[0].c_str(), p[0] + 30, p[1] - 10, g, kBlack, kLeftMiddle);
    GameCanvas::drawString(sMaterialText[0].c_str(), p[0] + 30, p[1] + 10, g, kBlack, kLeftMiddle);
  }
  if (layoutAnchor(33, 3, p)) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 1, 53, nullptr, 255);
    drawNumber(g, p[0] + 10, p[1] + 10, digits(nMaterialCount[1]), kCountDigits, 6);
    GameCanvas::drawString(sMaterialName[1].c_str(), p[0] + 30, p[1] - 15, g, kBlack, kLeftMiddle);
    GameCanvas::drawString(byLanguage(txtSureRefine).c_str(), p[0] + 30, p[1] + 2, g, kBlack, kLeftMiddle);
  }
  if (!chinese()) return;
  // Both refine buttons, parts 9 and 4, get the same caption.
  for (int part : {9, 4}) {
    if (layoutAnchor(33, part, p)) {
      drawStringOutlined("精炼", p[0], p[1], g, kCaptionColour, kCaptionOutline, kCentred);
    }
  }
}

void UI_Goods::paintEnchant(RVX::Graphics* g) {
  Vector* layout = pCanvas->pUiGroup24;
  pCanvas->drawFrame(g, layout, centreX(), centreY(), 32, -1, nullptr, 255);
  int16_t p[2] = {};
  if (layoutAnchor(32, 19, p)) {
    // The icon and text appear only for a real enchantment. The name, or the no-enchant text, is
    // always drawn.
    if (nEnchantId != 0) {
      pCanvas->drawFrame(g, pCanvas->pUiGroup11, p[0], p[1], 0, nEnchantIcon, nullptr, 255);
      GameCanvas::drawString(sEnchantText.c_str(), p[0] + 50, p[1] + 10, g, kBlack, kLeftMiddle);
    }
    GameCanvas::drawString(sEnchantName.c_str(), p[0] + 50, p[1] - 10, g, kBlack, kLeftMiddle);
  }
  XPlayer* hero = pGame->player;
  if (hero->nScrollCount <= 0) return;
  paintPicker(g, 32, hero->pScrollList, hero->nScrollCount, nScrollCell, nScrollPage);
  if (layoutAnchor(32, 15, p)) {
    GameCanvas::drawString(sScrollName.c_str(), p[0] - 20, p[1] - 10, g, kWhite, kLeftMiddle);
    if (nScrollIndex != -1) {
      GameCanvas::drawString(sScrollText.c_str(), p[0] - 20, p[1] + 10, g, kWhite, kLeftMiddle);
    }
  }
  if (chinese() && layoutAnchor(32, 20, p)) {
    drawStringOutlined("附魔", p[0], p[1], g, kCaptionColour, kCaptionOutline, kCentred);
  }
}
