#include "tests/support/comma_locale.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace zarntest {
namespace {

const char kLocaleName[] = "de_DE.UTF-8";

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Compiles the locale into <build>/test-locales once; parallel test processes
// each build into their own folder and rename it into place.
std::string localeFolder(const std::string& root) {
  const std::string target = root + "/" + kLocaleName;
  if (isDirectory(target)) return root;
  mkdir(root.c_str(), 0755);
  const std::string scratch = root + "/tmp-" + std::to_string(getpid());
  const std::string command = "localedef -i de_DE -f UTF-8 '" + scratch + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (status == 0 && isDirectory(scratch)) {
    if (std::rename(scratch.c_str(), target.c_str()) != 0) {
      std::system(("rm -rf '" + scratch + "'").c_str());
    }
  }
  return isDirectory(target) ? root : std::string();
}

}  // namespace

locale_t commaDecimalLocaleIn(const char* cacheFolder) {
  static locale_t made = [cacheFolder] {
    const std::string folder = localeFolder(cacheFolder);
    if (folder.empty()) return static_cast<locale_t>(nullptr);
    // newlocale keeps a copy of LOCPATH that it never frees; that is the C
    // library's own leak, not the program's.
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    setenv("LOCPATH", folder.c_str(), 1);
    locale_t loc = newlocale(LC_ALL_MASK, kLocaleName, static_cast<locale_t>(nullptr));
    unsetenv("LOCPATH");
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return loc;
  }();
  return made;
}

ScopedCommaLocale::ScopedCommaLocale(locale_t loc) {
  if (loc == nullptr) return;
  previousThreadLocale_ = uselocale(loc);
  active_ = true;
}

ScopedCommaLocale::~ScopedCommaLocale() {
  if (active_) uselocale(previousThreadLocale_);
}

}  // namespace zarntest
