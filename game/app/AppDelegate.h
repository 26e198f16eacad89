#pragma once
// The game's application object: the engine calls it to build the first
// scene (design size, projection, the game layer and the tagged node tree
// all painting code draws into) and when the application leaves and
// re-enters the foreground. Exactly one exists; the program makes it first.
#include "engine/base/CCGeometry.h"
#include "engine/director/CCApplication.h"

namespace e2d {
class CCNode;
}

class AppDelegate : public e2d::CCApplication {
 public:
  // Design size for a GL view frame of w x h: 522 x 392 below the aspect
  // 1.4; otherwise 320 high and 320 x aspect wide, at most 620 (not rounded).
  static e2d::CCExtent designSizeFor(double width, double height);
  // The first scene: the game layer (z 7, tag 1) and the tagged nodes,
  // autoreleased.
  static e2d::CCNode* buildFirstScene();

  // Binds the director to the GL view, sets the design size and the
  // projection, starts the first scene, fetches the server's date. True.
  bool launchFinished() override;
  // Pauses the director, its frame timer and the music; the running scene
  // is pushed again so it enters afresh.
  void enteredBackground() override;
  // Resumes them, and the canvas checks the day, drops touches and parks a
  // running game in the pause.
  void willEnterForeground() override;
  void restoreAudioLevels() override {}
  void muteAudioLevels() override {}
};
