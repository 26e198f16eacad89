// The box's instance, its context and its openers.
#include "game/world/DialogBox.h"

#include <algorithm>

#include "engine/base/CCLog.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

namespace {
DialogBox* instance = nullptr;
constexpr int kChoiceRows = 3;
}  // namespace

// The game is used only on the first call. Later calls return the same box whatever game they
// pass.
DialogBox* DialogBox::shared(Game* game) {
  if (instance == nullptr) instance = new DialogBox(game);
  return instance;
}

DialogBox* DialogBox::current() { return instance; }

// After destroy, the next call to shared creates a fresh box.
void DialogBox::destroy() {
  delete instance;
  instance = nullptr;
}

// Each count is clamped to 0 through kContextLimit before copying. A negative count copies
// nothing. The caller's arrays must hold at least the clamped count.
void DialogBox::prepare(Game* game, const int* params, int paramCount, const std::string* texts,
                        int textCount, void* const* objects, int objectCount, int mode) {
  pContextGame = game;
  nParamCount = std::clamp(paramCount, 0, kContextLimit);
  for (int i = 0; i < nParamCount; ++i) nParams[i] = params[i];
  nTextCount = std::clamp(textCount, 0, kContextLimit);
  for (int i = 0; i < nTextCount; ++i) strTexts[i] = texts[i];
  nObjectCount = std::clamp(objectCount, 0, kContextLimit);
  for (int i = 0; i < nObjectCount; ++i) pObjects[i] = objects[i];
  nMode = mode;
}

void DialogBox::showText(const char* shown, bool caption, int layout) {
  (void)caption;
  // A null text shows as empty. Any choices from before are dropped.
  text = shown != nullptr ? shown : "";
  nChoiceCount = 0;
  nLayout = layout;
  bOpen = true;
}

bool DialogBox::showQuestion(const char* shown, int layout) {
  // Story skipping is switched off. The return value is always false.
  if (pGame != nullptr) pGame->bStorySkipAllowed = false;
  showText(shown, false, layout);
  return false;
}

int DialogBox::showChoices(const char* prompt, const std::string* rows, bool question, int count) {
  if (pGame != nullptr) pGame->bStorySkipAllowed = false;
  text = prompt != nullptr ? prompt : "";
  // The choice frame has three rows: more are not shown.
  if (count > kChoiceRows) e2d::engineLog("%d choices, %d shown", count, kChoiceRows);
  nChoiceCount = std::clamp(count, 0, kChoiceRows);
  for (int i = 0; i < nChoiceCount; ++i) choices[i] = rows[i];
  // A question resets the layout to 0. Otherwise the previous layout is kept.
  nLayout = question ? 0 : nLayout;
  bOpen = true;
  // The result is always −1.
  return -1;
}

void DialogBox::close() {
  bOpen = false;
  nMode = 0;
  nObjectCount = 0;
  std::fill(std::begin(pObjects), std::end(pObjects), nullptr);
  // Retired scripts are released on the game given to prepare, or on the box's own game if prepare
  // never set one.
  Game* game = pContextGame != nullptr ? pContextGame : pGame;
  if (game != nullptr && game->script != nullptr) game->script->releaseRetired();
}

bool DialogBox::holdsObject(const void* object) const {
  // Only the first nObjectCount slots are searched.
  for (int i = 0; i < nObjectCount; ++i) {
    if (pObjects[i] == object) return true;
  }
  return false;
}

void DialogBox::forgetObject(const void* object) {
  for (int i = 0; i < nObjectCount; ++i) {
    // Matching slots are set to null without lowering nObjectCount, so later indices stay where
    // they are.
    if (pObjects[i] == object) pObjects[i] = nullptr;
  }
}
