#include "tests/game/goods/goods_fixture.h"

#include "game/app/CanvasStates.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/world/DialogBox.h"

namespace zarntest {

void GoodsTest::SetUp() {
  SaveTest::SetUp();
  if (HasFatalFailure()) return;
  installFixture("town");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(saves_->loadSettings());
  ASSERT_TRUE(saves_->loadGame(1));
  canvas_->loadUiGroups();
  canvas_->preloadSounds();
  gameCanvas = canvas_;
  canvas_->bSoundOn = true;
  canvas_->nCanvasState = kStateLevel;
  serverDay = 0;
  Game::accessVar(game_, 0, 4, true);
  // The screen outlives the level of an earlier test: point it at this one.
  goods()->pGame = game_;
  goods()->pCanvas = canvas_;
  lastToastText.clear();
}

void GoodsTest::TearDown() {
  // The box serves one level at a time.
  DialogBox::destroy();
  gameCanvas = nullptr;
  lastToastText.clear();
  SaveTest::TearDown();
}

std::pair<int, int> GoodsTest::anchor(const Vector* group, int frame, int part) const {
  int16_t p[2] = {};
  EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight / 2,
                                         frame, part, p))
      << "frame " << frame << " part " << part;
  return {p[0], p[1]};
}

void GoodsTest::tapLayout(int frame, int part) {
  const auto p = anchor(canvas_->pUiGroup24, frame, part);
  tap(p.first, p.second);
}

void GoodsTest::tapPopup(int frame, int part) {
  const auto p = anchor(canvas_->pUiGroup1, frame, part);
  tap(p.first, p.second);
}

void GoodsTest::paint() {
  RVX::Graphics* port = RVX::Graphics::shared();
  const LevelScreen& row = Game::levelScreens[levelState()];
  ASSERT_TRUE(row.shared != nullptr && row.paint != nullptr);
  port->dimScreen(0, 0, canvas_->nCanvasWidth, canvas_->nCanvasHeight, 0, 150);
  row.paint(row.shared(game_), port, levelState());
}

std::vector<DrawRecorder::Call> GoodsTest::paintRecorded() {
  DrawRecorder rec;
  paint();
  return rec.calls();
}

void GoodsTest::openGoods() {
  hero()->runCommand(502);
  ASSERT_EQ(levelState(), kGoodsState);
  for (int i = 0; i < 20 && goods()->bFadeIn; ++i) {
    paint();
    tick();
  }
  paint();
  ASSERT_FALSE(goods()->bFadeIn);
  sound_.clear();
}

std::string GoodsTest::toast() {
  std::string shown = lastToastText;
  lastToastText.clear();
  return shown;
}

}  // namespace zarntest
