#include "host/user_defaults.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/paths.h"
#include "host/regular_file.h"
#include "host/utf8_text.h"

namespace host {

namespace {

// The file holds a handful of small settings; far more than that is no
// file this program wrote.
constexpr std::size_t kMaxDefaultsBytes = 1024 * 1024;

}  // namespace

UserDefaults& UserDefaults::standard() {
  // Both live for the whole process: detached threads may still use them
  // while the process ends.
  static std::mutex* mutex = new std::mutex();
  static UserDefaults* instance = nullptr;
  std::lock_guard<std::mutex> lock(*mutex);
  const std::string path = dataFolder() + "defaults.json";
  if (instance == nullptr) {
    instance = new UserDefaults(path);
  } else if (instance->path() != path) {
    std::lock_guard<std::mutex> inner(instance->mutex_);
    instance->path_ = path;
    instance->reloadLocked();
  }
  return *instance;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) { reloadLocked(); }

void UserDefaults::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  reloadLocked();
}

void UserDefaults::reloadLocked() {
  values_ = nlohmann::json::object();
  std::string text;
  const FileStatus status = readRegularFile(path_, kMaxDefaultsBytes, text);
  if (status == FileStatus::kMissing) return;  // no file yet: no values
  if (status == FileStatus::kRefused) {
    std::fprintf(stderr, "user defaults: %s is not readable, starting empty\n", path_.c_str());
    return;
  }
  // The file holds one flat table of settings. Anything nested inside it is
  // refused while parsing, so that no deep structure is ever kept or written
  // back (writing one out recurses once per level).
  bool nested = false;
  const auto refuseNested = [&nested](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if (depth > 0 && (event == nlohmann::json::parse_event_t::object_start ||
                      event == nlohmann::json::parse_event_t::array_start)) {
      nested = true;
      return false;
    }
    return true;
  };
  nlohmann::json doc = nlohmann::json::parse(text, refuseNested, false);
  if (nested || !doc.is_object()) {
    std::fprintf(stderr, "user defaults: %s is not readable, starting empty\n", path_.c_str());
    return;
  }
  values_ = std::move(doc);
}

bool UserDefaults::hasKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return values_.contains(key);
}

namespace {

template <typename T, typename Check>
T typedValue(const nlohmann::json& values, const std::string& key, Check isType) {
  auto it = values.find(key);
  if (it == values.end() || !isType(*it)) return T{};
  return it->template get<T>();
}

}  // namespace

std::string UserDefaults::stringForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return typedValue<std::string>(values_, key, [](const nlohmann::json& v) { return v.is_string(); });
}

long long UserDefaults::integerForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return typedValue<long long>(values_, key,
                               [](const nlohmann::json& v) { return v.is_number_integer(); });
}

double UserDefaults::doubleForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return typedValue<double>(values_, key, [](const nlohmann::json& v) { return v.is_number(); });
}

bool UserDefaults::boolForKey(const std::string& key) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return typedValue<bool>(values_, key, [](const nlohmann::json& v) { return v.is_boolean(); });
}

bool UserDefaults::setString(const std::string& key, const std::string& value) {
  // The file is UTF-8 text: other bytes could never be written out.
  if (!isValidUtf8(key) || !isValidUtf8(value)) {
    std::fprintf(stderr, "user defaults: the value of \"%s\" is not UTF-8 text, not kept\n",
                 isValidUtf8(key) ? key.c_str() : "?");
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
  return true;
}

void UserDefaults::setInteger(const std::string& key, long long value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
}

void UserDefaults::setDouble(const std::string& key, double value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
}

void UserDefaults::setBool(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_.erase(key);
}

namespace {

// Whether the process of that id still runs (a process of another user
// counts as running).
bool processRuns(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// Removes the temporary files that writers of `path` left behind when they
// were stopped mid-write: the older fixed name, and the unique names
// ("<name>.tmp.<process id>.<suffix>") of processes that no longer run.
// A running writer's file is left alone.
void removeLeftoverTemporaries(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    bool stale = name.size() == prefix.size();
    if (!stale && name[prefix.size()] == '.') {
      char* end = nullptr;
      const long pid = std::strtol(name.c_str() + prefix.size() + 1, &end, 10);
      stale = end != nullptr && *end == '.' && !processRuns(pid);
    }
    if (stale) unlink((folder + name).c_str());
  }
  closedir(dir);
}

bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  removeLeftoverTemporaries(path_);
  // A name of its own, so that two processes sharing a data folder never
  // write into one temporary file.
  std::string temp = path_ + ".tmp." + std::to_string(getpid()) + ".XXXXXX";
  bool ok = false;
  const int fd = mkstemp(temp.data());
  if (fd >= 0) {
    ok = writeAll(fd, text);
    ok = (fsync(fd) == 0) && ok;
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
  }
  if (!ok) std::fprintf(stderr, "user defaults: cannot write %s\n", path_.c_str());
  return ok;
}

}  // namespace host
