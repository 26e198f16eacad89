// The preferred language: the setting first, then ZARN_LANGUAGE, then the
// system's locale.
#include <gtest/gtest.h>

#include "host/preferred_language.h"
#include "tests/host/scoped_env.h"

using zarntest::ScopedEnv;

TEST(PreferredLanguage, SettingThenEnvironmentThenSystemLocale) {
  // With LANGUAGE and LC_ALL cleared, LANG is the locale read: zh_CN.UTF-8 comes back as zh-CN,
  // codeset dropped and underscore made a hyphen.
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
  // An empty setting counts as none, so ZARN_LANGUAGE answers again.
  host::setPreferredLanguage("");
  EXPECT_EQ(host::preferredLanguage(), "en-GB");
}
