/*
 * Holds the save manager's shared parts: the single instance, slot captions, file checks in the
 * writable folder, and setting a refused file aside before it is first overwritten.
 * rebuildSlotsFromFiles sets each slot's refusal state when the settings record gives nothing.
 * keepRefusedSlot then consumes that state, and forgetRefusedSlots clears it.
 */
#include "game/world/SaveManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// Slot number 2 gives "gameSave2".
std::string slotName(int n) { return "gameSave" + std::to_string(n); }

// The pack text that holds the level's fixed lines, the slot captions among them.
constexpr int kTextLinesText = 8;

}  // namespace

// The Game is used only by the first call; later calls return the same instance.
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
  // The caption of the running language is tried first. Both packs' captions are read once and
  // then kept.
  if (label == captionLine(kEmptySlotLine)) return true;
  if (!captionsRead_) {
    captionsRead_ = true;
    const char* folders[2] = {"res_En/", "res_Chs/"};
    for (int i = 0; i < 2; ++i) {
      emptyCaptions_[i] = GameCanvas::getLine(packTextOf(folders[i], kTextLinesText).c_str(), kEmptySlotLine);
    }
  }
  for (const std::string& caption : emptyCaptions_) {
    // A caption that read as empty is skipped, so it matches no label.
    if (!caption.empty() && label == caption) return true;
  }
  return false;
}

void SaveManager::resetSlotLabels() {
  for (std::string& label : saveSlotLabels) label = captionLine(kEmptySlotLine);
}

void SaveManager::forgetRefusedSlots() {
  for (RefusedFile& slot : refusedSlot_) slot = RefusedFile::kNone;
}

bool SaveManager::keepRefusedFile(const std::string& name, RefusedFile& state, const char* savedThere) {
  if (state == RefusedFile::kNone) return true;
  const std::string path = e2d::CCFileUtils::shared()->writableDir() + name;
  // errno is taken right after rename, before the string and print calls that follow can change
  // it.
  const int error = std::rename(path.c_str(), (path + ".damaged").c_str()) == 0 ? 0 : errno;
  if (error == ENOENT) {  // gone since: nothing left to keep
    state = RefusedFile::kNone;
    return true;
  }
  const bool kept = error == 0;
  // A keep that failed once is not reported again; the file is still not overwritten.
  if (!kept && state == RefusedFile::kNotKept) return false;  // said already
  char text[600];
  if (kept) {
    std::snprintf(text, sizeof text, "%s is damaged: kept as %s.damaged before %s saved there", name.c_str(),
                  name.c_str(), savedThere);
  } else {
    std::snprintf(text, sizeof text, "%s is damaged and cannot be kept as %s.damaged (%s): it is not saved over",
                  name.c_str(), name.c_str(), std::strerror(error));
  }
  // Once kept, the file needs no further handling. A failure is remembered so later saves stay
  // silent and keep refusing.
  state = kept ? RefusedFile::kNone : RefusedFile::kNotKept;
  std::fprintf(stderr, "zarn: %s\n", text);
  e2d::engineLog("%s", text);
  return kept;
}

bool SaveManager::keepRefusedSlot(int n) {
  // Numbers outside 1 to 3 have nothing to keep and are let through.
  if (n < 1 || n > 3) return true;
  return keepRefusedFile(slotName(n), refusedSlot_[n - 1], "the new game is");
}

bool SaveManager::noteWrite(bool written, const std::string& failure) {
  if (written) {
    writeFailureSaid_ = false;
  } else if (!writeFailureSaid_) {
    writeFailureSaid_ = true;
    std::fprintf(stderr, "zarn: %s\n", failure.c_str());
  }
  return written;
}

bool SaveManager::hasBlockSize(const char* name) {
  const std::string path = e2d::CCFileUtils::shared()->writableDir() + name;
  struct stat st {};
  // stat follows links, so a link to a regular file of the block size passes too.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<uint64_t>(st.st_size) == RVX::kSaveBlockSize;
}

bool SaveManager::nameTaken(const std::string& name) {
  const std::string path = e2d::CCFileUtils::shared()->writableDir() + name;
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as taken.
  return lstat(path.c_str(), &st) == 0;
}

int SaveManager::rebuildSlotsFromFiles() {
  if (!pGame) return 0;
  int rebuilt = 0;
  for (int slot = 0; slot < 3; ++slot) {
    int16_t level = 0, heroClass = 0, map = 0;
    const bool sound = readSlotSummary(slot + 1, &level, &heroClass, &map);
    // A slot is refused only when its file reads unsound and something exists under its name. A
    // missing file is kNone.
    refusedSlot_[slot] = !sound && nameTaken(slotName(slot + 1)) ? RefusedFile::kRefused : RefusedFile::kNone;
    if (!sound) continue;
    saveSlotLabels[slot] = captionLine(kUsedSlotLine + slot);
    pGame->slotLevels[slot] = level;
    pGame->slotExtra[slot] = heroClass;
    pGame->slotMaps[slot] = map;
    e2d::engineLog("slot %d labelled used again from gameSave%d", slot, slot + 1);
    ++rebuilt;
  }
  return rebuilt;
}
