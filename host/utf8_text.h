#pragma once
// Whether bytes form well-formed UTF-8 text: no stray continuation bytes,
// no overlong forms, no surrogates, nothing above U+10FFFF.
#include <string>

namespace host {

bool isValidUtf8(const std::string& text);

}  // namespace host
