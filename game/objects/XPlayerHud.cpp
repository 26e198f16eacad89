// The hero's HUD.
#include "game/objects/XPlayer.h"

void XPlayer::paintHud(RVX::Graphics*) {}

void XPlayer::paintHudHidden(RVX::Graphics*) {}

void XPlayer::drawSmallDigits(RVX::Graphics*, int, int, const char*) {}
