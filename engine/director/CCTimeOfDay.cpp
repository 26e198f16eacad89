/*
 * Reads the wall clock into a CCTimeValue, through an installed source or else through
 * gettimeofday, and measures the gap between two readings.
 */
#include "engine/director/CCTimeOfDay.h"

#include <sys/time.h>

namespace e2d {

namespace {
TimeOfDaySource installedSource = nullptr;
}  // namespace

int32_t timeOfDay(CCTimeValue* now) {
  if (now == nullptr) return 0;
  if (installedSource != nullptr) {
    installedSource(now);
    return 0;
  }
  timeval tv{};
  gettimeofday(&tv, nullptr);
  now->seconds = static_cast<int64_t>(tv.tv_sec);
  now->microseconds = static_cast<int32_t>(tv.tv_usec);
  return 0;
}

void setTimeOfDaySource(TimeOfDaySource source) { installedSource = source; }

// Seconds and microseconds are subtracted separately, so a borrow works out: {10, 900000} to {11,
// 100000} gives 1 + (-0.8) = 0.2.
float secondsBetween(const CCTimeValue& earlier, const CCTimeValue& later) {
  return static_cast<float>(later.seconds - earlier.seconds) +
         static_cast<float>(later.microseconds - earlier.microseconds) / 1000000.0f;
}

}  // namespace e2d
