// A new game: a fresh hero and pet with their stacks and kit from the
// tables, the tasks, and the canvas's progress records back at their start.
#include <algorithm>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {

// kStartState is stored in variable 0 at a new game. Hero kit and stacks get an autosave count of
// 500 and 10 fly tries.
constexpr int kStartState = 16;
constexpr int kItemEntries = 36;
constexpr int kFreeFlyTries = 10;
constexpr int kAutosaveTicks = 500;
// Stack kinds of the hero's stack records.
constexpr int kItemStack = 1, kStuffStack = 2, kTreasureStack = 3;

int field(const Vector* set, int row, int column) {
  // The accessor takes a non-const set, hence the const_cast; the trailing arguments only read one
  // cell.
  return GameCanvas::accessDataSetField(const_cast<Vector*>(set), row, column, 0, nullptr, false);
}

// Records of a data set: two header elements, then two per record.
int rowCount(const Vector* set) { return set ? std::max(0, (set->size() - 2) / 2) : 0; }

// One stack record per table row: its index, its stack kind and the two
// columns the hero's item code caches.
void fillStacks(int16_t** records, int first, const Vector* table, int kind, int columnA,
                int columnB) {
  // Rows go to records first to first + rows - 1, which the caller must have allocated. r[2] keeps
  // the 0 from newRecords.
  for (int row = 0; row < rowCount(table); ++row) {
    int16_t* r = records[first + row];
    r[0] = static_cast<int16_t>(first + row);
    r[1] = static_cast<int16_t>(kind);
    r[3] = static_cast<int16_t>(field(table, row, columnA));
    r[4] = static_cast<int16_t>(field(table, row, columnB));
  }
}

// Every record is zero-filled; a negative count gives an empty outer array.
int16_t** newRecords(int count, int length) {
  auto** records = new int16_t*[std::max(0, count)];
  for (int i = 0; i < count; ++i) records[i] = new int16_t[length]();
  return records;
}

// The pointer is nulled so the new table from newRecords replaces it cleanly.
void deleteRecords(int16_t**& records) {
  for (uint32_t i = 0; i < e2d::arrayLength(records); ++i) delete[] records[i];
  delete[] records;
  records = nullptr;
}

// The hero's stacks, treasures and kit from the canvas's tables.
void buildHeroTables(Game* game) {
  GameCanvas* canvas = game->canvas;
  XPlayer* hero = game->player;
  int items = rowCount(canvas->pDataSet6), stuff = rowCount(canvas->pDataSet5);
  int treasures = rowCount(canvas->pDataSet8), kit = rowCount(canvas->pDataSet4);
  deleteRecords(hero->pTreasures);
  hero->pTreasures = newRecords(treasures, kStackRecordLen);
  fillStacks(hero->pTreasures, 0, canvas->pDataSet8, kTreasureStack, 1, 10);
  deleteRecords(hero->pStacks);
  // Items fill records 0 to items - 1 and stuff the rest; nItemRows marks the boundary.
  hero->pStacks = newRecords(items + stuff, kStackRecordLen);
  fillStacks(hero->pStacks, 0, canvas->pDataSet6, kItemStack, 1, 14);
  fillStacks(hero->pStacks, items, canvas->pDataSet5, kStuffStack, 2, 6);
  hero->nItemRows = static_cast<int16_t>(items);
  hero->nEquipRows = static_cast<int16_t>(rowCount(canvas->pDataSet3));
  deleteRecords(hero->pKit);
  // The kit records stay zero until fillKit reads data set 4 into them.
  hero->pKit = newRecords(kit, kKitRecordLen);
}

// The kit records: kind, id and count, and the columns of the kind's table.
void fillKit(Game* game) {
  GameCanvas* canvas = game->canvas;
  XPlayer* hero = game->player;
  for (uint32_t row = 0; row < e2d::arrayLength(hero->pKit); ++row) {
    int16_t* r = hero->pKit[row];
    int kind = field(canvas->pDataSet4, row, 0);
    int id = field(canvas->pDataSet4, row, 1);
    r[0] = static_cast<int16_t>(kind);
    // Kind 0 leaves an empty kit row. An unknown kind keeps its id and count but gets no table
    // columns.
    if (kind == 0) continue;
    r[1] = static_cast<int16_t>(id);
    r[2] = static_cast<int16_t>(field(canvas->pDataSet4, row, 2));
    int columns[4] = {};
    const Vector* table = nullptr;
    switch (kind) {
      // Kind 1 reads data set 3, the set nEquipRows counts, with four columns. Kinds 2 and 3 read
      // two columns, so r[5] and r[6] stay 0.
      case 1: table = canvas->pDataSet3; columns[0] = 1; columns[1] = 22; columns[2] = 36; columns[3] = 37; break;
      case 2: table = canvas->pDataSet5; columns[0] = 2; columns[1] = 6; break;
      case 3: table = canvas->pDataSet6; columns[0] = 1; columns[1] = 14; break;
      default: continue;
    }
    for (int i = 0; i < 4; ++i) {
      r[3 + i] = static_cast<int16_t>(columns[i] ? field(table, id, columns[i]) : 0);
    }
  }
}

// Tasks of data set 7: column 0 the task number, then kind, id and needed.
void resetTasks(Game* game) {
  const Vector* tasks = game->canvas->pDataSet7;
  for (int t = 0; t < Game::kTaskCount; ++t) {
    TaskRecord& task = game->taskRecords[t];
    // Each task restarts at state 0. When several rows share a task number, the last one wins. A
    // task with no row keeps its previous kind, id, needed and current.
    task.state = 0;
    for (int r = 0; r < rowCount(tasks); ++r) {
      if (field(tasks, r, 0) != t) continue;
      task.kind = static_cast<int8_t>(field(tasks, r, 1));
      task.id = static_cast<int8_t>(field(tasks, r, 2));
      task.needed = static_cast<int8_t>(field(tasks, r, 3));
      task.current = 0;
    }
  }
}

