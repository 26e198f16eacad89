// The pack offer's opening and entries, and the stage start.
#include "game/screens/UI_SelectStage.h"

#include <string>

#include "game/app/CanvasStates.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GoodsTables.h"
#include "game/world/Game.h"

namespace {

// Pixel width handed to wrapText for the description panel.
constexpr int kTextWidth = 250;
// The pieces of the two packs, equipment rows in entry order.
constexpr int kPackPieces[2][UI_SelectStage::kMaxEntries] = {{16, 66, 67, 68, 69, -1},
                                                            {20, 74, 75, 76, 77, 92}};
// Pieces read per pack. Pack 0 has 5, so its sixth entry of -1 is never read.
constexpr int kPackSize[2] = {5, 6};

}  // namespace

UI_SelectStage::UI_SelectStage(Game* game) : GameUI(game) {}

UI_SelectStage* UI_SelectStage::shared(Game* game) { return sharedScreen<UI_SelectStage>(game); }

// Yields 1 only when the pack variant is exactly 1; any other value, or no canvas, gives 0.
int UI_SelectStage::variant() const { return pCanvas != nullptr && pCanvas->packVariant == 1 ? 1 : 0; }

int UI_SelectStage::packFrame() const { return variant() == 1 ? 1 : 2; }

void UI_SelectStage::open() {
  bDetailShown = false;
  const int v = variant();
  // The count is set first, so the loops below and later paints and zones see only this pack's
  // pieces.
  nEntryCount = kPackSize[v];
  Vector* equip = tables::equipTable(pCanvas);
  for (int i = 0; i < nEntryCount; ++i) {
    PackEntry& e = entries[i];
    e.nEquipId = kPackPieces[v][i];
    // Equipment column 22 holds the icon module. Column 0 is split at '/' into the name (piece 0)
    // and the description (piece 1).
    e.nIcon = tables::number(equip, e.nEquipId, 22);
    const std::string text = tables::text(equip, e.nEquipId, 0);
    e.sName = goods::piece(text, 0);
    e.sText = goods::piece(text, 1);
  }
  // The hero wears the pack: its entries take the looks of the gear slots
  // of the same numbers (slots without a look are passed over).
  for (int i = 0; i < nEntryCount; ++i) switchLook(i, entries[i].nEquipId);
}

void UI_SelectStage::showEntry(int index) {
  if (index < 0 || index >= nEntryCount || pCanvas == nullptr) return;
  const PackEntry& e = entries[index];
  sDetailTitle = e.sName;
  nDetailTitleColour = 0xFF0000;
  std::string text = e.sText;
  // Only the first piece gets the enchantments caption followed by "none".
  if (index == 0) text += byLanguage(txtEnchantsCaption) + byLanguage(txtNone);
  const int sockets = socketCount(e.nEquipId);
  // One "slot n: none" line is appended per socket; for example, 2 sockets add slot 1 and slot 2.
  for (int s = 1; s <= sockets; ++s) {
    text += byLanguage(txtSlotCaption) + std::to_string(s) + ":" + byLanguage(txtNone);
  }
  // All lines are cleared first, so nothing from a longer earlier description stays in the array.
  for (std::string& line : sDetailLines) line.clear();
  nDetailLineCount = pCanvas->wrapText(text.c_str(), kTextWidth, true, 0, true, sDetailLines, kDetailLineCapacity);
  nDetailIcon = e.nIcon;
}

void UI_SelectStage::startStage(int stage) {
  if (pGame == nullptr || pCanvas == nullptr) return;
  GameCanvas* c = pCanvas;
  // The HUD flag, play ticks and open-screen flag are reset and the screen closed before the stage
  // row is read.
  c->bHudByte = false;
  pGame->nPlayTicks = 0;
  pGame->bScreenOpen = false;
  close();
  Vector* stages = tables::stageTable(c);
  // Stage row columns 1, 2, 3 and 14 give the entry map, column, row and direction.
  const int map = tables::number(stages, stage, 1);
  const int x = tables::number(stages, stage, 2);
  const int y = tables::number(stages, stage, 3);
  const int direction = tables::number(stages, stage, 14);
  // Progress is saved before the hero is healed and before the canvas leaves its state.
  c->saveProgress();
  if (XPlayer* player = hero()) {
    if (player->nHp != nullptr) player->nHp[0] = player->nHp[1];
    if (player->sAttr != nullptr) player->sAttr[4] = 0;
    player->bSpecialActive = false;
    player->nSpecialCharges = 0;
    player->nSpecialTicks = 0;
    player->nSpecialCooldown = 0;
  }
  c->nLoadProgress = 0;
  // beforeStateReset runs before the new state and the entry fields are written.
  c->beforeStateReset();
  c->nCanvasState = kStateLevelLoading;
  c->nLoadKind = kLoadScene;
  c->nEntryMap = map;
  c->nEntryCol = x;
  c->nEntryRow = y;
  c->nEntryDir = direction;
  c->nStageMode = nStageMode;
  // Revive is set only when a pet exists and its stage-start flag is up.
  c->bStageRevive = pGame->pet != nullptr && pGame->pet->stageStartFlag();
}
