// Placement on the map, frame attributes, the depth key, the view and hit
// tests, and the base death.
#include "engine/base/CCLog.h"
#include "game/objects/ObjectFrames.h"
#include "game/objects/StateCodes.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

using objtick::kPetKind;

namespace {

// Stored into an int8_t it reads back as -1; walkStep treats a negative target tile, and paint a
// negative animation, as none.
constexpr int kNone = 255;
// Fields of a frame attribute word and of the frame-data pool.
constexpr int kNoBoxList = 2047;
constexpr int kNoHitBox = 255;
// Point coordinates are 10-bit values offset by 512: stored 500 reads as -12.
constexpr int kPointBias = 512;
// Hit box bytes are offset by 128: stored 100 reads as -28.
constexpr int kHitBoxBias = 128;
// Event type of a death, and the level state that runs queued events.
constexpr int kDeathEvent = 2;
constexpr int kFreePlay = 4;
constexpr int kRunEvents = 19;

// The steps placeAt and spawnAt share; spawnAt also makes the sprite.
void place(XObj& obj, int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
           int tableId, bool spawning) {
  int8_t* state = obj.cState;
  Game* game = obj.pGame;
  // The tile goes both to the current tile in slots 0 and 1 and to slots 2 and 3.
  state[0] = state[2] = static_cast<int8_t>(tileX);
  state[1] = state[3] = static_cast<int8_t>(tileY);
  obj.bFullAttributes = obj.hasFullSet();
  if (obj.bFullAttributes) state[29] = state[30] = static_cast<int8_t>(kNone);
  obj.bInView = false;
  if (game != nullptr) Game::tileToScreen(game, tileX, tileY, obj.sAttr);
  state[8] = static_cast<int8_t>(triggerId);
  state[7] = static_cast<int8_t>(kNone);
  obj.nTableId = -1;

  // Without a table only position and trigger change; kind, table and frame size keep earlier
  // values, and nTableId stays -1.
  if (animTable != nullptr) {
    obj.nKind = packedKind;
    // Only a spawn maps a pet to kPetKind; placeAt keeps the packed kind's number.
    obj.nKindNo = (spawning && obj.isPet()) ? kPetKind : obj.kindNumber();
    obj.ppAnimTable = animTable;
    obj.nTableId = tableId;
    // Mode 2 loads the hit box of frame 0 of list 0.
    obj.readFrameAttribute(0, 0, 2);
    const int16_t* first = objframes::listAt(animTable, 0);
    int16_t bounds[4] = {};
    if (objframes::listLength(first) > 0 && game != nullptr && game->canvas != nullptr) {
      game->canvas->frameBounds(0, 0, first[0], bounds, -1);
    }
    // Frame size from the first frame of list 0; both stay 0 without a frame or a canvas.
    obj.nFrameWidth = static_cast<int16_t>(bounds[2] - bounds[0]);
    obj.nFrameHeight = static_cast<int16_t>(bounds[3] - bounds[1]);
  }

  // The player and the pet get no animation sprite here.
  if (spawning && animTable != nullptr && !obj.isPlayer() && !obj.isPet()) {
    obj.makeAnimationSprite(3);
  }

  obj.sAttr[2] = 0;
  obj.bAnimDone = 0;
  obj.bCameraFollow = 0;
  obj.bHovering = 0;
}

}  // namespace

void XObj::placeAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
                   int tableId) {
  if (cState == nullptr || sAttr == nullptr) return;
  place(*this, tileX, tileY, animTable, packedKind, triggerId, tableId, false);
}

void XObj::spawnAt(int tileX, int tileY, int16_t** animTable, int packedKind, int triggerId,
                   int tableId) {
  if (cState == nullptr || sAttr == nullptr) return;
  place(*this, tileX, tileY, animTable, packedKind, triggerId, tableId, true);
}

// Reads the attribute word of a frame and decodes one field by mode: 0 the step in the top 4 bits,
// 1 the box list whose offset sits in bits 14 to 27, 2 the hit box whose offset sits in the low 14
// bits; returns 0 when nothing is read, else 1, 2 or 4.
int XObj::readFrameAttribute(int index, int frame, int mode) {
  const uint32_t boxShorts = e2d::arrayLength(sFrameBoxes);
  // Boxes are zeroed first, so a failed read never leaves an older frame's boxes behind.
  for (uint32_t i = 0; i < boxShorts; ++i) sFrameBoxes[i] = 0;

  const GameCanvas* canvas = pGame != nullptr ? pGame->canvas : nullptr;
  const int16_t* list = objframes::listAt(ppAnimTable, index);
  if (canvas == nullptr || frame < 0 || frame >= objframes::listLength(list)) return 0;
  const int word = canvas->frameAttributeWord(list[frame]);
  if (word == -1) return 0;
  const uint32_t bits = static_cast<uint32_t>(word);

  switch (mode) {
    case 0:
      cFrameStep = static_cast<uint8_t>(bits >> 28);
      return 1;
    case 1: {
      const int at = static_cast<int>((bits >> 14) & 0x3FFF);
      if (at == kNoBoxList) return 0;
      const uint32_t head = static_cast<uint32_t>(canvas->frameDataAt(at));
      // The box count sits in the top 5 bits of the head word; each box takes two points, so 2 *
      // count words are read from the head on.
      const int count = static_cast<int>(head >> 27);
      if (head == 0 || count == 0) return 0;
      delete[] sFrameBoxes;
      sFrameBoxes = new int16_t[4 * count]();
      for (int i = 0; i < 2 * count; ++i) {
        const uint32_t point = static_cast<uint32_t>(canvas->frameDataAt(at + i));
        // x comes from bits 16 to 25 and y from bits 0 to 9; two consecutive points fill one box
        // of four shorts.
        sFrameBoxes[2 * i] = static_cast<int16_t>(((point >> 16) & 0x3FF) - kPointBias);
        sFrameBoxes[2 * i + 1] = static_cast<int16_t>((point & 0x3FF) - kPointBias);
      }
      return 2;
    }
    case 2: {
      const int at = static_cast<int>(bits & 0x3FFF);
      if (at == kNoHitBox) return 0;
      const uint32_t box = static_cast<uint32_t>(canvas->frameDataAt(at));
      // The buffer is allocated only when it is smaller than 4 and reused afterwards.
      if (e2d::arrayLength(pHitBox) < 4) {
        delete[] pHitBox;
        pHitBox = new int8_t[4]();
      }
      for (int i = 0; i < 4; ++i) {
        // Bytes are read high first: pHitBox[0] from bits 24 to 31, down to pHitBox[3] from bits 0
        // to 7.
        pHitBox[i] = static_cast<int8_t>(((box >> (24 - 8 * i)) & 0xFF) - kHitBoxBias);
      }
      return 4;
    }
    default:
      return 0;
  }
}

