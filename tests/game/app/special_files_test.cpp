// The program started over files that are no files: a FIFO, a link to
// /dev/zero or a sparse gigabyte where it reads its settings, saves, user
// defaults, store description or content. Each is refused as the damaged
// file it stands for, at once; a signal ends the run at any moment.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

// A run that waits on a file, or reads one without end, is ended by the
// tests' hang guard and fails; one that reads the sparse gigabyte whole
// (it took 52 s) fails by the memory it holds, whatever the machine's load.
constexpr long kMostResidentKb = 768 * 1024;

using zarntest::linkToZero;
using zarntest::makeFifo;
using zarntest::makeSparseGigabyte;

struct Case {
  const char* file;                         // in the data folder
  bool (*make)(const std::string& path);
  const char* flag;                         // "--store" when the file is given with it, else ""
  const char* said;                         // what the run says of it ("" nothing)
};

TEST(SpecialFilesProgram, ADataFileThatIsNoFileIsRefusedAsDamagedAtOnce) {
  const Case cases[] = {
      {"gameSet", makeFifo, "", "e2d: gameSet is damaged: its settings are not taken"},
      {"gameSave2", makeFifo, "", ""},
      {"defaults.json", makeFifo, "", "defaults.json is not readable, starting empty"},
      {"defaults.json", linkToZero, "", "defaults.json is not readable, starting empty"},
      {"defaults.json", makeSparseGigabyte, "", "defaults.json is not readable, starting empty"},
      {"store.json", makeFifo, "--store", "/store.json is not valid (not a regular file); payments are not allowed"},
      {"store.json", linkToZero, "--store", "/store.json is not valid (not a regular file); payments are not allowed"},
      {"store.json", makeSparseGigabyte, "--store", "/store.json is not valid (larger than 1048576 bytes); payments are not allowed"},
  };
  for (const Case& c : cases) {
    zarntest::TempDir data;
    const std::string path = data.file(c.file);
    ASSERT_TRUE(c.make(path));
    std::vector<std::string> argv = {zarn(), "--headless", "--frames", "30", "--data", data.path()};
    if (*c.flag != '\0') argv.insert(argv.end(), {c.flag, path});
    SCOPED_TRACE(std::string(c.file) + (c.make == makeFifo ? " a FIFO" : c.make == linkToZero ? " to /dev/zero" : " sparse"));
    zarntest::RunningProgram run(argv);
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitForExit(), 0) << run.output().substr(0, 4000);
    EXPECT_NE(run.output().find(c.said), std::string::npos) << run.output().substr(0, 4000);
    EXPECT_LT(run.peakResidentKb(), kMostResidentKb) << "KiB at the peak";
  }
}

// A FIFO where the language's "res.bin" should be is a damaged pack: the
// run ends at once with 1, naming it.
TEST(SpecialFilesProgram, AFifoForTheResourcePackIsADamagedPack) {
  zarntest::TempDir content, data;
  const std::string copy = "cp -R '" + std::string(ZARN_CONTENT_DIR) + "/.' '" + content.path() + "'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  const std::string pack = content.file("res_En/res.bin");
  ASSERT_EQ(std::remove(pack.c_str()), 0);
  ASSERT_TRUE(makeFifo(pack));
  zarntest::RunningProgram run({zarn(), "--headless", "--frames", "30", "--language", "en", "--resources",
                                content.path(), "--data", data.path()});
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.waitForExit(), 1) << run.output().substr(0, 4000);
  EXPECT_NE(run.output().find("zarn: damaged resource pack in " + content.path() + "/res_En/: res.bin cannot be read"),
            std::string::npos)
      << run.output().substr(0, 4000);
}

// SIGTERM and SIGINT end a run with no frame limit cleanly (status 0), one
// sent as soon as the launch has read a FIFO for its settings.
TEST(SpecialFilesProgram, ASignalEndsTheRunAfterALaunchOverAFifo) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    zarntest::TempDir data;
    ASSERT_TRUE(makeFifo(data.file("gameSet")));
    zarntest::RunningProgram run({zarn(), "--headless", "--data", data.path()});
    ASSERT_TRUE(run.started());
    EXPECT_TRUE(run.waitForOutput("gameSet is damaged")) << run.output().substr(0, 4000);
    run.signal(signal);
    EXPECT_EQ(run.waitForExit(), 0) << run.output().substr(0, 4000);
  }
}

}  // namespace
