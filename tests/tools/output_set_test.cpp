// A set of files is replaced whole or not at all: every target is looked at
// and every new file written beside it before the first move, and a step
// that fails puts every old file back, leaving no temporary file. A run
// stopped at any step leaves every old file standing, and the next run into
// the folder settles what it left before it writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_within.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/FolderLock.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/SetRecord.h"

using namespace zarnformats;

namespace {

using zarntest::everythingBelow;
using Files = std::map<std::string, std::string>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An old set of three files; the new set replaces them and adds two, one of
// them in a folder that is not there yet.
struct Sets {
  zarntest::TempDir dir;
  std::vector<OutputFile> newSet;

  Sets() {
    for (const char* name : {"res.bin", "resFrame.bin", "resUI.bin"}) dir.write(name, std::string("old ") + name);
    for (const char* name : {"res.bin", "more/resmap0.bin", "resDataSets.bin", "resFrame.bin", "resUI.bin"})
      newSet.push_back({name, bytesOf(std::string("new ") + name)});
  }
  const std::string& folder() const { return dir.path(); }
  static Files oldFiles() {
    return {{"res.bin", "old res.bin"}, {"resFrame.bin", "old resFrame.bin"}, {"resUI.bin", "old resUI.bin"}};
  }
  static Files newFiles() {
    return {{"res.bin", "new res.bin"},         {"resFrame.bin", "new resFrame.bin"},
            {"resDataSets.bin", "new resDataSets.bin"}, {"resUI.bin", "new resUI.bin"},
            {"more", "<folder>"},               {"more/resmap0.bin", "new more/resmap0.bin"}};
  }
};

// A text with the NUL bytes written in it.
template <std::size_t N>
std::string withNuls(const char (&text)[N]) {
  return std::string(text, N - 1);
}

Files with(Files files, const std::string& path, const std::string& bytes) {
  files[path] = bytes;
  return files;
}

// The system's steps, counted in the order the writer takes them. Those
// numbered in fail (from 1), and every one of the kind failAll, fail without
// doing anything; the one numbered stopAt ends the process there, as a kill
// would. With linksRefused, every link fails as on a file system without
// hard links.
struct CountedSteps {
  std::set<int> fail;
  std::string failAll;
  int stopAt = 0;
  bool linksRefused = false;
  int count = 0;
  std::map<std::string, int> counts;

  std::error_code next(const char* kind) {
    ++counts[kind];
    if (++count == stopAt) _exit(9);
    const bool fails = fail.count(count) != 0 || failAll == kind;
    return fails ? std::make_error_code(std::errc::io_error) : std::error_code{};
  }
  FileSteps steps() {
    return {[this](const FolderEntry& from, const FolderEntry& to) {
              const std::error_code ec = next("move");
              return ec ? ec : renameFile(from, to);
            },
            [this](const FolderEntry& from, const FolderEntry& to) {
              const std::error_code ec = next("link");
              if (linksRefused) return std::make_error_code(std::errc::operation_not_permitted);
              return ec ? ec : linkFile(from, to);
            },
            [this](const FolderEntry& entry) {
              const std::error_code ec = next("remove");
              return ec ? ec : removeFile(entry);
            }};
  }
};

// The message of the failed write; "" when it was written.
std::string failureOf(const std::vector<OutputFile>& set, const std::string& folder, CountedSteps& steps,
                      std::string* outcome = nullptr) {
  try {
    writeFileSet(folder, set, {}, steps.steps());
  } catch (const SetWriteError& e) {
    if (outcome != nullptr) *outcome = e.outcome();
    return e.what();
  }
  return "";
}

TEST(OutputSetTest, TheWholeSetReplacesTheOldOneAndNothingElseRemains) {
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "old files copied aside" : "old files linked aside");
    Sets sets;
    CountedSteps steps;
    steps.linksRefused = linksRefused;
    EXPECT_EQ(failureOf(sets.newSet, sets.folder(), steps), "");
    EXPECT_EQ(everythingBelow(sets.folder()), Sets::newFiles());
    // Each old file gets a second name, then every new file is moved once.
    EXPECT_EQ(steps.counts["link"], 3);
    EXPECT_EQ(steps.counts["move"], 5);
  }
}

