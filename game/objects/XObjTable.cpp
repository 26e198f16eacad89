// Attributes of a unit from its unit table row, and the gains of a level.
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "engine/scene/CCLabelTTF.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/TableCells.h"
#include "game/objects/XObj.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

// Levels stay within 1 to 99: a level-up past this pins attribute 27 at 99 and grants no gains.
constexpr int kMaxLevel = 99;

// The loot entries of the table: entry 1 is the gold, entries 2 to 5 come
// from three columns each.
void readLoot(XObj& obj, Vector* units, int row, int stageMode) {
  int8_t* state = obj.cState;
  state[52] = 0;
  state[15] = 50;
  obj.sAttr[16] = static_cast<int16_t>(tables::number(units, row, 42));
  // Stage mode 1 adds 2 and mode 2 adds 5 to every loot chance byte; other modes add nothing.
  const int chanceBonus = stageMode == 1 ? 2 : stageMode == 2 ? 5 : 0;
  for (int i = 0; i < 4; ++i) {
    // Entry i reads columns 14+3i to 16+3i. For i = 2, columns 20, 21 and 22 go to state byte 55,
    // attribute 19 and state byte 18.
    state[53 + i] = static_cast<int8_t>(tables::number(units, row, 14 + 3 * i));
    int value = tables::number(units, row, 15 + 3 * i);
    // A negative cell counts as an unsigned byte, so -56 becomes 200 and the attribute holds 0 to
    // 255.
    if (value < 0) value += 256;
    obj.sAttr[17 + i] = static_cast<int16_t>(value);
    state[16 + i] = static_cast<int8_t>(tables::number(units, row, 16 + 3 * i) + chanceBonus);
  }
}

// The four decimal digits of the type code, thousands first.
void readTypeCode(int8_t* state, int code) {
  int rest = code;
  const int divisors[4] = {1000, 100, 10, 1};
  // For code 1234 the loop stores 1, 2, 3 and 4 in state bytes 25 to 28. A code of 10000 or more
  // leaves the excess in byte 25, so 12345 gives 12.
  for (int i = 0; i < 4; ++i) {
    state[25 + i] = static_cast<int8_t>(rest / divisors[i]);
    rest %= divisors[i];
  }
  // State byte 41 gets a copy of the hundreds digit.
  state[41] = state[26];
}

// Number i of a list, 0 past its end.
int numberAt(const std::vector<std::string>& list, size_t i) {
  return i < list.size() ? tables::leadingNumber(list[i]) : 0;
}

// Builds the monster action entries from the action list text (kept when
// the text is empty). A list longer than the unit's ten action timers keeps
// its first ten entries.
void readActions(XObj& obj, Vector* actions, const std::string& list) {
  if (list.empty()) return;
  const std::vector<std::string> groups = tables::split(list, '%');
  std::vector<std::string> perEntry[5];
  // Groups 1 to 4 give entry bytes 1 to 4, one value per entry after the '/' split. Group 0 holds
  // the action-table row of each entry and sets the entry count.
  for (size_t g = 0; g < 5 && g < groups.size(); ++g) perEntry[g] = tables::split(groups[g], '/');
  size_t entries = perEntry[0].size();
  if (entries > static_cast<size_t>(kActionTimerCount)) entries = kActionTimerCount;

  // The old table is dropped only once the text is known to be non-empty, so empty text keeps the
  // current actions.
  obj.releaseActionTable();
  obj.pActionTable = new int8_t*[entries]();
  // Entries were capped at kActionTimerCount above, so index e also fits the action timers.
  for (size_t e = 0; e < entries; ++e) {
    int8_t* entry = new int8_t[kActionEntryBytes]();
    obj.pActionTable[e] = entry;
    const int actionRow = numberAt(perEntry[0], e);
    const std::vector<std::string> numbers =
        tables::split(tables::text(actions, actionRow, 0), '%');
    entry[0] = static_cast<int8_t>(numberAt(numbers, 0));
    for (int g = 1; g <= 4; ++g) entry[g] = static_cast<int8_t>(numberAt(perEntry[g], e));
    // Number 0 of the action row goes to byte 0, numbers 1 to 24 to bytes 5 to 28, and numbers 25
    // and 26 to bytes 30 and 31. Byte 29 is always 0.
    for (int b = 5; b <= 28; ++b) entry[b] = static_cast<int8_t>(numberAt(numbers, b - 4));
    entry[29] = 0;
    entry[30] = static_cast<int8_t>(numberAt(numbers, 25));
    entry[31] = static_cast<int8_t>(numberAt(numbers, 26));
    // The byte keeps the low eight bits; as a cool-down they count 0-255
    // (a negative cool-down would never run out).
    obj.nActionTimers[e] = XObj::ActionTimer{0, static_cast<uint8_t>(entry[28]) * 30};
  }
}

// The hero's skill slots from the skill table (at most the slots there are).
void resetSkillSlots(XObj& obj, Vector* skills) {
  const uint32_t slots = e2d::arrayLength(obj.pSkillSlots);
  const int rows = tables::rowCount(skills);
  // Slot i takes row i of the skill table. Null slots and slots shorter than kSkillSlotLen are
  // skipped and keep their values.
  for (uint32_t i = 0; i < slots && static_cast<int>(i) < rows; ++i) {
    int16_t* slot = obj.pSkillSlots[i];
    if (slot == nullptr || e2d::arrayLength(slot) < static_cast<uint32_t>(kSkillSlotLen)) continue;
    const int row = static_cast<int>(i);
    slot[0] = static_cast<int16_t>(BattleSystem::initialSkillState());
    slot[1] = 0;
    slot[2] = slot[4] = static_cast<int8_t>(tables::number(skills, row, 4));
    slot[3] = static_cast<int16_t>(tables::number(skills, row, 1));
  }
}

}  // namespace

