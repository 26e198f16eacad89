/*
 * Puts the controller's purchases, the store observer and the rating prompt into the shell hooks,
 * and lets command-line options override their settings. The observer hook reads verifySettings
 * only when the launch calls it, so options applied before the launch reach the observer.
 */
#include "game/app/StoreServices.h"

#include <memory>

#include "game/app/ControllerPurchases.h"
#include "game/app/MyStoreObserver.h"
#include "game/app/ProgramOptions.h"
#include "game/app/RatingPrompt.h"
#include "game/app/ShellServiceHooks.h"
#include "host/store.h"

VerifySettings& verifySettings() {
  // Made once and never deleted, so it stays valid while other statics are destroyed at exit.
  static VerifySettings* settings = new VerifySettings(VerifySettings::fromEnvironment());
  return *settings;
}

void applyStoreOptions(const ProgramOptions& options) {
  if (!options.store.empty()) {
    host::setStoreFile(options.store);
    // Dropping the default store makes the file's store replace the one made so far.
    host::setDefaultStore(nullptr);
  }
  if (!options.verifyUrl.empty()) verifySettings().url = options.verifyUrl;
  RatingSettings& rating = RatingPrompt::shared().settings();
  if (!options.storeHost.empty()) rating.storeHost = options.storeHost;
  // A negative appId means the flag was not given.
  if (options.appId >= 0) rating.appId = options.appId;
  if (!options.platformVersion.empty()) rating.platformVersion = options.platformVersion;
}

void registerStoreServices() {
  ShellServiceHooks& hooks = shellServiceHooks();
  if (auto makeController = hooks.makeController) {
    // Wraps the hook set earlier, so makeController must be registered before this runs; a
    // controller that is not a GameViewConTronller is returned without purchases.
    hooks.makeController = [makeController](e2d::EAGLView* glView) {
      std::unique_ptr<ShellController> controller = makeController(glView);
      if (auto* root = dynamic_cast<GameViewConTronller*>(controller.get()))
        root->setStore(std::make_unique<ControllerPurchases>(*root, host::defaultStore()));
      return controller;
    };
  }
  hooks.makeStoreObserver = []() -> std::unique_ptr<ShellService> {
    return std::make_unique<MyStoreObserver>(host::defaultStore(), verifySettings());
  };
  hooks.appLaunched = [] { RatingPrompt::shared().appLaunched(false); };
  hooks.significantEvent = [] { RatingPrompt::shared().userDidSignificantEvent(true); };
}

void endStoreServices() { RatingPrompt::shared().waitForChecks(); }
