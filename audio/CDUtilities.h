#pragma once
// Resolving sound file names against the application bundle (the resource root).
#include <string>

namespace e2daudio {

class CDUtilities {
 public:
  // An empty path or one starting with '/' is answered unchanged; otherwise
  // the last component is looked up as a resource in the directory made of the
  // other components, and its full path is answered when the file exists,
  // the given path otherwise.
  static std::string fullPathFromRelativePath(const std::string& relPath);
};

}  // namespace e2daudio
