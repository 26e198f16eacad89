#pragma once
// The offer and reward screens over the demo content: the level-screen
// fixture (the "town" save on the town map, free play, sounds recorded)
// with a recording shell controller that notes every request (videos,
// server dates), and the checks these screens share.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/level_screen_fixture.h"
#include "tests/support/recording_controller.h"

namespace zarntest {

class OffersTest : public LevelScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Calls of the recording controller named `name`.
  int requests(const std::string& name) const;
  // Bag records of an equipment row.
  int bagCount(int row) const;

  RecordingController controller_;
  ControllerInstalled* installed_ = nullptr;
};

}  // namespace zarntest
