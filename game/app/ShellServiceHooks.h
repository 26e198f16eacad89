#pragma once
// The shell services the launch makes through hooks: the root view
// controller, the store observer and the rating prompt. Each hook left
// empty means the service does not exist; the launch and the bridge then
// skip it. The shell's store and rating code fill the hooks before the
// launch (registerShellServices).
#include <functional>
#include <memory>

class ShellController;
namespace e2d {
class EAGLView;
}

// Something the shell keeps alive for the whole run (the store observer).
class ShellService {
 public:
  virtual ~ShellService() = default;
};

struct ShellServiceHooks {
  // Launch step 4: the root view controller, given the GL view as its
  // sub-view. The launch owns it and names it in appShellObjects.
  std::function<std::unique_ptr<ShellController>(e2d::EAGLView* glView)> makeController;
  // Launch step 9: the store observer, added to the store's payment queue.
  std::function<std::unique_ptr<ShellService>()> makeStoreObserver;
  // Launch step 10: the rating prompt learns that the application launched.
  std::function<void()> appLaunched;
  // The rating prompt's significant event (platformSignificantEvent).
  std::function<void()> significantEvent;
};

// The one set of hooks of the process.
ShellServiceHooks& shellServiceHooks();
// Fills the hooks with the shell's services that exist; called by the
// program before the launch.
void registerShellServices();
