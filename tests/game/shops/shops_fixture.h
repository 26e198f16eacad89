#pragma once
// The shop screens over the demo content: the level-screen fixture (the
// "town" save, the hero at level 3 beside the shopkeeper, 520 gold, 200
// diamonds) with the groups of the first map loaded too, and the shell's
// store part over a local store, so that a payment the screens ask for
// reaches the store and is recorded there.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/level_screen_fixture.h"
#include "tests/support/store_shell.h"

namespace zarntest {

class ShopsTest : public LevelScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The singleton of a screen, pointed at this test's level.
  template <class Screen>
  Screen* screenOfThisLevel() const {
    return retarget(Screen::shared(game_));
  }
  // A tap, then enough ticks for the screens' touch cool-down to run out.
  void tapAndWait(std::pair<int, int> p) {
    tap(p);
    for (int i = 0; i < 8; ++i) tick();
  }
  // Product identifiers the store was asked for since the fixture began.
  std::vector<std::string> products() const { return shell_.store.requestedProducts(); }
  static std::string productOf(int payId);
  // Drains the shell's main queue (the store's answers).
  static void drainShell();
  int bagSize() const { return hero()->pBag->size(); }

  StoreShell shell_;
};

}  // namespace zarntest