TEST(OutputSetTest, AStepThatFailsPutsBackEveryOldFileAndLeavesNothingElse) {
  // Whichever step fails, from the first old file's second name to the last
  // new file moved into place, with the old files linked or copied aside
  // (where the three links are refused, and so no step of their own).
  for (const bool linksRefused : {false, true}) {
    for (int failAt = linksRefused ? 4 : 1; failAt <= 8; ++failAt) {
      SCOPED_TRACE(std::string(linksRefused ? "copied" : "linked") + ", step " + std::to_string(failAt) + " fails");
      Sets sets;
      CountedSteps steps;
      steps.linksRefused = linksRefused;
      steps.fail = {failAt};
      std::string outcome;
      const std::string message = failureOf(sets.newSet, sets.folder(), steps, &outcome);
      const char* why = failAt <= 3 && !linksRefused ? ": cannot keep the old file aside: " : ": rename failed: ";
      EXPECT_NE(message.find(why), std::string::npos) << message;
      EXPECT_EQ(message.find("could not"), std::string::npos) << message;
      EXPECT_EQ(outcome, "nothing written");
      EXPECT_EQ(everythingBelow(sets.folder()), Sets::oldFiles());
    }
  }
}

TEST(OutputSetTest, AFileThatCannotBeWrittenLeavesTheOldSetAndNoTemporaryFile) {
  Sets sets;
  // The third file, past the file-size limit, fails as it is written, after
  // two temporary files and the new folder were made.
  sets.newSet[2].bytes.assign(4096, 'x');
  std::string message;
  {
    zarntest::FileSizeLimit limit(1024);
    try {
      writeFileSet(sets.folder(), sets.newSet);
    } catch (const FormatError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, sets.dir.file("resDataSets.bin") + ": write failed: File too large");
  EXPECT_EQ(everythingBelow(sets.folder()), Sets::oldFiles());
}

TEST(OutputSetTest, APutBackThatFailsSaysWhatIsLeftWhereAndTheNextRunPutsTheOldSetBack) {
  Sets sets;
  // The fourth move (resFrame.bin, after 3 links) fails. Going back from the
  // last file, resUI.bin and resFrame.bin lose their temporary files and
  // second names, the two new files are removed and their temporary files'
  // names too: 8 removes; then the move back of res.bin's old file fails.
  CountedSteps steps;
  steps.fail = {3 + 4, 3 + 4 + 8 + 1};
  std::string outcome;
  const std::string message = failureOf(sets.newSet, sets.folder(), steps, &outcome);
  const std::string resBin = sets.dir.file("res.bin");
  const std::string aside = resBin + ".old-" + std::to_string(getpid());
  EXPECT_EQ(message, sets.dir.file("resFrame.bin") + ": rename failed: Input/output error; " + resBin +
                         ": the old file could not be put back (Input/output error), it is kept as " + aside);
  EXPECT_EQ(outcome, "written in part: " + resBin + " holds the new file, its old one is kept as " + aside +
                         "; the next run into " + sets.folder() + " puts the old set back (its record " +
                         sets.dir.file(kSetRecordName) + " is kept)");
  Files left = with(Sets::oldFiles(), "res.bin", "new res.bin");
  left["res.bin.old-" + std::to_string(getpid())] = "old res.bin";
  const Files found = everythingBelow(sets.folder());
  EXPECT_EQ(found.count(kSetRecordName), 1u);
  EXPECT_EQ(with(found, kSetRecordName, ""), with(left, kSetRecordName, ""));

  // A next run that cannot put it back either leaves it as it is, and says so.
  CountedSteps noMoves;
  noMoves.failAll = "move";
  EXPECT_EQ(failureOf({{"resUI.bin", bytesOf("third")}}, sets.folder(), noMoves, &outcome),
            sets.dir.file(kSetRecordName) + ": a run into " + sets.folder() + " did not finish; " + resBin +
                ": the old file could not be put back (Input/output error), it is kept as " + aside);
  EXPECT_EQ(outcome, "nothing written; left of the stopped run: " + resBin +
                         " holds the new file, its old one is kept as " + aside + " (its record " +
                         sets.dir.file(kSetRecordName) + " is kept)");
  EXPECT_EQ(everythingBelow(sets.folder()), found);

  std::vector<std::string> notes;
  writeFileSet(sets.folder(), {{"resUI.bin", bytesOf("third")}}, [&](const std::string& n) { notes.push_back(n); });
  EXPECT_EQ(notes, std::vector<std::string>{sets.dir.file(kSetRecordName) + ": a run into " + sets.folder() +
                                            " did not finish; its old set is put back"});
  EXPECT_EQ(everythingBelow(sets.folder()), with(Sets::oldFiles(), "resUI.bin", "third"));
}

TEST(OutputSetTest, ARunStoppedAtAnyStepLeavesEveryOldFileAndTheNextRunOneWholeSet) {
  // 3 old files linked aside, 5 new files moved in, then the run's own names
  // removed: 5 temporary files (moved already) and 3 second names.
  const int steps = 3 + 5 + 5 + 3;
  for (int stopAt = 1; stopAt <= steps + 1; ++stopAt) {
    SCOPED_TRACE("stopped at step " + std::to_string(stopAt));
    Sets sets;
    CountedSteps counted;
    counted.stopAt = stopAt;
    const int code = zarntest::exitCodeWithin([&] {
      writeFileSet(sets.folder(), sets.newSet, {}, counted.steps());
      return 0;
    });
    ASSERT_EQ(code, stopAt <= steps ? 9 : 0);
    const Files stopped = everythingBelow(sets.folder());
    for (const auto& [path, bytes] : Sets::oldFiles()) {
      ASSERT_EQ(stopped.count(path), 1u) << path << " is missing";
      EXPECT_TRUE(stopped.at(path) == bytes || stopped.at(path) == Sets::newFiles().at(path)) << path;
    }
    const bool recorded = stopped.count(kSetRecordName) != 0;
    EXPECT_EQ(recorded, stopAt <= steps);
    if (!recorded) {
      EXPECT_EQ(stopped, Sets::newFiles());
    }

    // The old set is put back while a move was still to come; after the last
    // move the new set stands.
    std::vector<std::string> notes;
    writeFileSet(sets.folder(), {{"resUI.bin", bytesOf("third")}}, [&](const std::string& n) { notes.push_back(n); });
    EXPECT_EQ(notes.size(), recorded ? 1u : 0u);
    EXPECT_EQ(everythingBelow(sets.folder()),
              with(stopAt <= 3 + 5 ? Sets::oldFiles() : Sets::newFiles(), "resUI.bin", "third"));
  }
}

TEST(OutputSetTest, ASecondRunIntoTheFolderWaitsForTheFirst) {
  Sets sets;
  // The first run: a process that holds the folder's lock until it is killed
  // (a lock belongs to the open folder, which a fork would share).
  int locked[2];
  ASSERT_EQ(pipe(locked), 0);
  const pid_t first = fork();
  if (first == 0) {
    FolderLock lock(sets.folder());
    (void)!write(locked[1], "L", 1);
    for (;;) pause();
  }
  ASSERT_GT(first, 0);
  struct Killed {
    pid_t pid;
    ~Killed() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } firstEnds{first};
  char byte = 0;
  ASSERT_EQ(read(locked[0], &byte, 1), 1);
  close(locked[0]);
  close(locked[1]);

  const pid_t second = fork();
  if (second == 0) {
    try {
      writeFileSet(sets.folder(), sets.newSet);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  ASSERT_GT(second, 0);
  usleep(300 * 1000);
  int status = 0;
  EXPECT_EQ(waitpid(second, &status, WNOHANG), 0) << "the second run did not wait";
  EXPECT_EQ(everythingBelow(sets.folder()), Sets::oldFiles());
  kill(first, SIGKILL);
  ASSERT_EQ(waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(everythingBelow(sets.folder()), Sets::newFiles());
}

TEST(OutputSetTest, TheRecordsNameIsNoTargetAndADamagedRecordStopsTheRun) {
  for (const char* path : {kSetRecordName, ".zarn-unfinished-set.tmp", ".zarn-unfinished-set/x"}) {
    SCOPED_TRACE(path);
    Sets sets;
    sets.newSet.push_back({path, bytesOf("x")});
    CountedSteps steps;
    EXPECT_EQ(failureOf(sets.newSet, sets.folder(), steps),
              sets.dir.file(path) + ": cannot write: the name is kept for the record of a set being written");
    EXPECT_EQ(everythingBelow(sets.folder()), Sets::oldFiles());
  }
  const struct {
    const char* why;
    std::string record;
  } damaged[] = {
      {"it does not start as a record does", "garbage"},
      {"it ends inside a field", withNuls("zarn unfinished set\nplacing\0file\0res.bin")},
      {"file 1, \"../res.bin\": bad path \"../res.bin\": a \"..\" part",
       withNuls("zarn unfinished set\nplacing\0file\0../res.bin\0../res.bin.tmp-7\0\0")},
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.why);
    Sets sets;
    sets.dir.write(kSetRecordName, d.record);
    CountedSteps steps;
    EXPECT_EQ(failureOf(sets.newSet, sets.folder(), steps),
              sets.dir.file(kSetRecordName) + ": the record of a run that did not finish cannot be read (" + d.why +
                  "): set the files it names right by hand and remove it");
    EXPECT_EQ(everythingBelow(sets.folder()), with(Sets::oldFiles(), kSetRecordName, d.record));
  }
}

// An output folder "out" with an old set, beside a folder "outside" with
// files and a folder no run made, which a symlink in the output folder
// ("out/evil") reaches.
struct OutsideReached {
  zarntest::TempDir dir;

  OutsideReached() {
    for (const char* name : {"res.bin", "resFrame.bin", "resUI.bin"}) dir.write(std::string("out/") + name, name);
    for (const char* name : {"canary", "other", "x.tmp-7", "y", "y.old-7", "sub/.keep"})
      dir.write(std::string("outside/") + name, name);
    EXPECT_EQ(symlink("../outside", dir.file("out/evil").c_str()), 0);
  }
  std::string out() const { return dir.file("out"); }
  // What the run may not change: the output folder and the folder outside.
  Files everything() const { return everythingBelow(dir.path()); }
};

TEST(OutputSetTest, ARecordThatNamesFilesNoRunMakesIsRefusedAndNothingIsTouched) {
  using Phase = SetRecord::Phase;
  const struct {
    const char* what;
    SetRecord record;
    const char* why;
  } rows[] = {
      // Through the symlink, each kind of name the record gives.
      {"a target with no old file through a symlink", {Phase::kPlacing, {{"evil/canary", "evil/canary.tmp-7", ""}}, {}},
       "file 1: its target \"evil/canary\" lies past \"evil\", a symlink"},
      {"a temporary file through a symlink", {Phase::kStaging, {{"evil/x", "evil/x.tmp-7", ""}}, {}},
       "file 1: its target \"evil/x\" lies past \"evil\", a symlink"},
      {"an old file's second name through a symlink",
       {Phase::kPlacing, {{"res.bin", "res.bin.tmp-7", ""}, {"evil/y", "evil/y.tmp-7", "evil/y.old-7"}}, {}},
       "file 2: its target \"evil/y\" lies past \"evil\", a symlink"},
      {"a folder the run made through a symlink",
       {Phase::kStaging, {{"evil/sub/f", "evil/sub/f.tmp-7", ""}}, {"evil/sub"}},
       "file 1: its target \"evil/sub/f\" lies past \"evil\", a symlink"},
      // Names the writer does not give.
      {"an old file's second name elsewhere", {Phase::kPlacing, {{"stolen", "stolen.tmp-7", "evil/other"}}, {}},
       "file 1, \"stolen\": its old file's second name \"evil/other\" is not \"stolen.old-PID[-N]\""},
      {"a real target named as a temporary file", {Phase::kStaging, {{"new.bin", "resUI.bin", ""}}, {}},
       "file 1, \"new.bin\": its temporary file \"resUI.bin\" is not named \"new.bin.tmp-PID[-N]\""},
      {"a real target named as an old file's second name",
       {Phase::kPlacing, {{"new.bin", "new.bin.tmp-7", "resUI.bin"}}, {}},
       "file 1, \"new.bin\": its old file's second name \"resUI.bin\" is not \"new.bin.old-PID[-N]\""},
      {"the second name of another target",
       {Phase::kPlacing,
        {{"res.bin", "res.bin.tmp-7", "res.bin.old-7"}, {"resUI.bin", "resUI.bin.tmp-7", "res.bin.old-7"}},
        {}},
       "file 2, \"resUI.bin\": its old file's second name \"res.bin.old-7\" is not \"resUI.bin.old-PID[-N]\""},
      {"a temporary file's name given as a target too",
       {Phase::kStaging, {{"res.bin", "res.bin.tmp-7", ""}, {"res.bin.tmp-7", "res.bin.tmp-7.tmp-7", ""}}, {}},
       "file 2, \"res.bin.tmp-7\": \"res.bin.tmp-7\" is named twice"},
      {"a count past the last the writer tries", {Phase::kStaging, {{"res.bin", "res.bin.tmp-7-100", ""}}, {}},
       "file 1, \"res.bin\": its temporary file \"res.bin.tmp-7-100\" is not named \"res.bin.tmp-PID[-N]\""},
      {"a folder that holds none of the targets", {Phase::kStaging, {{"res.bin", "res.bin.tmp-7", ""}}, {"evil"}},
       "folder 1, \"evil\": it holds none of the record's targets"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    OutsideReached folders;
    writeSetRecord(folders.out(), row.record);
    // The names the record gives that could stand do.
    folders.dir.write("out/res.bin.old-7", "res.bin");
    const Files before = folders.everything();
    CountedSteps steps;
    std::string outcome;
    EXPECT_EQ(failureOf({{"res.bin", bytesOf("new")}}, folders.out(), steps, &outcome),
              folders.dir.file(std::string("out/") + kSetRecordName) +
                  ": the record of a run that did not finish cannot be read (" + row.why +
                  "): set the files it names right by hand and remove it");
    EXPECT_EQ(outcome, "nothing written");
    EXPECT_EQ(folders.everything(), before);
    EXPECT_EQ(steps.count, 0);
  }
}

TEST(OutputSetTest, NoFileIsWrittenThroughASymlinkBelowTheFolderThoughTheFolderMayBeOne) {
  for (const char* path : {"evil/canary", "evil/new.bin", "evil/more/new.bin"}) {
    SCOPED_TRACE(path);
    OutsideReached folders;
    const Files before = folders.everything();
    CountedSteps steps;
    EXPECT_EQ(failureOf({{"res.bin", bytesOf("new")}, {path, bytesOf("new")}}, folders.out(), steps),
              folders.out() + "/" + path + ": cannot write: " + folders.out() + "/evil is a symlink, and the writer "
              "follows none below " + folders.out());
    EXPECT_EQ(folders.everything(), before);
  }
  OutsideReached folders;
  ASSERT_EQ(symlink("out", folders.dir.file("link").c_str()), 0);
  writeFileSet(folders.dir.file("link"), {{"res.bin", bytesOf("new")}, {"more/new.bin", bytesOf("new")}});
  const Files found = everythingBelow(folders.out());
  EXPECT_EQ(found.at("res.bin"), "new");
  EXPECT_EQ(found.at("more/new.bin"), "new");
}

TEST(OutputSetTest, ANameNoFileCanHaveLeavesNoRecordAndTheNextRunWrites) {
  const std::string tooLong(250, 'n');  // its temporary file's name is past 255 bytes
  for (const std::string& path : {tooLong, "more/" + tooLong, std::string(256, 'n') + "/more.bin"}) {
    SCOPED_TRACE(path.substr(0, 10));
    Sets sets;
    std::vector<OutputFile> set = sets.newSet;
    set.push_back({path, bytesOf("x")});
    CountedSteps steps;
    std::string outcome;
    const std::string message = failureOf(set, sets.folder(), steps, &outcome);
    EXPECT_NE(message.find("File name too long"), std::string::npos) << message;
    EXPECT_EQ(message.find("could not"), std::string::npos) << message;
    EXPECT_EQ(outcome, "nothing written");
    EXPECT_EQ(everythingBelow(sets.folder()), Sets::oldFiles());

    std::vector<std::string> notes;
    writeFileSet(sets.folder(), sets.newSet, [&](const std::string& n) { notes.push_back(n); });
    EXPECT_EQ(notes, std::vector<std::string>{});
    EXPECT_EQ(everythingBelow(sets.folder()), Sets::newFiles());
  }

  // A record that names such files, as a run stopped before that failure
  // leaves it, is settled.
  Sets sets;
  writeSetRecord(sets.folder(), {SetRecord::Phase::kStaging,
                                 {{"res.bin", "res.bin.tmp-7", "res.bin.old-7"}, {tooLong, tooLong + ".tmp-7", ""}},
                                 {}});
  sets.dir.write("res.bin.tmp-7", "new res.bin");
  sets.dir.write("res.bin.old-7", "old res.bin");
  std::vector<std::string> notes;
  writeFileSet(sets.folder(), sets.newSet, [&](const std::string& n) { notes.push_back(n); });
  EXPECT_EQ(notes, std::vector<std::string>{sets.dir.file(kSetRecordName) + ": a run into " + sets.folder() +
                                            " did not finish; it had moved no file into place: the files it made "
                                            "are removed"});
  EXPECT_EQ(everythingBelow(sets.folder()), Sets::newFiles());
}

}  // namespace
