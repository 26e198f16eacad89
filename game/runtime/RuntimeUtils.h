#pragma once
// Small helpers the whole game layer shares: decimal formatting, colour
// conversion and the random numbers.
#include <cstdint>

#include "engine/base/CCGeometry.h"

// Writes n in decimal and a terminating zero into buffer (at least 10
// bytes); at most the lowest nine digits. A null buffer writes nothing.
// Answers buffer. n is non-negative; a negative n is written as 0.
char* intToDecimal(char* buffer, int n);

// One tick off a counter of ticks that stops at 0.
template <typename T>
void countDown(T& ticks) {
  if (ticks > 0) --ticks;
}

// 0xRRGGBB to the engine's three-byte colour.
e2d::CCColorRGB rgbToColor3(int rgb);

// All game randomness comes from one source: by default the platform's rand,
// never seeded, so every launch replays the same sequence. Tests may seed
// the platform's generator or put a source of their own in its place.
using RandomSource = int (*)();
// Replaces the source; null restores the platform's rand.
void setRandomSource(RandomSource source);

// One number of the source.
int randomInt();
// A value in 0 .. n - 1 for positive n; 0 for n = 0, without drawing.
int randomBelow(int n);
// A value in [min(a, b), max(a, b)); when a equals b that bound (a number
// is still drawn).
int randomBetween(int a, int b);
