#pragma once
// The world map and the quest log over the demo content: the "town" save
// loaded (the hero on map 1 with gold and diamonds), the UI groups loaded,
// the level in free play, sounds recorded. Ticks go through the canvas
// (touch points, then its tick in the level state); paints go through the
// level state's row of the level's screen table after the level's dimming.
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/screens/UI_Map.h"
#include "game/screens/UI_Task.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/recording_sound.h"

namespace zarntest {

class QuestsTest : public SaveTest {
 protected:
  static constexpr int kMapState = 10;
  static constexpr int kTaskState = 11;

  void SetUp() override;
  void TearDown() override;

  UI_Map* map() const { return UI_Map::shared(game_); }
  UI_Task* log() const { return UI_Task::shared(game_); }
  int levelState() const { return Game::accessVar(game_, 0, 0, false); }

  void tick() { canvas_->tick(); }
  // A finger down and up at a design point, then the tick that hands the
  // touch to the open screen.
  void tap(int x, int y) {
    canvas_->touchDown(x, y);
    canvas_->touchUp(x, y);
    canvas_->tick();
  }
  void backKey() {
    canvas_->onBackKey();
    canvas_->tick();
  }
  // A code handed to the open screen's handler by the level tick.
  void runCode(int code) { Game::update(game_, code, 0); }
  // The anchor of a part of a layout (group 24) frame around the centre.
  std::pair<int, int> anchor(int frame, int part) const;
  void tapLayout(int frame, int part) {
    const auto p = anchor(frame, part);
    tap(p.first, p.second);
  }
  // Paints the open screen (with the level's dimming) and records it.
  std::vector<DrawRecorder::Call> paintRecorded();
  // Paints and ticks until the open screen's fade-in has ended.
  void finishFade(GameUI* screen);
  // Puts a text into the pack's texts at an index, growing the list.
  void setPackText(int index, const std::string& text);
  // Every task record empty.
  void clearTasks();
  // A task record.
  void setTask(int quest, int state, int kind, int id, int needed, int current);
  // The frames drawn from a group's frame.
  static std::vector<RVX::FrameDraw> framesOf(const std::vector<DrawRecorder::Call>& calls,
                                              const Vector* group, int frame);
  // The texts drawn, in order.
  static std::vector<std::string> textsOf(const std::vector<DrawRecorder::Call>& calls);

  RecordingSound sound_;
};

}  // namespace zarntest
