// The payment entry the screens call, and the server's day the shell
// answers into. The day checks live with the loop.
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"

// 0 until the first fetch.
int serverDay = 0;

void GameCanvas::startPayment(int payId) {
  e2d::engineLog("call android payment, payId is %d\n", payId);
  bPaymentPending = true;
  nPayId = payId;
  platformPayForProduct(payId);
}
