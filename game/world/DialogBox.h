#pragma once
// The story dialogue box: talk, messages, yes/no questions and choice lists
// shown over the level or a menu. A box counts as open while dialogLines is
// not null; the canvas then steps the box instead of its state and paints it
// last.
//
// Owns: the open box's line arrays (the globals below), its choice texts and
// its colour-carried talk lines. The portrait frames, the context objects
// (an event record) and the Games belong to their callers.
//
// Its code is split by concern: DialogBoxOpen.cpp (context, openers,
// layout, colour carry, close), DialogBoxUpdate.cpp (answers, paging and
// follow-up actions) and DialogBoxPaint.cpp (painting).
#include <cstdint>
#include <string>

class Game;
class GameCanvas;
namespace RVX {
class Graphics;
}

// Lines of the open box (strings made with the program-wide new[]); null
// while no box is open.
extern char** dialogLines;
extern int32_t dialogLineCount;
// The talk and short-message lines after the colour carry, and their count.
extern char** markupLines;
extern int32_t markupLineCount;
// Tick counter of the timed layouts 6 and 8.
extern int32_t dialogTimer;

class DialogBox {
 public:
  // Limits of the box: 2,500 text units (terminator included), 250 lines,
  // 10 parameters of each kind, 3 choice rows on the choice frame.
  static constexpr int kWideUnits = 2500;
  static constexpr int kMaxLines = 250;
  static constexpr int kMaxParams = 10;
  static constexpr int kChoiceRows = 3;

  // Flag modes and their bits.
  enum Flags { kConfirm = 1, kYesNo = 2, kMessageBit = 8, kMessage = 8, kChoiceList = 9, kQuestion = 11 };
  // Answer codes of hot zones and commands.
  enum Answer { kAnswerYes = -6, kAnswerNo = -7, kAnswerTap = 105, kAnswerStoryTap = 48 };
  // Follow-up modes.
  enum Mode {
    kModeNone = 0,
    kModeScriptQuestion = 7,
    kModeResetPoints = 8,
    kModeResetSkills = 9,
    kModePriceQuestion = 12,
    kModeStory = 21,
    kModeQuit = 32,
    kModeScriptChoice = 35,
    kModeSlotLabel = 37
  };

  // The one box, made on the first call with that Game.
  static DialogBox* shared(Game* game);
  // The box when one was made, else null.
  static DialogBox* current();
  // Closes and deletes the one box (the level it served is going away).
  static void destroy();
  // destroy() when the box was made with `game`; the Game's destructor
  // calls it, so the box never outlives the level it points at.
  static void releaseFor(const Game* game);

  // ---- Context and opening (DialogBoxOpen.cpp) ----

  // The context of the next opening: the Game, up to 10 of each parameter
  // kind (more are dropped and logged) and the follow-up mode.
  void prepare(Game* game, const int* ints, int intCount, const std::string* texts, int textCount,
               void* const* objects, int objectCount, int mode);
  // Whether the context holds the object (the interpreter keeps such an
  // event record alive until the box lets go of it).
  bool holdsObject(const void* object) const;
  // Drops the object from the context (it is about to be freed).
  void forgetObject(const void* object);
  // A message (flag mode 8); clears the Game's skip permission unless the
  // layout is the talk layout 1.
  void showText(const char* text, const int16_t* portrait, int layout);
  // A yes/no question (flag mode 11); false: the answer comes by update.
  bool showQuestion(const char* text, int layout);
  // A choice list in layout 0 (flag mode 11 with question, else 9); at most
  // three rows are kept, the rest dropped and logged. -1: the choice comes
  // by update.
  int showChoices(const char* text, const std::string* choices, bool question, int count);
  // The common opener; answers 0.
  int open(const char* text, int flags, const std::string* choices, const int16_t* portrait, int layout,
           int choiceCount);
  // Frees the lines and choices, clears the layout fields, the speaker name,
  // the mode and the context; event records the interpreter retired while
  // the box held them are released then.
  void close();
  // The colour carry: markupLines become a copy of the lines in which a
  // line ending inside a '&' mark hands '&' and the colour character on to
  // the next line.
  void prepareMarkup(char** lines, int height, int width, int top, int layout);

  // ---- Update (DialogBoxUpdate.cpp) ----

  // One tick of the open box: layout step, hot zones and answer, paging,
  // follow-up action of the mode.
  void update(int commandCode, int touchWord);

  // ---- Paint (DialogBoxPaint.cpp) ----

  void paint(RVX::Graphics* port);
  // Talk panel of layout 1: portrait, name plate, buttons and three lines.
  void drawTalk(RVX::Graphics* port);
  // One page of lines: height / line height rows from `first`, stopping at
  // count, at (x + 1, y + 1 + i * (line height + 4)), anchor top-left.
  static void drawLines(RVX::Graphics* port, int x, int y, int width, int height, char** lines,
                        int first, int colour, int count);

  // ---- Fields ----
  GameCanvas* pCanvas = nullptr;   // the canvas (from the Game)
  Game* pGame = nullptr;           // the Game the box was made for
  char** pChoiceTexts = nullptr;   // choice texts of the open box
  int32_t nChoiceCount = 0;
  int16_t nTextWidth = 400;        // wrap width
  int16_t nBoxHeight = 0;          // height of the text area
  int16_t nPanelHeight = 0;        // second height of the talk layout and frame
  int16_t nBoxTop = 0;             // top of the text area
  int8_t nFlags = 0;               // flag mode (Flags)
  int8_t nSelected = 0;            // chosen row of a choice list
  const int16_t* pPortrait = nullptr;  // frame list of the speaker's portrait
  int32_t nFirstLine = 0;          // first line of the talk page
  char16_t pWideText[kWideUnits] = {};      // the opened text
  char16_t pWideStripped[kWideUnits] = {};  // the same without colour marks
  int32_t nAnswer = 0;             // 0 waiting; 1 yes, 2 no, 4 closed; | row << 8
  int32_t nMode = 0;               // follow-up mode
  int8_t nSpeakerSide = 0;         // 1: speaker on the left
  std::string strSpeakerName;      // empty: no name plate
  int8_t nLayout = 0;              // layout 0-8
  Game* pContextGame = nullptr;    // Game of the context
  int32_t nParams[kMaxParams] = {};
  int32_t nParamCount = 0;
  std::string strTexts[kMaxParams];
  int32_t nTextCount = 0;
  void* pObjects[kMaxParams] = {};  // an event record for script questions
  int32_t nObjectCount = 0;
  std::string strLines[kMaxLines];  // work area of the wrapper
  int32_t nChoiceRowHeight = 0;    // line height + 20
  int16_t nScroll = 0;             // scroll of the scrolling layouts

 private:
  explicit DialogBox(Game* game);

  // Layout and heights of a freshly made set of lines (steps 4-10 of open).
  void layOut(int lineCount, int choiceCount);
  // Mode 21's story step; true when the text has reached its last line.
  bool storyStep();
  // The follow-up action of the mode for an answer.
  void followUp(int answer);
  // Clears the canvas input, touch and zones.
  void clearAllInput();
  // The event record of the context, or null.
  class GameShare* contextEvent() const;
  // Script answer: level state 19 and the event's wait code.
  void answerScript(int waitCode);
  void giveBackAttributePoints();
  void resetSkills();
  void quitToTitle();
};
