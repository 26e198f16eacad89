// The status screen's life, its touch handling and the tutorials that run on
// it or pass through it.
#include "game/screens/UI_Status.h"

#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/screens/Toast.h"
#include "game/screens/UI_Goods.h"
#include "game/screens/UI_Skill.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

constexpr int kGoodsState = 7;
constexpr int kSkillState = 8;
constexpr int kStatusTab = 0;
// Layout frames: the page, the add buttons, the menu bar.
constexpr int kPageFrame = 0;
constexpr int kAddFrame = 14;
constexpr int kMenuBarFrame = 21;
// Codes of the zones.
constexpr int kCellCode = 101;
constexpr int kAddCode = 105;
constexpr int kResetCode = 109;
constexpr int kVitHp = 5;
constexpr int kSpiMana = 10;

const char* const kHelpEn[UI_Status::kAttributeCount] = {
    "STR：add ATK 2 every point", "VIT：add HP and Defance", "AGI：add CRI rate and dod rate",
    "SPI：add CRI rate and max mp"};
const char* const kHelpZh[UI_Status::kAttributeCount] = {
    "力量：每点增加人物2点攻击力", "体力：增加人物血上限和防御", "敏捷：增加人物暴击率，躲闪和防御。",
    "精神：增加人物暴击，蓝上限"};
const char* const kNoPoints[2] = {"Status points is null，plz reset or level up",
                                  "主角属性点不足，请洗点或者升级主角"};
const char* const kResetQuestion[2] = {"Cost 10000 gold reset attribute points?",
                                       "是否花费10000金重置属性点数？"};

}  // namespace

UI_Status::UI_Status(Game* game) : GameUI(game) {
  // The constructor copies both languages' help lines into the screen's own strings.
  for (int j = 0; j < kAttributeCount; ++j) {
    strHelpEn[j] = kHelpEn[j];
    strHelpZh[j] = kHelpZh[j];
  }
}

UI_Status* UI_Status::shared(Game* game) { return sharedScreen<UI_Status>(game); }

void UI_Status::open() {
  // Clears the cool-down so the first tap after opening is accepted at once.
  if (pGame != nullptr) pGame->nTouchCooldown = 0;
}

UI_Status* UI_Status::openWithFade(Game* game) {
  UI_Status* status = shared(game);
  status->open();
  status->startFadeIn();
  return status;
}

// f is 0 to 3, in the order STR, VIT, AGI, SPI; any other value returns before a point is spent.
// The caller checks that a point is available, this method does not.
void UI_Status::addPoint(int f) {
  XPlayer* player = hero();
  if (player == nullptr || player->sAttr == nullptr) return;
  switch (f) {
    case 0:
      player->sAttr[7] += 1;
      player->nAddedStr += 1;
      break;
    case 1:
      player->sAttr[9] += 1;
      if (player->nHp != nullptr) player->nHp[1] += kVitHp;
      player->nAddedVit += 1;
      break;
    case 2:
      player->sAttr[8] += 1;
      player->nAddedAgi += 1;
      break;
    case 3:
      player->sAttr[26] += 1;
      // SPI also adds 10 at index 6, for example 50 becomes 60; the int16_t cast wraps on
      // overflow.
      player->sAttr[6] = static_cast<int16_t>(player->sAttr[6] + kSpiMana);
      player->nAddedSpi += 1;
      break;
    default:
      return;
  }
  player->nStatusPoints -= 1;
}

// ---- touch ----

void UI_Status::registerZones() {
  Vector* layout = pCanvas->pUiGroup24;
  // Zone 0 closes, zones 1 to 4 are the add buttons (codes 105 to 108), 5 to 8 the attribute cells
  // (101 to 104, 80 by 130) and 9 the reset button (109).
  centredZone(0, layout, kPageFrame, 5, 36, 36, -7);
  for (int j = 0; j < kAttributeCount; ++j) centredZone(1 + j, layout, kAddFrame, j, 52, 52, kAddCode + j);
  for (int j = 0; j < kAttributeCount; ++j) centredZone(5 + j, layout, kPageFrame, 7 + j, 80, 130, kCellCode + j);
  centredZone(9, layout, kPageFrame, 22, 60, 30, kResetCode);
}

void UI_Status::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  // Unlike the skill screen, the hidden and fade checks come before the tutorial, so a hidden or
  // fading screen ignores the tutorial too.
  if (bHidden) return;
  if (fadeInTick()) return;
  if (runTutorial(code, touch)) return;
  pCanvas->clearTouchZones();
  // This screen waits for the cool-down but does not set it.
  const int taken = pGame->nTouchCooldown == 0 ? touch : 0;
  if (taken != 0) {
    pCanvas->clearTouch();
    registerZones();
  }
  if (resolveTouch(taken, true, false, &code)) return;
  // endStatusTouch runs only when actOnCode returns true; a select-only tap or a refused point
  // skips it, so input is not cleared.
  if (actOnCode(code)) endStatusTouch();
}

