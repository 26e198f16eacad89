/*
 * Turns a relative sound path into a full path under the resource root when a regular file is
 * found there; otherwise the path comes back unchanged.
 */
#include "audio/CDUtilities.h"

#include <sys/stat.h>

#include "host/paths.h"

namespace e2daudio {

std::string CDUtilities::fullPathFromRelativePath(const std::string& relPath) {
  if (relPath.empty() || relPath[0] == '/') return relPath;
  std::string directory;
  std::string name = relPath;
  size_t slash = relPath.find_last_of('/');
  if (slash != std::string::npos) {
    directory = relPath.substr(0, slash);
    name = relPath.substr(slash + 1);
  }
  // Empty components ("a//b", a trailing '/') are dropped as path splitting does.
  std::string cleanDir;
  size_t pos = 0;
  // The loop runs up to pos == size so that the last component is kept; for example, directory
  // "a//b" gives "a/b/".
  while (pos <= directory.size()) {
    size_t next = directory.find('/', pos);
    if (next == std::string::npos) next = directory.size();
    std::string part = directory.substr(pos, next - pos);
    if (!part.empty()) cleanDir += part + "/";
    pos = next + 1;
  }
  // A path ending in '/' has no name and is answered unchanged.
  if (name.empty()) return relPath;
  std::string candidate = host::resourceRoot() + cleanDir + name;
  struct stat st {};
  if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
  return relPath;
}

}  // namespace e2daudio
