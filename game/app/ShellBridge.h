#pragma once
// The shell side of the game-to-shell bridge: the controller interface the
// bridge's plain functions (game/runtime/ShellServices.h) send their
// messages to, and the five shell pointers the launch writes.
//
// The bridge owns nothing: the launch (AppController) owns every object
// the pointers name and clears them when it ends.
#include "game/runtime/ShellServices.h"

namespace host {
class GLSurface;
}
namespace e2d {
class EAGLView;
}
class AppController;

// The shell's root view controller, as the bridge sees it: one message per
// bridge request. The store's shell provides the real one.
class ShellController {
 public:
  virtual ~ShellController() = default;
  // Starts the purchase of the product of payProductIndex.
  virtual void PayForproduct() = 0;
  // Starts restoring earlier purchases.
  virtual void PayForrestore() = 0;
  // Stops the waiting indicator (posts eventCode 2).
  virtual void stopWaiting() = 0;
  virtual void showBuySuccess() = 0;
  virtual void showRestoreSuccess() = 0;
  virtual void showRestoreFailed() = 0;
  virtual void showRewardSuccess() = 0;
  virtual void showRewardSuccessDiamond() = 0;
  // Shows a rewarded video.
  virtual void showVideo() = 0;
  // Fetches the server's date into serverDay, blocking.
  virtual void GetURLTime() = 0;
};

// The shell's objects in the order the launch writes them; the navigation
// controller is never made, so its slot stays null. The bridge reads only
// the controller.
struct AppShellObjects {
  AppController* appController = nullptr;
  ShellController* controller = nullptr;
  e2d::EAGLView* glView = nullptr;
  void* navigationController = nullptr;
  host::GLSurface* window = nullptr;
};
extern AppShellObjects appShellObjects;
