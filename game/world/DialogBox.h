#pragma once
// The story text box: one instance for the whole run, made on first use
// with the level it serves. This file holds the entry points the trigger
// script opens it through and the context it keeps for the answer; the
// layouts, the update and the paint join it with the box itself.
//
// Owns: the context's texts. The context objects (event records) belong to
// the interpreter, which frees a record only once the box has let go of it.
#include <string>

class Game;

class DialogBox {
 public:
  static constexpr int kContextLimit = 10;

  // The instance, made on the first call with that level.
  static DialogBox* shared(Game* game);
  // The instance when one was made, else null.
  static DialogBox* current();
  // Deletes the instance (the level it served is going away).
  static void destroy();

  // Stores the context of the next opening: at most kContextLimit
  // parameters, texts and objects each (the rest are dropped) and the
  // follow-up mode.
  void prepare(Game* game, const int* params, int paramCount, const std::string* texts,
               int textCount, void* const* objects, int objectCount, int mode);
  // Opens a plain message in a layout (2 the centred notice).
  void showText(const char* text, bool caption, int layout);
  // Opens a yes/no question; false (the answer comes through the update).
  bool showQuestion(const char* text, int layout);
  // Opens a choice list; -1 (the choice comes through the update).
  int showChoices(const char* prompt, const std::string* choices, bool question, int count);
  // Ends the box and lets go of its context.
  void close();
  // Whether the context holds the object.
  bool holdsObject(const void* object) const;
  // Drops the object from the context (it is about to be freed).
  void forgetObject(const void* object);

  Game* pGame = nullptr;         // the level given at creation
  bool bOpen = false;            // the box is shown
  int nMode = 0;                 // follow-up mode of the context; 0 none
  Game* pContextGame = nullptr;  // level given to prepare
  int nParams[kContextLimit] = {};
  int nParamCount = 0;
  std::string strTexts[kContextLimit];
  int nTextCount = 0;
  void* pObjects[kContextLimit] = {};
  int nObjectCount = 0;
  std::string text;              // the text or prompt shown
  std::string choices[3];        // the choice rows shown (the frame has three)
  int nChoiceCount = 0;
  int nLayout = 0;

 private:
  explicit DialogBox(Game* game) : pGame(game) {}
};