bool UI_Status::actOnCode(int code) {
  XPlayer* player = hero();
  switch (code) {
    case -7:
      closeScreen();
      break;
    case kCellCode: case kCellCode + 1: case kCellCode + 2: case kCellCode + 3:
      nSelectedAttr = code - kCellCode;
      break;
    case kAddCode: case kAddCode + 1: case kAddCode + 2: case kAddCode + 3: {
      const int f = code - kAddCode;
      // Another attribute's button first only selects it.
      if (f != nSelectedAttr) {
        nSelectedAttr = f;
        return false;
      }
      if (player == nullptr || player->nStatusPoints < 1) {
        showToast(byLanguage(kNoPoints));
        return false;
      }
      addPoint(f);
      break;
    }
    case kResetCode: {
      DialogBox* box = DialogBox::shared(pGame);
      void* context = this;
      box->prepare(pGame, nullptr, 0, nullptr, 0, &context, 1, DialogBox::kModeResetPoints);
      box->showQuestion(byLanguage(kResetQuestion), 0);
      break;
    }
    default:
      break;
  }
  // Close also ends here, so endStatusTouch still sets the tab to 0 after closeScreen.
  return true;
}

void UI_Status::endStatusTouch() {
  pCanvas->clearInput();
  menuTab = kStatusTab;
  pGame->nDirtyBits |= 1;
}

// ---- tutorials ----

void UI_Status::openTutorialScreen(int levelState, GameUI* screen) {
  // Passes the target level state to Game::accessVar, then shows the screen at full alpha with no
  // fade-in.
  Game::accessVar(pGame, 0, levelState, true);
  screen->bFadeIn = false;
  screen->nFadeAlpha = 255;
  screen->bHidden = false;
}

// Checks the tutorial flags in a fixed order; the first set flag decides, and every branch before
// the last returns true, which blocks normal touch handling.
bool UI_Status::runTutorial(int code, int touch) {
  XPlayer* player = hero();
  if (player == nullptr) return false;
  Vector* layout = pCanvas->pUiGroup24;
  if (player->bStatusTutorial) {
    pCanvas->clearTouchZones();
    if (player->nTutorialStep == 3) {
      // Step 3 ends on page part 22, the spot where the reset zone normally sits, and closes the
      // screen.
      if (tutorialTargetHit(layout, kPageFrame, 22, touch)) {
        player->nTutorialStep = -1;
        player->bStatusTutorial = false;
        Game::endGuide(pGame);
        pGame->bScreenOpen = false;
        close();
      }
      return true;
    }
    if (player->nTutorialStep == 2) {
      // STR's add button moves the tutorial on without adding a point.
      if (pGame->nTouchCooldown == 0 && tutorialTargetHit(layout, kAddFrame, 0, touch)) {
        player->nTutorialStep = 3;
      }
      return true;
    }
    if (player->nTutorialStep == 1 && tutorialTargetHit(layout, kPageFrame, 7, touch, false)) {
      player->nTutorialStep = 2;
      // Setting the cool-down here is what makes step 2 wait for a fresh tap.
      pGame->nTouchCooldown = 8;
    }
    return true;
  }
  if (player->bEquipTutorial || player->bRefineTutorial || player->bEnchantTutorial) {
    pCanvas->clearTouchZones();
    // Menu bar part 1 opens the goods screen in level state 7 for all three item tutorials.
    if (player->nTutorialStep == 1 && tutorialTargetHit(layout, kMenuBarFrame, 1, touch, false)) {
      player->nTutorialStep = 2;
      UI_Goods* goods = UI_Goods::shared(pGame);
      goods->open();
      openTutorialScreen(kGoodsState, goods);
    }
    return true;
  }
  if (player->bSkillTutorial) {
    pCanvas->clearTouchZones();
    if (player->nTutorialStep == 1 && tutorialTargetHit(layout, kMenuBarFrame, 11, touch, false)) {
      // The skill screen's own tutorial goes on from step 2.
      player->nTutorialStep = 2;
      UI_Skill* skill = UI_Skill::shared(pGame);
      skill->open();
      openTutorialScreen(kSkillState, skill);
    }
    return true;
  }
  if (player->bTutorial4) {
    // No zones and no click: only a code (the back key) is acted on.
    pCanvas->clearTouchZones();
    if (actOnCode(code)) endStatusTouch();
    return true;
  }
  // With bTutorial14 set all input is blocked; with no tutorial flag at all, normal handling goes
  // on.
  return player->bTutorial14;
}
