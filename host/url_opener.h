#pragma once
// Opening a web address in another program (a store page, a web site). Here
// the address is only logged on standard output ("open url: " and the
// address); nothing is started.
#include <string>

namespace host {

// Answers whether the address was handed on (true for any non-empty one).
bool openURL(const std::string& address);

}  // namespace host
