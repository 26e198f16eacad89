#pragma once
// The world map and the quest log over the demo level of the screen
// fixture (the hero in the town), with the pack's texts and the task
// records set up by the tests.
#include <string>
#include <vector>

#include "game/screens/UI_Map.h"
#include "game/screens/UI_Task.h"
#include "tests/support/level_screen_fixture.h"

namespace zarntest {

class QuestsTest : public LevelScreenTest {
 protected:
  static constexpr int kMapState = 10;
  static constexpr int kTaskState = 11;

  void SetUp() override;

  UI_Map* map() const { return UI_Map::shared(game_); }
  UI_Task* log() const { return UI_Task::shared(game_); }
  // The anchor of a part of a layout (group 24) frame.
  std::pair<int, int> layoutPoint(int frame, int part) const {
    return anchor(canvas_->pUiGroup24, frame, part);
  }
  // Puts a text into the pack's texts at an index, growing the list.
  void setPackText(int index, const std::string& text);
  // Every task record empty.
  void clearTasks();
  // A task record.
  void setTask(int quest, int state, int kind, int id, int needed, int current);
};

}  // namespace zarntest
