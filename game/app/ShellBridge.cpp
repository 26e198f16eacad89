// The game-to-shell bridge: each request forwards one message to the
// shell's controller, or does nothing while the launch has not made one.
#include "game/app/ShellBridge.h"

#include <cstring>

#include "engine/base/CCLog.h"
#include "game/app/ShellServiceHooks.h"

// Zero-initialised until the launch writes it; every function here that messages the controller
// checks it for null first, so calls before the launch do nothing.
AppShellObjects appShellObjects;

// Shared between the shell side, whose callbacks write it through postShellEvent, and the game
// layer, which reads it and resets it.
int eventCode = 0;
// The pay id that PayForproduct reads when it starts a purchase.
int payProductIndex = 0;
int cdataDay = 0;
int adWallAmount = 0;
// Rises on every significant event, whether or not a rating prompt hook exists.
int significantEventCount = 0;

namespace {

// Sends one message to the controller when it exists.
template <typename Message>
void toController(Message message) {
  // Calls the given member-function pointer on the controller; with no controller nothing happens.
  if (ShellController* controller = appShellObjects.controller) (controller->*message)();
}

}  // namespace

// #n stringizes the token as written, so ACHIEVEMENT_ID(01) becomes "zarn2_chs_acv_" "01", joined
// into one literal with its leading zero; row i holds the id ending in i + 1.
#define ACHIEVEMENT_ID(n) "zarn2_chs_acv_" #n
const char achievementIds[kAchievementCount][kAchievementIdSize] = {
    ACHIEVEMENT_ID(01), ACHIEVEMENT_ID(02), ACHIEVEMENT_ID(03), ACHIEVEMENT_ID(04),
    ACHIEVEMENT_ID(05), ACHIEVEMENT_ID(06), ACHIEVEMENT_ID(07), ACHIEVEMENT_ID(08),
    ACHIEVEMENT_ID(09), ACHIEVEMENT_ID(10), ACHIEVEMENT_ID(11), ACHIEVEMENT_ID(12),
    ACHIEVEMENT_ID(13), ACHIEVEMENT_ID(14), ACHIEVEMENT_ID(15), ACHIEVEMENT_ID(16),
    ACHIEVEMENT_ID(17), ACHIEVEMENT_ID(18), ACHIEVEMENT_ID(19), ACHIEVEMENT_ID(20),
    ACHIEVEMENT_ID(21), ACHIEVEMENT_ID(22), ACHIEVEMENT_ID(23), ACHIEVEMENT_ID(24),
    ACHIEVEMENT_ID(25), ACHIEVEMENT_ID(26), ACHIEVEMENT_ID(27), ACHIEVEMENT_ID(28),
    ACHIEVEMENT_ID(29), ACHIEVEMENT_ID(30), ACHIEVEMENT_ID(31), ACHIEVEMENT_ID(32),
    ACHIEVEMENT_ID(33), ACHIEVEMENT_ID(34), ACHIEVEMENT_ID(35), ACHIEVEMENT_ID(36),
    ACHIEVEMENT_ID(37), ACHIEVEMENT_ID(38), ACHIEVEMENT_ID(39), ACHIEVEMENT_ID(40),
};
#undef ACHIEVEMENT_ID

// Exact strcmp match in a linear scan; null or any unknown id gives -1, and the "01" id gives 0.
int achievementIndexForId(const char* identifier) {
  if (!identifier) return -1;
  for (int i = 0; i < kAchievementCount; ++i) {
    if (std::strcmp(identifier, achievementIds[i]) == 0) return i;
  }
  return -1;
}

void platformPayForProduct(int payId) {
  // Checked before the write, so a request with no controller leaves payProductIndex as it was.
  if (!appShellObjects.controller) return;
  payProductIndex = payId;
  appShellObjects.controller->PayForproduct();
}

void platformPayForRestore() { toController(&ShellController::PayForrestore); }
void platformStopWaiting() { toController(&ShellController::stopWaiting); }
void platformShowBuySuccess() { toController(&ShellController::showBuySuccess); }
void platformShowRestoreSuccess() { toController(&ShellController::showRestoreSuccess); }
void platformShowRestoreFailed() { toController(&ShellController::showRestoreFailed); }
void platformShowRewardSuccess() { toController(&ShellController::showRewardSuccess); }
void platformShowRewardSuccessDiamond() {
  toController(&ShellController::showRewardSuccessDiamond);
}
void platformShowVideo() { toController(&ShellController::showVideo); }
void platformFetchServerTime() { toController(&ShellController::GetURLTime); }

void platformSignificantEvent() {
  ++significantEventCount;
  // An empty hook means no rating prompt exists.
  if (const auto& prompt = shellServiceHooks().significantEvent) prompt();
}

// No navigation controller is ever made, so there is no root to return to.
void platformPopToRoot() {}

void platformLogCurrentDay() { e2d::engineLog("%s, CdataDay is %d ", "getCurrentDay", cdataDay); }
