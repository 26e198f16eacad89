/*
 * Keeps the rating prompt's counters in the user defaults, restarting them per application
 * version, and answers the alert's buttons. appLaunched and userDidSignificantEvent queue their
 * work on checks_. Each worker takes lock_ before touching the defaults, and a significant event
 * that may prompt posts showRatingAlert to the main queue. showRatingAlert pauses the director and
 * alertViewClickedButtonAtIndex resumes it. The answer then records a decline, a rating or a
 * reminder date and posts shell event 7 or 5. reviewURL builds the store link from the settings,
 * picking a template by platform version.
 */
#include "game/app/RatingPrompt.h"

#include <chrono>
#include <cstdlib>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/app/GameViewConTronller.h"
#include "game/app/ShellBridge.h"
#include "game/app/ShellEvents.h"
#include "host/main_queue.h"
#include "host/reachability.h"
#include "host/url_opener.h"
#include "host/user_defaults.h"

// The counters persist under these keys; renaming one leaves values saved under the old name
// unread.
const char* const kRatingCurrentVersion = "ratingCurrentVersion";
const char* const kRatingFirstUseDate = "ratingFirstUseDate";
const char* const kRatingUseCount = "ratingUseCount";
const char* const kRatingSignificantEventCount = "ratingSignificantEventCount";
const char* const kRatingRatedCurrentVersion = "ratingRatedCurrentVersion";
const char* const kRatingDeclinedToRate = "ratingDeclinedToRate";
const char* const kRatingReminderRequestDate = "ratingReminderRequestDate";

const char* const kRatingAlertTitle = "please rating us, and you'll be rewarded 50 diamonds";
const char* const kRatingCancelButton = "No, thx";
const char* const kRatingRemindButton = "remind me later";
const char* const kRatingAppName = "Morvath I";

namespace {

std::string fromEnv(const char* name) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset, so the default stays.
  return (v != nullptr && *v != '\0') ? std::string(v) : std::string();
}

double systemSeconds() {
  using namespace std::chrono;
  // Fractional seconds since the epoch, the unit clock_ and the stored dates use.
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The version text as a decimal number, read up to a second dot ("7.0.4"
// is 7.0); digits only, whatever the locale.
double versionNumber(const std::string& text) {
  double whole = 0, fraction = 0, scale = 1;
  size_t i = 0;
  // Reads digits up to the first non-digit; text that does not start with a digit gives a whole
  // part of 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      scale /= 10;
      fraction += (text[i] - '0') * scale;
    }
  }
  // "7.0.4" stops at the second dot and gives 7.0; "10.3" gives 10 + 0.3 = 10.3.
  return whole + fraction;
}

}  // namespace

RatingSettings RatingSettings::fromEnvironment() {
  RatingSettings s;
  const std::string host = fromEnv("ZARN_STORE_HOST");
  if (!host.empty()) s.storeHost = host;
  const std::string id = fromEnv("ZARN_APP_ID");
  // atoi gives 0 for text that is not a number, the same as the default; the value is not
  // range-checked.
  if (!id.empty()) s.appId = std::atoi(id.c_str());
  const std::string version = fromEnv("ZARN_PLATFORM_VERSION");
  if (!version.empty()) s.platformVersion = version;
  return s;
}

RatingPrompt& RatingPrompt::shared() {
  // Never deleted, so no destructor runs during static destruction; queued checks must be awaited
  // with waitForChecks.
  static RatingPrompt* prompt = new RatingPrompt();  // lives for the whole process
  return *prompt;
}

RatingPrompt::RatingPrompt() : settings_(RatingSettings::fromEnvironment()), clock_(systemSeconds) {}

void RatingPrompt::setClock(std::function<double()> clock) {
  std::lock_guard<std::mutex> lock(lock_);
  // An empty function puts the system clock back.
  clock_ = clock ? std::move(clock) : std::function<double()>(systemSeconds);
}

void RatingPrompt::runCheck(std::function<void()> work) {
  checks_.addOperation([this, work = std::move(work)] {
    work();
    // Counted after the work, so finishedChecks reports checks that have ended, not ones that have
    // started.
    ++finishedChecks_;
  });
}

void RatingPrompt::adoptCurrentVersionLocked() {
  host::UserDefaults& d = host::UserDefaults::standard();
  // The same version keeps its counters; otherwise all seven keys restart, with the first-use date
  // taken from clock_, so a replaced clock sets it.
  if (d.stringForKey(kRatingCurrentVersion) == settings_.appVersion) return;
  d.setString(kRatingCurrentVersion, settings_.appVersion);
  d.setDouble(kRatingFirstUseDate, clock_());
  d.setInteger(kRatingUseCount, 0);
  d.setInteger(kRatingSignificantEventCount, 0);
  d.setBool(kRatingRatedCurrentVersion, false);
  d.setBool(kRatingDeclinedToRate, false);
  d.setDouble(kRatingReminderRequestDate, 0);
}

