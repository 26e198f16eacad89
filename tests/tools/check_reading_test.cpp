// Both tools that read the demo content's descriptions, the checker
// (zarncheck) and the pack tool (zarnpack), read them as the program reads
// its files: a regular file only, up to a cap far above any description.
// Anything else (a FIFO, a device, a folder, a huge file) ends the run at
// once with 1, naming the file and why, without reading it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

std::string toolsDir() {
  const char* dir = std::getenv("ZARN_TEST_TOOLS_DIR");
  return dir ? dir : ZARN_BINARY_DIR "/tools";
}

// Each tool as it is run on descriptions (the pack tool building nothing).
struct Tool {
  const char* name;
  std::vector<std::string> (*command)(const std::string& description);
};
const Tool kTools[] = {
    {"zarncheck", [](const std::string& d) { return std::vector<std::string>{toolsDir() + "/content/zarncheck", d}; }},
    {"zarnpack",
     [](const std::string& d) { return std::vector<std::string>{toolsDir() + "/zarnpack/zarnpack", "--check", d}; }},
};

// A run that refuses the file holds little more than the program itself.
constexpr long kMostResidentKb = 256 * 1024;

// Runs the tool on the description, which it must refuse at once naming it
// and why.
void expectRefused(const Tool& tool, const std::string& description, const std::string& why) {
  zarntest::RunningProgram run(tool.command(description));
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.waitForExit(), 1) << run.output().substr(0, 2000);
  EXPECT_NE(run.output().find(description + ": cannot read: " + why), std::string::npos)
      << run.output().substr(0, 2000);
  EXPECT_EQ(run.output().find("parse error"), std::string::npos) << run.output().substr(0, 2000);
  EXPECT_LT(run.peakResidentKb(), kMostResidentKb) << "KiB at the peak";
}

TEST(CheckReadingTest, ADescriptionThatIsNoRegularFileIsRefusedAtOnceNamingItAndWhy) {
  for (const Tool& tool : kTools) {
    SCOPED_TRACE(tool.name);
    for (const zarntest::RefusedFile& c : zarntest::kRefusedByTheTools) {
      SCOPED_TRACE(c.what);
      zarntest::TempDir dir;
      const std::string path = dir.file("pack_En.json");
      ASSERT_TRUE(c.make(path));
      expectRefused(tool, path, c.why);
    }
    // The device itself, named as it is.
    expectRefused(tool, "/dev/zero", "not a regular file");
  }
}

}  // namespace
