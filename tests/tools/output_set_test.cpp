// A set of files is replaced whole or not at all: every target is looked at
// and every new file written beside it before the first move, and a move
// that fails puts every old file back, leaving no temporary file.
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/OutputFile.h"

using namespace zarnformats;

namespace {

using zarntest::everythingBelow;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An old set of three files; the new set replaces them and adds two, one of
// them in a folder that is not there yet.
struct Sets {
  zarntest::TempDir dir;
  std::vector<OutputFile> newSet;

  Sets() {
    for (const char* name : {"res.bin", "resFrame.bin", "resUI.bin"}) dir.write(name, std::string("old ") + name);
    for (const char* name : {"res.bin", "more/resmap0.bin", "resDataSets.bin", "resFrame.bin", "resUI.bin"})
      newSet.push_back({dir.file(name), bytesOf(std::string("new ") + name)});
  }
  std::map<std::string, std::string> oldFiles() const {
    return {{"res.bin", "old res.bin"}, {"resFrame.bin", "old resFrame.bin"}, {"resUI.bin", "old resUI.bin"}};
  }
};

// The system's moves, counted; the one numbered failAt (from 1) fails
// without moving anything.
struct CountedMoves {
  int failAt = 0;
  int count = 0;
  MoveStep step() {
    return [this](const std::string& from, const std::string& to) {
      if (++count == failAt) return std::make_error_code(std::errc::io_error);
      return renameFile(from, to);
    };
  }
};

TEST(OutputSetTest, TheWholeSetReplacesTheOldOneAndNothingElseRemains) {
  Sets sets;
  CountedMoves moves;
  writeFileSet(sets.newSet, moves.step());
  EXPECT_EQ(everythingBelow(sets.dir.path()),
            (std::map<std::string, std::string>{{"res.bin", "new res.bin"},
                                                {"resFrame.bin", "new resFrame.bin"},
                                                {"resDataSets.bin", "new resDataSets.bin"},
                                                {"resUI.bin", "new resUI.bin"},
                                                {"more", "<folder>"},
                                                {"more/resmap0.bin", "new more/resmap0.bin"}}));
  // An old file is moved aside and the new one into its place; a new file is moved once.
  EXPECT_EQ(moves.count, 3 * 2 + 2);
}

TEST(OutputSetTest, AMoveThatFailsPutsBackEveryOldFileAndLeavesNothingElse) {
  // Whichever move fails, from the first old file moved aside to the last
  // new file moved into place.
  for (int failAt = 1; failAt <= 8; ++failAt) {
    SCOPED_TRACE("move " + std::to_string(failAt) + " fails");
    Sets sets;
    CountedMoves moves;
    moves.failAt = failAt;
    try {
      writeFileSet(sets.newSet, moves.step());
      ADD_FAILURE() << "written";
    } catch (const FormatError& e) {
      EXPECT_NE(std::string(e.what()).find(": rename failed: "), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("could not"), std::string::npos) << e.what();
    }
    EXPECT_EQ(everythingBelow(sets.dir.path()), sets.oldFiles());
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
      writeFileSet(sets.newSet);
    } catch (const FormatError& e) {
      message = e.what();
    }
  }
  EXPECT_EQ(message, sets.dir.file("resDataSets.bin") + ": write failed: File too large");
  EXPECT_EQ(everythingBelow(sets.dir.path()), sets.oldFiles());
}

}  // namespace
