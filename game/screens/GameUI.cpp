// The screen pattern: construction, fade-in, the touch handler's frame, the
// menu bar, closing, the equipment looks and the small drawing helpers.
#include "game/screens/GameUI.h"

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/screens/GoodsTables.h"
#include "game/world/Game.h"

// Shared by every GameUI; each construction resets it to 0.
uint8_t itemSource = 0;

// One opener per menu tab, empty until set. handleMenuBarTouch calls the tapped tab's opener and
// fades in the screen it returns.
GameUI::TabOpener GameUI::menuTabOpeners[9] = {};

namespace {

constexpr int kClickSound = 37;
constexpr int kMenuBarFrame = 21;
constexpr int kMenuTabCount = 9;
constexpr int kFadeStartAlpha = 150;
// Tab t writes menu state kFirstMenuState + t, so tab 0 sets 6 and tab 8 sets 14.
constexpr int kFirstMenuState = 6;

// Tabs 3, 6 and 7 have no screen.
constexpr bool kTabHasScreen[kMenuTabCount] = {true, true, true, false, true,
                                               true, false, false, true};
// menuTab written when a tab opens its screen; -1 leaves it.
constexpr int kTabMenuTab[kMenuTabCount] = {0, 1, 2, -1, -1, 5, -1, -1, 8};

// Action labels, copied into strActionNames in this order at construction.
const char* const kActionNames[12] = {"装备", "加点", "使用", "快捷", "精炼", "镶嵌",
                                      "附魔", "合成", "存放", "取出", "说明", "丢弃"};

// Equipment slots whose looks image groups 0-3 show.
constexpr int kLookSlots[4] = {0, 1, 2, 4};
// Equipment table column holding the image variant that a look group switches to.
constexpr int kLookColumn = 23;

// Text anchors: left-bottom and right-bottom.
constexpr int kAnchorLeftBottom = 0x10 | 0x100;
constexpr int kAnchorRightBottom = 0x1000 | 0x100;
constexpr int kCornerFontSize = 30;
// drawNumberAligned moves the text this many pixels left unless keepX is set.
constexpr int kAlignedShift = 50;

// Tutorial targets: a square zone with the tutorial code.
constexpr int kTutorialCode = 28;
// Side of the square touch zone placed on a tutorial target, centred on the target part.
constexpr int kTutorialTargetSize = 100;

// The purse: diamonds and gold at two parts of the menu bar frame.
constexpr int kDiamondPart = 18;
constexpr int kGoldPart = 19;
constexpr int kPurseDigits = 30;

}  // namespace

// pCanvas comes from the game. With no game both stay null, and most helpers return early.
GameUI::GameUI(Game* game) : pGame(game), pCanvas(game != nullptr ? game->canvas : nullptr) {
  for (int i = 0; i < 12; ++i) strActionNames[i] = kActionNames[i];
  itemSource = 0;
}

GameUI::~GameUI() = default;

// ---- helpers of the screens ----

XPlayer* GameUI::hero() const { return pGame != nullptr ? pGame->player : nullptr; }

int GameUI::centreX() const { return pCanvas != nullptr ? pCanvas->nCanvasWidth / 2 : 0; }
int GameUI::centreY() const { return pCanvas != nullptr ? pCanvas->nCanvasHeight / 2 : 0; }

// Looks up a part position in the group at pUiGroup24, laid out around the canvas centre.
bool GameUI::layoutAnchor(int frame, int part, int16_t* out) const {
  if (pCanvas == nullptr) return false;
  return partAnchor(pCanvas->pUiGroup24, frame, part, out);
}

bool GameUI::partAnchor(const Vector* group, int frame, int part, int16_t* out) const {
  if (pCanvas == nullptr) return false;
  return pCanvas->framePartPosition(nullptr, group, centreX(), centreY(), frame, part, out);
}

void GameUI::centredZone(int slot, const Vector* group, int frame, int part, int w, int h, int code) {
  int16_t p[2] = {};
  // The zone is centred on the part. For anchor (200, 300) with w = h = 100, it starts at (150,
  // 250). No zone is set when the part has no anchor.
  if (partAnchor(group, frame, part, p)) pCanvas->setTouchZone(slot, p[0] - w / 2, p[1] - h / 2, w, h, code);
}

