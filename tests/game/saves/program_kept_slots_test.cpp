// The program over a slot file or settings record it refuses and over a data
// folder it cannot write: what it keeps and what it says on standard error,
// read back from the files and its error output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }
std::string fixture(const std::string& name, const std::string& file) {
  return zarntest::readFile(std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + name + "/" + file);
}
using zarntest::countOf;
// Runs the program headless on the data folder with the flags; answers its
// standard error alone (the log goes to standard output).
zarntest::ProgramRun runForErrors(const std::string& prefix, const std::string& data, const std::string& flags) {
  return zarntest::runCommand(prefix + zarn() + " --headless --data " + data + " " + flags + " 2>&1 >/dev/null");
}

// With no settings record a slot file one byte too long reads as no game,
// so START begins a new game in slot 1. Its first autosave (after the
// village's talk, tapped through) keeps the old file as
// "gameSave1.damaged" and says so once.
TEST(ProgramKeptSlots, ANewGameKeepsARefusedSlotFileAsideBeforeItsFirstSave) {
  zarntest::TempDir data;
  const std::string refused = fixture("town", "gameSave1") + std::string(1, '\0');
  ASSERT_EQ(refused.size(), 409601u);
  ASSERT_TRUE(data.write("gameSave1", refused));
  std::string taps = "--tap 568,550@120";
  for (int i = 0; i < 20; ++i) taps += " --tap 1068,590@" + std::to_string(300 + 20 * i);
  const zarntest::ProgramRun run = runForErrors("", data.path(), "--frames 1900 " + taps);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(countOf(run.output, "zarn: gameSave1 is damaged: kept as gameSave1.damaged before the new game is saved there\n"), 1u)
      << run.output;
  EXPECT_EQ(zarntest::readFile(data.file("gameSave1.damaged")), refused);
  EXPECT_EQ(zarntest::readFile(data.file("gameSave1")).size(), 409600u) << "the new game's save";
}

// A file-size limit below one save block fails every autosave: standard
// error says so once, with the reason, however many saves fail.
TEST(ProgramKeptSlots, AFailedAutosaveIsSaidOnceOnStandardError) {
  zarntest::TempDir data;
  const std::string slot = fixture("town", "gameSave1");
  ASSERT_TRUE(data.write("gameSave1", slot));
  ASSERT_TRUE(data.write("gameSet", fixture("town", "gameSet")));
  // START, then slot 1; the first autosave comes 500 level ticks (two
  // frames each) into the level, the next 101 ticks after.
  const zarntest::ProgramRun run =
      runForErrors("ulimit -f 100; ", data.path(), "--frames 1500 --tap 568,550@120 --tap 328,230@130");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(countOf(run.output, "zarn: save not written: " + data.file("gameSave1") + ": File too large\n"), 1u)
      << run.output;
  EXPECT_EQ(countOf(run.output, "save not written"), 1u) << run.output;
  EXPECT_EQ(zarntest::readFile(data.file("gameSave1")), slot);
}

// The "town" fixture's settings record (522 gold) cut by one byte, or
// unreadable, beside its good slot: START and slot 1 load the town, and its
// first autosave keeps the record as "gameSet.damaged" before writing the
// settings in play, said once on standard error and in the log. The next
// run reads the new record.
TEST(ProgramKeptSlots, ADamagedSettingsRecordIsKeptAsideBeforeTheFirstAutosave) {
  const std::string town = fixture("town", "gameSet");
  ASSERT_EQ(town.size(), 409600u);
  struct Case {
    const char* what;
    std::string bytes;
    mode_t mode;
  };
  const Case cases[] = {{"one byte short", town.substr(0, town.size() - 1), 0600}, {"mode 000", town, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mode == 0 && geteuid() == 0) {
      // Root reads a file of mode 000 all the same: for root it is a sound
      // record, not an unreadable one.
      std::printf("skipped \"%s\": running as root, mode 000 does not stop reads\n", c.what);
      continue;
    }
    zarntest::TempDir data;
    ASSERT_TRUE(data.write("gameSave1", fixture("town", "gameSave1")));
    ASSERT_TRUE(data.write("gameSet", c.bytes));
    ASSERT_EQ(chmod(data.file("gameSet").c_str(), c.mode), 0);
    const std::string kept = "gameSet is damaged: kept as gameSet.damaged before the settings are saved there\n";
    {
      zarntest::RunningProgram run({zarn(), "--headless", "--data", data.path(), "--frames", "1500", "--tap",
                                    "568,550@120", "--tap", "328,230@130"});
      ASSERT_TRUE(run.started());
      ASSERT_EQ(run.waitForExit(), 0) << run.output().substr(0, 4000);
      EXPECT_EQ(countOf(run.output(), "zarn: " + kept), 1u) << run.output().substr(0, 4000);
      EXPECT_EQ(countOf(run.output(), "e2d: " + kept), 1u) << run.output().substr(0, 4000);
    }
    ASSERT_EQ(chmod(data.file("gameSet.damaged").c_str(), 0600), 0);
    EXPECT_EQ(zarntest::readFile(data.file("gameSet.damaged")), c.bytes);
    EXPECT_EQ(zarntest::readFile(data.file("gameSet")).size(), 409600u) << "the autosave's record";

    zarntest::RunningProgram again({zarn(), "--headless", "--data", data.path(), "--frames", "200", "--tap",
                                    "568,550@120", "--tap", "328,230@130"});
    ASSERT_TRUE(again.started());
    ASSERT_EQ(again.waitForExit(), 0) << again.output().substr(0, 4000);
    EXPECT_EQ(countOf(again.output(), "gameSet"), 0u) << again.output().substr(0, 4000);
    EXPECT_EQ(zarntest::readFile(data.file("gameSet.damaged")), c.bytes);
  }
}

}  // namespace
