/*
 * Defines the notification names; each string equals its constant's name.
 */
#include "audio/CDConstants.h"

namespace e2daudio {

const char* const kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";
const char* const kCDN_BadAlContext = "kCDN_BadAlContext";
const char* const kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";

}  // namespace e2daudio
