#pragma once
// The user's small persistent settings: typed values by key, kept in one
// JSON file ("defaults.json" in the data folder for the standard instance).
//
// Values are read and set from any thread. `synchronize` writes them through
// to storage by way of a temporary file and a rename, so a crash mid-write
// leaves the old file whole. A missing or unreadable file reads as no values
// (a corrupt one, or one holding anything but a flat table of values, is
// logged and replaced on the next write).
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class UserDefaults {
 public:
  // The defaults of "defaults.json" in the current data folder; when the
  // data folder setting changes, the next call reads the new folder's file.
  static UserDefaults& standard();

  explicit UserDefaults(std::string path);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  const std::string& path() const { return path_; }

  bool hasKey(const std::string& key) const;
  // A missing key, or one holding another type, reads as the empty value.
  std::string stringForKey(const std::string& key) const;
  long long integerForKey(const std::string& key) const;
  double doubleForKey(const std::string& key) const;
  bool boolForKey(const std::string& key) const;

  // Text that is not UTF-8 is refused (false, logged) and the old value kept.
  bool setString(const std::string& key, const std::string& value);
  void setInteger(const std::string& key, long long value);
  void setDouble(const std::string& key, double value);
  void setBool(const std::string& key, bool value);
  void removeObjectForKey(const std::string& key);

  // Writes every value to the file; false (logged) when it could not.
  bool synchronize();
  // Forgets the values in memory and reads the file again.
  void reload();

 private:
  void reloadLocked();

  mutable std::mutex mutex_;
  std::string path_;
  nlohmann::json values_;
};

}  // namespace host
