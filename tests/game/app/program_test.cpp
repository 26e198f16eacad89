// The program as a process: flags, exit codes, the screenshot.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

TEST(Program, HelpListsEveryFlagWithTheEngineVersion) {
  const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " --help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("e2d 1.0"), std::string::npos) << run.output;
  for (const char* flag : {"--resources DIR", "--data DIR", "--language ID", "--window WxH",
                           "--headless", "--frames N", "--screenshot FILE", "--tap X,Y@F",
                           "ZARN_RESOURCE_ROOT", "ZARN_DATA_DIR", "ZARN_LANGUAGE", "ZARN_WINDOW",
                           "1136x640"}) {
    EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
  }
}

TEST(Program, BadCommandLinesExitTwoWithTheUsage) {
  for (const char* args : {"--bogus", "--frames", "--frames 0", "--window 12", "--tap 1,2",
                           "--window 0x5"}) {
    const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " " + args + " 2>&1");
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: zarn"), std::string::npos) << args;
  }
}

TEST(Program, AnEmptyResourceRootExitsOneNamingThePack) {
  zarntest::TempDir root;
  const zarntest::ProgramRun run = zarntest::runCommand(
      zarn() + " --headless --frames 1 --resources " + root.path() + " 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("res.bin"), std::string::npos) << run.output;
}

TEST(Program, HeadlessFramesEndCleanlyWithAScreenshot) {
  zarntest::TempDir dir;
  const std::string shot = dir.path() + "/shot.png";
  const zarntest::ProgramRun run = zarntest::runCommand(
      zarn() + " --headless --frames 3 --window 480x320 --data " + dir.path() +
      " --screenshot " + shot + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::ifstream png(shot, std::ios::binary);
  ASSERT_TRUE(png.good());
  char magic[8] = {};
  png.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

}  // namespace