void XObj::makeNameLabel(int size) {
  GameCanvas* canvas = pGame != nullptr ? pGame->canvas : nullptr;
  if (canvas == nullptr) return;
  const std::string name = tables::text(tables::unitTable(canvas), nTableRow, 0);
  e2d::CCLabelTTF* label =
      e2d::CCLabelTTF::createFromText(name.c_str(), "Arial", static_cast<float>(size));
  // The new label is retained before the old one is released. A failed create still drops the old
  // label and leaves pNameLabel null.
  if (label != nullptr) label->retainRef();
  if (pNameLabel != nullptr) pNameLabel->releaseRef();
  pNameLabel = label;
}

void XObj::initFromTable(int level, int row, int, bool levelUp) {
  if (ppAnimTable == nullptr || nKindNo == 50 || !hasFullSet()) return;
  GameCanvas* canvas = pGame != nullptr ? pGame->canvas : nullptr;
  XPlayer* player = pGame != nullptr ? pGame->player : nullptr;
  Vector* units = tables::unitTable(canvas);
  auto col = [&](int c) { return tables::number(units, row, c); };

  // A level-up only adds growth. Max HP rises by 30 and attribute 6 by 10, then HP and attribute 4
  // are refilled to them: a max of 270 becomes 300 and current HP becomes 300.
  if (levelUp) {
    if (level > kMaxLevel) {
      sAttr[27] = kMaxLevel;
      return;
    }
    sAttr[27] = static_cast<int16_t>(level);
    nHp[1] += 30;
    sAttr[6] = static_cast<int16_t>(sAttr[6] + 10);
    nHp[0] = nHp[1];
    sAttr[4] = sAttr[6];
    if (player != nullptr && isPlayer()) {
      player->nStatusPoints = static_cast<int16_t>(player->nStatusPoints + 5);
      player->nLevelCounter = static_cast<int16_t>(player->nLevelCounter + 5);
    }
    return;
  }

  const bool heroSide = cState[13] == 1;
  const int stageMode = canvas != nullptr ? canvas->nStageMode : 0;
  // A level below 1 is drawn around the hero's level. A hero at 20 with a draw of 3 gives 22, and
  // the result is clamped to 1 to 99.
  if (level < 1) {
    const int heroLevel = player != nullptr && player->sAttr != nullptr ? player->sAttr[27] : 0;
    level = heroLevel + randomBelow(5) - 1;
    if (level < 1) level = 1;
    if (level > kMaxLevel) level = kMaxLevel;
  }
  sAttr[27] = static_cast<int16_t>(level);

  nTableRow = static_cast<int16_t>(row);
  cState[74] = static_cast<int8_t>(col(11));
  // This sets the frame-step interval byte. Column 12 of 3 with kind nibble 5 gives 15, and only
  // the low eight bits are kept. Byte 33 keeps the base that the status timers restore after
  // halving.
  cState[75] = static_cast<int8_t>((col(12) * (nKind & 0xF)) & 0xFF);
  cState[33] = cState[75];

  // This sets the speed byte. Byte 34 keeps its base for the same restore.
  cState[24] = static_cast<int8_t>(nKindNo == 1 ? 5 : col(13));
  cState[34] = cState[24];
  cState[32] = 0;

  if (heroSide) {
    for (int s = 0; s < 5; ++s) sAttr[15 + s] = static_cast<int16_t>(col(14 + s));
  } else {
    readLoot(*this, units, row, stageMode);
  }
  readTypeCode(cState, col(1));
  readActions(*this, tables::actionTable(canvas), tables::text(units, row, 40));
  if (player != nullptr && isPlayer()) resetSkillSlots(*this, tables::skillTable(canvas));

  nHp[1] = col(2);
  sAttr[6] = static_cast<int16_t>(col(3));
  sAttr[7] = static_cast<int16_t>(col(4));
  sAttr[8] = static_cast<int16_t>(col(5));
  sAttr[9] = static_cast<int16_t>(col(6));
  sAttr[26] = static_cast<int16_t>(col(7));
  sAttr[10] = static_cast<int16_t>(col(8));
  sAttr[12] = static_cast<int16_t>(col(10));
  // A hero-side unit that is not the player gets neither the base stats nor attribute 11.
  if (heroSide && player != nullptr && isPlayer()) {
    for (int i = 0; i < 4; ++i) player->sBaseAttr[i] = static_cast<int16_t>(col(4 + i));
    player->wearStartingGear();
  } else if (!heroSide) {
    sAttr[11] = static_cast<int16_t>(col(9));
  }

  sAttr[14] = static_cast<int16_t>(col(38));
  cCritBonus = static_cast<int8_t>(col(39));
  nHp[0] = nHp[1];
  sAttr[4] = sAttr[6];
  makeNameLabel(12);

  // Enemies in stage mode 2 get attributes 10 and 11 and crit times 1.2, and HP times 1.3. Crit is
  // capped at 100, so 90 becomes 100. HP is multiplied in 64 bits, so 1000 becomes 1300.
  if (!heroSide && stageMode == 2) {
    sAttr[10] = static_cast<int16_t>(sAttr[10] * 12 / 10);
    sAttr[11] = static_cast<int16_t>(sAttr[11] * 12 / 10);
    int crit = cCritBonus * 12 / 10;
    cCritBonus = static_cast<int8_t>(crit > 100 ? 100 : crit);
    nHp[1] = static_cast<int32_t>(static_cast<int64_t>(nHp[1]) * 13 / 10);
    nHp[0] = nHp[1];
  }
}
