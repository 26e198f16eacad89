// The hero's experience, items and bag: gains and losses of gold, stacks
// and equipment with the texts the player sees, potions, the conditions
// scripts test, the random stuff gift and the collect tasks.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/ShellServices.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/Vector.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

// addExp stops levelling here: at level 99 the experience is set to 0 and the rest of the gain is
// dropped.
constexpr int kMaxLevel = 99;
constexpr int kLevelUpSound = 35;
// giveItem clamps the gold sum to this value, so 99,999,990 plus 50 stores 99,999,999.
constexpr int kGoldCap = 99999999;
// giveStack never lets a stack count pass this value; the excess of a gain is dropped.
constexpr int kStackCap = 99;
// useItem sets the potion delay to this value after each potion. It refuses another potion of the
// same kind while the delay is 1 or more.
constexpr int kPotionDelay = 50;
// Entries of the level's text lines: the pickup line and the stack-full line.
constexpr int kPickupLine = 39;
constexpr int kStackFullLine = 40;

// These are the type codes giveItem routes on; any type not listed here goes to giveEquipment.
enum GiveType { kGold = 4, kStuff = 5, kItem = 6, kTreasure = 7, kNothing = 8 };
// These are values of item table column 1 that useItem acts on.
enum UseKind { kHpPotion = 9, kMpPotion = 10, kUsableNoEffect = 14 };
// giveStack writes this stack kind into record[1].
enum StackKind { kItemStack = 1, kStuffStack = 2, kTreasureStack = 3 };

// Equipment whose first gain sets itemFirstFlags 0..7.
constexpr int kFirstFlagItems[8] = {13, 175, 176, 177, 178, 208, 223, 227};

// A table name up to its first '/'.
std::string shownName(Vector* table, int row) {
  // A column-0 text "Axe/extra" is shown as "Axe"; a text without '/' is shown whole.
  std::string name = tables::text(table, row, 0);
  const size_t slash = name.find('/');
  return slash == std::string::npos ? name : name.substr(0, slash);
}

// "Gain name X5" and "Lostname X1": the loss word has no blank after it.
std::string countText(int count, const std::string& name) {
  // The count is shown without its sign, so -3 and 3 both show X3; only the leading word differs.
  const std::string magnitude = std::to_string(std::abs(count));
  if (count < 0) return byLanguage(txtLost) + name + " X" + magnitude;
  return byLanguage(txtGain) + " " + name + " X" + magnitude;
}

// Line n of the level's text lines, "" without a level.
std::string textLine(const Game* game, int n) { return game != nullptr ? game->textLine(n) : ""; }

// The sum of the effect values of the ids on shortcut records 3-6 that are
// one of the two ids given.
int shortcutEffectBonus(const XPlayer& hero, int idA, int idB) {
  int bonus = 0;
  for (int k = 3; k <= 6; ++k) {
    // Records 3-6 past the array's length, or null, are skipped, so a short shortcut array gives a
    // bonus of 0.
    if (static_cast<uint32_t>(k) >= e2d::arrayLength(hero.pShortcut) || hero.pShortcut[k] == nullptr) {
      continue;
    }
    const int id = hero.pShortcut[k][0];
    // Each record that matches either id adds its effect value again.
    if (id == idA || id == idB) bonus += Game::itemEffectValue(hero.pGame, id);
  }
  return bonus;
}

}  // namespace

