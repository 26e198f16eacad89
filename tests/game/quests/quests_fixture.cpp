/*
 * Prepares every quest test: after the level screen's own setup, the world map and the quest log
 * are each passed to retarget and every task record is emptied, so each test starts with no quest
 * taken. The tests then write, through setPackText and setTask, the pack texts and task records
 * that the log and the map read when they open.
 */
#include "tests/game/quests/quests_fixture.h"

#include "engine/base/ArrayLength.h"

namespace zarntest {

void QuestsTest::SetUp() {
  LevelScreenTest::SetUp();
  if (HasFatalFailure()) return;
  retarget(map());
  retarget(log());
  clearTasks();
}

void QuestsTest::setPackText(int index, const std::string& text) {
  char** texts = canvas_->pTexts;
  const int count = static_cast<int>(e2d::arrayLength(texts));
  // Past the list's end, a new array of index + 1 pointers is made; the old strings move over and
  // each new gap gets an empty string. E.g. 20 texts and index 22 give 23 entries, with 20, 21 and
  // 22 empty before entry 22 is replaced.
  if (index >= count) {
    // A longer list made as the pack reader makes it; the old one's strings move over.
    char** grown = new char*[index + 1]();
    for (int i = 0; i < count; ++i) grown[i] = texts[i];
    for (int i = count; i <= index; ++i) grown[i] = new char[1]();
    delete[] texts;
    canvas_->pTexts = texts = grown;
  }
  // The zero-filled buffer of size + 1 keeps the text terminated, since std::string::copy writes
  // no terminator.
  delete[] texts[index];
  texts[index] = new char[text.size() + 1]();
  text.copy(texts[index], text.size());
}

void QuestsTest::clearTasks() {
  // A value-initialised record zeroes every field, so each quest's state becomes 0, the state the
  // tests use for a quest not taken.
  for (TaskRecord& record : game_->taskRecords) record = TaskRecord{};
}

void QuestsTest::setTask(int quest, int state, int kind, int id, int needed, int current) {
  // Fields go in the order state, kind, id, needed, current, each narrowed to int8_t, so a value
  // above 127 does not survive.
  game_->taskRecords[quest] = TaskRecord{static_cast<int8_t>(state), static_cast<int8_t>(kind),
                                         static_cast<int8_t>(id), static_cast<int8_t>(needed),
                                         static_cast<int8_t>(current)};
}

}  // namespace zarntest
