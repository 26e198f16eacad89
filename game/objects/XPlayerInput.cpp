// The hero's controls: the virtual pad, the HUD commands and the flying step.
#include "game/objects/XPlayer.h"

int XPlayer::joystickCommand(int, int, bool) { return 0; }

int XPlayer::commandAtTouch(int, int) { return 0; }

int XPlayer::handleInput(int, bool, int) { return 0; }

bool XPlayer::stepForward(int, int) { return false; }
