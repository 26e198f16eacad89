#pragma once
// The engine's one diagnostic output, shared by the engine and the game.

namespace e2d {

// Writes "e2d: ", the printf-style formatted message and a newline to standard
// output. A message is cut to 16,383 characters.
void engineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace e2d
