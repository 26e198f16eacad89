// The program as a process: flags, exit codes, the screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// Every test here runs the built program as a separate process; its path comes from
// ZARN_BINARY_DIR, which the build must define.
std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

// The help text must name each listed flag, environment variable and the 1136x640 default, so
// dropping any one from the usage fails this test with that string as the message.
TEST(Program, HelpListsEveryFlagWithTheEngineVersion) {
  const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " --help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("e2d 1.0"), std::string::npos) << run.output;
  for (const char* flag : {"--resources DIR", "--data DIR", "--language ID", "--window WxH",
                           "--headless", "--frames N", "--screenshot FILE", "--tap X,Y@F", "--back F",
                           "ZARN_RESOURCE_ROOT", "ZARN_DATA_DIR", "ZARN_LANGUAGE", "ZARN_WINDOW",
                           "1136x640"}) {
    EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
  }
}

TEST(Program, BadCommandLinesExitTwoWithTheUsage) {
  // Each case is a command line that must be refused: an unknown flag, a flag with no value, a
  // zero frame count, a window without its x or with a zero side, a tap without its @frame, and a
  // back flag missing or malformed.
  for (const char* args : {"--bogus", "--frames", "--frames 0", "--window 12", "--tap 1,2",
                           "--window 0x5", "--back", "--back 7x"}) {
    // Standard error is joined to the captured output, since the usage text is expected there.
    const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " " + args + " 2>&1");
    EXPECT_EQ(run.exitCode, 2) << args;
    EXPECT_NE(run.output.find("usage: zarn"), std::string::npos) << args;
  }
}

TEST(Program, AnEmptyResourceRootExitsOneNamingThePack) {
  zarntest::TempDir root;
  // The resource root is an empty directory, so the pack res.bin cannot be found; the run must
  // exit 1 and name it.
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
  // A PNG file starts with one byte 0x89 and then the letters PNG, so bytes 1 to 3 are compared
  // and byte 0 is skipped.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST(Program, WithoutADisplayOrFlagsTheRunSaysItDrawsOffScreen) {
  zarntest::TempDir dir;
  // env -u clears every display variable whatever the test machine has. The redirections run left
  // to right: standard error goes to the capture, then standard output goes to /dev/null, so only
  // standard error is read.
  const zarntest::ProgramRun run = zarntest::runCommand(
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + zarn() +
      " --frames 3 --window 480x320 --data " + dir.path() + " 2>&1 >/dev/null");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("zarn: no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("running off-screen"), std::string::npos) << run.output;
}

TEST(Program, WithoutASoundDeviceTheLibrariesStayQuietAndOneLineSaysSo) {
  // ALSA with an empty configuration knows no device, on any machine. A
  // level the user sets for OpenAL's log stands.
  const struct {
    const char* env;
    bool openAlSpeaks;
  } cases[] = {{"", false}, {"ALSOFT_LOGLEVEL=1", true}};
  for (const auto& c : cases) {
    zarntest::TempDir dir;
    const std::string config = dir.file("alsa.conf");
    // An empty file is written and closed before the run, so ALSA reads a configuration with no
    // devices.
    std::ofstream(config).close();
    const zarntest::ProgramRun run = zarntest::runCommand(
        std::string("env ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=") + config + " " + c.env + " " +
        zarn() + " --headless --frames 150 --window 480x320 --data " + dir.path() + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("AL lib") != std::string::npos, c.openAlSpeaks) << run.output;
    const std::string line = "no audio device opened";
    const size_t at = run.output.find(line);
    EXPECT_NE(at, std::string::npos) << run.output;
    // A second search from one past the first hit must find nothing, or the line was printed more
    // than once.
    EXPECT_EQ(run.output.find(line, at + 1), std::string::npos) << "said once\n" << run.output;
  }
}

TEST(Program, SigtermAndSigintEndTheRunCleanly) {
  // The signal is sent once the launch is done, however slow the machine.
  for (int signal : {SIGTERM, SIGINT}) {
    zarntest::TempDir dir;
    // Each signal gets a new process and data directory; exit code 0 means the run ended itself
    // rather than dying by the signal.
    zarntest::RunningProgram program({zarn(), "--headless", "--data", dir.path()});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitForOutput("applicationDidBecomeActive done")) << program.output();
    program.signal(signal);
    EXPECT_EQ(program.waitForExit(), 0) << signal << "\n" << program.output();
  }
}

