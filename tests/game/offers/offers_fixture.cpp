#include "tests/game/offers/offers_fixture.h"

#include "game/app/CanvasStates.h"
#include "game/runtime/ShellServices.h"
#include "game/world/DialogBox.h"

namespace zarntest {

void OffersTest::SetUp() {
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
  eventCode = 0;
  Game::accessVar(game_, 0, kLevelFreePlay, true);
  canvas_->nScreenReturnState = kLevelFreePlay;
  lastToastText.clear();
  installed_ = new ControllerInstalled(&controller_);
}

void OffersTest::TearDown() {
  delete installed_;
  DialogBox::destroy();
  gameCanvas = nullptr;
  lastToastText.clear();
  serverDay = 11111;
  eventCode = 0;
  SaveTest::TearDown();
}

std::pair<int, int> OffersTest::anchor(const Vector* group, int frame, int part) const {
  int16_t p[2] = {};
  EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight / 2,
                                         frame, part, p))
      << "frame " << frame << " part " << part;
  return {p[0], p[1]};
}

std::vector<DrawRecorder::Call> OffersTest::paintRecorded() {
  DrawRecorder rec;
  RVX::Graphics* port = RVX::Graphics::shared();
  const LevelScreen& row = Game::levelScreens[levelState()];
  EXPECT_TRUE(row.shared != nullptr && row.paint != nullptr) << "state " << levelState();
  if (row.shared == nullptr || row.paint == nullptr) return {};
  port->dimScreen(0, 0, canvas_->nCanvasWidth, canvas_->nCanvasHeight, 0, 150);
  row.paint(row.shared(game_), port, levelState());
  return rec.calls();
}

std::vector<RVX::FrameDraw> OffersTest::framesOf(const std::vector<DrawRecorder::Call>& calls,
                                                 const Vector* group) {
  std::vector<RVX::FrameDraw> out;
  for (const DrawRecorder::Call& c : calls) {
    if (!c.isText && c.frame.group == group) out.push_back(c.frame);
  }
  return out;
}

std::vector<std::string> OffersTest::textsOf(const std::vector<DrawRecorder::Call>& calls) {
  std::vector<std::string> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText) out.push_back(c.text.text);
  }
  return out;
}

std::string OffersTest::toast() {
  std::string shown = lastToastText;
  lastToastText.clear();
  return shown;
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
    if (static_cast<const int16_t*>(hero()->pBag->at(i))[0] == row) ++n;
  }
  return n;
}

}  // namespace zarntest
