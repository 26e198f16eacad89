#include "engine/base/LocaleFreeNumbers.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace e2d {
namespace {

// One C locale object for the whole process, made on first use and kept to
// the end (newlocale is not cheap enough to repeat per number).
locale_t cLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

// Selects the C locale for the calling thread while it lives.
class ScopedCLocale {
 public:
  ScopedCLocale() : previous_(uselocale(cLocale())) {}
  ~ScopedCLocale() { uselocale(previous_); }
  ScopedCLocale(const ScopedCLocale&) = delete;
  ScopedCLocale& operator=(const ScopedCLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

long parseLongC(const char* text) {
  return strtol_l(text, nullptr, 10, cLocale());
}

double parseDoubleC(const char* text) {
  return strtod_l(text, nullptr, cLocale());
}

void appendFormatV(std::string& out, const char* format, va_list args) {
  ScopedCLocale cLocaleScope;
  va_list measure;
  va_copy(measure, args);
  const int needed = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (needed <= 0) return;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(needed) + 1);
  std::vsnprintf(&out[start], static_cast<size_t>(needed) + 1, format, args);
  out.resize(start + static_cast<size_t>(needed));
}

void appendFormat(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  appendFormatV(out, format, args);
  va_end(args);
}

}  // namespace e2d
