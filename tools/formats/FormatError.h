#pragma once
// The one error every writer throws: a description or a value that cannot be
// written as the game would read it. Nothing is written when it is thrown.
#include <stdexcept>
#include <string>

namespace zarnformats {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zarnformats
