#include "tests/game/shops/shops_fixture.h"

#include "game/app/StoreProducts.h"
#include "host/main_queue.h"

namespace zarntest {

namespace {

// A store that knows no product (requests are still recorded); a restore
// brings back the first gift pack.
constexpr const char* kStore = R"({
  "products": {},
  "restore": ["zarn1_libao_4"]
})";

}  // namespace

void ShopsTest::SetUp() {
  LevelScreenTest::SetUp();
  if (HasFatalFailure()) return;
  // The shop and pack groups come with the first map.
  canvas_->ensureSharedResources();
  canvas_->nScreenReturnState = 4;
  ASSERT_TRUE(shell_.open(kStore, false));
  eventCode = 0;
}

void ShopsTest::TearDown() {
  shell_.close();
  eventCode = 0;
  LevelScreenTest::TearDown();
}

std::string ShopsTest::productOf(int payId) { return productIds[payId]; }

void ShopsTest::drainShell() { host::MainQueue::shared().drain(); }

}  // namespace zarntest