bool GameUI::tutorialTargetHit(const Vector* group, int frame, int part, int touch, bool clearKeys) {
  if (pCanvas == nullptr) return false;
  // Always uses zone slot 0, replacing the zone that was there.
  centredZone(0, group, frame, part, kTutorialTargetSize, kTutorialTargetSize, kTutorialCode);
  if (clearKeys) pCanvas->clearInput();
  // The touch word holds x in its high 16 bits and y in its low 16 bits, and 0 is taken as no
  // touch.
  return touch != 0 && pCanvas->hitTouchZone(touch >> 16, touch & 0xFFFF) == kTutorialCode;
}

int16_t* GameUI::slotRecord(int slot) const {
  XPlayer* player = hero();
  // Null for no hero, no attributes, or a slot outside 0 to kGearSlotCount - 1 or outside the
  // furnishment array.
  if (player == nullptr || player->sAttr == nullptr || slot < 0 || slot >= kGearSlotCount) return nullptr;
  if (static_cast<uint32_t>(slot) >= e2d::arrayLength(player->pFurnishment)) return nullptr;
  int16_t* record = player->pFurnishment[slot];
  return goods::isEquipRecord(record) ? record : nullptr;
}

int16_t* GameUI::wornRecord(int slot) const {
  int16_t* record = slotRecord(slot);
  // Counts as worn only while the worn-id attribute 15 + slot is at least 1, that is, holds an id
  // plus one.
  return record != nullptr && pGame->player->sAttr[15 + slot] >= 1 ? record : nullptr;
}

void GameUI::paintHeroFigure(RVX::Graphics* g, int x, int y) {
  XPlayer* player = hero();
  if (player == nullptr || pCanvas == nullptr) return;
  // The figure frame advances once every four counts of varBlock[0]; 10 gives frame 2.
  const int frame = pGame->varBlock[0] / 4;
  const int16_t* figure = objframes::listAt(player->ppAnimTable, 0);
  if (objframes::listLength(figure) > 0) {
    pCanvas->drawFrameModules(g, figure, x, y, frame, -1, nullptr, 255, true);
  }
  const int16_t* weapon = wornRecord(0);
  if (weapon == nullptr || weapon[4] <= 0) return;
  // weapon[4] is a 1-based offset from nEnchantRowBase into the item table. That row's column 3
  // gives the kind whose glow is drawn over the figure.
  const int kind = tables::number(tables::itemTable(pCanvas), weapon[4] + player->nEnchantRowBase - 1, 3);
  const int row = objframes::rowOfKind(pGame, kind);
  const int16_t* glow = row >= 0 ? objframes::rowList(pGame, row, 0) : nullptr;
  if (objframes::listLength(glow) > 0) {
    pCanvas->drawFrameModules(g, glow, x, y, frame, -1, nullptr, 255, false);
  }
}

void GameUI::paintPurse(RVX::Graphics* g) {
  if (pCanvas == nullptr) return;
  int16_t p[2] = {};
  if (layoutAnchor(kMenuBarFrame, kDiamondPart, p)) {
    // Both amounts are drawn 16 pixels left of and 3 above their part anchor, with digit advance
    // 8.
    pCanvas->drawDigits(g, p[0] - 16, p[1] - 3, std::to_string(pCanvas->nDiamonds).c_str(), false,
                        nullptr, kPurseDigits, 8);
  }
  if (layoutAnchor(kMenuBarFrame, kGoldPart, p)) {
    pCanvas->drawDigits(g, p[0] - 16, p[1] - 3, std::to_string(pCanvas->nGold).c_str(), false,
                        nullptr, kPurseDigits, 8);
  }
}

void GameUI::startFadeIn() {
  bHidden = false;
  bFadeIn = true;
  // The fade starts at alpha 150 and rises by nFadeStep with each fadeInTick. paintFadeIn clamps
  // it to 255 and ends the fade.
  nFadeAlpha = kFadeStartAlpha;
}

bool GameUI::paintFadeIn(RVX::Graphics* g, int panelFrame, int overlayFrame) {
  if (!bFadeIn) return false;
  if (nFadeAlpha > 254) nFadeAlpha = 255;
  drawMenuBar(g, panelFrame, 0, 0, 0, nFadeAlpha);
  if (overlayFrame != -1 && pCanvas != nullptr) {
    pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), overlayFrame, -1, nullptr, 255);
  }
  // The fade ends only after one frame has been drawn at full alpha.
  if (nFadeAlpha > 254) bFadeIn = false;
  return true;
}

