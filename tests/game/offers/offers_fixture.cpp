/*
 * Sets up and tears down the offers fixture around a recording shell controller, and counts that
 * controller's calls and the hero's bag records of one equipment row.
 */
#include "tests/game/offers/offers_fixture.h"

namespace zarntest {

void OffersTest::SetUp() {
  LevelScreenTest::SetUp();
  if (HasFatalFailure()) return;
  eventCode = 0;
  canvas_->nScreenReturnState = kLevelFreePlay;
  // Installs the recording controller for the whole test; TearDown deletes it before the base
  // teardown, and a test that installs its own controller deletes it first and leaves the pointer
  // null.
  installed_ = new ControllerInstalled(&controller_);
}

void OffersTest::TearDown() {
  delete installed_;
  // serverDay and eventCode are globals that outlive the test, so both are put back here. The
  // server day returns to 11111, the value the no-server-day test also sets.
  serverDay = 11111;
  eventCode = 0;
  LevelScreenTest::TearDown();
}

int OffersTest::requests(const std::string& name) const {
  int n = 0;
  for (const std::string& call : controller_.calls) {
    if (call == name) ++n;
  }
  return n;
}

int OffersTest::bagCount(int row) const {
  int n = 0;
  for (int i = 0; i < hero()->pBag->size(); ++i) {
    // A bag record's first int16 holds its equipment row, so each record of that row counts once.
    if (static_cast<const int16_t*>(hero()->pBag->at(i))[0] == row) ++n;
  }
  return n;
}

}  // namespace zarntest
