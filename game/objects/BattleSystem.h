#pragma once
// The level's combat bookkeeping, one per Game and shared by every object:
// the magic effects (live and finished, in depth order) and the loot lying
// on the map. It also starts skills, spawns units and rolls loot.
//
// Owns: every effect of its effect list and every drop of its drop list.
#include <cstdint>

#include "game/objects/ObjectRecords.h"
#include "game/runtime/Vector.h"

class Game;
class Magic;
class XObj;
class XPlayer;

class BattleSystem {
 public:
  // Empty lists; clears the hero's fly mode.
  explicit BattleSystem(Game* game);
  ~BattleSystem();
  BattleSystem(const BattleSystem&) = delete;
  BattleSystem& operator=(const BattleSystem&) = delete;

  // ---- Effects ----
  // Starts an effect at a map point; false when none could start.
  bool spawnMagic(int x, int y, int direction, int kind, int type, XObj* caster,
                  const EffectRecord* effectTemplate);
  // Puts an effect into the list in depth order.
  bool insertEffect(Magic* effect, bool force);
  // Deletes every effect and empties the list.
  void clearEffects();
  // Finishes every effect the object cast, so none keeps a pointer to it;
  // called when an object goes.
  void forgetCaster(const XObj* caster);

  // ---- Skills and the hero's actions ----
  // Starts a hero skill from its skill-slot record.
  bool castSkill(XObj* caster, const int16_t* slot, int direction, int button, int cue);
  // The first short of every new skill-slot record.
  static int initialSkillState() { return 0; }
  // The fly action.
  void toggleFly(int direction);
  // Takes or frees bag places for a gain or loss; false when the bag is full.
  bool adjustBagCount(int index, int kind, int delta, bool force);

  // ---- Units and loot ----
  // Rolls the loot of a dying unit.
  void dropLoot(XObj* unit);
  // Deletes every drop and empties the list.
  void clearDrops();
  // Makes a unit of an animation kind on a tile.
  void spawnUnit(int kind, int triggerId, int side, int tileX, int tileY, int tableRow);
  // Sets (column 5 clears) the head mark of the hero (target 1) or of the
  // units with trigger id `target`; a column past the head-mark row's lists
  // changes nothing.
  void setHeadMark(int spare, bool flag, int target, int column);

  // Offers the hero every drop whose square of reach pixels around it
  // meets the hero; taken drops leave the list.
  void pickUpDrops(XPlayer* hero, int reach);

  Vector vEffects;                    // Magic effects by depth key (owned)
  Vector vDrops;                      // LootDrops (owned)
  Game* pBattleGame = nullptr;        // the level
};
