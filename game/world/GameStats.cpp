// Stat formulas and item rolls the objects, combat and screens share, and
// the small level operations beside them.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/director/CCEGLViewProtocol.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

// The number of slots an affix roll fills. rollEquipAffixes and pickDistinct zero these four
// entries of out before picking, so out must hold at least four.
constexpr int kAffixSlots = 4;
// Pieces an affix list is split into at most.
constexpr int kMaxAffixIds = 64;

// One effect value shared by a group of item ids. itemEffectValue scans the rows in order and
// returns the value of the first row that lists the id.
struct EffectRow {
  int value;
  std::vector<int> ids;
};

// Percentages of potions and socketed gems by item id.
const std::vector<EffectRow>& effectRows() {
  // This is a function-local static, so it is built on the first call and every later lookup
  // reuses the same table.
  static const std::vector<EffectRow> rows = {
      {1, {125, 129, 133, 136}},
      {2, {126, 130, 137}},
      {3, {134, 140, 143, 146}},
      {4, {147}},
      {5, {113, 116, 119, 122, 127, 131, 138, 141}},
      {6, {135, 144}},
      {7, {128, 132, 139, 150}},
      {8, {93, 97, 101}},
      {10, {114, 117, 120, 123, 142, 145}},
      {12, {151}},
      {15, {94, 98, 102}},
      {20, {148}},
      {28, {95, 99, 103}},
      {30, {115, 118, 121, 124}},
      {40, {149}},
      {50, {105, 109}},
      {70, {96, 100, 104}},
      {100, {106, 110}},
      {150, {107, 111}},
      {350, {112}},
      {500, {108}},
  };
  return rows;
}

// Values of a unit, 0 where the unit has no such entry.
int attr(const XObj* u, int k) {
  // The unsigned cast turns a negative k into a huge index, so a negative k, a k past
  // e2d::arrayLength of sAttr, and a null unit all read as 0.
  return u && static_cast<uint32_t>(k) < e2d::arrayLength(u->sAttr) ? u->sAttr[k] : 0;
}
// This applies the same bounds rule as attr, over the sCombat entries.
int combat(const XObj* u, int k) {
  return u && static_cast<uint32_t>(k) < e2d::arrayLength(u->sCombat) ? u->sCombat[k] : 0;
}

// value x (1 + bonus / 100) in single precision, truncated.
int scaled(int value, int bonus) {
  // For example, value 7 with bonus 50 gives 7 x 1.5 = 10.5, which truncates toward zero to 10.
  return static_cast<int>(static_cast<float>(value) * (1.0f + static_cast<float>(bonus) / 100.0f));
}

// The buffs the formulas ask after.
constexpr int kDefenceBuff = 0;
// This is the buff petShare checks on the hero.
constexpr int kPetBondBuff = 3;
// This is the skill slot whose value 1 petShare reads as the bond level.
constexpr int kPetBondSkill = 18;

// The pet's share of the hero's attack (or defence): the pet's value times
// the bond skill's level over 30, while the bond is active.
int petShare(Game* game, bool defence) {
  XPlayer* hero = game->player;
  // The pet itself may be null here, since attr answers 0 for a null unit.
  if (!hero || !hero->buffs[kPetBondBuff].active) return 0;
  const XObj* pet = game->pet;
  int value = defence ? attr(pet, 12) + attr(pet, 8) + attr(pet, 9) : attr(pet, 10) + 2 * attr(pet, 7);
  int bond = 0;
  if (static_cast<uint32_t>(kPetBondSkill) < e2d::arrayLength(hero->pSkillSlots)) {
    const int16_t* slot = hero->pSkillSlots[kPetBondSkill];
    if (e2d::arrayLength(slot) > 1) bond = slot[1];  // value 1 of a skill slot: its level
  }
  // The division is integer division: a value of 90 with bond level 10 gives 900 / 30 = 30, while
  // a value of 20 with bond level 1 gives 0.
  return value * bond / 30;
}

// Column c of the item table row of the hero's weapon enchantment; 0 when
// the weapon has none or the value is not above 0.
int enchantColumn(Game* game, int column) {
  XPlayer* hero = game->player;
  // A missing hero, a missing canvas or an empty furnishment list gives 0, before entry 0 is read
  // as the weapon.
  if (!hero || !game->canvas || e2d::arrayLength(hero->pFurnishment) == 0) return 0;
  const int16_t* weapon = hero->pFurnishment[0];
  // Field 4 of the weapon entry picks the enchantment, and a value below 1 means there is none.
  if (e2d::arrayLength(weapon) <= 4 || weapon[4] < 1) return 0;
  // The row is offset from the hero's base row: enchantment 3 with base 40 reads row 42.
  int row = weapon[4] + hero->nEnchantRowBase - 1;
  int value = GameCanvas::accessDataSetField(game->canvas->pDataSet6, row, column, 0, nullptr, false);
  return value > 0 ? value : 0;
}

