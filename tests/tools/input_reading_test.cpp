// What the tools read besides description files goes through the same
// opener and caps: the checker's pictures (zarncheck --root) are regular
// files of at most 64 MiB, refused at once naming the file and why; the pack
// tool's standard input ("-") still reads a pipe, and is refused as soon as
// it passes the description's 64 MiB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/busy_machine.h"
#include "tests/support/run_program.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string toolsDir() {
  const char* dir = std::getenv("ZARN_TEST_TOOLS_DIR");
  return dir ? dir : ZARN_BINARY_DIR "/tools";
}

// The command run by a shell that holds the tool's memory, so that a reader
// that never ends fails its test instead of taking the machine's memory:
// its address space to 4 GiB or, in a sanitizer build (which reserves
// terabytes for its shadow), its largest allocation to 1 GiB. (The peak a
// child reports counts the test program's own pages at the fork, so it
// says nothing once the test program has grown.)
std::vector<std::string> heldInMemory(const std::string& command) {
#if defined(__SANITIZE_ADDRESS__)
  return {"/bin/sh", "-c", "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=1024\" exec " + command};
#else
  return {"/bin/sh", "-c", "ulimit -v 4194304 && exec " + command};
#endif
}

TEST(InputReadingTest, APictureThatIsNoRegularFileIsRefusedAtOnceNamingItAndWhy) {
  const std::string content = ZARN_CONTENT_DIR "/res_En";
  ASSERT_TRUE(fs::is_regular_file(content + "/6.png")) << "the demo content is built";
  for (const zarntest::RefusedFile& c : zarntest::kRefusedByTheTools) {
    SCOPED_TRACE(c.what);
    // The demo's English pictures, each a link to the built one, but for one
    // picture that the pack's modules are cut from.
    zarntest::TempDir root;
    const std::string folder = root.file("res_En");
    ASSERT_TRUE(fs::create_directory(folder));
    for (const auto& entry : fs::directory_iterator(content))
      if (entry.path().filename() != "6.png") fs::create_symlink(entry.path(), folder / entry.path().filename());
    const std::string picture = folder + "/6.png";
    ASSERT_TRUE(c.make(picture));

    zarntest::RunningProgram run(heldInMemory(toolsDir() + "/content/zarncheck --root " + root.path() + " " +
                                              ZARN_BINARY_DIR "/content-json/pack_En.json"));
    ASSERT_TRUE(run.started());
    EXPECT_EQ(run.waitForExit(zarntest::kPatienceSeconds), 1) << run.output().substr(0, 2000);
    // The pack is refused for the picture alone: no rule read it.
    EXPECT_EQ(run.output(), picture + ": cannot read: " + c.why + "\n");
  }
}

TEST(InputReadingTest, StandardInputReadsAPipeAndIsRefusedOncePastTheCap) {
  const std::string zarnpack = toolsDir() + "/zarnpack/zarnpack";
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("d.json", R"({"files": [{"type": "stream", "path": "a.bin", "fields": [{"int": 1}]}]})"));
  const zarntest::ProgramRun piped = zarntest::runCommand("cat " + tmp.file("d.json") + " | " + zarntest::hangGuard() +
                                                          zarnpack + " --check - 2>&1");
  EXPECT_EQ(piped.exitCode, 0) << piped.output;
  EXPECT_EQ(piped.output, "would write ./a.bin (4 bytes)\n");

  // An endless input: refused once past the cap, however long the machine
  // takes to get there.
  zarntest::RunningProgram run(heldInMemory(zarnpack + " --check - < /dev/zero"));
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.waitForExit(zarntest::kPatienceSeconds), 1) << run.output().substr(0, 2000);
  EXPECT_EQ(run.output(), "zarnpack: -: cannot read: larger than 67108864 bytes\n");
}

}  // namespace