void XPlayer::addExp(int amount, bool raw) {
  if (!raw) {
    // Unless raw, the gain is multiplied by 1 + bonusFactors[1]. The factor is 0 without a canvas
    // or factor, and a factor of 1 doubles the gain.
    const int bonus =
        pCanvas != nullptr && e2d::arrayLength(pCanvas->bonusFactors) > 1 ? pCanvas->bonusFactors[1] : 0;
    amount *= 1 + bonus;
  }
  nExp[0] += amount;
  // Several levels can be gained in one call. At level 10 with nExp {250, 200}, 50 remain, the
  // threshold grows by 10*10+100 to 400, and level 11 is set up from the table.
  while (nExp[0] >= nExp[1]) {
    // The level is read again from sAttr[27] on each pass.
    const int level = sAttr[27];
    if (level >= kMaxLevel) {
      nExp[0] = 0;
      return;
    }
    if (pCanvas != nullptr) pCanvas->playSound(kLevelUpSound);
    nExp[0] -= nExp[1];
    nExp[1] += level * level + 100;
    initFromTable(level + 1, nTableRow, 0, true);
    // The glow length is stored as a signed byte.
    cState[49] = static_cast<int8_t>(levelUpGlowLength());
    ++nSkillPoints;
    // Each level that is a multiple of 20 reports a platform event, unless the canvas has bRated
    // set.
    if ((level + 1) % 20 == 0 && (pCanvas == nullptr || !pCanvas->bRated)) {
      platformSignificantEvent();
    }
  }
}

bool XPlayer::giveItem(int value, int type, int count, bool tip, bool flag) {
  (void)flag;
  if (type == kGold) {
    // The sum is taken in 64 bits so a large value cannot overflow before it is clamped at both
    // ends.
    int64_t gold = static_cast<int64_t>(pCanvas != nullptr ? pCanvas->nGold : 0) + value;
    if (gold > kGoldCap) gold = kGoldCap;
    if (gold < INT32_MIN) gold = INT32_MIN;
    if (pCanvas != nullptr) pCanvas->nGold = static_cast<int32_t>(gold);
    // The text shows the value as asked, not the amount left after the cap.
    if (tip) {
      const std::string word = value < 0 ? byLanguage(txtLost) : byLanguage(txtGain);
      pushPickupText((word + " " + std::to_string(std::abs(static_cast<int64_t>(value))) + " " +
                      byLanguage(txtGoldUnit))
                         .c_str());
    }
    // Milestones 2 and 3 are marked on every gold change, losses included.
    Game::markMilestone(pGame, 2, true);
    Game::markMilestone(pGame, 3, true);
    return true;
  }
  // A nothing-type gift succeeds without changing anything.
  if (type == kNothing) return true;
  if (type == kStuff || type == kItem || type == kTreasure) return giveStack(value, type, count, tip);
  // Every other type code, unlisted ones included, is handled as equipment.
  return giveEquipment(value, type, count, tip);
}

bool XPlayer::giveStack(int value, int type, int count, bool tip) {
  Vector* table = type == kStuff  ? tables::stuffTable(pCanvas)
                  : type == kItem ? tables::itemTable(pCanvas)
                                  : tables::treasureTable(pCanvas);
  // Stuff and items share pStacks, with stuff rows placed after the nItemRows item rows: with 60
  // item rows, stuff row 5 is record 65. Treasures use their own records at their row.
  int16_t** records = type == kTreasure ? pTreasures : pStacks;
  const int index = type == kStuff ? nItemRows + value : value;
  // Loot and script values reach 255: an index past the records is refused.
  if (value < 0 || index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(records) ||
      records[index] == nullptr ||
      e2d::arrayLength(records[index]) < static_cast<uint32_t>(kStackRecordLen)) {
    return false;
  }
  int16_t* record = records[index];
  // A loss larger than the stack is refused.
  if (count < 0 && record[2] + count < 0) return false;
  // A gain past the cap fills the stack; the excess is lost, and the gain
  // takes no bag place. An empty stack still takes its place: its fall to 0
  // frees one.
  const bool full = record[2] + count > kStackCap;
  // If 95 are held, a gain of 10 is capped to 4 and takes no place. If 0 are held, a gain of 120
  // is capped to 99 and still takes a place. Treasures and zero counts never touch the bag count.
  const bool takesPlace = type != kTreasure && count != 0 && (!full || record[2] < 1);
  if (full) count = kStackCap - record[2];

  if (takesPlace) {
    // The bag kind is column 2 of the stuff table or column 1 of the item table.
    const int bagKind = tables::number(table, value, type == kStuff ? 2 : 1);
    // The bag is adjusted before the record is written, so a refused adjustment leaves the stack
    // unchanged.
    if (pBattle == nullptr || !pBattle->adjustBagCount(index, bagKind, count, false)) return false;
  }
  // Every call rewrites the whole record: index, stack kind, new count and two cached table
  // columns. An empty record therefore becomes complete on its first gain.
  record[0] = static_cast<int16_t>(index);
  record[1] = static_cast<int16_t>(type == kStuff ? kStuffStack : type == kItem ? kItemStack : kTreasureStack);
  record[2] = static_cast<int16_t>(record[2] + count);
  const int cachedA = type == kStuff ? 2 : 1;
  const int cachedB = type == kStuff ? 6 : type == kItem ? 14 : 10;
  record[3] = static_cast<int16_t>(tables::number(table, value, cachedA));
  record[4] = static_cast<int16_t>(tables::number(table, value, cachedB));
  // A capped gain shows only the stack-full line and does not advance the collect tasks.
  if (full) {
    if (tip) pushPickupText(textLine(pGame, kStackFullLine).c_str());
    return true;
  }
  const std::string name = shownName(table, value);
  // Only stuff gains, a count of 0 included, feed the collect tasks, before the text is queued.
  if (count >= 0 && type == kStuff) advanceCollectTasks(value, count);
  if (tip) pushPickupText(countText(count, name).c_str());
  return true;
}