// The hero's defence (value 1), which the pet shares.
int heroDefence(Game* game) {
  XPlayer* hero = game->player;
  // An active defence buff raises the summed attributes by 15 percent before the pet's share is
  // added, so 200 becomes 230.
  int factor = hero->buffs[kDefenceBuff].active ? 115 : 100;
  int value = (attr(hero, 12) + attr(hero, 8) + attr(hero, 9)) * factor / 100 + petShare(game, true);
  return scaled(value, hero->skillDefenceBonus());
}

}  // namespace

// This dispatches on stat k. The hero and the pet get their own formulas, and any other unit reads
// its own sAttr or sCombat entries. A null game, a null unit, or a k outside 0 to 12 gives 0.
int Game::computeStat(Game* game, int k, XObj* unit) {
  if (!game || !unit) return 0;
  XPlayer* hero = game->player;
  // Hero and pet are recognised by pointer identity with the game's own objects.
  bool isHero = hero && unit == hero;
  bool isPet = game->pet && unit == game->pet;
  switch (k) {
    case 0:
      if (isHero) {
        // The hero's attack is attribute 25, plus twice attribute 7, plus the pet's share, all
        // scaled by the skill attack bonus.
        return scaled(attr(hero, 25) + 2 * attr(hero, 7) + petShare(game, false),
                      hero->skillAttackBonus());
      }
      return isPet ? attr(unit, 10) + 2 * attr(unit, 7) : 0;
    case 1:
      // The hero and its pet both report the hero's defence, which needs a hero to exist.
      if ((isHero || isPet) && hero) return heroDefence(game);
      return attr(unit, 12);
    case 2: {
      // Attribute 8 adds one point per 28 and attribute 26 one point per 14, so values of 56 and
      // 28 each add 2.
      int value = unit->cCritBonus + attr(unit, 8) / 28 + attr(unit, 26) / 14 + combat(unit, 0);
      if (isHero) value += enchantColumn(game, 6) + hero->skillCritBonus();
      return value;
    }
    case 3:
      if (isHero) {
        return combat(unit, 1) + attr(unit, 8) / 28 + enchantColumn(game, 9) +
               hero->skillEvasionBonus();
      }
      // A pet's evasion is fixed at 85 rather than read from its entries.
      return isPet ? 85 : combat(unit, 1);
    case 4:
      return combat(unit, 5) + (isHero ? enchantColumn(game, 8) : 0);
    case 5:
      return combat(unit, 4) + (isHero ? enchantColumn(game, 7) + hero->skillDamageBonus() : 0);
    case 6:
      return combat(hero, 2);
    case 7:
      return combat(unit, 3) + (isHero ? enchantColumn(game, 5) + hero->skillStatusBonus() : 0);
    case 8:
      return combat(unit, 6);
    case 9: {
      if (isHero) {
        // The hero's damage range is set to 90 and 110 percent of attribute 25 and written back
        // into attributes 10 and 11, so a base of 100 stores 90 and 110.
        int low = attr(hero, 25) * 9 / 10;
        int high = attr(hero, 25) * 11 / 10;
        if (e2d::arrayLength(hero->sAttr) > 11) {
          hero->sAttr[10] = static_cast<int16_t>(low);
          hero->sAttr[11] = static_cast<int16_t>(high);
        }
        // The roll is drawn over the spread between attributes 11 and 10. Attribute 7 and the
        // pet's share are added to it, and the sum is scaled by the attack bonus.
        int value = attr(hero, 10) + randomBetween(1, attr(hero, 11) - attr(hero, 10)) +
                    attr(hero, 7) + petShare(game, false);
        return scaled(value, hero->skillAttackBonus());
      }
      if (isPet) {
        int c = attr(unit, 10) + 2 * attr(unit, 7);
        // The pet's damage is its base c plus random(game, (c + 1) / 10), so c = 99 passes 10.
        return c + random(game, (c + 1) / 10);
      }
      return attr(unit, 10) + random(game, attr(unit, 11) - attr(unit, 10) + 1);
    }
    case 10:
      if (isHero) return scaled(heroDefence(game), hero->skillDefenceBonus());
      return attr(unit, 12);
    case 11:
      return combat(unit, 7);
    case 12:
      return combat(unit, 8);
    default:
      return 0;
  }
}

// This is the triangular number 1 + ... + n: n = 4 gives 10, and n below 1 gives 0. An n above
// 46340 overflows the product.
int Game::sumOneTo(Game* game, int n) {
  (void)game;
  return n < 1 ? 0 : n * (n + 1) / 2;
}

int Game::rollAffixCount(Game* game, int kind) {
  // A single roll decides every kind. For kind 2, a roll below 50 gives 0, 50 to 79 gives 1, and
  // 80 or more gives 2.
  int a = random(game, 100);
  switch (kind) {
    case 1:
      return a >= 70 ? 1 : 0;
    case 2:
      return a < 50 ? 0 : (a < 80 ? 1 : 2);
    case 3:
      return a < 25 ? 1 : (a < 50 ? 2 : (a < 75 ? 3 : 4));
    case 4:
    case 5:
      // Kinds 4 and 5 always fill all four slots, though the roll is still drawn.
      return 4;
    default:
      return 0;
  }
}

