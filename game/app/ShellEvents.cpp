#include "game/app/ShellEvents.h"

#include "game/runtime/ShellServices.h"

namespace {

// The answered events the game has not acted on yet.
bool isAnswerPending(int code) { return code == 3 || code == 5 || code == 9 || code == 10; }

}  // namespace

void postShellEvent(int code) {
  const bool minor = code == 0 || code == 1 || code == 2;
  if (minor && isAnswerPending(eventCode)) return;
  eventCode = code;
}