// The canvas's game-state records at their start.
void resetCanvasRecords(GameCanvas* canvas) {
  // Every A record starts as {0, 0, 4, 4}; only the first gets its two bytes set to 1.
  for (CanvasRecordA& r : canvas->recordTableA) r = CanvasRecordA{0, 0, 4, 4};
  canvas->recordTableA[0].byte0 = canvas->recordTableA[0].byte1 = 1;
  for (CanvasRecordB& r : canvas->recordTableB) r.words[0] = r.words[1] = r.words[2] = 0;
  // Each item entry gets fixed defaults, including 1 in words 7 to 10, and six columns of data set
  // 8; recalcItemEntry then derives words 3 to 6.
  for (int n = 0; n < kItemEntries; ++n) {
    int32_t* w = canvas->itemEntries[n];
    w[0] = 0;
    w[1] = 1;
    w[2] = 0;
    for (int k = 7; k <= 10; ++k) w[k] = 1;
    auto column = [&](int c) { return static_cast<int16_t>(field(canvas->pDataSet8, n, c)); };
    w[12] = column(1);
    w[13] = column(6);
    w[11] = column(8);
    w[15] = column(12);
    w[16] = column(13);
    w[14] = column(17);
    canvas->recalcItemEntry(n);
  }
}

}  // namespace

void GameCanvas::recalcItemEntry(int n) {
  if (n < 0 || n >= kItemEntries) return;
  int32_t* w = itemEntries[n];
  auto c = [&](int column) { return field(pDataSet8, n, column); };
  // Example: w9 1, w16 2 and column 14 at 10 give w3 = 110; with w10 1, w4 = 70. With w7 1, column
  // 7 at 5 and column 20 at 10, w5 = 15 * 110 / 100 = 16 in integer division.
  w[3] = w[9] * (w[16] * 50 + c(14));
  w[4] = w[10] * (w[16] * 30 + c(14));
  w[5] = (w[7] * c(7) + c(20)) * w[3] / 100;
  w[6] = w[8] * c(18);
}

bool Game::startNewGame(Game* game) {
  GameCanvas* canvas = game->canvas;
  // The per-map arrays are made again per map below: the old ones go.
  for (uint32_t i = 0; i < e2d::arrayLength(game->levelVarArrays); ++i) {
    delete[] game->levelVarArrays[i];
    game->levelVarArrays[i] = nullptr;
  }
  game->mapStatesPastPack.clear();
  for (int32_t& word : game->varBlock) word = 0;
  game->bNoLevel = false;
  accessVar(game, 0, kStartState, true);

  createScriptSystem(game);
  delete game->player;
  game->player = new XPlayer(game);
  delete game->pet;
  game->pet = new XPet(game);
  game->pet->allocAttributes(true);
  XPlayer* hero = game->player;
  // Without a canvas only the hero, pet and variables are new, and the call still succeeds.
  if (!canvas) return true;
  canvas->twoWords[0] = canvas->twoWords[1] = -1;
  // The new-game prologue runs once (it enters the first scene).
  game->script->fireEvent(0, false);

  buildHeroTables(game);
  hero->resetState();
  game->pet->resetState();
  resetTasks(game);

  for (uint32_t i = 0; i < e2d::arrayLength(canvas->unlockList); ++i) canvas->unlockList[i] = 0;
  game->nTallyB = game->nTallyE = game->nTallyF = 0;
  std::fill(std::begin(game->mapVisited), std::end(game->mapVisited), uint8_t{0});
  std::fill(std::begin(game->newGameBytes8), std::end(game->newGameBytes8), uint8_t{0});
  std::fill(std::begin(game->savedBytes50), std::end(game->savedBytes50), uint8_t{0});

  // Only slots longer than 5 entries take their value from column 8 of data set 0.
  for (uint32_t s = 0; s < e2d::arrayLength(hero->pSkillSlots); ++s) {
    int16_t* slot = hero->pSkillSlots[s];
    if (e2d::arrayLength(slot) > 5) {
      slot[5] = static_cast<int16_t>(field(canvas->pDataSet0, static_cast<int>(s), 8));
    }
  }
  game->nScriptCompare = 0;
  fillKit(game);

  canvas->bNewGameMark = false;
  hero->nFlyTries = kFreeFlyTries;
  game->nItemTextFlag = 0;
  hero->bPetShown = false;
  std::fill(std::begin(game->scriptCounters), std::end(game->scriptCounters), uint8_t{0});
  hero->bHudHidden = true;

  resetCanvasRecords(canvas);
  hero->nAutosaveTicks = kAutosaveTicks;
  for (int i = 0; i < 3; ++i) {
    // The three stage records differ only in their third field, 1 to 3.
    canvas->stageRecords[i] = CanvasStageRecord{0, 1, i + 1, 0, 0};
  }
  for (int32_t& day : canvas->dayRecords) day = 3;
  // The map states are rebuilt last, after the canvas records they sit beside.
  canvas->initMapStates(true);
  canvas->bScriptMark18 = canvas->bWaveFlag = canvas->bWaveCleared = false;
  canvas->bSlotFlagD = canvas->bSlotFlagE = false;
  return true;
}
