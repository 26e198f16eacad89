// The dialogue box's context, openers, line layout and colour carry.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/WideText.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "game/world/GameShare.h"

// These globals are the open box's state: paint and update read dialogLines and markupLines
// directly, and close() nulls both, which is what marks the box as shut.
char** dialogLines = nullptr;
int32_t dialogLineCount = 0;
char** markupLines = nullptr;
int32_t markupLineCount = 0;
int32_t dialogTimer = 0;

namespace {

// The single box behind shared(), current() and destroy(); only destroy() sets it back to null.
DialogBox* theBox = nullptr;

// A new string array of n copies (program-wide new[], so it knows its
// length); released with GameCanvas::deleteArray.
char** copyLines(const std::string* lines, int n) {
  // The pointer array and each string are zero-filled, so copying size() bytes leaves every string
  // terminated, and n == 0 still yields an empty array rather than null.
  char** out = new char*[n]();
  for (int i = 0; i < n; ++i) {
    out[i] = new char[lines[i].size() + 1]();
    std::memcpy(out[i], lines[i].data(), lines[i].size());
  }
  return out;
}

// The pointer is taken by reference so the caller's global or field is nulled at once; open() and
// close() rely on this to treat null as "nothing held".
void releaseLines(char**& lines) {
  GameCanvas::deleteArray(lines, kArrayStrings);
  lines = nullptr;
}

// Keeps at most kMaxParams entries of a parameter kind.
int keptCount(int count, const char* kind) {
  // Example: a count of 12 logs and keeps 10; a negative count keeps 0 without a log.
  if (count > DialogBox::kMaxParams) {
    e2d::engineLog("dialogue: %d %s parameters, %d kept", count, kind, DialogBox::kMaxParams);
    return DialogBox::kMaxParams;
  }
  return std::max(0, count);
}

}  // namespace

// A null Game leaves both pointers null; layOut() and update() then do nothing.
DialogBox::DialogBox(Game* game) : pCanvas(game != nullptr ? game->canvas : nullptr), pGame(game) {}

DialogBox* DialogBox::shared(Game* game) {
  // A later call with a different Game still returns the first box, whose pGame is unchanged;
  // releaseFor() matches on that pointer.
  if (theBox == nullptr) theBox = new DialogBox(game);
  return theBox;
}

DialogBox* DialogBox::current() { return theBox; }

void DialogBox::destroy() {
  if (theBox == nullptr) return;
  theBox->close();
  releaseLines(markupLines);
  markupLineCount = 0;
  delete theBox;
  theBox = nullptr;
}

void DialogBox::releaseFor(const Game* game) {
  // The comparison is by pointer only, so another Game's destructor leaves the box alone.
  if (theBox != nullptr && theBox->pGame == game) destroy();
}

void DialogBox::prepare(Game* game, const int* ints, int intCount, const std::string* texts,
                        int textCount, void* const* objects, int objectCount, int mode) {
  // Each call replaces the whole context: every count is rewritten even when its array is null.
  // Text slots past the new count keep their old strings but are never read.
  pContextGame = game;
  nParamCount = ints != nullptr ? keptCount(intCount, "number") : 0;
  for (int i = 0; i < nParamCount; ++i) nParams[i] = ints[i];
  nTextCount = texts != nullptr ? keptCount(textCount, "text") : 0;
  for (int i = 0; i < nTextCount; ++i) strTexts[i] = texts[i];
  nObjectCount = objects != nullptr ? keptCount(objectCount, "object") : 0;
  for (int i = 0; i < nObjectCount; ++i) pObjects[i] = objects[i];
  nMode = mode;
}

void DialogBox::showText(const char* text, const int16_t* portrait, int layout) {
  // Only the talk layout keeps skip permission; with it set, a "no" in update() marks the story
  // skipped and answers 1 instead of closing as a refusal.
  if (layout != 1 && pGame != nullptr) pGame->bStorySkipAllowed = false;
  open(text, kMessage, nullptr, portrait, layout, 0);
}

bool DialogBox::showQuestion(const char* text, int layout) {
  if (pGame != nullptr) pGame->bStorySkipAllowed = false;
  open(text, kQuestion, nullptr, nullptr, layout, 0);
  // The answer is never given here; update() later stores it in nAnswer and acts on it through
  // followUp().
  return false;
}

int DialogBox::showChoices(const char* text, const std::string* choices, bool question, int count) {
  if (pGame != nullptr) pGame->bStorySkipAllowed = false;
  if (pCanvas != nullptr) pCanvas->clearTouch();
  nAnswer = 0;
  open(text, question ? kQuestion : kChoiceList, choices, nullptr, 0, count);
  return -1;
}