void RatingPrompt::appLaunched(bool) {
  runCheck([this] {
    std::lock_guard<std::mutex> lock(lock_);
    adoptCurrentVersionLocked();
    host::UserDefaults& d = host::UserDefaults::standard();
    // The version is adopted first, so a new version's use count restarts at 0 and this launch
    // makes it 1.
    d.setInteger(kRatingUseCount, d.integerForKey(kRatingUseCount) + 1);
    d.synchronize();
  });
}

void RatingPrompt::userDidSignificantEvent(bool canPrompt) {
  runCheck([this, canPrompt] {
    {
      std::lock_guard<std::mutex> lock(lock_);
      adoptCurrentVersionLocked();
      host::UserDefaults::standard().synchronize();
    }
    // The lock covers only the defaults; the condition and network checks run after it is
    // released, and the alert is handed to the main queue instead of being shown from the worker.
    if (canPrompt && ratingConditionsHaveBeenMet() && host::networkReachable())
      host::MainQueue::shared().post([this] { showRatingAlert(); });
  });
}

void RatingPrompt::showRatingAlert() {
  // The alert is drawn by the root view controller's overlay.
  auto* root = dynamic_cast<GameViewConTronller*>(appShellObjects.controller);
  // With no such controller the director is left running, since the pause comes after this return.
  if (root == nullptr) {
    e2d::engineLog("no view controller: the rating alert cannot show");
    return;
  }
  e2d::CCDirector::shared()->pauseRunning();
  AlertView alert;
  alert.title = kRatingAlertTitle;
  alert.button = kRatingCancelButton;
  // alertViewClickedButtonAtIndex reads index 0 as the cancel button, 1 as the review page and 2
  // as the reminder.
  alert.otherButtons = {std::string("go rating ") + kRatingAppName, kRatingRemindButton};
  alert.delegate = [this](int index) { alertViewClickedButtonAtIndex(index); };
  root->alerts().show(std::move(alert));
}

void RatingPrompt::incrementSignificantEventCount() {
  // Takes lock_ itself, so callers must not hold it; std::mutex is not recursive.
  std::lock_guard<std::mutex> lock(lock_);
  host::UserDefaults& d = host::UserDefaults::standard();
  d.setInteger(kRatingSignificantEventCount, d.integerForKey(kRatingSignificantEventCount) + 1);
  d.synchronize();
}

std::string RatingPrompt::reviewURL(const std::string& platformVersion,
                                    const std::string& storeHost, int appId) {
  const double v = versionNumber(platformVersion);
  std::string path;
  // Example: "7.0" picks the first template and "10.3" the second; "7.5", "13.0" or an empty
  // version (0) fall to the third.
  if (v >= 7.0 && v < 7.1) {
    path = "/app/idAPP_ID";
  } else if (v >= 8.0 && v < 11.0) {
    path =
        "/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=APP_ID&onlyLatestVersion=true"
        "&pageNumber=0&sortOrdering=1&type=Purple+Software";
  } else {
    path = "/us/app/itunes-u/idAPP_ID?action=write-review";
  }
  std::string url = "itms-apps://" + storeHost + path;
  const std::string id = std::to_string(appId);
  // The search resumes past the inserted id, so it never rescans it. With appId 42 and version
  // 7.0, the path becomes "/app/id42".
  for (size_t at = url.find("APP_ID"); at != std::string::npos; at = url.find("APP_ID", at + id.size()))
    url.replace(at, 6, id);
  return url;
}

void RatingPrompt::alertViewClickedButtonAtIndex(int index) {
  // Resumed for every index, unknown ones included, undoing the pause in showRatingAlert.
  e2d::CCDirector::shared()->resumeRunning();
  host::UserDefaults& d = host::UserDefaults::standard();
  switch (index) {
    case 0: {
      {
        std::lock_guard<std::mutex> lock(lock_);
        d.setBool(kRatingDeclinedToRate, true);
        d.synchronize();
      }
      postShellEvent(7);
      break;
    }
    case 1: {
      const std::string url = reviewURL(settings_.platformVersion, settings_.storeHost, settings_.appId);
      long long count;
      {
        std::lock_guard<std::mutex> lock(lock_);
        d.setBool(kRatingRatedCurrentVersion, true);
        d.synchronize();
        // The count is read under the lock before this answer increments it.
        count = d.integerForKey(kRatingSignificantEventCount);
      }
      // The rated flag and the reward stand even when the page cannot open.
      if (!host::openURL(url)) e2d::engineLog("cannot open %s", url.c_str());
      // Example: with a count of 0, reward event 5 is posted and the count becomes 1, so rating
      // the same version again posts nothing. A version change resets the count.
      if (count == 0) postShellEvent(5);
      // Called after the inner block has released lock_, because it locks lock_ itself.
      incrementSignificantEventCount();
      break;
    }
    case 2: {
      {
        std::lock_guard<std::mutex> lock(lock_);
        // The reminder date comes from clock_, so a replaced clock decides it.
        d.setDouble(kRatingReminderRequestDate, clock_());
        d.synchronize();
      }
      postShellEvent(7);
      break;
    }
    // Other indexes only resume the director.
    default:
      break;
  }
}