bool XPlayer::giveEquipment(int value, int type, int count, bool tip) {
  Vector* equip = tables::equipTable(pCanvas);
  const std::string name = shownName(equip, value);
  if (count < 0) {
    // The record is found first, so a loss of equipment the bag does not
    // hold changes nothing.
    int found = -1;
    // The search stops at the first record with the same id and type.
    for (int i = 0; i < pBag->size() && found < 0; ++i) {
      const int16_t* record = static_cast<const int16_t*>(pBag->at(i));
      if (record != nullptr && record[0] == value && record[1] == type) found = i;
    }
    if (found < 0) return false;
    if (pBattle == nullptr || !pBattle->adjustBagCount(value, 1, count, false)) return false;
    // Exactly one record is deleted, whatever the size of the loss. It was made with new[], so it
    // is freed with delete[] before it leaves the bag.
    delete[] static_cast<int16_t*>(pBag->at(found));
    pBag->removeAt(found);
    if (tip) pushPickupText(countText(count, name).c_str());
    return true;
  }
  // A refused bag adjustment stops the gain before any record is made.
  if (pBattle == nullptr || !pBattle->adjustBagCount(value, 1, count, false)) return false;
  // One zero-filled record is made per call, whatever the count.
  int16_t* record = new int16_t[kEquipRecordLen]();
  record[0] = static_cast<int16_t>(value);
  fillEquipRecord(record, value);
  pBag->append(record);
  if (tip) pushPickupText(countText(count, name).c_str());
  if (value == 40) Game::markMilestone(pGame, 23, true);
  if (value == 41) Game::markMilestone(pGame, 31, true);
  // Gaining one of the listed ids sets the flag at the same index.
  for (int i = 0; i < 8; ++i) {
    if (value == kFirstFlagItems[i]) itemFirstFlags[i] = 1;
  }
  // Milestone 32 is marked on every successful equipment gain.
  Game::markMilestone(pGame, 32, true);
  return true;
}

