// Loading a slot file: the whole file is read and checked into a staged
// image (a new hero and pet included) before the level is touched; only a
// sound file is then taken over and the scene rebuilt around it.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/SaveFields.h"
#include "game/world/SaveManager.h"
#include "game/world/SaveSlotChecks.h"

namespace {

constexpr int kScriptCounters = 31, kSavedBytes = 50;
constexpr int kRecordsA = 100, kItemEntries = 36, kItemWords = 17, kRecordsB = 30;
constexpr int kAutosaveTicks = 500;
// The highest level a hero reaches.
constexpr int kMaxLevel = 99;
// Hero classes: the equipment's class mask is one byte, a bit per class.
constexpr int kClassLimit = 8;

// Everything of a slot file but the hero's own fields (read straight into
// the new hero) and the unit records (checked here, read into the rebuilt
// scene's units afterwards).
struct SlotImage {
  int32_t heroClass = 0;
  int32_t saveSlot = 0;  // read and checked; the slot opened is the one saved
  int32_t varBlock[3] = {};
  std::vector<std::vector<int8_t>> mapArrays;
  TaskRecord tasks[Game::kTaskCount] = {};
  std::unique_ptr<XPlayer> hero;
  std::unique_ptr<XPet> pet;
  bool petOut = false, petShown = false;
  int unitCount = 0;
  int64_t unitOffset = 0;
  uint8_t mapVisited[Game::kMapVisitedCount] = {};
  uint8_t savedBytes[kSavedBytes] = {};
  int16_t shorts[6] = {};  // script compare, tallies B, A, D, E, F
  int16_t mapId = 0;
  int8_t saveCounter = 0, slotByte = 0;
  bool newGameMark = false;
  std::vector<int8_t> unlockList;
  int8_t screenReturn = 0;
  bool flight = false;
  uint8_t scriptCounters[kScriptCounters] = {};
  int32_t scriptTimer = 0, smallMapMode = 0, stamp = 0, playTicks = 0;
  bool timerShown = false, hudHint = false;
  uint8_t itemTextFlag = 0;
  int16_t slotWord = 0;
  CanvasRecordA recordsA[kRecordsA] = {};
  int32_t itemEntries[kItemEntries][kItemWords] = {};
  CanvasRecordB recordsB[kRecordsB] = {};
  int64_t twoWords[2] = {};
  bool flags[6] = {};  // wave cleared, script mark 18, wave flag, slot flags D and E, offers
};

using ShortRecord = int16_t*;

void freeRecords(std::vector<ShortRecord>& records) {
  for (ShortRecord r : records) delete[] r;
  records.clear();
}

// n typed int16 records, each exactly `length` long or absent (count 0, as
// a record never made is written); false (nothing kept) otherwise.
bool readRecords(RVX::InputStream& in, int n, int length, std::vector<ShortRecord>* out) {
  if (n < 0) return false;
  for (int i = 0; i < n; ++i) {
    auto* record = static_cast<int16_t*>(GameCanvas::readArray(&in, 0, kArrayInt16));
    out->push_back(record);
    const uint32_t got = e2d::arrayLength(record);
    if ((record && got != static_cast<uint32_t>(length)) || in.failed()) {
      freeRecords(*out);
      return false;
    }
  }
  return true;
}

// A new array of the records (owned by the caller).
int16_t** toArray(std::vector<ShortRecord>& records) {
  auto** array = new int16_t*[records.size()]();
  std::copy(records.begin(), records.end(), array);
  records.clear();
  return array;
}

void deleteRecordArray(int16_t**& array) {
  for (uint32_t i = 0; i < e2d::arrayLength(array); ++i) delete[] array[i];
  delete[] array;
  array = nullptr;
}

void replaceRecordList(Vector* list, std::vector<ShortRecord>& records) {
  for (int i = 0; i < list->size(); ++i) delete[] static_cast<int16_t*>(list->at(i));
  list->removeAll();
  for (ShortRecord r : records) list->append(r);
  records.clear();
}

template <typename T>
bool replaceTyped(RVX::InputStream& in, int type, uint32_t length, T*& field) {
  auto* values = static_cast<T*>(GameCanvas::readArray(&in, 0, type));
  if (e2d::arrayLength(values) != length) {
    delete[] values;
    return false;
  }
  delete[] field;
  field = values;
  return true;
}

// Fields 11-27 into the new hero; false when a count or record length is
// not the one the hero's code works with.
bool readHeroLists(RVX::InputStream& in, XPlayer& h) {
  const int shortcuts = in.readByte();
  e2d::engineLog("%s, shortcut %d", "loadGame", shortcuts);
  std::vector<ShortRecord> records;
  if (shortcuts != kShortcutCount || !readRecords(in, shortcuts, kShortcutRecordLen, &records)) {
    return false;
  }
  deleteRecordArray(h.pShortcut);
  h.pShortcut = toArray(records);
  h.nShortcut = static_cast<int8_t>(shortcuts);
  const int gear = in.readByte();
  e2d::engineLog("%s, nFurnishment %d", "loadGame", gear);
  if (gear != kGearSlotCount || !readRecords(in, gear, kEquipRecordLen, &records)) return false;
  deleteRecordArray(h.pFurnishment);
  h.pFurnishment = toArray(records);
  h.nFurnishment = static_cast<int8_t>(gear);
  if (!readRecords(in, in.readShort(), kEquipRecordLen, &records)) return false;
  replaceRecordList(h.pBag, records);
  if (!readRecords(in, in.readShort(), kDepotRecordLen, &records)) return false;
  replaceRecordList(h.pDepot, records);
  struct {
    int16_t*** field;
    int length;
  } arrays[] = {{&h.pStacks, kStackRecordLen}, {&h.pTreasures, kStackRecordLen}, {&h.pKit, kKitRecordLen}};
  for (auto& a : arrays) {
    if (!readRecords(in, in.readShort(), a.length, &records)) return false;
    deleteRecordArray(*a.field);
    *a.field = toArray(records);
  }
  h.nItemRows = static_cast<int16_t>(in.readShort());
  h.nEquipRows = static_cast<int16_t>(in.readShort());
  if (!replaceTyped(in, kArrayInt32, 2, h.nExp)) return false;
  h.nSavedIntA = in.readInt();
  h.nSavedIntB = in.readInt();
  h.nSkillPoints = static_cast<int16_t>(in.readShort());
  h.nStatusPoints = static_cast<int16_t>(in.readShort());
  if (!replaceTyped(in, kArrayInt16, 4, h.sBaseAttr)) return false;
  h.nLevelCounter = static_cast<int16_t>(in.readShort());
  return replaceTyped(in, kArrayInt16, 4, h.sSavedShorts) && !in.failed();
}

bool readWaypoints(RVX::InputStream& in, XPlayer& h) {
  const int n = in.readByte();
  if (n < 0) return false;
  auto** records = new int8_t*[n]();
  for (int i = 0; i < n; ++i) {
    records[i] = new int8_t[kWaypointRecordLen]();
    in.readBytes(records[i], kWaypointRecordLen);
  }
  for (uint32_t i = 0; i < e2d::arrayLength(h.pWaypoints); ++i) delete[] h.pWaypoints[i];
  delete[] h.pWaypoints;
  h.pWaypoints = records;
  h.nWaypoint = static_cast<int8_t>(in.readByte());
  return !in.failed();
}

// The map the slot's scene is loaded from: level variable 2.
int sceneMap(const SlotImage& s) { return (s.varBlock[1] >> 16) & 0xFF; }

// Reads and checks the whole file into the image; false when anything is
// out of shape.
bool readSlot(RVX::InputStream& in, Game* g, SlotImage& s) {
  s.heroClass = in.readInt();
  s.saveSlot = in.readInt();
  if (s.saveSlot < 0 || s.saveSlot > 2) return false;
  if (!savefields::readInts(in, s.varBlock, 3)) return false;
  const int maps = in.readShort();
  if (maps < 0) return false;
  s.mapArrays.resize(static_cast<size_t>(maps));
  for (std::vector<int8_t>& bytes : s.mapArrays) {
    if (!savefields::readByteList(in, &bytes)) return false;
  }
  if (in.readByte() != Game::kTaskCount) return false;
  in.readBytes(s.tasks, sizeof s.tasks);

  s.hero.reset(new XPlayer(g));
  s.pet.reset(new XPet(g));
  if (!s.hero->load(in, 0) || !s.pet->load(in, 0)) return false;
  s.petOut = in.readBoolean();
  s.petShown = in.readBoolean();
  s.unitCount = in.readShort();
  if (s.unitCount < 0) return false;
  s.unitOffset = in.position();
  for (int i = 0; i < s.unitCount; ++i) {
    std::unique_ptr<XObj> scratch(new XObj(g));
    if (!scratch->load(in, 0)) return false;
  }
  XPlayer& h = *s.hero;
  if (!readHeroLists(in, h)) return false;
  if (!savefields::readByteList(in, s.mapVisited, Game::kMapVisitedCount)) return false;
  if (!savefields::readByteList(in, s.savedBytes, kSavedBytes)) return false;
  for (int16_t& v : s.shorts) v = static_cast<int16_t>(in.readShort());
  h.nBagCapacity = static_cast<int16_t>(in.readShort());
  // One byte of a count that is never negative.
  h.nBagUsed = static_cast<int16_t>(in.readByte() & 0xFF);
  h.nSavedIntC = in.readInt();
  h.nSavedByte = static_cast<int8_t>(in.readByte());
  s.mapId = static_cast<int16_t>(in.readByte());
  if (!readWaypoints(in, h)) return false;
  s.saveCounter = static_cast<int8_t>(in.readByte());
  s.slotByte = static_cast<int8_t>(in.readByte());
  s.newGameMark = in.readByte() != 0;
  if (!savefields::readByteList(in, &s.unlockList)) return false;
  in.readInt();  // the level state: the variable block's own counts
  s.screenReturn = static_cast<int8_t>(in.readByte());
  s.flight = in.readBoolean();
  h.nStuffGiftGrade = static_cast<int16_t>(in.readShort());
  if (!savefields::readByteList(in, s.scriptCounters, kScriptCounters)) return false;
  s.scriptTimer = in.readInt();
  s.timerShown = in.readBoolean();
  s.smallMapMode = in.readInt();
  s.itemTextFlag = static_cast<uint8_t>(in.readByte());
  s.hudHint = in.readBoolean();
  s.stamp = in.readInt();
  s.playTicks = in.readInt();
  s.slotWord = static_cast<int16_t>(in.readShort());
  {
    savefields::RawReader heroBlock(in, savefields::kHeroBlockA);
    savefields::getHeroBlockA(heroBlock, h);
    savefields::RawReader recordsA(in, kRecordsA * sizeof(CanvasRecordA));
    savefields::getRecordsA(recordsA, s.recordsA, kRecordsA);
    savefields::RawReader entries(in, sizeof s.itemEntries);
    savefields::getWords(entries, &s.itemEntries[0][0], kItemEntries * kItemWords);
    savefields::RawReader recordsB(in, sizeof s.recordsB);
    savefields::getWords(recordsB, &s.recordsB[0].words[0], kRecordsB * 9);
    // The item entries a second time, into the same table.
    savefields::RawReader again(in, sizeof s.itemEntries);
    savefields::getWords(again, &s.itemEntries[0][0], kItemEntries * kItemWords);
    savefields::RawReader words(in, sizeof s.twoWords);
    for (int64_t& w : s.twoWords) w = words.i64();
  }
  for (bool& flag : s.flags) flag = in.readBoolean();
  savefields::RawReader tail(in, savefields::kHeroBlockB);
  savefields::getHeroBlockB(tail, h);
  return !in.failed();
}

// Field 4: each saved map array into the one the map-state set-up made,
// as much as fits; the arrays of maps past the map list are kept as they
// are, to be saved back.
void takeMapArrays(Game* g, SlotImage& s) {
  const size_t listed = e2d::arrayLength(g->levelVarArrays);
  const size_t maps = std::min(s.mapArrays.size(), listed);
  for (size_t i = 0; i < maps; ++i) {
    int8_t* states = g->levelVarArrays[i];
    const std::vector<int8_t>& saved = s.mapArrays[i];
    const size_t n = std::min(saved.size(), static_cast<size_t>(e2d::arrayLength(states)));
    if (n > 0) std::memcpy(states, saved.data(), n);
  }
  g->mapStatesPastPack.clear();
  for (size_t i = maps; i < s.mapArrays.size(); ++i) g->mapStatesPastPack.push_back(std::move(s.mapArrays[i]));
}

// Fields 28-72 but the hero's.
void takeRest(Game* g, GameCanvas* c, SlotImage& s) {
  std::memcpy(g->mapVisited, s.mapVisited, sizeof s.mapVisited);
  std::memcpy(g->savedBytes50, s.savedBytes, sizeof s.savedBytes);
  g->nScriptCompare = s.shorts[0];
  g->nTallyB = s.shorts[1];
  g->nTallyA = s.shorts[2];
  g->nTallyD = s.shorts[3];
  g->nTallyE = s.shorts[4];
  g->nTallyF = s.shorts[5];
  g->nMapId = s.mapId;
  c->nSaveCounter = s.saveCounter;
  c->nSlotByte = s.slotByte;
  c->bNewGameMark = s.newGameMark;
  delete[] c->unlockList;
  c->unlockList = new int8_t[s.unlockList.size()]();
  std::copy(s.unlockList.begin(), s.unlockList.end(), c->unlockList);
  c->nScreenReturnState = s.screenReturn;
  flightFlag = s.flight ? 1 : 0;
  std::memcpy(g->scriptCounters, s.scriptCounters, sizeof s.scriptCounters);
  g->nScriptTimer = s.scriptTimer;
  g->bScriptTimerShown = s.timerShown;
  g->nSmallMapMode = s.smallMapMode;
  g->nItemTextFlag = s.itemTextFlag;
  c->bHudHint = s.hudHint;
  if (s.stamp != c->nSaveStamp) e2d::engineLog("slot stamp %d, running %d", s.stamp, c->nSaveStamp);
  g->nPlayTicks = s.playTicks;
  c->nSlotWord = s.slotWord;
  std::copy(s.recordsA, s.recordsA + kRecordsA, c->recordTableA);
  std::memcpy(c->itemEntries, s.itemEntries, sizeof s.itemEntries);
  std::copy(s.recordsB, s.recordsB + kRecordsB, c->recordTableB);
  std::memcpy(c->twoWords, s.twoWords, sizeof s.twoWords);
  c->bWaveCleared = s.flags[0];
  c->bScriptMark18 = s.flags[1];
  c->bWaveFlag = s.flags[2];
  c->bSlotFlagD = s.flags[3];
  c->bSlotFlagE = s.flags[4];
  c->bOffersOn = s.flags[5];
}

// What the level, hero class and map of a loaded slot come to: the
// settings summary where it names values the game can use, the slot's own
// values otherwise (and always when there is no summary to go by).
struct SlotSummary {
  int level = 0, heroClass = 0, map = 0;
};

SlotSummary resolveSummary(const Game* g, int slot, const SlotImage& s, bool useSummary) {
  SlotSummary r;
  const int16_t* attributes = s.hero->sAttr;
  r.level = attributes && e2d::arrayLength(attributes) > 27 ? attributes[27] : 0;
  r.heroClass = s.heroClass;
  r.map = sceneMap(s);
  if (!useSummary) return r;
  const int level = g->slotLevels[slot], heroClass = g->slotExtra[slot], map = g->slotMaps[slot];
  if (level >= 1 && level <= kMaxLevel) r.level = level;
  if (heroClass >= 0 && heroClass < kClassLimit) r.heroClass = heroClass;
  if (map >= 0 && static_cast<uint32_t>(map) < e2d::arrayLength(g->levelVarArrays)) r.map = map;
  return r;
}

// Whether the values index what the content holds: a level the hero can
// have, a class the equipment's class mask can name, a map of the map list.
bool summaryUsable(const Game* g, const SlotSummary& r) {
  return r.level >= 0 && r.level <= kMaxLevel && r.heroClass >= 0 && r.heroClass < kClassLimit &&
         r.map >= 0 && static_cast<uint32_t>(r.map) < e2d::arrayLength(g->levelVarArrays);
}

// Whether the slot's table ids and its hero's place fit the content (the
// hero with the class it is loaded with, on the map its scene is loaded
// from); what does not is said in why.
bool fitsContent(GameCanvas* c, const SlotImage& s, int heroClass, std::string* why) {
  return slotchecks::idsInTables(c, *s.hero, why) && slotchecks::heroOnMap(c, sceneMap(s), heroClass, *s.hero, why);
}

// Whether the map the slot's scene is loaded from is one the pack lists; a
// slot of a map the pack has dropped is not damaged, but cannot be played.
bool mapInPack(const Game* g, const SlotImage& s, std::string* why) {
  if (static_cast<uint32_t>(sceneMap(s)) < e2d::arrayLength(g->levelVarArrays)) return true;
  *why = "map " + std::to_string(sceneMap(s)) + " is not in res.bin";
  return false;
}

}  // namespace

