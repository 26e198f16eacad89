#pragma once
// Puts a scripted list of numbers in place of the game's random source for
// the life of the object; once the list runs out the source answers 0. The
// platform's source is back when the object goes.
#include <vector>

namespace zarntest {

class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<int> numbers = {});
  ~ScriptedRandom();
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // Replaces the numbers still to come.
  void script(std::vector<int> numbers);
  // Numbers drawn so far.
  int drawn() const;
};

}  // namespace zarntest