int DialogBox::open(const char* text, int flags, const std::string* choices, const int16_t* portrait,
                    int layout, int choiceCount) {
  // The text is cut at the buffer's size (its last unit stays the
  // terminator) before its colour marks are taken out.
  std::fill(std::begin(pWideText), std::end(pWideText), u'\0');
  std::fill(std::begin(pWideStripped), std::end(pWideStripped), u'\0');
  // utf8ToWide is bounded by kWideUnits; a null text opens as empty.
  utf8ToWide(text != nullptr ? text : "", pWideText, kWideUnits);
  stripColorMarks(pWideText, pWideStripped, kWideUnits);
  // plain is a fresh UTF-8 copy of the text without its colour marks; it is released with
  // std::free once the lines are made.
  char* plain = wideToUtf8(pWideStripped);

  dialogTimer = 0;
  nAnswer = 0;
  // Example: 5 choices are logged and cut to 3, the rows the choice frame has parts for.
  if (choiceCount > kChoiceRows) {
    e2d::engineLog("dialogue: %d choices, the frame shows %d; the rest are dropped", choiceCount,
                   kChoiceRows);
    choiceCount = kChoiceRows;
  }
  // This runs after the clamp, so a null choice array gives no rows whatever count was passed.
  if (choices == nullptr) choiceCount = 0;
  // The old choice texts are released before the new ones are copied in, so re-opening never leaks
  // them.
  releaseLines(pChoiceTexts);
  nChoiceCount = std::max(0, choiceCount);
  if (nChoiceCount > 0) {
    std::string kept[kChoiceRows];
    for (int i = 0; i < nChoiceCount; ++i) kept[i] = choices[i];
    pChoiceTexts = copyLines(kept, nChoiceCount);
  }
  nLayout = static_cast<int8_t>(layout);
  pPortrait = portrait;
  nFlags = static_cast<int8_t>(flags);
  nTextWidth = 400;

  // Without a canvas the width is 0, and layout 3 would wrap at -16.
  const int screenWidth = pCanvas != nullptr ? pCanvas->nCanvasWidth : 0;
  // The wrap width is 400 by default, 380 in layout 2 and the canvas width minus 16 in layout 3.
  int n = -1;  // lines made; -1: none (layout 7)
  switch (layout) {
    case 2:
      nTextWidth = 380;
      break;
    case 3:
      nTextWidth = static_cast<int16_t>(screenWidth - 16);
      break;
    default:
      break;
  }
  if (layout == 6 || layout == 8) {
    // Timed layouts 6 and 8 break lines only at '$' and are not wrapped. Layout 7, or a missing
    // canvas, leaves n at -1.
    n = GameCanvas::splitString(plain, '$', strLines, kMaxLines);
  } else if (layout != 7 && pCanvas != nullptr) {
    n = pCanvas->wrapText(plain, nTextWidth, true, 0, true, strLines, kMaxLines);
  }
  std::free(plain);
  // With no lines made, the earlier dialogLines and counts are kept as they were. markupLineCount
  // is set to the same count so that prepareMarkup() copies every line.
  if (n >= 0) {
    releaseLines(dialogLines);
    dialogLines = copyLines(strLines, n);
    dialogLineCount = markupLineCount = n;
  }
  if (pGame != nullptr) pGame->bBoxShown = pGame->bBoxShownHud = true;
  // A negative n is passed on as 0, so layOut() never works with a negative count.
  layOut(std::max(n, 0), nChoiceCount);
  return 0;
}

// Sets the box heights and top from the line count. Example: layout 0, L = 20, 3 lines, flag mode
// 11: panel (3+1)*23 = 92; box max(60, 92) = 92, plus 10 for the answer bits = 102. With H = 480
// there is no overflow, so the top is 480 - 102 - 4 = 374.
void DialogBox::layOut(int n, int choiceCount) {
  if (pCanvas == nullptr) return;
  const int L = pCanvas->nLineHeight;
  const int H = pCanvas->nCanvasHeight;
  switch (nLayout) {
    case 0:
      nPanelHeight = static_cast<int16_t>((nFlags & kYesNo) != 0 ? (n + 1) * (L + 3) : n * (L + 3));
      nBoxHeight = static_cast<int16_t>(std::max(n * L, static_cast<int>(nPanelHeight)));
      break;
    case 1:
      nPanelHeight = static_cast<int16_t>(5 * L);
      nBoxHeight = static_cast<int16_t>(std::max(n * L, 5 * L));
      RVX::Graphics::shared()->resetFontSize();
      break;
    case 2:
      nBoxHeight = static_cast<int16_t>(strSpeakerName.empty() ? n * L : L * (n + 1));
      nBoxHeight = static_cast<int16_t>(std::max(static_cast<int>(nBoxHeight), 4 * L));
      nPanelHeight = nBoxHeight;
      break;
    case 3:
    case 4:
    case 5:
      nBoxHeight = static_cast<int16_t>(n * L);
      break;
    default:
      break;
  }
  // Flag modes 9 and 11 have low bits set and gain half a line; plain message mode 8 does not.
  const bool answered = (nFlags & 7) != 0;
  if (answered) nBoxHeight = static_cast<int16_t>(nBoxHeight + L / 2);
  nChoiceRowHeight = L + 20;
  if (choiceCount > 0) {
    // Example: L = 20 gives 40-pixel rows; 3 choices add 3 * 40 + 5 = 125 to both heights.
    const int grow = nChoiceRowHeight * choiceCount + 5;
    nBoxHeight = static_cast<int16_t>(nBoxHeight + grow);
    nPanelHeight = static_cast<int16_t>(nPanelHeight + grow);
  }
  // Example: H = 480, box 500, L = 20: nPageMax = (500 - 456) / 20 = 2, plus 2 when answered, and
  // the box is cut to 456. The L > 0 test guards the division.
  if (nBoxHeight > H - 24) {
    pCanvas->nPageMax = L > 0 ? (nBoxHeight - H + 24) / L : 0;
    if (answered) pCanvas->nPageMax += 2;
    nBoxHeight = static_cast<int16_t>(H - 24);
  } else {
    pCanvas->nPageMax = 0;
  }
  // Boxes with choices are centred vertically, others sit 4 pixels above the bottom; layouts 1 to
  // 3 then replace this top.
  nBoxTop = static_cast<int16_t>(choiceCount > 0 ? H / 2 - nBoxHeight / 2 : H - nBoxHeight - 4);
  if (nLayout == 1) {
    nBoxTop = static_cast<int16_t>(H - nPanelHeight - 5);
    // prepareMarkup() also overwrites nBoxHeight with the height passed, which for layout 1 is the
    // five-line panel height.
    prepareMarkup(dialogLines, nPanelHeight, nTextWidth, nBoxTop, nLayout);
  } else if (nLayout == 2) {
    nBoxTop = static_cast<int16_t>(H / 2 - nBoxHeight / 2);
    prepareMarkup(dialogLines, nBoxHeight, nTextWidth, nBoxTop, nLayout);
  } else if (nLayout == 3) {
    nBoxTop = static_cast<int16_t>(H - H / 4);
  }
}

