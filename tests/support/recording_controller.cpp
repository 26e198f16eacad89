/*
 * Each override adds one line to calls. stopWaiting and GetURLTime also write the fields the
 * bridge reads back. ControllerInstalled sets the bridge's controller slot and empties it on
 * destruction, without restoring any earlier controller.
 */
#include "tests/support/recording_controller.h"

namespace zarntest {

void RecordingController::PayForproduct() {
  calls.push_back("PayForproduct " + std::to_string(payProductIndex));
}

// The real controller's indicator posts event 2 when it stops.
void RecordingController::stopWaiting() {
  calls.push_back("stopWaiting");
  eventCode = 2;
}

void RecordingController::GetURLTime() {
  calls.push_back("GetURLTime");
  serverDay = serverDayAnswer;
}

ControllerInstalled::ControllerInstalled(ShellController* controller) {
  appShellObjects.controller = controller;
}

ControllerInstalled::~ControllerInstalled() { appShellObjects.controller = nullptr; }

}  // namespace zarntest
