// The quit question and the move pad.
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/UiGroups.h"
#include "game/objects/XPlayer.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {
// Follow-up mode of the quit question.
constexpr int kQuitMode = 32;
}  // namespace

void Game::askQuit(Game* game) {
  DialogBox* box = DialogBox::shared(game);
  // Mode 32 tells the shared dialog that the answer is for the quit question.
  box->prepare(game, nullptr, 0, nullptr, 0, nullptr, 0, kQuitMode);
  box->showQuestion(byLanguage(txtQuitAsk).c_str(), 0);
}

void Game::drawMovePad(Game* game, RVX::Graphics* g, int x, int y) {
  if (game == nullptr || game->canvas == nullptr) return;
  GameCanvas* canvas = game->canvas;
  const XPlayer* hero = game->player;
  // bPadActive 255 means no pad is held, so the pad is drawn at the given x and y.
  if (hero != nullptr && hero->bPadActive != 255) {
    // A held pad follows the finger.
    canvas->nPadTouchX = canvas->nTouchX1;
    canvas->nPadTouchY = canvas->nTouchY1;
    x = canvas->nPadTouchX;
    y = canvas->nPadTouchY;
  }
  canvas->drawFrame(g, canvas->pUiGroup3, x, y, UiGroups::kMovePadFrame, UiGroups::kMovePadPart,
                    game->viewRect, 255);
}
