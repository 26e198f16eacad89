#pragma once
// A spell, projectile or hit effect: an object that moves along a line or
// stands, animates through the lists of its animation row, hits units and
// ends. The combat bookkeeping keeps them in its effect list.
//
// Owns: its effect record, hit rectangles, hit box and position array. The
// frame table belongs to the canvas; the caster is not owned.
#include <cstdint>

#include "game/objects/XObj.h"

class Magic : public XObj {
 public:
  // The object part, then a free effect record (list 255), room for one hit
  // rectangle, a 4-byte hit box, 6 position shorts and frame step 1.
  explicit Magic(Game* game);
  ~Magic() override;

  // ---- Life and behaviour (Magic.cpp) ----
  void init(int x, int y, int16_t** frames, int packedKind, int kindTag, int direction, int type,
            XObj* caster, int slot, const EffectRecord* effectTemplate);
  // One tick in effect slot `slot`.
  void update(int slot);
  // Mode 0 the frame step (1), 1 the hit rectangles (2), 2 the hit box (4);
  // 0 when the frame has none.
  int loadFrameData(int list, int frame, int mode);
  void applyHit(XObj* unit, XObj* caster, int slot);
  void applyDamage(XObj* unit, int direction, int spare, XObj* caster, int slot);
  int16_t rollCritical(XObj* unit, XObj* caster);
  static bool isHeroSide(int8_t side) { return side == 1; }
  // True while the effect runs (its list has bit 7 clear).
  bool isLive() const { return rEffect != nullptr && rEffect->bytes[3] >= 0; }
  // Ends the effect (list 255) and forgets its caster; it waits in the
  // effect list for reuse.
  void finish();

  // Draws the effect's current frame.
  void paint(RVX::Graphics* g, const int16_t* clip) override;

  // ---- Members ----
  Game* pEffectGame = nullptr;        // the level
  XObj* pCaster = nullptr;            // who cast it; null after the effect ends
  int16_t* sPos = nullptr;            // x, y, range, travelled, power, repeats left
  int16_t** ppEffectFrames = nullptr;  // frame lists of the effect's row (the canvas's)
  int16_t* sHitRects = nullptr;       // hit rectangles of the frame, 4 shorts each
  EffectRecord* rEffect = nullptr;    // parameters and state
  int8_t* cHitBox = nullptr;          // hit box of the frame
  int nStartX = 0, nStartY = 0;       // start of a line move
  int nTargetX = 0, nTargetY = 0;     // end of a line move
  int nEffectKind = 0;                // packed kind word of the row
  uint8_t cEffectTick = 0;            // tick counter modulo 126
  uint8_t cEffectStep = 0;            // frame-step factor of the frame
  bool bSingleHit = false;            // units marked in the slot are not hit again
  bool bPulling = false;              // pulls units toward sPullX, sPullY
  int16_t sPullX = 0, sPullY = 0;
  int nRecordLen = 0;                 // 27

 private:
  // Every unit's hit mark of the slot cleared.
  void clearHitMarks(int slot);
  // Power, range, speed, list and aim of the typed effects.
  void startByType(XObj* caster);
  void setRepeats(bool repeatingMode, bool altIsTag);
  // Line target of a mode-2 projectile: the last active unit near the
  // caster, else a point 50 pixels ahead.
  void aimAtNearestUnit(XObj* caster);
  // Frame steps and hit tests act on this tick.
  bool stepGateOpen() const;
  // The next point of a moving effect and whether it meets units only;
  // false for a type that does not move.
  bool nextPoint(int* x, int* y, bool* unitsOnly);
  void moveStep(int slot);
  // A standing effect's animation ended: play again, chain or finish.
  void endOfAnimation(int slot);
  void standingStep(int slot);
  void hitUnitsIn(int16_t* rect, int slot);
  void pullUnits();
  // The status row of a type-39 effect by its caster's effect kind.
  void applyStatusRow(XObj* unit, XObj* caster);
};
