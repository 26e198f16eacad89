#pragma once
// The rating prompt: asks the player to rate the game in the store, for 50
// diamonds. It keeps its counters in the user defaults, shows its alert on
// the main thread with the director paused, opens the store's review page
// and hands the reward to the game as eventCode 5 (7 when declined or put
// off).
//
// Owns its settings, a lock over its counters and the worker threads of its
// checks. The one instance lives for the whole process; the end of a run
// waits for the checks (waitForChecks) so that none is still running while
// the process's statics are destroyed.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "host/operation_queue.h"

// Where the review page is and what the application is, as the store knows
// it. Sources, first match wins: a value set by a command-line flag, the
// environment (ZARN_STORE_HOST, ZARN_APP_ID, ZARN_PLATFORM_VERSION), the
// defaults.
struct RatingSettings {
  std::string storeHost = "store.invalid";
  int appId = 0;
  std::string platformVersion = "13.0";
  // The application's version; counters restart when it changes.
  std::string appVersion = "1.0";

  // The defaults with the environment applied.
  static RatingSettings fromEnvironment();
};

// The user-defaults keys of the prompt.
extern const char* const kRatingCurrentVersion;
extern const char* const kRatingFirstUseDate;
extern const char* const kRatingUseCount;
extern const char* const kRatingSignificantEventCount;
extern const char* const kRatingRatedCurrentVersion;
extern const char* const kRatingDeclinedToRate;
extern const char* const kRatingReminderRequestDate;

// The alert's texts.
extern const char* const kRatingAlertTitle;
extern const char* const kRatingCancelButton;
extern const char* const kRatingRemindButton;
extern const char* const kRatingAppName;

class RatingPrompt {
 public:
  static RatingPrompt& shared();

  RatingSettings& settings() { return settings_; }
  // Seconds since 1 January 1970; tests replace it.
  void setClock(std::function<double()> clock);

  // The launch notice: counts one use of this version (starting the
  // counters afresh for a new version) on a worker thread; never prompts.
  void appLaunched(bool canPrompt);
  // Checks the conditions and the network on a worker thread and, when
  // both hold and canPrompt is set, has the main thread show the alert.
  // Counts nothing. Returns at once.
  void userDidSignificantEvent(bool canPrompt);
  // The launch, day and event thresholds never hold the alert back.
  bool ratingConditionsHaveBeenMet() const { return true; }
  // Main thread: pauses the director and shows the alert.
  void showRatingAlert();
  // Main thread: the answer to a button of the alert.
  void alertViewClickedButtonAtIndex(int index);
  // Adds one to the significant-event count of this version.
  void incrementSignificantEventCount();

  // The review page for a platform version: one of three templates, with
  // every "APP_ID" replaced by the application's store id.
  static std::string reviewURL(const std::string& platformVersion, const std::string& storeHost,
                               int appId);

  // Checks (launch notices and significant events) ended so far; lets
  // tests wait for them.
  int finishedChecks() const { return finishedChecks_.load(); }
  // Blocks until every check started so far has ended.
  void waitForChecks() { checks_.waitUntilAllOperationsAreFinished(); }

 private:
  RatingPrompt();
  // Starts the counters afresh when the version differs; caller holds lock_.
  void adoptCurrentVersionLocked();
  void runCheck(std::function<void()> work);

  RatingSettings settings_;
  std::function<double()> clock_;
  std::mutex lock_;
  std::atomic<int> finishedChecks_{0};
  host::OperationQueue checks_;
};
