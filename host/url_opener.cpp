/*
 * Prints a non-empty address and flushes at once; an empty one is refused.
 */
#include "host/url_opener.h"

#include <cstdio>

namespace host {

bool openURL(const std::string& address) {
  if (address.empty()) return false;
  std::printf("open url: %s\n", address.c_str());
  std::fflush(stdout);
  return true;
}

}  // namespace host
