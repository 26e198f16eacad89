#pragma once
// Diagnostics of the game layer: one plain line on standard output with the
// engine's "e2d: " prefix. Nothing is shown to the player.

void runtimeLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
