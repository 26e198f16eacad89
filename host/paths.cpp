/*
 * Resolves the resource root and the data folder from settings held in one function-local record,
 * then the environment, then defaults, each returned with a trailing slash. dataFolder also
 * creates the folder it returns and ignores failure. dataFolderProblem repeats the creation to
 * learn why it fails, then proves the folder writable with a temporary file. The setters only
 * store strings, so the next call sees them.
 */
#include "host/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {
namespace {

struct PathSettings {
  std::string defaultResourceRoot;
  std::string resourceRoot;
  std::string dataFolder;
};

PathSettings& settings() {
  static PathSettings s;
  return s;
}

std::string withSlash(std::string p) {
  if (!p.empty() && p.back() != '/') p.push_back('/');
  return p;
}

std::string fromEnv(const char* name) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset.
  return (v && *v) ? std::string(v) : std::string();
}

}  // namespace

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading '/', so "/a/b" tries "/a" and then "/a/b"; the last
    // step takes the whole path.
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
    // An existing folder gives EEXIST and is fine; whether the path is really a folder is checked
    // by the stat below.
    if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void setDefaultResourceRoot(const std::string& path) { settings().defaultResourceRoot = path; }

std::string resourceRoot() {
  const PathSettings& s = settings();
  if (!s.resourceRoot.empty()) return withSlash(s.resourceRoot);
  std::string env = fromEnv("ZARN_RESOURCE_ROOT");
  if (!env.empty()) return withSlash(env);
  if (!s.defaultResourceRoot.empty()) return withSlash(s.defaultResourceRoot);
  return "./";
}

void setResourceRoot(const std::string& path) { settings().resourceRoot = path; }

std::string dataFolder() {
  PathSettings& s = settings();
  std::string folder = s.dataFolder;
  if (folder.empty()) folder = fromEnv("ZARN_DATA_DIR");
  if (folder.empty()) {
    std::string xdg = fromEnv("XDG_DATA_HOME");
    if (xdg.empty()) {
      std::string home = fromEnv("HOME");
      // Without HOME the folder falls back to /tmp/.local/share/zarn.
      xdg = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
    }
    folder = xdg + "/zarn";
  }
  folder = withSlash(folder);
  // The trailing slash is removed before creating; the result is ignored here and
  // dataFolderProblem reports it instead.
  makeDirectories(folder.substr(0, folder.size() - 1));
  return folder;
}

void setDataFolder(const std::string& path) { settings().dataFolder = path; }

std::string dataFolderProblem() {
  const std::string folder = dataFolder();
  const std::string dir = folder.substr(0, folder.size() - 1);
  if (!makeDirectories(dir)) {
    // errno is saved at once because the stat below may change it; a path that exists as a file is
    // reported as ENOTDIR.
    int reason = errno;
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) reason = ENOTDIR;
    return "the data folder " + dir + " cannot be made: " + std::strerror(reason);
  }
  // A probe file of a name of its own, written, flushed and removed.
  std::string probe = folder + ".write-test-XXXXXX";
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  // mkstemp replaces the XXXXXX with a unique name, so the probe never overwrites an existing
  // file.
  const int fd = mkstemp(name.data());
  if (fd < 0) return "the data folder " + dir + " cannot be written: " + std::strerror(errno);
  int reason = 0;
  // fsync makes a full or read-only disk fail here rather than later; the file is removed whatever
  // the outcome.
  if (write(fd, "x", 1) != 1 || fsync(fd) != 0) reason = errno;
  close(fd);
  unlink(name.data());
  if (reason != 0) return "the data folder " + dir + " cannot be written: " + std::strerror(reason);
  return "";
}

// The compiled-in default resource root is kept.
void resetPaths() {
  PathSettings& s = settings();
  s.resourceRoot.clear();
  s.dataFolder.clear();
}

}  // namespace host
