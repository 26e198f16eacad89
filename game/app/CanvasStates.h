#pragma once
// The canvas states, the level states the loop looks at, the one way a
// handler turns its tick's input into a code, and the one way the shell's
// paint and zones find a point of a UI frame.
#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"

enum CanvasState : int {
  kStateLoading = 0,
  kStateTextPage = 2,
  kStateSlots = 20,
  kStateTitle = 100,
  kStateLevel = 101,
  kStatePause = 102,
  kStateLevelLoading = 104,
  kStateStart = 107,
  kStateExitQuestion = 110,
};

// Level variable 0 in free play, and the status screen's level state.
constexpr int kLevelFreePlay = 4;
constexpr int kLevelStatusScreen = 6;

// Codes of the hot zones shared by every screen.
constexpr int kCodeConfirm = -6;
constexpr int kCodeBack = -7;

// The code a handler acts on: the hit of the touch when the tick has one
// (0 when it hits no zone), else the command code.
inline int inputCode(const GameCanvas* canvas, int commandCode, int touchWord) {
  if (touchWord == 0) return commandCode;
  return canvas->hitTouchZone(touchWord >> 16, touchWord & 0xFFFF);
}

// Whether save slot `slot` (0 to 2) holds a game: its label is not the
// empty-slot caption.
bool saveSlotInUse(const GameCanvas* canvas, int slot);

// Element `index` of the pack's texts; "" when the pack has none.
inline const char* packText(const GameCanvas* canvas, int index) {
  const bool has = canvas->pTexts != nullptr && index >= 0 &&
                   e2d::arrayLength(canvas->pTexts) > static_cast<uint32_t>(index);
  return has ? canvas->pTexts[index] : "";
}

struct CanvasPoint {
  int x, y;
};

// Where part `part` of frame `frame` of a UI group lies when the frame is
// drawn at (x, y); (x, y) itself when the group has no such part.
inline CanvasPoint partAt(const GameCanvas* canvas, const Vector* group, int frame, int part, int x, int y) {
  int16_t p[2] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  canvas->framePartPosition(nullptr, group, x, y, frame, part, p);
  return {p[0], p[1]};
}
