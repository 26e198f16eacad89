#include "tests/game/shops/shops_fixture.h"

#include "game/app/CanvasStates.h"
#include "game/app/ControllerPurchases.h"
#include "game/app/ShellBridge.h"
#include "game/app/StoreProducts.h"
#include "game/runtime/ShellServices.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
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
  SaveTest::SetUp();
  if (HasFatalFailure()) return;
  installFixture("town");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(saves_->loadSettings());
  ASSERT_TRUE(saves_->loadGame(1));
  canvas_->loadUiGroups();
  canvas_->ensureSharedResources();
  canvas_->preloadSounds();
  gameCanvas = canvas_;
  canvas_->bSoundOn = true;
  canvas_->nCanvasState = kStateLevel;
  serverDay = 0;
  Game::accessVar(game_, 0, 4, true);
  canvas_->nScreenReturnState = 4;
  lastToastText.clear();
  host::MainQueue::shared().drain();
  ASSERT_TRUE(store_.configure(kStore));
  controller_ = std::make_unique<GameViewConTronller>(ControllerSettings{});
  controller_->setStore(std::make_unique<ControllerPurchases>(*controller_, store_));
  appShellObjects.controller = controller_.get();
  eventCode = 0;
}

void ShopsTest::TearDown() {
  appShellObjects.controller = nullptr;
  controller_.reset();
  host::MainQueue::shared().drain();
  eventCode = 0;
  DialogBox::destroy();
  gameCanvas = nullptr;
  lastToastText.clear();
  SaveTest::TearDown();
}

std::pair<int, int> ShopsTest::anchor(const Vector* group, int frame, int part) const {
  int16_t p[2] = {};
  EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight / 2,
                                         frame, part, p))
      << "frame " << frame << " part " << part;
  return {p[0], p[1]};
}

void ShopsTest::paint() {
  RVX::Graphics* port = RVX::Graphics::shared();
  const LevelScreen& row = Game::levelScreens[levelState()];
  ASSERT_TRUE(row.shared != nullptr && row.paint != nullptr);
  port->dimScreen(0, 0, canvas_->nCanvasWidth, canvas_->nCanvasHeight, 0, 150);
  row.paint(row.shared(game_), port, levelState());
}

std::vector<DrawRecorder::Call> ShopsTest::paintRecorded() {
  DrawRecorder rec;
  paint();
  return rec.calls();
}

std::vector<RVX::FrameDraw> ShopsTest::framesOf(const std::vector<DrawRecorder::Call>& calls,
                                                const Vector* group, int frame, int part) {
  std::vector<RVX::FrameDraw> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText || c.frame.group != group || c.frame.frame != frame) continue;
    if (part != -2 && c.frame.part != part) continue;
    out.push_back(c.frame);
  }
  return out;
}

std::vector<std::string> ShopsTest::textsOf(const std::vector<DrawRecorder::Call>& calls) {
  std::vector<std::string> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText) out.push_back(c.text.text);
  }
  return out;
}

std::string ShopsTest::toast() {
  std::string shown = lastToastText;
  lastToastText.clear();
  return shown;
}

std::string ShopsTest::productOf(int payId) { return productIds[payId]; }

void ShopsTest::drainShell() { host::MainQueue::shared().drain(); }

}  // namespace zarntest
