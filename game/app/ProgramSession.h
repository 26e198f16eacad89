#pragma once
// One run of the game inside the process: the launch over the options, the
// run loop's steps, and the orderly end (scene, game layer, canvas, audio,
// frame driver). runProgram drives one; tests drive one frame by frame.
//
// Headless sessions draw off-screen on a stepped clock: each step's wait
// for the next frame moves the clock by exactly one frame interval. Without
// a display, an unflagged session draws off-screen too, but on the pacing
// clock like a window: each step sleeps until its frame is due.
#include <memory>
#include <string>

#include "game/app/AppController.h"
#include "game/app/ProgramOptions.h"
#include "game/app/SteppedClock.h"

namespace host {
class GLSurface;
}

class ProgramSession {
 public:
  explicit ProgramSession(ProgramOptions options);
  // Ends the run when it was started and not finished.
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  // Applies the settings, checks the language's "res.bin", launches, then
  // checks the packs against what the game reads from them. False with the
  // reason (a line) when "res.bin" is missing or unreadable, the surface is
  // missing, or a pack is damaged or gives less than the game reads.
  bool start(std::string& reason);
  // One pass of the loop: the taps due, the window's events, then one frame
  // when it is due (none in the background). False once the run should end:
  // the frame limit reached, the window closed, or SIGINT / SIGTERM.
  bool step();
  // The screenshot when asked for, then the end of the engine.
  void finish();

  int framesDrawn() const;
  AppController& controller() { return *controller_; }
  host::GLSurface* surface() const;

 private:
  ProgramOptions options_;
  SteppedClock clock_;
  bool headless_ = false;   // stepped clock
  bool offscreen_ = false;  // no window
  bool started_ = false;
  unsigned firstFrame_ = 0;
  std::unique_ptr<AppController> controller_;
};