// This writes [2]=1, [3] from column 1, [10..12] from columns 22, 36 and 37, affix ids at [13..16]
// and their rolled values at [17..20]. Other slots keep what the caller left.
void XPlayer::fillEquipRecord(int16_t* record, int row) {
  Vector* equip = tables::equipTable(pCanvas);
  Vector* affixes = tables::affixTable(pCanvas);
  record[2] = 1;
  record[3] = static_cast<int16_t>(tables::number(equip, row, 1));
  record[10] = static_cast<int16_t>(tables::number(equip, row, 22));
  record[11] = static_cast<int16_t>(tables::number(equip, row, 36));
  record[12] = static_cast<int16_t>(tables::number(equip, row, 37));
  // The affix count is rolled from column 21, and the ids are drawn from the list text in column
  // 38 into slots 13-16.
  const int count = Game::rollAffixCount(pGame, tables::number(equip, row, 21));
  const std::string list = tables::text(equip, row, 38);
  Game::rollEquipAffixes(pGame, count, list.c_str(), record + 13);
  for (int k = 0; k < 4; ++k) {
    const int a = record[13 + k];
    // An affix slot holding 0 or below leaves its value slot untouched.
    if (a <= 0) continue;
    const int low = tables::number(affixes, a, 2);
    const int high = tables::number(affixes, a, 3);
    // The two bounds may be stored in either order. With low 8 and high 3, lower is 3 and spread
    // is 5, so the value is 3 plus Game::random(pGame, 6).
    const int lower = low < high ? low : high;
    const int spread = low < high ? high - low : low - high;
    record[17 + k] = static_cast<int16_t>(lower + Game::random(pGame, spread + 1));
  }
}

void XPlayer::pushPickupText(const char* text) {
  // Each new pickup text clears bBoxShownHud on the level.
  if (pGame != nullptr) pGame->bBoxShownHud = false;
  const std::string line = text != nullptr ? text : "";
  // Each queued text is one element here (a text and its position record).
  if (vPickupTexts->size() >= 1) {
    const PickupText* last = static_cast<const PickupText*>(vPickupTexts->at(vPickupTexts->size() - 1));
    if (last != nullptr && last->text == textLine(pGame, kPickupLine)) return;
  }
  const int height = pCanvas != nullptr ? pCanvas->nCanvasHeight : 0;
  // New texts start 30 pixels above the canvas bottom, in white.
  vPickupTexts->append(new PickupText{line, height - 30, 0xFFFFFF});
}

void XPlayer::advanceCollectTasks(int stuffRow, int count) {
  if (pGame == nullptr) return;
  // Collect tasks occupy task records 11-15. Only the first active one (state 1) for this stuff
  // row is advanced and checked.
  for (int i = 11; i <= 15; ++i) {
    TaskRecord& task = pGame->taskRecords[i];
    if (task.state != 1 || task.id != stuffRow) continue;
    // The stored count is a signed byte: it stops at 127 rather than wrap.
    const int current = task.current + count;
    // With 120 stored, a gain of 10 stores 127.
    task.current = static_cast<int8_t>(current > 127 ? 127 : current);
    Game::checkTaskDone(pGame, i);
    return;
  }
}

bool XPlayer::useItem(int itemRow, bool silent) {
  // The kind is column 1 of the item table. HP potions heal nHp[0] up to nHp[1]; MP potions heal
  // sAttr[4] up to sAttr[6].
  const int kind = tables::number(tables::itemTable(pCanvas), itemRow, 1);
  if (kind == kHpPotion || kind == kMpPotion) {
    const bool hp = kind == kHpPotion;
    const int current = hp ? nHp[0] : sAttr[4];
    const int maximum = hp ? nHp[1] : sAttr[6];
    const bool noticeShowing = pGame != nullptr && pGame->messages.size() > 0;
    // A full bar refuses the potion with a notice, even when silent, unless a message is already
    // showing.
    if (current == maximum) {
      if (!noticeShowing) Game::addNotice(pGame, byLanguage(hp ? txtHpFull : txtMpFull).c_str());
      return false;
    }
    int16_t& delay = hp ? nHpPotionDelay : nMpPotionDelay;
    // Silent hides only the wait notice.
    if (delay >= 1) {
      if (!silent && !noticeShowing) {
        Game::addNotice(pGame, byLanguage(hp ? txtHpPotionWait : txtMpPotionWait).c_str());
      }
      return false;
    }
    delay = kPotionDelay;
    // Heal is column 3 times 10, raised by the shortcut bonus of ids 150 and 151 as a percentage.
    // Column 3 = 12 and bonus 25 give 120 * 125 / 100 = 150, so a bar at 400 of 500 ends at 500.
    int heal = tables::number(tables::itemTable(pCanvas), itemRow, 3) * 10;
    const int bonus = shortcutEffectBonus(*this, 150, 151);
    heal = heal * (bonus + 100) / 100;
    const int healed = current + heal > maximum ? maximum : current + heal;
    if (hp) {
      nHp[0] = healed;
    } else {
      sAttr[4] = static_cast<int16_t>(healed);
    }
    if (pGame != nullptr) {
      // HP and MP potions are counted in separate tallies.
      int16_t& used = hp ? pGame->nTallyE : pGame->nTallyF;
      ++used;
    }
    Game::markMilestone(pGame, hp ? 28 : 29, true);
    return true;
  }
  // This kind succeeds without effect, so drinkPotion still takes one from the stack.
  if (kind == kUsableNoEffect) return true;
  // Any other kind shows the cannot-use dialog and fails.
  DialogBox::shared(pGame)->showText(byLanguage(txtCannotUse).c_str(), nullptr, 2);
  return false;
}

