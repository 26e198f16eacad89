#pragma once
// The root view controller's settings: where the server date and the web
// dialog's page come from, and how long the date request may take. The
// addresses have a program flag and an environment variable each and no
// default, so nothing is fetched or loaded unless one is given; the date
// request's time-outs have an environment variable only.
#include <string>

struct ControllerSettings {
  // The date request's time-outs unless ZARN_TIME_TIMEOUTS sets others.
  static constexpr long kDefaultTimeConnectMs = 2000;
  static constexpr long kDefaultTimeTotalMs = 3000;
  // The longest either may be set to: the request holds the main thread.
  static constexpr long kMostTimeTimeoutMs = 600000;

  std::string timeUrl;    // --time-url, ZARN_TIME_URL: the server whose "Date" header gives the day
  std::string portalUrl;  // --portal-url, ZARN_PORTAL_URL: the page the web dialog shows
  // ZARN_TIME_TIMEOUTS, "CONNECT,WHOLE" in milliseconds: the date request's
  // connect time-out and its whole time-out.
  long timeConnectMs = kDefaultTimeConnectMs;
  long timeTotalMs = kDefaultTimeTotalMs;

  // The values of the environment variables, defaults elsewhere. A
  // ZARN_TIME_TIMEOUTS that does not read as two whole numbers from 1 to
  // kMostTimeTimeoutMs, a comma between them and nothing else, leaves both
  // defaults; `problem`, when given, then says so in a line.
  static ControllerSettings fromEnvironment(std::string* problem = nullptr);
};

// The process's settings for the controller the launch makes: what the
// program's flags set, else fromEnvironment().
ControllerSettings& controllerSettings();
