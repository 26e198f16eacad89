// A settings record "gameSet" that is there but refused or unreadable keeps
// the settings in play, and is kept aside as "gameSet.damaged" before the
// first write over it; when it cannot be kept aside it is not written over.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/game/saves/save_fixture.h"
#include "tests/support/run_program.h"

namespace {

using zarntest::countOf;

class KeptSettingsTest : public zarntest::SaveTest {
 protected:
  // The "town" fixture's record: 522 gold.
  std::string townSettings() {
    installFixture("town");
    return saveBytes("gameSet");
  }
};

constexpr const char* kKeptLine = "gameSet is damaged: kept as gameSet.damaged before the settings are saved there";

// Each damaged record: the read takes nothing and says what will happen to
// the file; the first write moves it to "gameSet.damaged" (over an older
// one), said once on standard error and in the log; the record written is
// the settings in play, and the next read takes it.
TEST_F(KeptSettingsTest, ADamagedRecordIsKeptAsideBeforeTheFirstWriteOverIt) {
  const std::string town = townSettings();
  ASSERT_EQ(town.size(), 409600u);
  struct Case {
    const char* what;
    std::string bytes;  // the damaged file; empty for a FIFO
    mode_t mode;
    const char* said;   // the read's log line
  };
  const Case cases[] = {
      {"one byte short", town.substr(0, town.size() - 1), 0600,
       "e2d: gameSet is damaged: its settings are not taken; it is kept as gameSet.damaged before the settings are "
       "saved again\n"},
      {"mode 000", town, 0,
       "e2d: gameSet cannot be read: its settings are not taken; it is kept as gameSet.damaged before the settings "
       "are saved again\n"},
      {"a FIFO", "", 0600,
       "e2d: gameSet is damaged: its settings are not taken; it is kept as gameSet.damaged before the settings are "
       "saved again\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mode == 0 && geteuid() == 0) {
      // Root reads a file of mode 000 all the same: for root it is a sound
      // record, not an unreadable one.
      std::printf("skipped \"%s\": running as root, mode 000 does not stop reads\n", c.what);
      continue;
    }
    ASSERT_TRUE(data_.write("gameSet.damaged", "an older one"));
    std::remove(data_.file("gameSet").c_str());
    if (c.bytes.empty()) {
      ASSERT_EQ(mkfifo(data_.file("gameSet").c_str(), 0600), 0);
    } else {
      putSave("gameSet", c.bytes);
      ASSERT_EQ(chmod(data_.file("gameSet").c_str(), c.mode), 0);
    }
    canvas_->nGold = 77;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(saves_->loadSettings());
    EXPECT_NE(testing::internal::GetCapturedStdout().find(c.said), std::string::npos);
    EXPECT_EQ(canvas_->nGold, 77);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(saves_->saveSettings());
    EXPECT_TRUE(saves_->saveSettings());
    const std::string said = testing::internal::GetCapturedStderr();
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(said, std::string("zarn: ") + kKeptLine + "\n");
    EXPECT_EQ(countOf(logged, std::string("e2d: ") + kKeptLine + "\n"), 1u) << logged;
    struct stat st {};
    ASSERT_EQ(lstat(data_.file("gameSet.damaged").c_str(), &st), 0);
    if (c.bytes.empty()) {
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
      ASSERT_EQ(chmod(data_.file("gameSet.damaged").c_str(), 0600), 0);
      EXPECT_EQ(saveBytes("gameSet.damaged"), c.bytes);
    }

    // The next read takes the new record; later writes keep nothing aside.
    canvas_->nGold = 0;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(saves_->loadSettings());
    EXPECT_TRUE(saves_->saveSettings());
    EXPECT_EQ(countOf(testing::internal::GetCapturedStdout(), "gameSet"), 0u);
    EXPECT_EQ(canvas_->nGold, 77);
    if (!c.bytes.empty()) {
      EXPECT_EQ(saveBytes("gameSet.damaged"), c.bytes);
    }
  }
}

// When the damaged record cannot be kept aside (a folder holds the name), it
// is not written over: every write of the record fails, said once, and the
// next read says the record is not saved over. The autosave still writes the
// slot.
TEST_F(KeptSettingsTest, ADamagedRecordThatCannotBeKeptAsideIsNotWrittenOver) {
  const std::string cut = townSettings().substr(1);
  ASSERT_TRUE(data_.write("gameSet.damaged/older", "x"));
  putSave("gameSet", cut);
  startLevel(zarntest::kDemoTownMap, 10, 12);
  ASSERT_FALSE(HasFatalFailure());
  game_->nSaveSlot = 0;
  EXPECT_FALSE(saves_->loadSettings());
  const std::string slot = saveBytes("gameSave1");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(saves_->saveSettings());
  EXPECT_FALSE(canvas_->saveProgress());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(said, "zarn: gameSet is damaged and cannot be kept as gameSet.damaged ("), 1u) << said;
  EXPECT_EQ(countOf(said, "): it is not saved over\n"), 1u) << said;
  EXPECT_EQ(countOf(said, "\n"), 1u) << said;
  EXPECT_EQ(saveBytes("gameSet"), cut);
  EXPECT_NE(saveBytes("gameSave1"), slot) << "the slot is saved all the same";

  testing::internal::CaptureStdout();
  EXPECT_FALSE(saves_->loadSettings());
  EXPECT_NE(testing::internal::GetCapturedStdout().find(
                "e2d: gameSet is damaged: its settings are not taken; it cannot be kept as gameSet.damaged, so the "
                "settings are not saved over it\n"),
            std::string::npos);
}

}  // namespace
