/*
 * open drains the main queue, configures the store, and builds a controller whose purchases go
 * through that store. It optionally adds an observer, then installs the controller in the bridge
 * slot. close undoes this and drains again.
 */
#include "tests/support/store_shell.h"

#include "game/app/ControllerPurchases.h"
#include "game/app/ShellBridge.h"
#include "host/main_queue.h"

namespace zarntest {

bool StoreShell::open(const std::string& description, bool withObserver) {
  host::MainQueue::shared().drain();
  if (!store.configure(description)) return false;
  controller = std::make_unique<GameViewConTronller>(ControllerSettings{});
  controller->setStore(std::make_unique<ControllerPurchases>(*controller, store));
  if (withObserver) observer = std::make_unique<MyStoreObserver>(store, VerifySettings{});
  appShellObjects.controller = controller.get();
  return true;
}

void StoreShell::close() {
  // The slot is emptied only while it still holds this controller, so a controller installed since
  // then stays.
  if (controller != nullptr && appShellObjects.controller == controller.get()) {
    appShellObjects.controller = nullptr;
  }
  observer.reset();
  controller.reset();
  host::MainQueue::shared().drain();
}

}  // namespace zarntest
