#pragma once
// The pieces of an object's per-tick update, shared by the update's entry
// (XObjUpdate.cpp) and the behaviour of the state codes
// (XObjBehaviour.cpp). The pieces work on full-set objects; runState and
// hitGateOpen also take light-set ones.

#include "game/objects/StateCodes.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

namespace objtick {

// What the frame step of this tick did.
struct Tick {
  bool advanced = false;  // the frame stepped (the hero's input is told)
  bool ended = false;     // the animation ran past its last frame
};

// How the update goes on after the state's behaviour.
enum class StateResult {
  kGoOn,       // hero input and respawn follow
  kEndTick,    // the update answers false at once
  kStopLevel,  // the update answers true (a pad walker held by the end of a fight stands first)
};

// Whether attacks, effects and moves tied to a frame act this tick: always
// while the frame lasts under two ticks' worth of interval, else on the
// ticks that are multiples of it (the frame change among them). Shut for a
// light-set object.
bool hitGateOpen(const XObj& obj);
// Hit points to 0 and the dying state.
void dieOfHpLoss(XObj& obj);
// Manhattan distance in tiles.
int tileDistance(const XObj& a, const XObj& b);

// Calls visit(unit) for each object of the draw list nearer than `range`
// tiles to `from` that is active and is not the hero, in list order.
template <typename Visit>
void forEachNearUnit(Game* game, const XObj& from, int range, Visit visit) {
  for (int i = 0; i < game->drawList.size(); ++i) {
    auto* unit = static_cast<XObj*>(game->drawList.at(i));
    if (unit == nullptr || unit->cState == nullptr || unit == static_cast<XObj*>(game->player)) {
      continue;
    }
    if (!unit->isInactive(false) && tileDistance(from, *unit) < range) visit(unit);
  }
}

// Runs the behaviour of the object's state code for one tick; a light-set
// object runs only the states that need no more than its light set.
StateResult runState(XObj& obj, int kind, Tick& tick);

}  // namespace objtick
