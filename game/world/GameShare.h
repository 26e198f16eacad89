#pragma once
// The trigger-script interpreter and its event records. One system instance
// per Game runs the scripts (and the monster and pet AI); one small instance
// per raised event is the event record that the level queues.
//
// Owns: the system instance its scratch point. An event record owns nothing
// (its unit belongs to the level).
//
// The code is split by concern: GameShareEvents.cpp (records and trigger
// queries), GameShareScript.cpp (the interpreter), and the AI in
// game/objects/MonsterAI.cpp.
#include <cstdint>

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
  // Whether the Manhattan tile distance between the unit and the hero is at
  // most n.
  bool isPlayerWithin(XObj* unit, int n);

  // ---- The interpreter (GameShareScript.cpp) ----
  // Runs the record's trigger set from its command position; leaves the
  // record at its next command, or at the command count when it ran to the
  // end. A queued record that ran to its end, or whose set is missing or
  // disabled, is taken out of the queue and deleted: the caller must not use
  // it afterwards. A record that is not queued stays its caller's. True
  // when a touch event matched a command.
  bool runScript(GameShare* record);
  // Takes a record out of the level's queue and deletes it; nothing for a
  // record that is not queued.
  void finishRecord(GameShare* record);
  // Finds a path for a unit to a goal tile and starts walking it.
  void findPathTo(XObj* unit, int goalX, int goalY);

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
};
