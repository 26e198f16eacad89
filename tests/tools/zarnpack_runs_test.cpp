// zarnpack runs that are killed at random moments, or that write into one
// folder at the same time: every file of the old set stands at every moment,
// and the next run leaves one whole set and nothing else.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/built_descriptions.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/OutputFile.h"

namespace {

using Set = std::map<std::string, std::string>;  // as zarntest::everythingBelow sees a folder

std::string zarnpack() { return zarntest::toolsDir() + "/zarnpack/zarnpack"; }

// Small files in two folders, so that a run spends most of its time on
// writing them; with more, a folder of its own and two more files in it.
std::string description(const std::string& word, int kept, bool more) {
  std::string files;
  for (int i = 0; i < kept + (more ? 2 : 0); ++i) {
    const std::string folder = i >= kept ? "extra" : i % 2 ? "res_Chs" : "res_En";
    if (!files.empty()) files += ",\n";
    const std::string n = std::to_string(i);
    files += R"({"type": "stream", "path": ")" + folder + "/file" + n + R"(.bin", "fields": [{"utf": ")" + word + " " +
             n + R"("}, {"raw": [1, 2, 3, 4, 5, 6, 7, 8]}]})";
  }
  return "{\"files\": [\n" + files + "\n]}\n";
}

// What a folder holds once the description's set is written into it.
Set setOf(const std::string& text) {
  Set set;
  for (const auto& f : zarnformats::buildDescriptionText(text, "d.json")) {
    set[f.path] = std::string(f.bytes.begin(), f.bytes.end());
    set[std::filesystem::path(f.path).parent_path().string()] = "<folder>";
  }
  return set;
}

// The set with one file's bytes replaced.
Set with(Set set, const std::string& path, const std::string& bytes) {
  set[path] = bytes;
  return set;
}

// An old set, two new ones with kept files of it and two more, and one file of it alone.
struct Descriptions {
  zarntest::TempDir dir;
  const std::string oldSet, newSet, otherSet;
  const std::string one = R"({"files": [{"type": "stream", "path": "res_En/file0.bin", "fields": [{"utf": "one"}]}]})";

  explicit Descriptions(int kept)
      : oldSet(description("old", kept, false)),
        newSet(description("new", kept, true)),
        otherSet(description("other", kept, true)) {
    dir.write("old.json", oldSet);
    dir.write("new.json", newSet);
    dir.write("other.json", otherSet);
    dir.write("one.json", one);
  }
};

// The old set in a fresh folder "out" below the descriptions' folder.
std::string freshOldSet(const Descriptions& d) {
  const std::string out = d.dir.file("out");
  std::error_code ec;
  std::filesystem::remove_all(out, ec);
  for (const auto& [path, bytes] : setOf(d.oldSet))
    if (bytes != "<folder>") {
      EXPECT_TRUE(d.dir.write("out/" + path, bytes));
    }
  return out;
}

// What a run does in the folders it writes into, counted as the file system
// reports it: a run's progress through its writing, whatever the machine's load.
class FolderEvents {
 public:
  explicit FolderEvents(const std::vector<std::string>& folders) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    for (const std::string& f : folders)
      EXPECT_GE(inotify_add_watch(fd_, f.c_str(), IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE),
                0)
          << f;
  }
  ~FolderEvents() { close(fd_); }
  FolderEvents(const FolderEvents&) = delete;
  FolderEvents& operator=(const FolderEvents&) = delete;

  // Waits until count events in all have come, or none came for a while:
  // the number that came.
  int waitFor(int count) {
    while (seen_ < count) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 2000) <= 0) break;
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < n; ++seen_)
        at += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(buffer + at)->len;
    }
    return seen_;
  }

 private:
  int fd_;
  int seen_ = 0;
};

TEST(ZarnpackRunsTest, AKilledRunLeavesEveryOldFileAndTheNextRunAWholeSetAndNothingElse) {
  Descriptions d(12);
  const Set oldSet = setOf(d.oldSet), newSet = setOf(d.newSet);
  const std::string rewritten = "res_En/file0.bin", one = setOf(d.one).at(rewritten);
  auto watched = [](const std::string& out) {
    return std::vector<std::string>{out, out + "/res_En", out + "/res_Chs"};
  };
  // What a whole run does: the kills fall within it.
  std::string out = freshOldSet(d);
  FolderEvents whole(watched(out));
  ASSERT_EQ(zarntest::runCommand(zarnpack() + " -o " + out + " " + d.dir.file("new.json")).exitCode, 0);
  ASSERT_EQ(zarntest::everythingBelow(out), newSet);
  const int events = whole.waitFor(std::numeric_limits<int>::max());
  ASSERT_GT(events, 1);

  std::mt19937 random(53);
  std::uniform_int_distribution<int> moment(1, events - 1);
  int recorded = 0;
  const int kills = 30;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    out = freshOldSet(d);
    {
      FolderEvents progress(watched(out));
      zarntest::RunningProgram run({zarnpack(), "-o", out, d.dir.file("new.json")});
      ASSERT_TRUE(run.started());
      progress.waitFor(moment(random));
      run.signal(SIGKILL);
      run.waitForExit();
    }
    Set left = zarntest::everythingBelow(out);
    for (const auto& [path, bytes] : oldSet) {
      const auto found = left.find(path);
      ASSERT_NE(found, left.end()) << path << " is missing";
      EXPECT_TRUE(found->second == bytes || found->second == newSet.at(path)) << path << ": " << found->second;
    }
    // Short of a record, one whole set (a record killed half written is no record yet).
    const bool record = left.count(zarnformats::kSetRecordName) != 0;
    recorded += record;
    left.erase(std::string(zarnformats::kSetRecordName) + ".tmp");
    if (!record) {
      EXPECT_TRUE(left == oldSet || left == newSet) << left.size() << " files and folders";
    }

    // The next run settles the killed one's set first, and says so: the old
    // set put back, unless every new file was in place.
    const zarntest::ProgramRun next =
        zarntest::runCommand(zarnpack() + " -o " + out + " " + d.dir.file("one.json") + " 2>&1");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find(zarnformats::kSetRecordName) != std::string::npos, record) << next.output;
    const Set after = zarntest::everythingBelow(out);
    if (!record) {
      EXPECT_EQ(after, with(left, rewritten, one));
    } else {
      EXPECT_TRUE(after == with(oldSet, rewritten, one) || after == with(newSet, rewritten, one))
          << after.size() << " files and folders";
    }
  }
  // Else the kills all fell before or after the writing, and showed nothing.
  EXPECT_GT(recorded, 0) << "of " << kills << " kills";
}

TEST(ZarnpackRunsTest, TwoRunsIntoOneFolderAtOnceBothWriteTheirWholeSetOneAfterTheOther) {
  // Enough files that two runs started together are often moving theirs at
  // the same time.
  Descriptions d(24);
  const Set newSet = setOf(d.newSet), otherSet = setOf(d.otherSet);
  for (int pair = 0; pair < 20; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    const std::string out = freshOldSet(d);
    zarntest::RunningProgram first({zarnpack(), "-o", out, d.dir.file("new.json")});
    zarntest::RunningProgram second({zarnpack(), "-o", out, d.dir.file("other.json")});
    EXPECT_EQ(first.waitForExit(), 0) << first.output();
    EXPECT_EQ(second.waitForExit(), 0) << second.output();
    const Set after = zarntest::everythingBelow(out);
    EXPECT_TRUE(after == newSet || after == otherSet) << after.size() << " files and folders";
  }
}

}  // namespace
