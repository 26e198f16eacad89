#pragma once
// The pieces of a hit that melee combat and magic effects share: skill
// levels and table columns, the weapon's enchantment, immunity, the combo
// count, the enemy bar, the floating number, the hit spark and the loss of
// hit points. Every piece works on full-set objects of a level.
#include <cstdint>

class Game;
class XObj;
class XPlayer;

namespace combat {

// The most one hit takes (melee hits take at least 1).
constexpr int kMaxDamage = 99999999;
// Damage percentages of a critical and of a normal hit.
constexpr int kCritical = 150;
constexpr int kNormal = 100;
// Rank of units that take no floating number and count no combo.
constexpr int kNoNumberRank = 4;

// The level of one of the hero's skill slots; 0 when unlearned or missing.
int heroSkillLevel(const XObj* hero, int skill);
// A cell of the skill table.
int skillColumn(const Game* game, int row, int column);
// A column of the hero's weapon enchantment row of the item table; 0
// without a weapon or enchantment.
int enchantColumn(const XPlayer* hero, int column);
// Frames of list `list` of spark row `entry` (0 the normal, 1 the critical
// spark row).
int sparkFrames(const Game* game, int entry, int list);

// What a unit is hit by: a unit's blow, or an effect.
enum class HitBy { kBlow, kEffect };
// Immune to reactions: acting a skill or waiting to revive, and against a
// blow also rising or the gesture state; an armoured boss; the hero's side
// during the special state.
bool isImmune(const XObj& unit, const XPlayer* hero, HitBy source);
// One hit more on the hero's combo.
void addComboHit(XPlayer* hero);
// The trailing value of the enemy bar follows a boss (or, for effects, a
// rank-5 unit) about to lose hit points, unless the boss bar already shows.
void recordBarTrail(const XObj& unit, XPlayer* hero, bool rankFiveToo);
// Removes d hit points; at 0 the unit enters `deathState` facing dir, and a
// boss's fall ends the fight.
void loseHitPoints(XObj& unit, int d, int dir, int deathState);
// The enemy bar shows the unit (elites, or with normalsToo every unit
// below a boss, for their short time; bosses for long).
void showEnemyBar(XObj& unit, XPlayer* hero, bool normalsToo);
// Appends a floating number record and shows it.
void pushFloatingNumber(XObj& unit, int value, int style);
// The hit spark of a normal or critical hit; a critical one asks for a
// map shake.
void setHitSpark(XObj& unit, bool critical);

}  // namespace combat