void DialogBox::prepareMarkup(char** lines, int height, int width, int top, int layout) {
  (void)layout;
  // This also clears the canvas's input and touch; update() calls it every tick in layout 2, so
  // those are cleared each tick there.
  releaseLines(markupLines);
  if (pCanvas != nullptr) {
    pCanvas->clearInput();
    pCanvas->clearTouch();
  }
  nBoxHeight = static_cast<int16_t>(height);
  nTextWidth = static_cast<int16_t>(width);
  nBoxTop = static_cast<int16_t>(top);
  // The count is bounded by both markupLineCount and the array's own recorded length; a null array
  // gives 0 lines.
  const int n = std::min(markupLineCount, static_cast<int32_t>(lines != nullptr ? e2d::arrayLength(lines) : 0));
  std::string carried[kMaxLines];
  for (int i = 0; i < n && i < kMaxLines; ++i) carried[i] = lines[i] != nullptr ? lines[i] : "";
  // A '&' sets the colour to the next character and a '|' closes the mark. Example: "a&rred" ends
  // open with 'r', so the next line becomes "&r" plus its text. That prefix is scanned in turn, so
  // an unclosed mark runs on through later lines.
  for (int i = 0; i + 1 < n && i < kMaxLines; ++i) {
    bool markOpen = false;
    char colour = 0;
    const std::string& line = carried[i];
    for (size_t k = 0; k < line.size(); ++k) {
      if (line[k] == '&') {
        markOpen = true;
        colour = k + 1 < line.size() ? line[k + 1] : 0;
      } else if (line[k] == '|' && markOpen) {
        markOpen = false;
      }
    }
    // A mark opened by the line's last character has no colour to carry.
    if (markOpen && colour != 0) carried[i + 1] = std::string("&") + colour + carried[i + 1];
  }
  markupLines = copyLines(carried, std::min(n, kMaxLines));
}

// The lines, choices, layout fields and context are cleared. The Game is chosen before the context
// is emptied.
void DialogBox::close() {
  releaseLines(dialogLines);
  releaseLines(markupLines);
  releaseLines(pChoiceTexts);
  dialogLineCount = 0;
  markupLineCount = 0;
  nChoiceCount = 0;
  nLayout = 0;
  nFlags = 0;
  nFirstLine = 0;
  nSelected = 0;
  pPortrait = nullptr;
  strSpeakerName.clear();
  nMode = 0;
  Game* game = pContextGame != nullptr ? pContextGame : pGame;
  pContextGame = nullptr;
  nParamCount = nTextCount = nObjectCount = 0;
  std::fill(std::begin(pObjects), std::end(pObjects), nullptr);
  // pObjects is already emptied here, so holdsObject() answers false for every record while
  // retired records are released.
  if (game != nullptr && game->script != nullptr) game->script->releaseRetired();
}

void DialogBox::forgetObject(const void* object) {
  // Matching slots are nulled but nObjectCount is kept, so contextEvent() can then return null
  // from slot 0.
  for (int i = 0; i < nObjectCount; ++i) {
    if (pObjects[i] == object) pObjects[i] = nullptr;
  }
}

bool DialogBox::holdsObject(const void* object) const {
  // Only the first nObjectCount slots are searched, comparing by pointer.
  for (int i = 0; i < nObjectCount; ++i) {
    if (pObjects[i] == object) return true;
  }
  return false;
}
