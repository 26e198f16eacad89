#include "game/app/ControllerSettings.h"

#include <cstdlib>

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

ControllerSettings ControllerSettings::fromEnvironment() {
  ControllerSettings settings;
  settings.timeUrl = environment("ZARN_TIME_URL");
  settings.portalUrl = environment("ZARN_PORTAL_URL");
  return settings;
}

ControllerSettings& controllerSettings() {
  static ControllerSettings settings = ControllerSettings::fromEnvironment();
  return settings;
}
