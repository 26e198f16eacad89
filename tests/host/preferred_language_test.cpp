// The preferred language: the setting first, then ZARN_LANGUAGE, then the
// system's locale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/preferred_language.h"

namespace {

// Sets (or, for null, clears) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(PreferredLanguage, SettingThenEnvironmentThenSystemLocale) {
  ScopedEnv language("LANGUAGE", nullptr);
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv lang("LANG", "zh_CN.UTF-8");
  {
    ScopedEnv zarn("ZARN_LANGUAGE", nullptr);
    EXPECT_EQ(host::preferredLanguage(), "zh-CN");
  }
  ScopedEnv zarn("ZARN_LANGUAGE", "en-GB");
  EXPECT_EQ(host::preferredLanguage(), "en-GB");
  host::setPreferredLanguage("zh-Hans-CN");
  EXPECT_EQ(host::preferredLanguage(), "zh-Hans-CN");
  host::setPreferredLanguage("");
  EXPECT_EQ(host::preferredLanguage(), "en-GB");
}
