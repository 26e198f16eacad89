#pragma once
// The trigger-script interpreter and its event records. One system instance
// per Game runs the scripts (and the monster and pet AI); one small instance
// per raised event is the event record that the level queues.
//
// Owns: the system instance its scratch point and the records that left
// the queue while a run was going on (freed when the outermost run ends and
// no open dialogue box holds them). An event record owns nothing (its unit
// belongs to the level).
//
// The code is split by concern: GameShareEvents.cpp (records and trigger
// queries), GameShareInterpreter.cpp (the run of a trigger set and the
// record lifetime), GameShareOpcodes.cpp (the commands), GameShareScene.cpp
// (scene entry, scripted walks and the script waits), and the AI in
// game/objects/MonsterAI.cpp.
#include <cstdint>

#include "game/runtime/Vector.h"

class Game;
class XObj;

class GameShare {
 public:
  // ---- Life (GameShareEvents.cpp) ----
  // The system instance of a level.
  explicit GameShare(Game* level);
  // An event record: trigger set, event type, sub id and the raising unit.
  GameShare(int set, int type, int sub, XObj* raiser);
  virtual ~GameShare();
  GameShare(const GameShare&) = delete;
  GameShare& operator=(const GameShare&) = delete;

  // ---- Trigger queries (GameShareEvents.cpp) ----
  // Whether a command list holds a command of event type 1, 4 or 7 equal to
  // eventType whose sub id is 0 or subId; false for no list or a sub id of
  // 16 or more.
  static bool hasTriggerFor(const int32_t* commands, int eventType, int subId);

  // ---- The interpreter (GameShareInterpreter.cpp) ----
  // Runs the record's trigger set from its command position; leaves the
  // record at its next command, or at the command count when it ran to the
  // end. A queued record that ran to its end, or whose set is missing or
  // disabled, is taken out of the queue and freed once the outermost run
  // has ended and no open box holds it: the caller must not use it after
  // the run. A record that is not queued stays its caller's. True when a
  // touch event matched a command or a command entered a scene.
  bool runScript(GameShare* record);
  // Raises an event of the map set (set 0) with level variable 1 as sub id
  // and runs it at once, without queuing it. Without keep the trigger sets
  // are first replaced by a one-entry table whose set is a copy of the
  // canvas's script words (the prologue; the level frees the copy with the
  // map, never the canvas's words); with keep and no trigger sets nothing
  // happens.
  void fireEvent(int eventType, bool keep);
  // Takes a record out of the level's queue and frees it (later, while a
  // run is going on or a box holds it); nothing for a record that is not
  // queued.
  void finishRecord(GameShare* record);
  // Empties the level's queue; its records are freed as finishRecord does.
  void dropQueue();
  // Frees a record its caller no longer needs (not queued), as soon as no
  // run and no open box uses it.
  void retire(GameShare* record);
  // Frees the retired records that nothing uses any more. The dialogue box
  // calls it when it lets go of its context.
  void releaseRetired();
  // No record (queued, retired or being run) names the unit any more; the
  // unit calls it when it is freed, whoever frees it.
  void forgetUnit(const XObj* unit);
  // Takes a unit out of the level for good: the draw list, the units, every
  // record and the level's pointers forget it, then it is freed.
  void removeUnit(XObj* unit);

  // ---- Scene entry, scripted walks and waits (GameShareScene.cpp) ----
  // Puts the hero on map `map` at a cell facing `direction` (taken modulo
  // 8): loads the scene, looks one step ahead, rebuilds the draw list and
  // drops every queued record.
  void enterScene(int map, int column, int row, int direction);
  // Finds a path for a unit to a goal tile and starts walking it; a unit
  // that cannot get there stands (state 0) with an empty path.
  void findPathTo(XObj* unit, int goalX, int goalY);
  // One tick of a scripted scene while the level update is held.
  void stepScene(bool moveView, bool skipObjects);
  // Scrolls the view one step of `speed` toward the target; true (nothing
  // moved) when both axes are within a step of it.
  bool panStep(int fromX, int fromY, int toX, int toY, int speed);
  // True once no scripted unit and not the hero walks; steps the scene
  // otherwise, with no time-out.
  bool waitMovesDone();
  // True once the script's actor has left its recorded state or ended its
  // action, and only from the second call after the command.
  bool waitActionDone();
  // Whether the Manhattan tile distance between the unit and the hero is at
  // most n.
  bool isPlayerWithin(XObj* unit, int n);

  // ---- Monster and pet AI (game/objects/MonsterAI.cpp) ----
  void updateMonsterAI(XObj* unit, int event, int flags, int kind);
  void approachHero(XObj* unit, int distance, bool noFlank);
  void startDash(XObj* unit);
  void clearTarget(XObj* unit);
  void walkToward(XObj* unit, int tileX, int tileY);
  void resetAI(XObj* unit);
  void takeQueuedAction(XObj* unit);
  void chooseAction(XObj* unit, int event, int distance);
  void queueAction(XObj* unit, int entryIndex);
  void retreat(XObj* unit);
  void pickFlankSpot(XObj* unit, int distance, bool setTargetOnly);
  void checkStuck(XObj* unit);

  // ---- Event record ----
  int32_t commandIndex = 0;           // next command to look at
  int32_t setIndex = 0;               // trigger set
  int32_t subId = 0;                  // sub id the commands must carry (0 any); 16 disables
  int32_t waitCode = 0;               // what the level does before the script goes on
  XObj* unit = nullptr;               // the object that raised the event (not owned)
  // ---- System instance ----
  int16_t* scratchPoint = nullptr;    // map pixel point reused by commands (owned)
  Game* game = nullptr;               // the level
  int32_t targetMap = 0;              // map stored for the next scene entry
  // ---- Event record ----
  int32_t eventType = 0;              // event type 0-15

  // ---- System instance: bookkeeping ----
  Vector retiredRecords;              // records out of the queue, freed later (owned)
  int32_t runDepth = 0;               // nested runs going on
  Vector runningRecords;              // the records of the runs going on (not owned)
};