using zarntest::Rgb;

// Runs the program headless at 1136 x 640 and reads its last frame back.
class ProgramPictureTest : public testing::Test {
 protected:
  // Each call writes the same shot.png and shares the data directory. It fails the test on a
  // nonzero exit or any "missing" in the output, reads the frame into image_ and returns the
  // output.
  std::string shoot(const std::string& flags) {
    const std::string shot = dir_.file("shot.png");
    const zarntest::ProgramRun run = zarntest::runCommand(
        zarn() + " --headless --data " + dir_.path() + " --screenshot " + shot + " " + flags + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("missing"), std::string::npos) << run.output;
    EXPECT_TRUE(image_.read(shot));
    return run.output;
  }
  // Whether the pixel at (x, y), from the top left, is within 12 of the colour.
  bool near(int x, int y, Rgb c) const { return image_.near(x, y, c, 12); }

  zarntest::TempDir dir_;
  zarntest::ProgramFrame image_;
};

TEST_F(ProgramPictureTest, ThreeFramesShowTheLogo) {
  // No --window is given, so 1136 x 640 is the program's default size.
  shoot("--frames 3");
  ASSERT_EQ(image_.width(), 1136);
  ASSERT_EQ(image_.height(), 640);
  EXPECT_TRUE(near(568, 260, {80, 200, 110})) << "the logo's disc";
  EXPECT_TRUE(near(300, 100, {20, 26, 50})) << "the logo's ground";
}

TEST_F(ProgramPictureTest, AHundredAndTwentyFramesShowTheCover) {
  shoot("--frames 120");
  EXPECT_TRUE(near(300, 300, {70, 130, 200})) << "the cover's sky";
  EXPECT_TRUE(near(1000, 620, {90, 160, 70})) << "the cover's grass";
}

TEST_F(ProgramPictureTest, StartThenTwoHundredFramesShowTheFirstMap) {
  // The tap on frame 120 hits START on the cover; the remaining 200 frames reach the village.
  shoot("--frames 320 --tap 568,550@120");
  EXPECT_TRUE(near(800, 300, {55, 97, 43})) << "the village's grass under the prologue";
  EXPECT_TRUE(near(60, 40, {0, 0, 0})) << "the prologue's cinematic bar";
  EXPECT_FALSE(near(300, 300, {70, 130, 200})) << "the cover is gone";
}

TEST_F(ProgramPictureTest, ThePortraitOnTheHudOpensTheStatusScreen) {
  // START, SKIP on the prologue's talk, then a tap on the portrait (30, 30
  // of the 568 x 320 canvas): the status screen with its tab lit.
  shoot("--frames 540 --tap 568,550@120 --tap 910,48@330 --tap 60,60@430");
  EXPECT_TRUE(near(132, 40, {200, 140, 40})) << "the status tab, lit";
}

TEST_F(ProgramPictureTest, MoreOnTheTitleLeavesTheTitleAsItIs) {
  shoot("--frames 130");
  const std::size_t size = static_cast<std::size_t>(image_.width()) * image_.height() * 4;
  // The pixels are copied because the next shoot reads into the same image_. At 1136 x 640 this is
  // 1136 * 640 * 4 = 2,908,160 bytes.
  const std::vector<unsigned char> untouched(image_.pixels(), image_.pixels() + size);
  // The same 130 frames with a tap at frame 120 must give the same frame, byte for byte.
  shoot("--frames 130 --tap 70,190@120");
  ASSERT_EQ(static_cast<std::size_t>(image_.width()) * image_.height() * 4, size);
  EXPECT_TRUE(std::equal(untouched.begin(), untouched.end(), image_.pixels()));
}

}  // namespace
