#pragma once
// What the interpreter and its commands share: the state of one run, the
// bit fields of a command word and what a command asks of the run. Only the
// interpreter's own files include it.
#include <cstdint>

class Game;
class GameShare;

namespace script {

// What a command asks of the run.
enum class Step {
  kNext,  // go on with the next command
  kStop,  // end the loop; the record stays at this command (a wait or a branch)
  kEnd,   // end the whole run at once with the run's answer
};

// One run of a record's trigger set.
struct Run {
  GameShare* self;    // the system instance
  GameShare* record;  // the record being run
  Game* game;
  bool answer;        // what runScript answers
};

// Bits h..l of a command word.
inline int field(uint32_t w, int h, int l) {
  return static_cast<int>((w >> l) & ((1u << (h - l + 1)) - 1u));
}

// Leaves the record at its command with a wait code and puts the level into
// its script state.
Step waitFor(Run& run, int code);
// The record goes on with the commands of event type t from here.
Step branchTo(Run& run, int type);
// Runs one matching command.
Step runCommand(Run& run, uint32_t w);

}  // namespace script