bool GameUI::paintOpening(RVX::Graphics* g, int panelFrame, int overlayFrame) {
  if (bHidden) {
    // While hidden, the opening transition runs first. The base openTransitionDone always answers
    // true, so the next paint fades in.
    if (openTransitionDone(g, centreX(), centreY())) bHidden = false;
    return true;
  }
  return paintFadeIn(g, panelFrame, overlayFrame);
}

bool GameUI::paintPanelWithArt(RVX::Graphics* g, int panelFrame, int artFrame) {
  if (pCanvas == nullptr) return true;
  // While fading, paintFadeIn has already drawn the panel at the fade alpha, so the panel is drawn
  // directly only when not fading. The art is drawn opaque either way.
  const bool fading = paintFadeIn(g, panelFrame);
  if (!fading) pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), panelFrame, -1, nullptr, 255);
  pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), artFrame, -1, nullptr, 255);
  return fading;
}

bool GameUI::fadeInTick() {
  if (!bFadeIn) return false;
  // Not clamped here; paintFadeIn clamps before drawing.
  nFadeAlpha += nFadeStep;
  return true;
}

// Answers true only when the menu bar took the tap. Otherwise *code gets the touch zone hit, and
// keeps its incoming value when there is no touch. A non-zero *code plays the click unless silent.
bool GameUI::resolveTouch(int touchWord, bool withMenuBar, bool silent, int* code) {
  if (touchWord != 0 && pCanvas != nullptr) {
    const int x = touchWord >> 16;
    const int y = touchWord & 0xFFFF;
    if (withMenuBar && handleMenuBarTouch(x, y)) return true;
    *code = pCanvas->hitTouchZone(x, y);
  }
  if (*code != 0 && !silent && pCanvas != nullptr) pCanvas->playSound(kClickSound);
  return false;
}

void GameUI::closeScreen() {
  close();
  if (pGame != nullptr) pGame->bScreenOpen = false;
}

void GameUI::endTouch() {
  if (pCanvas != nullptr) {
    pCanvas->clearTouch();
    pCanvas->clearTouchZones();
    pCanvas->clearInput();
  }
  // Sets bit 0 of nDirtyBits after all touch and input state is cleared.
  if (pGame != nullptr) pGame->nDirtyBits |= 1;
}

// ---- the menu bar ----

bool GameUI::handleMenuBarTouch(int x, int y) {
  if (pCanvas == nullptr || pGame == nullptr) return false;
  int hit = -1;
  for (int tab = 0; tab < kMenuTabCount; ++tab) {
    int16_t anchor[2];
    // A tab without its anchor has no box.
    if (!layoutAnchor(kMenuBarFrame, tab, anchor)) continue;
    // Each tab box is 60 by 40, centred on its anchor. Where boxes overlap, the highest tab wins,
    // since the loop keeps the last hit.
    if (anchor[0] - 30 <= x && x <= anchor[0] + 30 && anchor[1] - 20 <= y && y <= anchor[1] + 20) {
      hit = tab;
    }
  }
  // Input and touch are cleared whether or not a tab was hit, so a missed tap is still used up.
  pCanvas->clearInput();
  pCanvas->clearTouch();
  if (hit < 0) return false;
  pCanvas->playSound(kClickSound);
  // Tabs without a screen take the tap and change nothing.
  if (!kTabHasScreen[hit]) return true;
  // The tab's menu state is written before its opener runs.
  Game::accessVar(pGame, 0, kFirstMenuState + hit, true);
  if (TabOpener opener = menuTabOpeners[hit]) {
    if (GameUI* screen = opener(pGame)) screen->startFadeIn();
  }
  // Tab 4 opens a screen but leaves menuTab as it is. Tabs 0, 1, 2, 5 and 8 write their own
  // number.
  if (kTabMenuTab[hit] >= 0) menuTab = static_cast<uint8_t>(kTabMenuTab[hit]);
  pGame->bScreenOpen = true;
  return true;
}

void GameUI::drawMenuBar(RVX::Graphics* g, int frame, int, int, int, int alpha) {
  if (pCanvas == nullptr) return;
  pCanvas->drawFrame(g, pCanvas->pUiGroup24, centreX(), centreY(), frame, -1, nullptr, alpha);
}

// ---- closing ----

namespace {

// A screen singleton and the function that empties its class's slot.
struct SharedScreen {
  GameUI* screen;
  void (*forget)();
};

std::vector<SharedScreen>& sharedScreens() {
  // Function-local, so the list exists before the first keepShared whatever the order of static
  // construction.
  static std::vector<SharedScreen> screens;
  return screens;
}

}  // namespace

