#include "tests/game/quests/quests_fixture.h"

#include "engine/base/ArrayLength.h"
#include "game/app/CanvasStates.h"
#include "game/runtime/ShellServices.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"

namespace zarntest {

void QuestsTest::SetUp() {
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
  // The screens outlive the level of an earlier test: point them at this one.
  for (GameUI* screen : {static_cast<GameUI*>(map()), static_cast<GameUI*>(log())}) {
    screen->pGame = game_;
    screen->pCanvas = canvas_;
  }
  lastToastText.clear();
}

void QuestsTest::TearDown() {
  DialogBox::destroy();
  gameCanvas = nullptr;
  lastToastText.clear();
  SaveTest::TearDown();
}

std::pair<int, int> QuestsTest::anchor(int frame, int part) const {
  int16_t p[2] = {};
  EXPECT_TRUE(canvas_->framePartPosition(nullptr, canvas_->pUiGroup24, canvas_->nCanvasWidth / 2,
                                         canvas_->nCanvasHeight / 2, frame, part, p))
      << "frame " << frame << " part " << part;
  return {p[0], p[1]};
}

std::vector<DrawRecorder::Call> QuestsTest::paintRecorded() {
  DrawRecorder rec;
  RVX::Graphics* port = RVX::Graphics::shared();
  const LevelScreen& row = Game::levelScreens[levelState()];
  EXPECT_TRUE(row.shared != nullptr && row.paint != nullptr) << "state " << levelState();
  if (row.shared == nullptr || row.paint == nullptr) return {};
  port->dimScreen(0, 0, canvas_->nCanvasWidth, canvas_->nCanvasHeight, 0, 150);
  row.paint(row.shared(game_), port, levelState());
  return rec.calls();
}

void QuestsTest::finishFade(GameUI* screen) {
  for (int i = 0; i < 20 && screen->bFadeIn; ++i) {
    paintRecorded();
    tick();
  }
  paintRecorded();
  ASSERT_FALSE(screen->bFadeIn);
  sound_.clear();
}

void QuestsTest::setPackText(int index, const std::string& text) {
  char** texts = canvas_->pTexts;
  const int count = static_cast<int>(e2d::arrayLength(texts));
  if (index >= count) {
    // A longer list made as the pack reader makes it; the old one's strings move over.
    char** grown = new char*[index + 1]();
    for (int i = 0; i < count; ++i) grown[i] = texts[i];
    for (int i = count; i <= index; ++i) grown[i] = new char[1]();
    delete[] texts;
    canvas_->pTexts = texts = grown;
  }
  delete[] texts[index];
  texts[index] = new char[text.size() + 1]();
  text.copy(texts[index], text.size());
}

void QuestsTest::clearTasks() {
  for (TaskRecord& record : game_->taskRecords) record = TaskRecord{};
}

void QuestsTest::setTask(int quest, int state, int kind, int id, int needed, int current) {
  game_->taskRecords[quest] = TaskRecord{static_cast<int8_t>(state), static_cast<int8_t>(kind),
                                         static_cast<int8_t>(id), static_cast<int8_t>(needed),
                                         static_cast<int8_t>(current)};
}

std::vector<RVX::FrameDraw> QuestsTest::framesOf(const std::vector<DrawRecorder::Call>& calls,
                                                 const Vector* group, int frame) {
  std::vector<RVX::FrameDraw> out;
  for (const DrawRecorder::Call& c : calls) {
    if (!c.isText && c.frame.group == group && c.frame.frame == frame) out.push_back(c.frame);
  }
  return out;
}

std::vector<std::string> QuestsTest::textsOf(const std::vector<DrawRecorder::Call>& calls) {
  std::vector<std::string> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText) out.push_back(c.text.text);
  }
  return out;
}

}  // namespace zarntest
