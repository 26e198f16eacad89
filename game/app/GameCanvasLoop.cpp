// The canvas's tick, its input entries and its music control.
// Least bodies: the state machine, the hot-zone input and the music
// switch fill them in.
#include "game/runtime/GameCanvas.h"

void GameCanvas::tick() { ++nFrameCount; }

void GameCanvas::touchDown(int, int) {}
void GameCanvas::touchMove(int, int) {}
void GameCanvas::touchUp(int, int) {}
void GameCanvas::onBackKey() {}
void GameCanvas::playMusic(int) {}
void GameCanvas::onPurchaseEvent(int, bool) {}
