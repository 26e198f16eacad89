#pragma once
// A shell controller that records the messages the bridge sends it, and
// its installation as the bridge's controller for one test.
#include <string>
#include <vector>

#include "game/app/ShellBridge.h"

namespace zarntest {

class RecordingController : public ShellController {
 public:
  // Messages in order of arrival, by name; PayForproduct is recorded with
  // the pay id it read, e.g. "PayForproduct 12".
  std::vector<std::string> calls;
  // The day GetURLTime writes into serverDay.
  int serverDayAnswer = 11111;

  void PayForproduct() override;
  void PayForrestore() override { calls.push_back("PayForrestore"); }
  void stopWaiting() override;
  void showBuySuccess() override { calls.push_back("showBuySuccess"); }
  void showRestoreSuccess() override { calls.push_back("showRestoreSuccess"); }
  void showRestoreFailed() override { calls.push_back("showRestoreFailed"); }
  void showRewardSuccess() override { calls.push_back("showRewardSuccess"); }
  void showRewardSuccessDiamond() override { calls.push_back("showRewardSuccessDiamond"); }
  void showVideo() override { calls.push_back("showVideo"); }
  void GetURLTime() override;
};

// Makes the controller the bridge's for its lifetime; the slot is empty
// again afterwards.
class ControllerInstalled {
 public:
  explicit ControllerInstalled(ShellController* controller);
  ~ControllerInstalled();
  ControllerInstalled(const ControllerInstalled&) = delete;
  ControllerInstalled& operator=(const ControllerInstalled&) = delete;
};

}  // namespace zarntest