bool XPlayer::drinkPotion(int itemRow, bool silent) {
  // Only a potion the stack holds is drunk.
  if (itemRow < 0 || static_cast<uint32_t>(itemRow) >= e2d::arrayLength(pStacks) ||
      pStacks[itemRow] == nullptr || pStacks[itemRow][2] < 1) {
    return false;
  }
  // A refused use (full bar, delay, unusable) leaves the stack untouched. Only a success removes
  // one, without a text.
  if (!useItem(itemRow, silent)) return false;
  giveItem(itemRow, kItem, -1, false, false);
  return true;
}

bool XPlayer::hasEnough(int kind, int id, int amount) {
  // Kind 0 tests gold against amount hundreds, taken in 64 bits: an amount of 5 needs 500 gold.
  if (kind == 0) {
    return static_cast<int64_t>(pCanvas != nullptr ? pCanvas->nGold : 0) >=
           static_cast<int64_t>(amount) * 100;
  }
  if (kind == 1) return Game::countOwned(pGame, id, true, true) >= amount;
  // Kind 2 reads an item stack at id; any other kind reads a stuff stack at nItemRows + id.
  const int index = kind == 2 ? id : nItemRows + id;
  // Script values reach 255: a stack outside the records is not held.
  if (id < 0 || index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(pStacks) ||
      pStacks[index] == nullptr) {
    return false;
  }
  // The held count is compared as a signed byte.
  return static_cast<int8_t>(pStacks[index][2]) >= amount;
}

void XPlayer::giveRandomStuff() {
  Vector* stuff = tables::stuffTable(pCanvas);
  const int grade = nStuffGiftGrade;
  std::vector<int> rows;
  for (int r = 0; r < tables::rowCount(stuff); ++r) {
    const int c = tables::number(stuff, r, 4);
    // Column 4 must share the grade's tens digit, and a grade ending in 0 accepts any units digit.
    // Grade 30 takes 31 and 35; grade 32 takes only 32.
    if (c / 10 == grade / 10 && (grade % 10 == 0 || c % 10 == grade % 10)) rows.push_back(r);
  }
  // When no row matches, no gift is given.
  if (rows.empty()) return;
  const int pick = rows[Game::random(pGame, static_cast<int>(rows.size()))];
  // The gift goes through giveItem, so the caps, the bag count and the collect tasks apply, and a
  // text is shown.
  giveItem(pick, kStuff, nStuffGiftCount, true, false);
}

// addExp stores this result as a signed byte in cState[49].
int XPlayer::levelUpGlowLength() const {
  // The glow is list 1 of the level-up row, beside the spark rows.
  return objframes::listLength(objframes::rowList(pGame, objframes::rowEntry(pGame, 0, 1), 1));
}
