#pragma once
// The one way shell callbacks (store, alerts, waiting indicator, rating
// prompt, receipt checks) write eventCode.
//
// An answered event the game has not acted on yet (3 purchase complete,
// 5 rating reward, 9 restore delivered, 10 restore failed) stays pending
// when the new code is only 0, 1 or 2 (an alert dismissed, the indicator
// started or stopped, a receipt check ended): those would otherwise wipe a
// purchase, a reward or a restore before the game layer saw it. Any other
// write replaces the pending code. The game layer itself sets eventCode
// back to 0 directly once it has answered.
void postShellEvent(int code);
