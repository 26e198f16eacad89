#pragma once
// A thing that stands on the level map and acts: a monster, a character, a
// trigger cell, and the base of the hero, the pet, buildings and magic
// effects. It is a scene sprite (which it never draws itself: the level's
// paint pass draws objects) and a record of game state kept in four numbered
// arrays: hit points, attributes, state bytes and combat values.
//
// Owns: the attribute arrays, the skill-slot records, the monster action
// entries, the frame-box and hit-box arrays, the three lists and every record
// they hold (a record that leaves a list is deleted by whoever takes it out),
// and one reference to the name label. The animation sprite belongs to the
// scene layer it was added to; the animation table and head-mark list belong
// to the canvas.
//
// Two attribute sets exist: the full set (3 hit points, 28 attributes, 101
// state bytes, 15 combat values, 167 skill slots) and the light set (3
// attributes, 14 state bytes) of trigger cells and objects without
// animation. Code tells them apart by the number of state bytes.
//
// The code is split by concern: XObj.cpp (model), XObjState.cpp (action
// states), XObjTable.cpp (attributes from the unit table), XObjPaint.cpp
// (placement, view, painting, death), XObjSave.cpp (save record),
// XObjUpdate.cpp (per-tick update), XObjMove.cpp (movement),
// XObjTriggers.cpp (triggers), Combat.cpp (hits and damage), Magic.cpp
// (effects), Skills.cpp (skills).
#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/scene/CCSprite.h"
#include "game/objects/ObjectRecords.h"

class BattleSystem;
class CCED_Sprite;
class Game;
class GameShare;
class Vector;
namespace e2d {
class CCLabelTTF;
class CCNode;
}  // namespace e2d
namespace RVX {
class Graphics;
class InputStream;
class OutputStream;
}  // namespace RVX

// Number of state bytes of the light set; more means the full set.
constexpr int kLightStateBytes = 14;

class XObj : public e2d::CCSprite {
 public:
  // ---- Life (XObj.cpp) ----
  // Every member zero, then the Game's interpreter and combat bookkeeping,
  // the three empty lists, one zero frame box, a zero hit box, frame step 1
  // and a white tint. The attribute arrays stay null until allocAttributes.
  explicit XObj(Game* game);
  // Frees what the object owns (see above); the sprite is left to its layer.
  ~XObj() override;

  // Objects are drawn by the level's paint pass, not by the scene graph.
  void drawSelf() override;
  // The level's slots that may name this object (the effect target, the
  // unit the hero receives from, the hero and the pet themselves) no longer
  // do; called on destruction.
  void forgetInLevel();

