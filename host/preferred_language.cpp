/*
 * Resolves the user's language tag by trying an explicit setting, ZARN_LANGUAGE, SDL's locale list
 * and the POSIX locale variables in turn, and falls back to "en". The setting lives in a
 * function-local static that setPreferredLanguage overwrites.
 */
#include "host/preferred_language.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace host {

namespace {

std::string& setting() {
  static std::string value;
  return value;
}

// "zh_CN.UTF-8@variant" -> "zh-CN"; "C" and "POSIX" say nothing.
std::string fromPosixLocale(const char* value) {
  if (value == nullptr) return {};
  std::string text(value);
  // LANGUAGE is a colon-separated list: the first entry.
  text = text.substr(0, text.find(':'));
  // Drops the codeset and the modifier: "de_DE.UTF-8" becomes "de_DE", and then "de-DE" below.
  text = text.substr(0, text.find_first_of(".@"));
  if (text.empty() || text == "C" || text == "POSIX") return {};
  for (char& c : text) {
    if (c == '_') c = '-';
  }
  return text;
}

std::string fromSdl() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return {};
  std::string out;
  // Only the first locale counts; a null language gives an empty result, so the search moves on to
  // the environment.
  if (locales[0].language != nullptr) {
    out = locales[0].language;
    if (locales[0].country != nullptr) out += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return out;
}

}  // namespace

std::string preferredLanguage() {
  if (!setting().empty()) return setting();
  if (const char* env = std::getenv("ZARN_LANGUAGE"); env != nullptr && *env != '\0') return env;
  std::string found = fromSdl();
  if (!found.empty()) return found;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LANG"}) {
    found = fromPosixLocale(std::getenv(name));
    if (!found.empty()) return found;
  }
  return "en";
}

void setPreferredLanguage(const std::string& identifier) { setting() = identifier; }

}  // namespace host
