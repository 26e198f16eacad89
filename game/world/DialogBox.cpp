#include "game/world/DialogBox.h"

DialogBox* DialogBox::shared(Game* game) {
  static DialogBox box;
  box.pGame = game;
  return &box;
}

void DialogBox::showText(const char* text, bool caption, int layout) {
  (void)caption;
  dialogLines.assign(1, text != nullptr ? text : "");
  bQuestion = false;
  nLayout = layout;
}

void DialogBox::showQuestion(int dialog, const char* text, int layout) {
  (void)dialog;
  showText(text, false, layout);
  bQuestion = true;
}

void DialogBox::close() {
  dialogLines.clear();
  bQuestion = false;
  nLayout = 0;
}
