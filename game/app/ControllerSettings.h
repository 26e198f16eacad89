#pragma once
// The root view controller's settings: where the server date and the web
// dialog's page come from, and how long the date request may take. Each has
// a program flag and an environment variable; none has a default address,
// so nothing is fetched or loaded unless one is given.
#include <string>

struct ControllerSettings {
  std::string timeUrl;    // --time-url, ZARN_TIME_URL: the server whose "Date" header gives the day
  std::string portalUrl;  // --portal-url, ZARN_PORTAL_URL: the page the web dialog shows
  long timeConnectMs = 2000;  // the date request's connect time-out
  long timeTotalMs = 3000;    // the date request's whole time-out

  // The values of the environment variables, defaults elsewhere.
  static ControllerSettings fromEnvironment();
};

// The process's settings for the controller the launch makes: what the
// program's flags set, else fromEnvironment().
ControllerSettings& controllerSettings();
