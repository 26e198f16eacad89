/*
 * The script lives in file-level state because setRandomSource takes a plain function. Every
 * ScriptedRandom shares one list, position and count, and destruction resets the source to null.
 */
#include "tests/support/scripted_random.h"

#include <cstddef>
#include <utility>

#include "game/runtime/RuntimeUtils.h"

namespace zarntest {
namespace {

std::vector<int> numbers_;
std::size_t next_ = 0;
int drawn_ = 0;

int scriptedNumber() {
  ++drawn_;
  return next_ < numbers_.size() ? numbers_[next_++] : 0;
}

}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<int> numbers) {
  script(std::move(numbers));
  // The count restarts only here; script() replaces the numbers but keeps it.
  drawn_ = 0;
  setRandomSource(scriptedNumber);
}

ScriptedRandom::~ScriptedRandom() { setRandomSource(nullptr); }

void ScriptedRandom::script(std::vector<int> numbers) {
  numbers_ = std::move(numbers);
  next_ = 0;
}

int ScriptedRandom::drawn() const { return drawn_; }

}  // namespace zarntest
