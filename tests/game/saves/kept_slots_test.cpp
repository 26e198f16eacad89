// A slot file the slot checks refuse, met while no sound settings record
// says what the slots hold, is kept aside before a new game saves over it;
// a write that fails is said once on standard error.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/game/saves/save_fixture.h"
#include "tests/support/child_within.h"
#include "tests/support/run_program.h"

namespace {

using zarntest::countOf;

constexpr int kTown = zarntest::kDemoTownMap;

class KeptSlotsTest : public zarntest::SaveTest {
 protected:
  // A level in the town saved once to slot 1: its good slot file.
  std::string goodSlot() {
    startLevel(kTown, 10, 12);
    if (HasFatalFailure()) return "";
    game_->nSaveSlot = 0;
    EXPECT_TRUE(canvas_->saveProgress());
    return saveBytes("gameSave1");
  }
  bool exists(const std::string& name) const {
    struct stat st {};
    return lstat(data_.file(name).c_str(), &st) == 0;
  }
};

constexpr const char* kKeptLine = "zarn: gameSave1 is damaged: kept as gameSave1.damaged before the new game is saved there";

// Each refused file: with no settings record the slot reads as empty; the
// first save of the new game there moves it to "gameSave1.damaged" (over an
// older one) and says so once; later saves write the slot only.
TEST_F(KeptSlotsTest, ARefusedSlotIsKeptAsideBeforeTheFirstSaveOverIt) {
  const std::string good = goodSlot();
  ASSERT_EQ(good.size(), 409600u);
  struct Case {
    const char* what;
    std::string bytes;  // the refused file; empty for a FIFO
  };
  std::string class255 = good;
  class255.replace(0, 4, std::string("\0\0\0\xFF", 4));
  const Case cases[] = {
      {"one byte long", good + std::string(1, '\0')},
      {"one byte short", good.substr(0, good.size() - 1)},
      {"class 255", class255},
      {"a FIFO", ""},
  };
  ASSERT_TRUE(data_.write("gameSave1.damaged", "an older one"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::remove(data_.file("gameSet").c_str());
    std::remove(data_.file("gameSave1").c_str());
    if (c.bytes.empty()) {
      ASSERT_EQ(mkfifo(data_.file("gameSave1").c_str(), 0600), 0);
    } else {
      putSave("gameSave1", c.bytes);
    }
    // In a child, so a read that waits on the FIFO fails the test instead
    // of hanging it: the files it leaves are looked at here.
    const int code = zarntest::exitCodeWithin([this] {
      saves_->resetSlotLabels();
      if (saves_->loadSettings() || saveSlotLabels[0] != "Empty") return 1;  // a refused slot reads as empty
      testing::internal::CaptureStderr();
      const bool saved = canvas_->saveProgress() && canvas_->saveProgress();
      const std::string said = testing::internal::GetCapturedStderr();
      if (!saved) return 2;
      return countOf(said, kKeptLine) == 1 ? 0 : 3;  // said once
    });
    ASSERT_EQ(code, 0) << "-1: it waited or did not end";
    if (c.bytes.empty()) {
      struct stat st {};
      ASSERT_EQ(lstat(data_.file("gameSave1.damaged").c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode));
    } else {
      EXPECT_EQ(saveBytes("gameSave1.damaged"), c.bytes);
    }
    EXPECT_EQ(saveBytes("gameSave1").size(), 409600u);
    EXPECT_TRUE(saves_->loadGame(1));
  }
}

// When the refused file cannot be kept aside (a folder holds the name), it
// is not written over either: the save fails, said once.
TEST_F(KeptSlotsTest, ARefusedSlotThatCannotBeKeptAsideIsNotWrittenOver) {
  const std::string good = goodSlot();
  ASSERT_EQ(good.size(), 409600u);
  ASSERT_TRUE(data_.write("gameSave1.damaged/older", "x"));
  std::remove(data_.file("gameSet").c_str());
  const std::string refused = good + "x";
  putSave("gameSave1", refused);
  EXPECT_FALSE(saves_->loadSettings());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(canvas_->saveProgress());
  EXPECT_FALSE(canvas_->saveProgress());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countOf(said, "zarn: gameSave1 is damaged and cannot be kept as gameSave1.damaged ("), 1u) << said;
  EXPECT_EQ(countOf(said, "\n"), 1u) << said;
  EXPECT_EQ(saveBytes("gameSave1"), refused);
}

// A sound settings record that labels the slot empty has deleted it: the
// file stays until the next new game there writes over it, with no copy
// and no word. A missing slot file has nothing to keep.
TEST_F(KeptSlotsTest, ADeletedOrMissingSlotIsWrittenOverWithoutACopy) {
  const std::string good = goodSlot();
  ASSERT_EQ(good.size(), 409600u);
  saveSlotLabels[0] = "Empty";
  ASSERT_TRUE(saves_->saveSettings());
  putSave("gameSave1", good + "x");
  saves_->resetSlotLabels();
  ASSERT_TRUE(saves_->loadSettings());
  testing::internal::CaptureStderr();
  ASSERT_TRUE(canvas_->saveProgress());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(exists("gameSave1.damaged"));

  std::remove(data_.file("gameSet").c_str());
  std::remove(data_.file("gameSave1").c_str());
  EXPECT_FALSE(saves_->loadSettings());
  testing::internal::CaptureStderr();
  ASSERT_TRUE(canvas_->saveProgress());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(exists("gameSave1.damaged"));
}

// A write that fails says why on standard error, once while the fault
// lasts (the log keeps a line for each), and again after a write worked.
TEST_F(KeptSlotsTest, AFailedWriteIsSaidOnceOnStandardErrorWithItsReason) {
  ASSERT_EQ(goodSlot().size(), 409600u);
  const std::string line = "zarn: save not written: " + data_.file("gameSave1") + ": File too large\n";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    testing::internal::CaptureStderr();
    {
      const zarntest::FileSizeLimit limit(4096);
      EXPECT_FALSE(canvas_->saveProgress());
      EXPECT_FALSE(canvas_->saveProgress());
      EXPECT_FALSE(saves_->saveGame(1));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), line);
    EXPECT_TRUE(canvas_->saveProgress());
  }
}

}  // namespace
