#pragma once
// The shell's store part as the launch leaves it, for one test: the
// controller with its store part over a local store, installed as the
// bridge's controller, and, when asked, the store observer. Owns all three;
// the main queue is emptied before they are made and after they are gone.
#include <memory>
#include <string>

#include "game/app/GameViewConTronller.h"
#include "game/app/MyStoreObserver.h"
#include "host/store.h"

namespace zarntest {

class StoreShell {
 public:
  StoreShell() = default;
  ~StoreShell() {
    if (controller != nullptr) close();
  }
  StoreShell(const StoreShell&) = delete;
  StoreShell& operator=(const StoreShell&) = delete;

  // Describes the store (false, with nothing made, when the description
  // does not read), then makes and installs the controller, and the
  // observer when asked.
  bool open(const std::string& description, bool withObserver);
  // Uninstalls and drops what open made, then empties the main queue.
  void close();

  host::LocalStore store;
  std::unique_ptr<GameViewConTronller> controller;
  std::unique_ptr<MyStoreObserver> observer;
};

}  // namespace zarntest
