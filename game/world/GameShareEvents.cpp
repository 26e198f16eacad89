// Event records and the trigger queries.
#include "game/world/GameShare.h"

#include "engine/base/ArrayLength.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

// The system instance gets a zeroed two-entry scratch point and the level. An event record leaves
// scratchPoint and game null, so its destructor skips the dialogue-box step and frees only an
// empty retired list.
GameShare::GameShare(Game* level) : scratchPoint(new int16_t[2]()), game(level) {}

GameShare::GameShare(int set, int type, int sub, XObj* raiser)
    : setIndex(set), subId(sub), unit(raiser), eventType(type) {}

// The box is told to forget each retired record before deleteAll frees them, so the box never
// keeps a pointer to a freed record.
GameShare::~GameShare() {
  delete[] scratchPoint;
  // The box lets go of records about to be freed with the interpreter.
  DialogBox* box = DialogBox::current();
  if (game != nullptr && box != nullptr) {
    for (int i = 0; i < retiredRecords.size(); ++i) box->forgetObject(retiredRecords.at(i));
  }
  retiredRecords.deleteAll<GameShare>();
}

// Only event types 1, 4 and 7 can match. For example, word 0x41000000 has type 4 and sub 1, so it
// matches eventType 4 only with subId 1; a sub of 0 would match any subId below 16.
bool GameShare::hasTriggerFor(const int32_t* commands, int eventType, int subId) {
  if (commands == nullptr || subId >= 16) return false;
  if (eventType != 1 && eventType != 4 && eventType != 7) return false;
  const uint32_t n = e2d::arrayLength(commands);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t w = static_cast<uint32_t>(commands[i]);
    const int type = static_cast<int>((w >> 28) & 0xF);
    const int sub = static_cast<int>((w >> 24) & 0xF);
    if (type == eventType && (sub == 0 || sub == subId)) return true;
  }
  return false;
}