// Draw-order key: from map kind 2 up it is row * 100 + 100 - column, so tile (3,5) gives 597;
// below kind 2 it is the screen y.
int XObj::depthKey(int mapKind) const {
  if (mapKind >= 2) {
    return static_cast<uint8_t>(cState[1]) * 100 + 100 - static_cast<uint8_t>(cState[0]);
  }
  return sAttr[1];
}

// Table-less objects are tested by tile against the view's tile range, widened by one on the low
// sides; animated ones by their frame's bounds, shifted by the view offset. A change sets dirty
// bit 2; off-view sprites other than the player's are hidden but never shown here.
bool XObj::checkInView(const int16_t* rect) {
  bool inView = false;
  const Game* game = pGame;
  if (game == nullptr || cState == nullptr) return false;
  const int16_t* g = game->viewGeometry;
  if (ppAnimTable == nullptr) {
    const int tx = static_cast<uint8_t>(cState[0]);
    const int ty = static_cast<uint8_t>(cState[1]);
    inView = tx >= g[2] - 1 && tx <= g[4] && ty >= g[3] - 1 && ty <= g[5];
  } else if (cState[7] >= 0) {
    const int16_t* list = objframes::listAt(ppAnimTable, cState[7]);
    const int n = objframes::listLength(list);
    if (n > 0 && game->canvas != nullptr) {
      int16_t bounds[4] = {};
      game->canvas->frameBounds(sAttr[0] + g[6], sAttr[1] + g[7],
                                list[objframes::clampFrame(cState[6], n)], bounds, -1);
      inView = intersectRect(rect, bounds);
    }
  }
  if (inView != bInView) {
    pGame->nDirtyBits |= 2;
    bInView = inView;
  }
  if (!inView && pSprite != nullptr && !isPlayer()) pSprite->setVisible(false);
  return inView;
}

bool XObj::hitTestBox(const int16_t* rect) {
  if (pGame == nullptr || sAttr == nullptr) return false;
  if (ppAnimTable != nullptr && isInactive(false)) return false;
  int box[4];
  if (ppAnimTable != nullptr) {
    for (int i = 0; i < 4; ++i) box[i] = e2d::arrayLength(pHitBox) >= 4 ? pHitBox[i] : 0;
  } else {
    // A table-less object gets a box of half the map header's sizes plus 2 on each side: 32 gives
    // ±18.
    const int hx = pGame->mapHeader[10] / 2 + 2;
    const int hy = pGame->mapHeader[11] / 2 + 2;
    box[0] = -hx;
    box[1] = -hy;
    box[2] = hx;
    box[3] = hy;
  }
  int16_t at[2];
  Game::screenToTile(pGame, sAttr[0], sAttr[1], at, false);
  int16_t r[4];
  // Offsets alternate x and y, so r is left, top, right, bottom around the position.
  for (int i = 0; i < 4; ++i) r[i] = static_cast<int16_t>(at[i % 2] + box[i]);
  return intersectRect(rect, r);
}

void XObj::onDeath() {
  if (cState == nullptr) return;
  // A positive trigger id queues a death event carrying the value read from the var array, returns
  // the screen to free play and sets the run-events var.
  if (cState[8] > 0 && pGame != nullptr) {
    const int id = cState[8];
    const int sub = Game::accessVarArray(pGame, -1, id, 0, false);
    e2d::engineLog("current id is %d", sub);
    pGame->eventQueue.append(new GameShare(id, kDeathEvent, sub, this));
    if (pGame->canvas != nullptr) pGame->canvas->nScreenReturnState = kFreePlay;
    Game::accessVar(pGame, 0, kRunEvents, true);
  }
  setState(cState[9], cState[11], 0, false);
  // 255 reads back as -1, so paint draws nothing for the dead object.
  cState[7] = static_cast<int8_t>(kNone);
  if (pSprite != nullptr) pSprite->setVisible(false);
}
