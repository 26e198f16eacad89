// Services of the loop and the shell that the level calls: the payment
// entry, the server's day and the rating prompt's events.
// Their platform sides come with the shell; here they keep what the level
// may read back.
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"

int serverDay = 11111;

void GameCanvas::startPayment(int payId) {
  e2d::engineLog("pay id %d", payId);
  bPaymentPending = true;
  nPayId = payId;
}

bool GameCanvas::isServerDayKnown() { return serverDay != 0 && serverDay != 11111; }

bool GameCanvas::checkNewServerDay() { return false; }
