// Writing a slot file "gameSave1"-"gameSave3", and the autosave entry.
#include <cstdio>
#include <cstring>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/OutputStream.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/SaveFields.h"
#include "game/world/SaveManager.h"

namespace {

// Passed to open as the stream's size hint: 1048576 bytes is 1 MiB.
constexpr int kSizeHint = 1048576;

// Writes n int16 arrays back to back with no count of its own, so the caller writes the count
// first. With null records, null is passed for every index, so the number of entries still matches
// the count.
void writeShortRecords(RVX::OutputStream& out, int16_t* const* records, int n) {
  for (int i = 0; i < n; ++i) GameCanvas::writeArray(&out, records ? records[i] : nullptr, kArrayInt16);
}

// A short count, then each record of the array (its length header).
void writeRecordArray(RVX::OutputStream& out, int16_t* const* records) {
  // The count comes from the array's own length header and is written as a short, so the reader
  // learns how many arrays follow.
  const int n = static_cast<int>(e2d::arrayLength(records));
  out.writeShort(n);
  writeShortRecords(out, records, n);
}

// Same layout as writeRecordArray, but taken from a Vector. A null list writes a count of 0 and
// nothing else.
void writeRecordList(RVX::OutputStream& out, const Vector* list) {
  const int n = list ? list->size() : 0;
  out.writeShort(n);
  for (int i = 0; i < n; ++i) GameCanvas::writeArray(&out, list->at(i), kArrayInt16);
}

// Fields 11-27: the hero's lists and counters.
void writeHeroLists(RVX::OutputStream& out, const XPlayer& h) {
  // A byte count, then exactly that many shortcut arrays. pShortcut must hold at least nShortcut
  // entries, and the count must fit in a byte.
  e2d::engineLog("%s,game->player->nShortcut %d", "saveGame", h.nShortcut);
  out.writeByte(h.nShortcut);
  writeShortRecords(out, h.pShortcut, h.nShortcut);
  e2d::engineLog("%s, nFurnishment %d", "saveGame", h.nFurnishment);
  out.writeByte(h.nFurnishment);
  writeShortRecords(out, h.pFurnishment, h.nFurnishment);
  writeRecordList(out, h.pBag);
  writeRecordList(out, h.pDepot);
  writeRecordArray(out, h.pStacks);
  writeRecordArray(out, h.pTreasures);
  writeRecordArray(out, h.pKit);
  out.writeShort(h.nItemRows);
  out.writeShort(h.nEquipRows);
  GameCanvas::writeArray(&out, h.nExp, kArrayInt32);
  out.writeInt(h.nSavedIntA);
  out.writeInt(h.nSavedIntB);
  out.writeShort(h.nSkillPoints);
  out.writeShort(h.nStatusPoints);
  GameCanvas::writeArray(&out, h.sBaseAttr, kArrayInt16);
  out.writeShort(h.nLevelCounter);
  GameCanvas::writeArray(&out, h.sSavedShorts, kArrayInt16);
}

// No field carries a tag or a length of its own, so the order of these writes is the slot's
// layout. Inserting or moving a write shifts every field after it.
void writeSlot(RVX::OutputStream& out, Game* g, GameCanvas* c) {
  // This dereferences player and pet without checks; saveGame returns before calling here when
  // either is null.
  XPlayer& h = *g->player;
  out.writeInt(g->nHeroClass);
  out.writeInt(g->nSaveSlot);
  savefields::writeInts(out, g->varBlock, 3);
  // The pack's maps, then those a loaded slot held past them.
  const int maps = static_cast<int>(e2d::arrayLength(g->levelVarArrays));
  // One count covers both sources. For example, 10 pack maps and 2 maps kept past the pack are
  // written as 12, followed by 12 byte lists in that order.
  out.writeShort(maps + static_cast<int>(g->mapStatesPastPack.size()));
  for (int i = 0; i < maps; ++i) {
    const int8_t* states = g->levelVarArrays[i];
    savefields::writeByteList(out, states, static_cast<int>(e2d::arrayLength(states)));
  }
  for (const std::vector<int8_t>& states : g->mapStatesPastPack) {
    savefields::writeByteList(out, states.data(), static_cast<int>(states.size()));
  }
  out.writeByte(Game::kTaskCount);
  // Writes the raw bytes of the whole taskRecords array (sizeof bytes) after the task count.
  out.writeBytes(g->taskRecords, sizeof g->taskRecords);
  h.save(out);
  g->pet->save(out);
  out.writeBoolean(h.bPetOut);
  out.writeBoolean(h.bPetShown);
  out.writeShort(g->units.size());
  // Each unit is treated as an XObj and writes itself, after the short count of units.
  for (int i = 0; i < g->units.size(); ++i) static_cast<XObj*>(g->units.at(i))->save(out);
  writeHeroLists(out, h);
  savefields::writeByteList(out, g->mapVisited, Game::kMapVisitedCount);
  savefields::writeByteList(out, g->savedBytes50, sizeof g->savedBytes50);
  // Six shorts in this fixed order.
  for (int16_t v : {g->nScriptCompare, g->nTallyB, g->nTallyA, g->nTallyD, g->nTallyE, g->nTallyF}) {
    out.writeShort(v);
  }
  out.writeShort(h.nBagCapacity);
  out.writeByte(h.nBagUsed);
  out.writeInt(h.nSavedIntC);
  out.writeByte(h.nSavedByte);
  out.writeByte(g->nMapId);
  const int waypoints = static_cast<int>(e2d::arrayLength(h.pWaypoints));
  // Writes one byte for the waypoint count, then each waypoint's bytes with no per-waypoint
  // length.
  out.writeByte(waypoints);
  for (int i = 0; i < waypoints; ++i) {
    out.writeBytes(h.pWaypoints[i], e2d::arrayLength(h.pWaypoints[i]));
  }
  out.writeByte(h.nWaypoint);
  // The stored byte is one ahead of the canvas counter. For example, a counter of 4 is saved as 5.
  out.writeByte(c->nSaveCounter + 1);
  out.writeByte(c->nSlotByte);
  out.writeByte(c->bNewGameMark ? 1 : 0);
  savefields::writeByteList(out, c->unlockList, static_cast<int>(e2d::arrayLength(c->unlockList)));
  out.writeInt(Game::accessVar(g, 0, 0, false));
  out.writeByte(c->nScreenReturnState);
  out.writeBoolean(flightFlag != 0);
  out.writeShort(h.nStuffGiftGrade);
  savefields::writeByteList(out, g->scriptCounters, sizeof g->scriptCounters);
  out.writeInt(g->nScriptTimer);
  out.writeBoolean(g->bScriptTimerShown);
  out.writeInt(g->nSmallMapMode);
  out.writeByte(g->nItemTextFlag);
  out.writeBoolean(c->bHudHint);
  out.writeInt(c->nSaveStamp);
  out.writeInt(g->nPlayTicks);
  out.writeShort(c->nSlotWord);
  // The raw writer collects these blocks and emits them together in one write.
  savefields::RawWriter raw;
  savefields::putHeroBlockA(raw, h);
  savefields::putRecordsA(raw, c->recordTableA, 100);
  savefields::putWords(raw, &c->itemEntries[0][0], 36 * 17);
  savefields::putWords(raw, &c->recordTableB[0].words[0], 30 * 9);
  savefields::putWords(raw, &c->itemEntries[0][0], 36 * 17);
  for (int64_t word : c->twoWords) raw.i64(word);
  raw.write(out);
  // Six flags in this fixed order, between the two raw blocks.
  for (bool flag : {c->bWaveCleared, c->bScriptMark18, c->bWaveFlag, c->bSlotFlagD, c->bSlotFlagE,
                    c->bOffersOn}) {
    out.writeBoolean(flag);
  }
  savefields::RawWriter tail;
  savefields::putHeroBlockB(tail, h);
  tail.write(out);
}

}  // namespace