bool SaveManager::readSlotSummary(int n, int16_t* level, int16_t* heroClass, int16_t* map) {
  Game* g = pGame;
  if (!g || !pCanvas || n < 1 || n > 3) return false;
  char name[16];
  std::snprintf(name, sizeof name, "%s%d", "gameSave", n);
  RVX::InputStream in;
  if (!in.open(name)) return false;
  SlotImage s;
  const int mapCount = static_cast<int>(e2d::arrayLength(g->levelVarArrays));
  const bool sound = hasBlockSize(name) && readSlot(in, g, s);
  in.close();
  std::string why;
  if (!sound || !mapInPack(g, s, &why)) return false;
  // No summary to go by: the slot's own values, as the slot's load would
  // take them without one.
  const SlotSummary r = resolveSummary(g, n - 1, s, false);
  if (!summaryUsable(g, r) || !fitsContent(pCanvas, s, r.heroClass, &why)) return false;
  *level = static_cast<int16_t>(r.level);
  *heroClass = static_cast<int16_t>(r.heroClass);
  *map = s.mapId >= 0 && s.mapId < mapCount ? s.mapId : static_cast<int16_t>(r.map);
  return true;
}

bool SaveManager::loadGame(int n) {
  Game* g = pGame;
  GameCanvas* c = pCanvas;
  if (!g || !c || n < 1 || n > 3) return false;
  char name[16];
  std::snprintf(name, sizeof name, "%s%d", "gameSave", n);
  const bool opened = inStream.open(name);
  if (!opened && !inStream.refused()) return false;
  SlotImage s;
  const bool sound = opened && hasBlockSize(name) && readSlot(inStream, g, s);
  inStream.close();
  if (!sound) {
    e2d::engineLog("%s is damaged: not loaded", name);
    return false;
  }
  std::string why;
  if (!mapInPack(g, s, &why)) {
    e2d::engineLog("%s: %s: not loaded", name, why.c_str());
    return false;
  }
  // The values that index the content's tables, as the load leaves them,
  // are checked before anything is replaced.
  const SlotSummary summary = resolveSummary(g, n - 1, s, true);
  if (!summaryUsable(g, summary)) {
    e2d::engineLog("%s names a level %d, class %d or map %d the game does not have: not loaded", name,
                   summary.level, summary.heroClass, summary.map);
    return false;
  }
  if (!fitsContent(c, s, summary.heroClass, &why)) {
    e2d::engineLog("%s: %s: not loaded", name, why.c_str());
    return false;
  }

  Game::createScriptSystem(g);
  // The class the load ends with chooses the hero's row of the new scene.
  g->nHeroClass = summary.heroClass;
  // The game saves where it was opened from. The slot number the file
  // stores is written on every save but chooses nothing: a file copied under
  // another name, or one whose number is damaged, would otherwise save over
  // another slot's game.
  g->nSaveSlot = n - 1;
  std::copy(s.varBlock, s.varBlock + 3, g->varBlock);
  c->initMapStates(true);
  c->bLoadingLevel = true;
  takeMapArrays(g, s);
  std::copy(s.tasks, s.tasks + Game::kTaskCount, g->taskRecords);
  g->bNoLevel = false;

  // The old hero and pet go; nothing of the level may name them after.
  delete g->player;
  delete g->pet;
  g->player = s.hero.release();
  g->pet = s.pet.release();
  for (XObj* o : {static_cast<XObj*>(g->player), static_cast<XObj*>(g->pet)}) {
    o->pShare = g->script;
    o->pBattle = g->battle;
  }
  g->player->bPetOut = s.petOut;
  g->player->bPetShown = s.petShown;
  g->player->cState[75] = 2;
  g->player->cState[33] = 2;

  const int map = Game::accessVar(g, 2, 0, false);
  // A map that cannot be loaded has shown its message and marked the level
  // as none; the level loading still runs to its end and the level then
  // ends at once.
  if (!Game::loadScene(g, map, -1, -1, 0, false)) return false;
  // A class whose row the map's unit rows do not hold (a map without a level,
  // such as a placeholder an older build's slot may name) leaves a hero
  // without pictures: the map cannot be played, and it is said so as for a
  // map that cannot be read.
  if (g->player->ppAnimTable == nullptr) {
    Game::reportUnloadableMap(g, map, std::string(name) + "'s hero of class " + std::to_string(g->nHeroClass) +
                                          " has no pictures on it");
    return false;
  }

  // The unit records go into the rebuilt scene's units, in list order;
  // units made for records the scene has no unit for count as scripted.
  const int sceneUnits = g->units.size();
  while (g->units.size() < s.unitCount) {
    auto* unit = new XObj(g);
    unit->allocAttributes(true);
    g->units.append(unit);
  }
  if (s.unitCount > 0 && inStream.open(name)) {
    inStream.skip(static_cast<uint32_t>(s.unitOffset));
    for (int i = 0; i < s.unitCount; ++i) static_cast<XObj*>(g->units.at(i))->load(inStream, 0);
    inStream.close();
  }
  for (int i = sceneUnits; i < s.unitCount; ++i) static_cast<XObj*>(g->units.at(i))->bScripted = true;
  takeRest(g, c, s);
  XPlayer* h = g->player;
  if (h->sAttr && e2d::arrayLength(h->sAttr) > 27) h->sAttr[27] = static_cast<int16_t>(summary.level);
  g->nMapId = static_cast<int16_t>(summary.map);
  g->player->nAutosaveTicks = kAutosaveTicks;
  return true;
}
