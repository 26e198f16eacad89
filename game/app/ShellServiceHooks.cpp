// The process's one set of shell service hooks, and their registration.
#include "game/app/ShellServiceHooks.h"

ShellServiceHooks& shellServiceHooks() {
  static ShellServiceHooks hooks;
  return hooks;
}

// The shell's store, controller and rating prompt register here as they
// come; until then the launch runs without them.
void registerShellServices() {}
