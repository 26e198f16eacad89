// The seven-day reward: the day slots, and the claim of today's reward.
#include "game/screens/UI_Pause.h"

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/screens/Toast.h"
#include "game/world/Game.h"

namespace {

// The panel frame of layout group 20. Its parts 1-7 anchor the day slots in order, so day d
// (counted from 0) is painted and zoned at part d + 1.
constexpr int kPanelFrame = 5;      // the panel; parts 1-7 the days, 8 the close button
constexpr int kRewardFrame = 6;     // module d: the picture of day d's reward
constexpr int kMarkFrame = 7;       // module 0 claimed, module 1 today
constexpr int kClosePart = 8;
constexpr int kZoneSize = 60;
// Day codes run from 201 to 207, so the day index of a code is the code minus 201, and the close
// code 208 sits just past them.
constexpr int kFirstDayCode = 201;
constexpr int kCloseCode = 208;
constexpr int kTouchCooldown = 8;
constexpr int kBonusDiamonds = 50;
constexpr int kEquipmentReward = 13;
constexpr int kEquipmentType = 0;

}  // namespace

UI_Pause* UI_Pause::shared(Game* game) { return sharedScreen<UI_Pause>(game); }

void UI_Pause::reset() { nSelected = 0; }

void UI_Pause::paint(RVX::Graphics* g, int) {
  if (pCanvas == nullptr) return;
  Vector* panels = pCanvas->pUiGroup20;
  pCanvas->drawFrame(g, panels, centreX(), centreY(), kPanelFrame, -1, nullptr, 255);
  // The canvas's reward day splits the slots. For example, login day 3 marks days 0-2 as claimed,
  // and only on a new day does slot 3 get the highlight, with its reward picture drawn at the
  // panel's centre.
  const int today = pCanvas->nLoginDay;
  for (int day = 0; day < kDays; ++day) {
    int16_t a[2] = {};
    // A day whose part has no anchor in the layout is skipped entirely.
    if (!partAnchor(panels, kPanelFrame, day + 1, a)) continue;
    if (day < today) pCanvas->drawFrame(g, panels, a[0], a[1], kMarkFrame, 0, nullptr, 255);
    if (day == today && pCanvas->bNewDay) {
      pCanvas->drawFrame(g, panels, centreX(), centreY(), kRewardFrame, day, nullptr, 255);
      pCanvas->drawFrame(g, panels, a[0], a[1], kMarkFrame, 1, nullptr, 255);
    }
  }
}

void UI_Pause::handleTouch(int code, int, int touch) {
  if (pCanvas == nullptr || pGame == nullptr) return;
  // While the cool-down runs the tap is not hit-tested; the code stays.
  const int taken = pGame->nTouchCooldown == 0 ? touch : 0;
  if (taken != 0) {
    pGame->nTouchCooldown = kTouchCooldown;
    pCanvas->clearTouch();
    Vector* panels = pCanvas->pUiGroup20;
    centredZone(0, panels, kPanelFrame, kClosePart, kZoneSize, kZoneSize, kCloseCode);
    for (int day = 0; day < kDays; ++day) {
      centredZone(day + 1, panels, kPanelFrame, day + 1, kZoneSize, kZoneSize, kFirstDayCode + day);
    }
  }
  // With no tap taken, resolveTouch leaves the incoming code as it is, so a code that arrives
  // while the cool-down runs is still acted on below.
  resolveTouch(taken, false, false, &code);
  if (code >= kFirstDayCode && code < kFirstDayCode + kDays) {
    const int day = code - kFirstDayCode;
    // Only today's slot claims, and only while the new-day flag is up. An earlier day gets the
    // "taken" toast; a later day, or today once claimed, gets "try tomorrow".
    if (day == pCanvas->nLoginDay && pCanvas->bNewDay) {
      claim(day);
      return;
    }
    showToast(day < pCanvas->nLoginDay ? byLanguage(txtRewardTaken).c_str()
                                       : byLanguage(txtTryTomorrow).c_str());
  } else if (code == kCloseCode) {
    // Closing returns at once, without clearing the input or the zones.
    close();
    return;
  }
  // Input and zones are cleared so the same tap is not resolved again on the next tick.
  pCanvas->clearInput();
  pCanvas->clearTouchZones();
}

// Days 0-6 pay a fixed amount each. Any other day pays nothing yet still counts as paid.
bool UI_Pause::payReward(int day) {
  switch (day) {
    case 0: pCanvas->nGold += 2500; break;
    case 1: pCanvas->nDiamonds += 20; break;
    case 2: {
      // A reward the bag cannot take is not paid: the day stays claimable.
      XPlayer* player = hero();
      // Gives equipment row 13 of type 0, one piece.
      if (player == nullptr || !player->giveItem(kEquipmentReward, kEquipmentType, 1, true, false)) {
        showBagFullMessage();
        return false;
      }
      break;
    }
    case 3: pCanvas->nGold += 10000; break;
    case 4: pCanvas->nDiamonds += 50; break;
    case 5: pCanvas->nDiamonds += 60; break;
    case 6: pCanvas->nDiamonds += 200; break;
    default: break;
  }
  return true;
}

void UI_Pause::claim(int day) {
  if (payReward(day)) {
    // The 50-diamond bonus is added only after the day's reward went through.
    pCanvas->nDiamonds += kBonusDiamonds;
    pCanvas->nLoginDay += 1;
    pCanvas->bNewDay = false;
    // Wraps the reward day: claiming day 6 moves the login day to 7, which becomes 0.
    if (pCanvas->nLoginDay == kDays) pCanvas->nLoginDay = 0;
    showToast(byLanguage(txtDailyRewardOk).c_str());
    // Saves after every field has changed, so the claim and the moved day are stored together.
    pCanvas->saveProgress();
  }
  // The cool-down is set whether or not the reward was paid, so the next 8 ticks take no tap.
  pGame->nTouchCooldown = kTouchCooldown;
}
