#include "host/paths.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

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
  return (v && *v) ? std::string(v) : std::string();
}

}  // namespace

bool makeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty()) continue;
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
      xdg = (home.empty() ? std::string("/tmp") : home) + "/.local/share";
    }
    folder = xdg + "/zarn";
  }
  folder = withSlash(folder);
  makeDirectories(folder.substr(0, folder.size() - 1));
  return folder;
}

void setDataFolder(const std::string& path) { settings().dataFolder = path; }

void resetPaths() {
  PathSettings& s = settings();
  s.resourceRoot.clear();
  s.dataFolder.clear();
}

}  // namespace host
