#pragma once
// The user's preferred language as a locale identifier ("en-US",
// "zh-Hans-CN", ...), the first match of:
//   1. a value set with setPreferredLanguage (a command-line flag),
//   2. the environment variable ZARN_LANGUAGE,
//   3. SDL's first preferred locale (language, then "-" and the country),
//   4. LANGUAGE, LC_ALL, LANG ("zh_CN.UTF-8" gives "zh-CN"),
//   5. "en".
#include <string>

namespace host {

std::string preferredLanguage();
// An empty value forgets the setting.
void setPreferredLanguage(const std::string& identifier);

}  // namespace host
