/*
 * Answers from an atomic override, else from ZARN_NETWORK, where only the exact text "off" means
 * unreachable, so any other value or none counts as reachable.
 */
#include "host/reachability.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

// -1 while no value was set; else 0 or 1.
std::atomic<int> setValue{-1};

}  // namespace

bool networkReachable() {
  const int value = setValue.load();
  if (value >= 0) return value == 1;
  const char* env = std::getenv("ZARN_NETWORK");
  return env == nullptr || std::strcmp(env, "off") != 0;
}

void setNetworkReachable(bool reachable) { setValue.store(reachable ? 1 : 0); }

void resetNetworkReachable() { setValue.store(-1); }

}  // namespace host