// This parses a '/'-separated id list and picks count ids into out. Because out is zeroed first,
// every early return leaves four zeros.
void Game::rollEquipAffixes(Game* game, int count, const char* list, int16_t* out) {
  if (!out) return;
  for (int i = 0; i < kAffixSlots; ++i) out[i] = 0;
  if (!list) return;
  if (std::string(list) == "0") {
    e2d::engineLog("equipment radom is zero. \n");
    return;
  }
  std::vector<std::string> pieces(kMaxAffixIds);
  // At most kMaxAffixIds pieces come back, and n is how many were filled.
  int n = GameCanvas::splitString(list, '/', pieces.data(), kMaxAffixIds);
  if (n <= 0) return;
  std::vector<int16_t> ids(n);
  // atoi turns a non-numeric piece into 0, and each id is narrowed to int16.
  for (int i = 0; i < n; ++i) ids[i] = static_cast<int16_t>(std::atoi(pieces[i].c_str()));
  pickDistinct(game, ids.data(), count, n, out);
}

void Game::pickDistinct(Game* game, int16_t* ids, int count, int length, int16_t* out) {
  (void)game;
  if (!out) return;
  for (int i = 0; i < kAffixSlots; ++i) out[i] = 0;
  // A count of five or more is refused outright, which leaves all zeros.
  if (count >= 5 || !ids || length <= 0) return;
  // The ids are drawn without replacement, and ids is changed in place. For example, with {5,6,7}
  // and count 2, a first draw of j = 1 takes 6 and shifts the list to {5,7}.
  if (count < length) {
    for (int i = 0; i < count; ++i) {
      int remaining = length - i;
      // std::abs keeps j within 0 to remaining - 1 even if randomInt returns a negative value.
      int j = std::abs(randomInt() % remaining);
      out[i] = ids[j];
      for (int k = j; k < remaining - 1; ++k) ids[k] = ids[k + 1];
    }
    return;
  }
  // When count is at least the number of ids, every id is copied in order, up to four.
  for (int i = 0; i < length && i < kAffixSlots; ++i) out[i] = ids[i];
}

// This is a linear scan over effectRows, and an id that appears in no row gives 0.
int Game::itemEffectValue(Game* game, int itemId) {
  (void)game;
  for (const EffectRow& row : effectRows()) {
    for (int id : row.ids) {
      if (id == itemId) return row.value;
    }
  }
  return 0;
}

void Game::setDesignResolution(Game* game, int width, int height) {
  // The size applied last; the first call only records it.
  static int keptWidth = width;
  static int keptHeight = height;
  // Only a change of size reapplies the resolution and updates the canvas.
  if (width == keptWidth && height == keptHeight) return;
  keptWidth = width;
  keptHeight = height;
  e2d::CCDirector* director = e2d::CCDirector::shared();
  e2d::CCEGLViewProtocol* view = director->getGLView();
  e2d::CCExtent visible = director->getWindowSize();
  // Without a GL view, the canvas takes the director's window size.
  if (view) {
    view->applyDesignResolution(static_cast<float>(width), static_cast<float>(height),
                                e2d::kPolicyFit);
    visible = view->visibleSize();
  }
  if (!game || !game->canvas) return;
  // The visible size is narrowed to int16 in the canvas fields.
  game->canvas->nCanvasWidth = static_cast<int16_t>(visible.width);
  game->canvas->nCanvasHeight = static_cast<int16_t>(visible.height);
}

// This only stores the factor, which rampTimeScale reads on each tick.
void Game::setSlowMotion(Game* game, float factor) { game->fTimeScale = factor; }

// It ignores every argument and answers 0 for any skill.
int Game::skillBonus(Game* game, int skill, int level, bool flag) {
  (void)game;
  (void)skill;
  (void)level;
  (void)flag;
  return 0;
}

// This restores the six reward records to their starting kind and amount, clears their state and
// flags, and zeroes every reward counter.
void Game::resetRewardTable(Game* game) {
  GameCanvas* canvas = game->canvas;
  if (!canvas) return;
  // Each row holds {kind, amount} for the record with the same index.
  static constexpr int kStart[6][2] = {{0, 500}, {2, 1}, {3, 2}, {0, 1000}, {2, 2}, {3, 3}};
  for (int i = 0; i < 6; ++i) {
    CanvasRewardRecord& r = canvas->rewardRecords[i];
    r.state = 0;
    r.flag0 = r.flag1 = 0;
    r.kind = kStart[i][0];
    r.amount = kStart[i][1];
  }
  for (int32_t& counter : canvas->rewardCounters) counter = 0;
}