void GameUI::keepShared(GameUI* screen, void (*forget)()) {
  sharedScreens().push_back({screen, forget});
}

void GameUI::releaseSharedScreens(const Game* game) {
  std::vector<SharedScreen>& screens = sharedScreens();
  std::vector<SharedScreen> kept;
  for (const SharedScreen& shared : screens) {
    // Only screens of the given game are deleted, each after its forget has emptied its class's
    // slot. The others are kept in their order.
    if (shared.screen->pGame == game) {
      shared.forget();
      delete shared.screen;
    } else {
      kept.push_back(shared);
    }
  }
  screens.swap(kept);
}

void GameUI::releaseExtraScreens(Game* game) {
  if (game == nullptr) return;
  // Deletes through GameUI's virtual destructor and leaves the list empty.
  game->extraScreens.deleteAll<GameUI>();
}

void GameUI::close() {
  if (pGame == nullptr || pCanvas == nullptr) return;
  // Hands the canvas's nScreenReturnState to Game::accessVar, as the menu bar does with a tab's
  // state.
  Game::accessVar(pGame, 0, pCanvas->nScreenReturnState, true);
  if (pCanvas->bPaymentPending) pCanvas->bPaymentPending = false;
  refreshEquipmentLooks();
  if (XPlayer* player = hero()) player->hideEffectNode();
  // Puts the design resolution back to the canvas's base size.
  Game::setDesignResolution(pGame, pCanvas->nBaseWidth, pCanvas->nBaseHeight);
  // 255 marks that no menu tab is open.
  menuTab = 255;
  // The list owns what the HUD put there; nothing refers to it afterwards.
  releaseExtraScreens(pGame);
  pGame->bScreenOpen = false;
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->resetTouchState();
  // The tick's touch is used up too: nothing after the screen takes it.
  pCanvas->nTouchWord = 0;
}

void GameUI::refreshEquipmentLooks() {
  if (pCanvas == nullptr || hero() == nullptr) return;
  for (int slot : kLookSlots) {
    const int16_t* record = slotRecord(slot);
    // An empty slot switches its look to row -1.
    switchLook(slot, record != nullptr ? record[0] - 1 : -1);
  }
}

void GameUI::switchLook(int slot, int row) {
  if (pCanvas == nullptr) return;
  // Only groups mapped to this slot in kLookSlots switch, so slot 3 and slots above 4 change
  // nothing.
  for (int group = 0; group < 4; ++group) {
    if (kLookSlots[group] != slot) continue;
    pCanvas->switchImageVariant(group, tables::number(tables::equipTable(pCanvas), row, kLookColumn));
  }
}

// ---- drawing helpers ----

void GameUI::drawNumber(RVX::Graphics* g, int x, int y, const char* text, int frame, int advance) {
  if (pCanvas == nullptr || text == nullptr) return;
  pCanvas->drawDigits(g, x, y, text, false, nullptr, frame, advance);
}

void GameUI::drawNumberAligned(RVX::Graphics* g, int x, int y, const char* text, int frame,
                               bool keepX, int advance) {
  drawNumber(g, keepX ? x : x - kAlignedShift, y, text, frame, advance);
}

void GameUI::drawCornerLabels(RVX::Graphics* g, const char* left, const char* right, int margin,
                              int y, int colour, int width) {
  if (g == nullptr) return;
  // The font size is saved and restored afterwards, so callers see it unchanged.
  const int16_t size = g->fontSize();
  g->setFontSize(kCornerFontSize);
  if (left != nullptr && left[0] != '\0') {
    // Both labels sit 2 pixels above y. The right one is right-aligned at width - margin.
    g->drawString(left, margin, y - 2, colour, kAnchorLeftBottom, 255);
  }
  if (right != nullptr && right[0] != '\0') {
    g->drawString(right, width - margin, y - 2, colour, kAnchorRightBottom, 255);
  }
  g->setFontSize(size);
}

int GameUI::anchorDistance(int frameA, int partA, int frameB, int partB, bool vertical) {
  int16_t a[2];
  int16_t b[2];
  if (!layoutAnchor(frameA, partA, a) || !layoutAnchor(frameB, partB, b)) return 0;
  // Signed distance from A to B along the chosen axis; 0 when either anchor is missing.
  return vertical ? b[1] - a[1] : b[0] - a[0];
}

// The base transition has nothing to draw and finishes at once.
bool GameUI::openTransitionDone(RVX::Graphics*, int, int) { return true; }
