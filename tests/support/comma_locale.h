#pragma once
// A locale whose decimal point is a comma (German), for tests that show that
// number parsing and formatting do not follow the process locale. The locale
// is compiled once with localedef into the build folder and reused.
#include <locale.h>

namespace zarntest {

// The locale, or null when it cannot be made on this machine (no localedef or
// no locale sources); tests then skip. The compiled locale is kept below
// cacheFolder (made on first use) and reused by later test processes.
locale_t commaDecimalLocaleIn(const char* cacheFolder);
#ifdef ZARN_BINARY_DIR
inline locale_t commaDecimalLocale() { return commaDecimalLocaleIn(ZARN_BINARY_DIR "/test-locales"); }
#endif

// Selects the comma locale for the calling thread while it lives.
class ScopedCommaLocale {
 public:
  // loc: from commaDecimalLocale(); null changes nothing.
  explicit ScopedCommaLocale(locale_t loc);
  ~ScopedCommaLocale();
  ScopedCommaLocale(const ScopedCommaLocale&) = delete;
  ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;
  // False when loc was null (nothing was changed).
  bool active() const { return active_; }

 private:
  bool active_ = false;
  locale_t previousThreadLocale_ = nullptr;
};

}  // namespace zarntest
