#pragma once
// The wall-clock reading the director measures its frames with: seconds and
// microseconds, the shape of the platform's time-of-day record.
//
// The reading comes from the system clock unless a source is installed, which
// tests do to step time by hand.
#include <cstdint>

namespace e2d {

struct CCTimeValue {
  int64_t seconds;
  int32_t microseconds;
};

// Fills the record with the current time; nothing for null. Always 0
// (success).
int32_t timeOfDay(CCTimeValue* now);

// Where timeOfDay takes its readings from; null puts the system clock back.
using TimeOfDaySource = void (*)(CCTimeValue* now);
void setTimeOfDaySource(TimeOfDaySource source);

// later - earlier in seconds: each difference converted to float, the sum in
// float.
float secondsBetween(const CCTimeValue& earlier, const CCTimeValue& later);

}  // namespace e2d
