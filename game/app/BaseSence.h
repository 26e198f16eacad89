#pragma once
// The one engine layer through which the game lives in the engine. It owns
// the canvas (published in gameCanvas) and the drawing port it took
// (layerGraphics); it ticks the canvas every 0.033 s while no platform
// event is pending, paints it each time the scene is drawn, answers the
// platform events posted in eventCode, and passes touches and the back key
// to the canvas and to the hero's controls.
#include "engine/scene/CCLayer.h"

namespace RVX {
class Graphics;
}
class GameCanvas;

// The layer's copy of the shared drawing port; null while no layer lives.
extern RVX::Graphics* layerGraphics;

class BaseSence : public e2d::CCLayer {
 public:
  // Interval of the canvas tick, seconds.
  static constexpr float kTickInterval = 0.033f;
  // A touch within this distance of the pad centre drives the joystick.
  static constexpr float kPadReach = 200.0f;

  // A new layer, initialised, autoreleased.
  static BaseSence* create();

  // Frees the canvas it made. While that canvas is still the published one,
  // also ends the drawing port and clears both shared pointers; a layer that
  // outlives a newer one leaves the newer one's canvas and port alone.
  ~BaseSence() override;

  // Layer set-up, the tick, the drawing port, the canvas (the resource
  // packs are read here), touch and keypad input. Always true.
  bool initialise() override;
  // Once per drawn frame: empties the rebuilt layers, points the port at
  // this layer, paints the canvas, then answers eventCode.
  void drawSelf() override;

  // Touches, only while the canvas state is above 0.
  void touchSetBegan(e2d::CCSet* touches, e2d::CCEvent* event) override;
  void touchSetMoved(e2d::CCSet* touches, e2d::CCEvent* event) override;
  void touchSetEnded(e2d::CCSet* touches, e2d::CCEvent* event) override;
  // A cancelled touch ends like a lifted one, so the joystick lets go.
  void touchSetCancelled(e2d::CCSet* touches, e2d::CCEvent* event) override;
  // The back key, only while the canvas state is above 0.
  void backKeyPressed() override;

  // The canvas tick, unless a platform event is pending.
  void tick(float delta);

  // Answers the pending platform event (the table of eventCode values).
  static void answerEvent(GameCanvas* canvas);

  // Called on the running scene by the exit question and the title menu:
  // nothing to do on this platform.
  void exitGame() {}
  void openExtraPage() {}
  // Asks the shell for a rewarded video.
  static void showRewardVideo();

 private:
  BaseSence();
  // Event 8: the reward of the video the player watched.
  static void answerVideoReward(GameCanvas* canvas);

  GameCanvas* ownCanvas = nullptr;  // the canvas this layer made and frees
};
