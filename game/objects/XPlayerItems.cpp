// The hero's experience, items and bag.
#include "game/objects/XPlayer.h"

void XPlayer::addExp(int, bool) {}

bool XPlayer::giveItem(int, int, int, bool, bool) { return false; }

bool XPlayer::useItem(int, bool) { return false; }

bool XPlayer::hasEnough(int, int, int) { return false; }

void XPlayer::giveRandomStuff() {}

void XPlayer::pushPickupText(const char*) {}

void XPlayer::advanceCollectTasks(int, int) {}
