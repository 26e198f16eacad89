#pragma once
// The story text box: plain messages and yes/no questions over the level.
// Until the box draws and steps itself, showing a text only makes it the
// open dialogue (its lines), which is what the level's other code tests.
//
// Owns its lines; one instance serves the whole program.
#include <string>
#include <vector>

class Game;

class DialogBox {
 public:
  // The one dialogue box, bound to the level controller given.
  static DialogBox* shared(Game* game);

  // A plain message; layout 2 is the centred notice box.
  void showText(const char* text, bool caption, int layout);
  // A yes/no question.
  void showQuestion(int dialog, const char* text, int layout);
  // Closes the dialogue.
  void close();
  // A dialogue is open.
  bool isOpen() const { return !dialogLines.empty(); }

  Game* pGame = nullptr;                 // the level controller last bound
  std::vector<std::string> dialogLines;  // lines of the open dialogue; empty while none
  bool bQuestion = false;                // the open dialogue asks yes or no
  int nLayout = 0;                       // layout of the open dialogue
};
