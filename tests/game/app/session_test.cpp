// The program run in-process: the exit codes of runProgram, stepped frames
// and ticks, and the application's trips to the background and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "audio/SimpleAudioEngine.h"
#include "engine/director/CCDirector.h"
#include "game/app/AppDelegate.h"
#include "game/app/CanvasStates.h"
#include "game/app/Program.h"
#include "game/app/ProgramSession.h"
#include "game/runtime/GameCanvas.h"
#include "host/gl_surface.h"
#include "host/paths.h"
#include "host/preferred_language.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts the program name first, as a real argv would have it, so runProgram parses only the given
// flags and returns its exit code.
int run(std::initializer_list<const char*> args) {
  std::vector<const char*> argv = {"zarn"};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(static_cast<int>(argv.size()), argv.data());
}

// Both streams are captured so the usage text and errors can be checked and nothing prints: help
// exits 0 with the usage on stdout, an unknown flag exits 2, and an empty resources folder exits 1
// with stderr naming res.bin.
TEST(ProgramInProcess, ExitCodes) {
  zarntest::TempDir empty;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(run({"--nope"}), 2);
  EXPECT_EQ(run({"--headless", "--frames", "1", "--resources", empty.path().c_str()}), 1);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("--screenshot FILE"), std::string::npos);
  EXPECT_NE(err.find("unknown flag: --nope"), std::string::npos) << err;
  EXPECT_NE(err.find("res.bin"), std::string::npos) << err;
  // runProgram sets the paths, so they are reset before any later test starts its own session.
  host::resetPaths();
}

// Each window maps to one design size, e.g. a 1136 x 640 window gives a 568 x 320 design, which
// the canvas's base width must match.
TEST(ProgramLaunch, TheWindowChoosesTheDesignSize) {
  const struct {
    int w, h;
    float designW, designH;
  } cases[] = {{1024, 768, 522, 392}, {1136, 640, 568, 320}, {1600, 640, 620, 320}};
  for (const auto& c : cases) {
    zarntest::TempDir data;
    AppDelegate app;
    ProgramOptions options;
    options.headless = true;
    options.resources = ZARN_CONTENT_DIR;
    options.data = data.path();
    options.width = c.w;
    options.height = c.h;
    options.frames = 2;
    ProgramSession session(options);
    std::string reason;
    ASSERT_TRUE(session.start(reason)) << reason;
    while (session.step()) {
    }
    const e2d::CCExtent size = e2d::CCDirector::shared()->getWindowSize();
    EXPECT_FLOAT_EQ(size.width, c.designW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(size.height, c.designH) << c.w << "x" << c.h;
    ASSERT_NE(gameCanvas, nullptr);
    EXPECT_EQ(gameCanvas->nBaseWidth, static_cast<int>(c.designW));
    session.finish();
    // The global gameCanvas exists only between start and finish; finish is expected to clear it
    // along with the scene.
    EXPECT_EQ(gameCanvas, nullptr) << "the end takes the canvas with the scene";
    host::resetPaths();
  }
}

// Each test gets a started headless English session over a fresh data folder; session is declared
// last, so it is destroyed before app, options and data.
class SessionTest : public testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.resources = ZARN_CONTENT_DIR;
    options.data = data.path();
    options.language = "en-US";
    session = std::make_unique<ProgramSession>(options);
    std::string reason;
    ASSERT_TRUE(session->start(reason)) << reason;
  }
  void TearDown() override {
    // finish is called only when SetUp got as far as making the session; the paths and language
    // are reset either way.
    if (session) session->finish();
    host::resetPaths();
    host::setPreferredLanguage("");
  }

  // Steps until n more frames are drawn, but at most 4n steps, so a session that draws nothing
  // (e.g. in the background) cannot hang the test.
  void frames(int n) {
    const int target = session->framesDrawn() + n;
    for (int guard = 0; session->framesDrawn() < target && guard < n * 4; ++guard) session->step();
  }
  // Hands the event straight to the surface's handler, without going through SDL's queue.
  void window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    session->surface()->handleEvent(event);
  }
  // Holds the press for four frames before the release, then steps four more so the game can act
  // on the tap.
  void tap(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    session->surface()->handleEvent(event);
    frames(4);
    event.type = SDL_MOUSEBUTTONUP;
    session->surface()->handleEvent(event);
    frames(4);
  }
  // A trip to the background and back.
  void minimiseAndRestore() {
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
  }

  zarntest::TempDir data;
  AppDelegate app;
  ProgramOptions options;
  std::unique_ptr<ProgramSession> session;
};

