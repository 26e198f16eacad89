// Services of the loop and the shell that the level calls: the payment
// entry and the rating prompt's events. The day checks live with the loop.
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"

int serverDay = 0;
int significantEventCount = 0;

void platformSignificantEvent() { ++significantEventCount; }

void GameCanvas::startPayment(int payId) {
  e2d::engineLog("call android payment, payId is %d\n", payId);
  bPaymentPending = true;
  nPayId = payId;
}
