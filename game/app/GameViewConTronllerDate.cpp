// The root view controller's server date, device date and network state.
#include <ctime>

#include "engine/base/CCLog.h"
#include "game/app/GameViewConTronller.h"
#include "game/app/ServerDate.h"
#include "game/runtime/ShellServices.h"
#include "host/http_client.h"
#include "host/reachability.h"

namespace {

// Far above what a web server's reply head holds.
constexpr size_t kMaxDateHeaderBytes = 32 * 1024;

void logClock(const std::tm& clock) {
  e2d::engineLog("year is: %d", clock.tm_year + 1900);
  e2d::engineLog("month is: %d", clock.tm_mon + 1);
  e2d::engineLog("day is: %d", clock.tm_mday);
  e2d::engineLog("hour is: %d", clock.tm_hour);
  e2d::engineLog("minute is: %d", clock.tm_min);
  e2d::engineLog("second is: %d", clock.tm_sec);
}

}  // namespace

bool GameViewConTronller::isNetworkReachable() const { return host::networkReachable(); }

// Synchronous, because callers read serverDay right after; bounded, so a
// silent server holds the main thread for the total time-out at most.
void GameViewConTronller::GetURLTime() {
  if (!isNetworkReachable() || settings_.timeUrl.empty()) {
    serverDay = kNoServerDay;
    return;
  }
  // Only the "Date" header is used: the body is dropped as it arrives and the
  // headers are bounded, so no server can make this request hold much.
  host::HttpRequest request;
  request.url = settings_.timeUrl;
  request.timeouts = {settings_.timeConnectMs, settings_.timeTotalMs};
  request.maxBodyBytes = 0;
  request.maxHeaderBytes = kMaxDateHeaderBytes;
  const host::HttpResponse response = host::httpPerform(request);
  e2d::engineLog("response is %s", response.statusLine.c_str());
  std::tm clock{};
  if (!response.completed || !shiftedServerClock(response.header("Date"), &clock)) {
    serverDay = kNoServerDay;
    return;
  }
  logClock(clock);
  serverDay = clock.tm_mday;
}

void GameViewConTronller::GetTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
  e2d::engineLog("now date is: %s", text);
  logClock(local);
}

void GameViewConTronller::checkNetState() { netState_ = isNetworkReachable() ? 2 : 3; }
