// The process's one set of shell service hooks, and their registration.
#include "game/app/ShellServiceHooks.h"

#include "game/app/GameViewConTronller.h"
#include "game/app/StoreServices.h"

ShellServiceHooks& shellServiceHooks() {
  static ShellServiceHooks hooks;
  return hooks;
}

// The controller first: the store's registration gives it its purchases.
void registerShellServices() {
  shellServiceHooks().makeController = makeGameViewConTronller;
  registerStoreServices();
}