  // ---- The six object operations, in slot order ----
  // The object died at the end of its dying animation (XObjPaint.cpp).
  virtual void onDeath();
  // Respawn (Combat.cpp).
  virtual void resetState();
  // Draws the object for this frame (XObjPaint.cpp).
  virtual void paint(RVX::Graphics* g, const int16_t* clip);
  // Places the object on a tile and makes its animation sprite
  // (XObjPaint.cpp).
  virtual void spawnAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
                       int tableId);
  // The hero's controls; nothing for other objects.
  virtual int handleInput(int command, bool advanced, int touch);
  // The hero's flying step; other objects are never blocked.
  virtual bool stepForward(int mode, int state);

  // ---- Attribute sets and small queries (XObj.cpp) ----
  // Makes the arrays of one set on a fresh object; bScripted false and
  // animation index 255 (none).
  void allocAttributes(bool full);
  // Whether the object carries the full set (more than 14 state bytes).
  bool hasFullSet() const;
  // No animation, or dying, or (with the flag) a kind number above 44.
  bool isInactive(bool nonCreatures) const;
  // r | (g << 8 cut to 16 bits) | (b << 16), each from its low byte.
  static int packColour(int r, int g, int b);
  // Kind number 2 to 44.
  bool isCreatureKind() const;
  // The kind number of the packed kind word (bits 4-9).
  int kindNumber() const { return (nKind >> 4) & 0x3F; }
  // Empty a list and delete the records it held.
  void clearActionQueue();
  void clearFloatingTexts();
  void clearPath();
  // Releases the monster action entries and their array.
  void releaseActionTable();
  // Releases every skill-slot record and the slot array.
  void releaseSkillSlots();
  // The Game's hero and pet, as this object sees them (false without a Game).
  bool isPlayer() const;
  bool isPet() const;
  // Screen position: the map pixel position plus the view's scroll.
  int screenX() const;
  int screenY() const;

  // ---- Animation sprite (XObj.cpp) ----
  // Makes the animation sprite "<nTableId>.cedS" at the pixel position,
  // hidden, z order pixel y, under scene child 2's child layerTag, and keeps
  // it in pSprite (the layer holds it). No sprite when that layer is
  // missing: the pool would release it.
  void makeAnimationSprite(int layerTag);

  // ---- Action states (XObjState.cpp) ----
  // Enters a state: picks its animation from the facing and the state's
  // rules and resets the frame.
  void setState(int dir, int facing, int state, bool keepFacing);

  // ---- Attributes from the unit table (XObjTable.cpp) ----
  // Level, hit points, attributes, speed, loot, actions and name of a unit
  // table row; with levelUp, the gains of one level. The third argument is
  // not used.
  void initFromTable(int level, int row, int unused, bool levelUp);
  // Replaces the name label by unit table column 0 of nTableRow in "Arial"
  // at the size; no label without a canvas.
  void makeNameLabel(int size);

  // ---- Placement, view test and painting (XObjPaint.cpp) ----
  // Places without making a sprite.
  void placeAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
               int tableId);
  // Reads a frame's attribute word: mode 0 the frame step (answers 1), 1 the
  // attack boxes (2), 2 the hit box (4); 0 when the frame has none.
  int readFrameAttribute(int index, int frame, int mode);
  // The draw-list order key for a map kind.
  int depthKey(int mapKind) const;
  // Whether the current frame lies in the rectangle; keeps bInView.
  bool checkInView(const int16_t* rect);
  // Whether the object's hit box overlaps the rectangle.
  bool hitTestBox(const int16_t* rect);
  void paintWeaponGlow(RVX::Graphics* g, const int16_t* clip);
  void paintHeadMark(RVX::Graphics* g, const int16_t* clip);
  void paintEffect(RVX::Graphics* g, const int16_t* clip);
  void paintHitSpark(RVX::Graphics* g, const int16_t* clip);
  void paintOverlay(RVX::Graphics* g, const int16_t* clip);

  // ---- Save record (XObjSave.cpp) ----
  void save(RVX::OutputStream& out);
  // False, leaving the object unchanged, for a record cut short or whose
  // counts do not fit its attribute set. The int is not used.
  bool load(RVX::InputStream& in, int unused);

  // ---- Per-tick update (XObjUpdate.cpp) ----
  // One tick; true asks the Game to end its level step for this tick.
  bool update(int key, int touch);
  // Called before every attack-box test; does nothing.
  void traceHitBox(const int16_t* box, int index, bool flag);

  // ---- Movement (XObjMove.cpp) ----
  // Moves by distance pixels along direction 0-7 unless something blocks;
  // immobile units (movement type 4) never move.
  void moveBy(int distance, int direction);
  // Direction bytes from the object toward the map pixel point: main
  // direction, side direction, their opposites, and the facing to take.
  void directionsToward(uint8_t* out, int16_t x, int16_t y);
  // What the walk step asks of the rest of the update: go on, end the
  // update at once answering false, or end it answering true (the level
  // stops its step for this tick).
  enum class WalkOutcome { kGoOn, kEndTick, kStopLevel };
  // One step of the walk state (1): along the path, toward the AI target
  // tile or, for the hero, along the requested direction. A light-set
  // object, which has no speed, ends the walk at once (path emptied, idle).
  WalkOutcome walkStep();
  // One step of the dash states 106 and 107; a blocked dash sets
  // nDashRepeats to 0.
  void dashStep();
  // Tile position (state bytes 0 and 1).
  int tileX() const { return static_cast<uint8_t>(cState[0]); }
  int tileY() const { return static_cast<uint8_t>(cState[1]); }

  // ---- Triggers (XObjTriggers.cpp) ----
  // Whether the object's trigger set answers an event type.
  bool hasTrigger(int eventType);
  // Runs the object's trigger set for an event type; a run that stopped
  // early is queued for the level.
  bool fireTrigger(int eventType);
  // Queues the object's touch event (type 4) and sets the level to run it;
  // false (nothing queued) without a touch trigger or without the map's
  // byte for its trigger id.
  bool queueTouchEvent();

  // ---- Combat (Combat.cpp) ----
  static void combatStep(XObj* attacker, int16_t* box, int type, int8_t spare,
                         const ShortcutRecord* slot);
  static bool rollHit(XObj* attacker, XObj* target);
  static int16_t rollCritical(XObj* attacker, XObj* target, int type);
  static bool isKnockable(XObj* target);
  static int skillDamage(XObj* attacker, int skillId);
  static void showFloatingText(XObj* target, bool critical);
  void countDownEntering(bool flag);
  // The end of a floating digit's move: its number leaves the holder.
  static void removeFloatingNumber(e2d::CCNode* node);

  // ---- Effect movement helpers (Magic.cpp) ----
  static e2d::CCPos2 lineStep(int x1, int y1, int x2, int y2, int cx, int cy, int step);
  static bool isPullable(XObj* unit);

  // ---- Links ----
  CCED_Sprite* pSprite = nullptr;     // animation sprite (in a scene layer), or null
  e2d::CCColorRGB nTint{};            // tint copied into the sprite at every paint
  e2d::CCLabelTTF* pNameLabel = nullptr;  // the unit's name (one reference owned)
  GameShare* pShare = nullptr;        // the Game's trigger interpreter
  BattleSystem* pBattle = nullptr;    // the Game's combat bookkeeping
  Game* pGame = nullptr;              // the level
  Vector* vActionQueue = nullptr;     // queued ActionRecords (owned with their records)
  Vector* vFloatingTexts = nullptr;   // FloatingText records (owned with their records)
  Vector* vPath = nullptr;            // PathPoints to walk (owned with their records)

  // ---- Animation and the numbered arrays ----
  int nTableId = 0;                   // animation row and ".cedS" number; -1 none
  int nKind = 0;                      // packed kind: 0-3 frame divisor, 4-9 kind, 16-31 block box
  int32_t* nHp = nullptr;             // hit points {current, maximum, last damage}; full set
  int16_t* sFrameBoxes = nullptr;     // boxes of the current frame, 4 shorts each
  int16_t** ppAnimTable = nullptr;    // frame lists by animation index (the canvas's)
  int16_t* pHeadMark = nullptr;       // frame list of the head mark, or null
  int16_t* sCombat = nullptr;         // 15 combat values; full set
  int16_t** pSkillSlots = nullptr;    // 167 records of 7 shorts; full set
  int8_t** pActionTable = nullptr;    // monster action entries of 32 bytes
  int16_t* sAttr = nullptr;           // attributes (28, light set 3)
  int8_t* cState = nullptr;           // state bytes (101, light set 14)

  // ---- Timers and sizes ----
  int16_t nHealCooldown = 0;          // cool-down of the healing actions; saved
  int16_t nReservedCountdownA = 0;    // counted down, saved, set by nothing
  int16_t nReservedCountdownB = 0;
  int16_t nBarTicks = 0;              // ticks the hit-point bar and name stay shown
  int16_t nProtectTicks = 0;          // protection after a revive
  int16_t nTableRow = 0;              // unit table row of the attributes
  int16_t nFrameHeight = 0;           // size of the first frame of animation 0
  int16_t nFrameWidth = 0;

  // ---- Values only the save record carries ----
  bool bReservedA = false;
  int16_t nReservedB = 0;
  int8_t cReservedC = 0;
  bool bReservedD = false;
  int8_t cReservedByte = 0;

  // ---- Hits, frames and overlays ----
  int8_t cKnockKind = 0;              // knockback kind of the last hit, 1-11
  int8_t cKnockDir = 0;               // direction of the knockback
  uint8_t cFrameTick = 0;             // tick counter modulo 126 pacing frames
  uint8_t cFrameStep = 0;             // frame-step factor of the current frame
  int8_t* pHitBox = nullptr;          // hit box offsets {left, top, right, bottom}
  int8_t cCritBonus = 0;              // extra critical chance
  int8_t cEffectFlag = 0;             // one-shot effect overlay
  int8_t cEffectNo = 0;               // its list number (1-based), 0 none
  int8_t cEffectFrame = 0;            // its frame
  int8_t bAnimDone = 0;               // an animation ended or is held
  int8_t bCameraFollow = 0;           // the camera follows the walking unit
  int8_t bHovering = 0;               // the hero hovers after flying
  bool bFullAttributes = false;       // mirrors the full set
  bool bBossBar = false;              // the hero: the boss bar is showing
  bool bAltWalk = false;              // the walk uses the fly animation, ends hovering
  bool bPetAssist = false;            // saved; cleared by the hero's reset
  bool bInView = false;               // the frame lies in the view
  bool bStatusSpark = false;          // the hit spark shows the status row
  uint8_t cHitMarks[kEffectSlotCount] = {};  // already hit by effect slot s

  // ---- The hero's timers kept on the object ----
  int16_t boostTimers[4] = {};        // boost timers; saved
  int16_t nHpPotionDelay = 0;         // potion cool-downs; saved
  int16_t nMpPotionDelay = 0;
  int nLungeSide = 0;                 // 1 lunges right, else left

  // ---- Monster actions and special behaviour ----
  struct ActionTimer {
    int left;                         // ticks before the action is ready
    int reload;                       // cool-down set at set-up
  };
  ActionTimer nActionTimers[kActionTimerCount] = {};
  bool bScripted = false;             // made by a script or rebuilt by loading
  bool bKilled = false;               // died of hit-point loss
  bool bSolid = false;                // a kind-50 object blocks while set; saved
  int nKindNo = 0;                    // kind number (47 for the Game's pet)
  int nMeteorsLeft = 0;               // meteor strikes left
  int nMeteorTicks = 0;               // ticks to the next strike
  int nArmourHits = 0;                // a boss's super armour
  int nArmourTicks = 0;
  bool bArmour = false;
  int nDashRepeats = 0;               // dash states 106 and 107
  int nDashDir = 0;
  int16_t nSummonCooldown = 0;        // cool-down of the summon action
  int16_t nSummonX = 0;               // tile of the last summon
  int16_t nSummonY = 0;

  // ---- Owned copies ----
  int16_t* pLoadedHeadMark = nullptr;  // the head-mark list a save record brought

  // Set by the trigger script.
  bool bScriptHeld = false;           // a scripted walk holds the unit
  bool bScriptWalk = false;           // the hero walks a scripted path in flight
  int8_t nTalkMark = 0;               // the mark a story line gives its speaker
};