TEST_F(SessionTest, SteppedFramesTickEveryOtherFrame) {
  ASSERT_NE(gameCanvas, nullptr);
  frames(20);
  // The count is taken after 20 frames, so only the next 60 frames' ticks are compared.
  const int ticks = gameCanvas->nFrameCount;
  EXPECT_GT(ticks, 0);
  frames(60);
  EXPECT_EQ(session->framesDrawn(), 80);
  EXPECT_EQ(gameCanvas->nFrameCount - ticks, 30) << "60 frames at 1/60 s are 30 ticks of 0.033 s";
}

TEST_F(SessionTest, BackgroundStopsFramesAndMusicOnceForegroundResumes) {
  frames(120);
  ASSERT_EQ(gameCanvas->nCanvasState, kStateTitle);
  auto* audio = e2daudio::SimpleAudioEngine::sharedEngine();
  const bool musicBefore = audio->isBackgroundMusicPlaying();
  testing::internal::CaptureStdout();
  // The second minimise, after a hide, checks that the background entry is not repeated.
  window(SDL_WINDOWEVENT_MINIMIZED);
  window(SDL_WINDOWEVENT_HIDDEN);
  window(SDL_WINDOWEVENT_MINIMIZED);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(session->controller().inBackground());
  EXPECT_TRUE(e2d::CCDirector::shared()->isPaused());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  size_t count = 0;
  for (size_t at = out.find("applicationDidEnterBackground done"); at != std::string::npos;
       at = out.find("applicationDidEnterBackground done", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << "a repeated minimise counts once";
  const int drawn = session->framesDrawn();
  const int ticks = gameCanvas->nFrameCount;
  // step is called directly, since frames() would only run into its guard while nothing is drawn.
  for (int i = 0; i < 10; ++i) session->step();
  EXPECT_EQ(session->framesDrawn(), drawn);
  EXPECT_EQ(gameCanvas->nFrameCount, ticks);

  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(session->controller().inBackground());
  EXPECT_FALSE(e2d::CCDirector::shared()->isPaused());
  // Restoring brings the music back only to whatever state it had before the trip.
  EXPECT_EQ(audio->isBackgroundMusicPlaying(), musicBefore);
  frames(10);
  EXPECT_GT(gameCanvas->nFrameCount, ticks);
}

TEST_F(SessionTest, ForegroundParksTheTitleInThePauseAndATapReturns) {
  frames(120);
  ASSERT_EQ(gameCanvas->nCanvasState, kStateTitle);
  minimiseAndRestore();
  // The pause remembers the title as the state a tap returns to.
  EXPECT_EQ(gameCanvas->nCanvasState, kStatePause);
  EXPECT_EQ(gameCanvas->nResumeState, kStateTitle);
  frames(4);
  tap(4, 4);  // a corner where the title has no button
  EXPECT_EQ(gameCanvas->nCanvasState, kStateTitle);
}

TEST_F(SessionTest, ForegroundStateCases) {
  frames(120);
  // The exit question: paused, keeping the state the question returns to.
  gameCanvas->nResumeState = kStateTitle;
  gameCanvas->nCanvasState = kStateExitQuestion;
  minimiseAndRestore();
  EXPECT_EQ(gameCanvas->nCanvasState, kStatePause);
  EXPECT_EQ(gameCanvas->nResumeState, kStateTitle);
  // Already paused: nothing changes.
  gameCanvas->nResumeState = kStateSlots;
  minimiseAndRestore();
  EXPECT_EQ(gameCanvas->nCanvasState, kStatePause);
  EXPECT_EQ(gameCanvas->nResumeState, kStateSlots);
}

TEST_F(SessionTest, ForegroundBeforeTheFirstTickChangesNothing) {
  // No step has run yet, so the game does not exist and the canvas must stay in its loading state
  // after the trip.
  ASSERT_EQ(gameCanvas->pGame, nullptr);
  minimiseAndRestore();
  EXPECT_EQ(gameCanvas->nCanvasState, kStateLoading);
}

}  // namespace
