#include "audio/QuietSoundLibraries.h"

#include <dlfcn.h>

#include <cstdlib>

namespace e2daudio {
namespace {

// ALSA's error handler and the call that sets it (alsa/error.h). ALSA is
// reached by name: OpenAL loads it by itself, and a machine without it
// needs nothing quieted.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

AlsaSetErrorHandler alsaSetErrorHandler(void* alsa) {
  return alsa != nullptr
             ? reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))
             : nullptr;
}

constexpr const char* kOpenAlLogLevel = "ALSOFT_LOGLEVEL";

}  // namespace

void QuietSoundLibraries::quietOpenAl() {
  if (std::getenv(kOpenAlLogLevel) == nullptr) setenv(kOpenAlLogLevel, "0", 0);
}

QuietSoundLibraries::QuietSoundLibraries() {
  quietOpenAl();
  // The same library OpenAL's back end opens later: the handler set here is
  // the one its device opening meets.
  alsa_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (AlsaSetErrorHandler set = alsaSetErrorHandler(alsa_)) set(ignoreAlsaError);
}

QuietSoundLibraries::~QuietSoundLibraries() {
  if (AlsaSetErrorHandler set = alsaSetErrorHandler(alsa_)) set(nullptr);
  if (alsa_ != nullptr) dlclose(alsa_);
}

}  // namespace e2daudio
