/*
 * Builds the controller's settings from environment variables. The two addresses are copied as
 * they stand. ZARN_TIME_TIMEOUTS must split at its first comma into two runs of digits, each read
 * by readMilliseconds, or both time-outs keep their defaults. controllerSettings keeps one
 * instance, built on its first call, which every later caller shares.
 */
#include "game/app/ControllerSettings.h"

#include <cstdlib>

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A whole number of milliseconds from 1 to the most, digits only, read
// from `at` up to `end`; -1 when it is not one.
long readMilliseconds(const std::string& text, size_t at, size_t end) {
  if (at >= end) return -1;
  long value = 0;
  for (size_t i = at; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so a long run of digits fails before the value can overflow.
    if (value > ControllerSettings::kMostTimeTimeoutMs) return -1;
  }
  return value >= 1 ? value : -1;
}

}  // namespace

ControllerSettings ControllerSettings::fromEnvironment(std::string* problem) {
  ControllerSettings settings;
  settings.timeUrl = environment("ZARN_TIME_URL");
  settings.portalUrl = environment("ZARN_PORTAL_URL");
  const std::string timeouts = environment("ZARN_TIME_TIMEOUTS");
  if (!timeouts.empty()) {
    const size_t comma = timeouts.find(',');
    // For "2000,3000" the comma is at 4, so connect reads 2000 and total reads 3000; "1,2,3" fails
    // because total meets the second comma.
    const long connect = comma == std::string::npos ? -1 : readMilliseconds(timeouts, 0, comma);
    const long total = comma == std::string::npos ? -1 : readMilliseconds(timeouts, comma + 1, timeouts.size());
    if (connect > 0 && total > 0) {
      settings.timeConnectMs = connect;
      settings.timeTotalMs = total;
    } else if (problem != nullptr) {
      *problem = "ZARN_TIME_TIMEOUTS \"" + timeouts.substr(0, 32) +
                 "\" is no pair of time-outs (CONNECT,WHOLE in milliseconds, 1 to " +
                 std::to_string(kMostTimeTimeoutMs) + " each); the date request keeps " +
                 std::to_string(kDefaultTimeConnectMs) + "," + std::to_string(kDefaultTimeTotalMs);
    }
  }
  return settings;
}

ControllerSettings& controllerSettings() {
  static ControllerSettings settings = ControllerSettings::fromEnvironment();
  return settings;
}
