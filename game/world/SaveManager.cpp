#include "game/world/SaveManager.h"

#include <sys/stat.h>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/PackTexts.h"
#include "game/runtime/SaveBlock.h"
#include "game/world/Game.h"

std::string saveSlotLabels[3];

namespace {

SaveManager* sharedManager = nullptr;
// The pack text that holds the level's fixed lines, the slot captions among them.
constexpr int kTextLinesText = 8;

}  // namespace

SaveManager* SaveManager::shared(Game* game) {
  if (!sharedManager) sharedManager = new SaveManager(game);
  return sharedManager;
}

void SaveManager::releaseFor(const Game* game) {
  if (sharedManager && sharedManager->pGame == game) {
    delete sharedManager;
    sharedManager = nullptr;
  }
}

SaveManager::SaveManager(Game* game) : pCanvas(game ? game->canvas : nullptr), pGame(game) {}

std::string SaveManager::captionLine(int line) const {
  return pGame != nullptr ? pGame->textLine(line) : "";
}

bool SaveManager::isEmptyLabel(const std::string& label) {
  if (label == captionLine(kEmptySlotLine)) return true;
  if (!captionsRead_) {
    captionsRead_ = true;
    const char* folders[2] = {"res_En/", "res_Chs/"};
    for (int i = 0; i < 2; ++i) {
      emptyCaptions_[i] = GameCanvas::getLine(packTextOf(folders[i], kTextLinesText).c_str(), kEmptySlotLine);
    }
  }
  for (const std::string& caption : emptyCaptions_) {
    if (!caption.empty() && label == caption) return true;
  }
  return false;
}

void SaveManager::resetSlotLabels() {
  for (std::string& label : saveSlotLabels) label = captionLine(kEmptySlotLine);
}

bool SaveManager::hasBlockSize(const char* name) {
  const std::string path = e2d::CCFileUtils::shared()->writableDir() + name;
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<uint64_t>(st.st_size) == RVX::kSaveBlockSize;
}

int SaveManager::rebuildSlotsFromFiles() {
  if (!pGame) return 0;
  int rebuilt = 0;
  for (int slot = 0; slot < 3; ++slot) {
    int16_t level = 0, heroClass = 0, map = 0;
    if (!readSlotSummary(slot + 1, &level, &heroClass, &map)) continue;
    saveSlotLabels[slot] = captionLine(kUsedSlotLine + slot);
    pGame->slotLevels[slot] = level;
    pGame->slotExtra[slot] = heroClass;
    pGame->slotMaps[slot] = map;
    e2d::engineLog("slot %d labelled used again from gameSave%d", slot, slot + 1);
    ++rebuilt;
  }
  return rebuilt;
}