// n is the 1-based slot, 1 to 3. If the guard fails, the call answers false before any file is
// opened.
bool SaveManager::saveGame(int n) {
  Game* g = pGame;
  if (!g || !pCanvas || !g->player || !g->pet || n < 1 || n > 3) return false;
  // The slot file goes first and the settings record (label and summary)
  // after it, once: a run that ends between the two leaves the record's old
  // word on the slot, never a label that names a slot file not yet written.
  char name[16];
  // For n = 2 the name is "gameSave2". Sixteen bytes hold any of the three names.
  std::snprintf(name, sizeof name, "%s%d", "gameSave", n);
  RVX::OutputStream out;
  if (!out.open(name, kSizeHint)) return false;
  writeSlot(out, g, pCanvas);
  // A slot file the slot checks refused goes aside before it is written
  // over, so nothing of it is lost to the new game.
  if (!keepRefusedSlot(n)) return false;
  // Passes the close result and its failure to noteWrite. A false answer leaves the slot summaries
  // unchanged.
  if (!noteWrite(out.close(), out.closeFailure())) return false;
  // Only a slot now on disk changes its summary.
  const int16_t* attributes = g->player->sAttr;
  // The level is attribute 27, taken only when the array has at least 28 entries; otherwise it is
  // 0.
  g->slotLevels[n - 1] = attributes && e2d::arrayLength(attributes) > 27 ? attributes[27] : 0;
  g->slotMaps[n - 1] = g->nMapId;
  g->slotExtra[n - 1] = static_cast<int16_t>(g->nHeroClass);
  return true;
}

// On a no-save map only the settings are written. Otherwise the 0-based nSaveSlot is saved as file
// slot + 1, so slot 0 becomes "gameSave1".
bool GameCanvas::saveProgress() {
  if (!pGame) return false;
  pSaveManager = SaveManager::shared(pGame);
  if (isNoSaveMap()) return pSaveManager->saveSettings();
  const int slot = pGame->nSaveSlot;
  if (!pSaveManager->saveGame(slot + 1)) return false;
  // The label changes only after the slot file was saved, and comes from caption line
  // kUsedSlotLine + slot.
  saveSlotLabels[slot] = pSaveManager->captionLine(SaveManager::kUsedSlotLine + slot);
  // The settings are written last, after the slot file, in the order saveGame's comment relies on.
  return pSaveManager->saveSettings();
}
