// The server-day checks behind the daily reward: a change of the server's
// day of month is a new day, remembered in the settings record.
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "game/world/SaveManager.h"

bool GameCanvas::isServerDayKnown() {
  platformFetchServerTime();
  return isKnownServerDay(serverDay);
}

bool GameCanvas::checkNewServerDay() {
  platformFetchServerTime();
  const int day = serverDay;
  if (!isKnownServerDay(day) || day == nStoredServerDay) return false;
  // Before the first tick the settings record has not been read: writing it
  // now would replace the saved one with the defaults.
  if (pGame == nullptr) return false;
  nStoredServerDay = day;
  SaveManager::shared(pGame)->saveSettings();
  nVideosToday = 0;
  bNewDay = true;
  return true;
}
