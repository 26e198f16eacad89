#include "host/user_defaults.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "host/paths.h"

namespace host {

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
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // no file yet: no values
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (!doc.is_object()) {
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

void UserDefaults::setString(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  values_[key] = value;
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

bool UserDefaults::synchronize() {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string text = values_.dump(2);
  const std::string temp = path_ + ".tmp";
  bool ok = false;
  if (FILE* f = std::fopen(temp.c_str(), "wb")) {
    ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
  }
  ok = ok && std::rename(temp.c_str(), path_.c_str()) == 0;
  if (!ok) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "user defaults: cannot write %s\n", path_.c_str());
  }
  return ok;
}

}  // namespace host
