// The quest log: construction, opening, the quest texts and progress, paint
// and touch handling.
#include "game/screens/UI_Task.h"

#include <string>

#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/screens/UI_Map.h"
#include "game/world/Game.h"

namespace {

// Pack text 18 + q is quest q's text: title line, description line.
constexpr int kFirstQuestText = 18;
// Quest descriptions are wrapped to this many pixels.
constexpr int kWrapWidth = 320;
// uiLayout frames: the panel (part 2 the text, parts 4-6 the rows, part 10
// the button), its tab art, the arrows and row highlight.
constexpr int kPanelFrame = 5;
constexpr int kTabArtFrame = 26;
constexpr int kArrowFrame = 16;
constexpr int kTextPart = 2;
constexpr int kFirstRowPart = 4;
constexpr int kButtonPart = 10;
constexpr int kNextArrow = 8;
constexpr int kPreviousArrow = 9;
constexpr int kHighlightA = 10;
constexpr int kHighlightB = 11;
// Codes of the zones.
constexpr int kCodeNextPage = 50;
constexpr int kCodePreviousPage = 51;
// Codes 201, 202 and 203 are the three rows of the current page.
constexpr int kCodeFirstRow = 201;
// In single-quest mode, the panel button carries this code instead of kCodeBack.
constexpr int kCodeAccept = 204;
constexpr int kTouchCooldown = 8;

using RVX::kBlack;
using RVX::kWhite;
using RVX::kLeftMiddle;
constexpr int kLineFontSize = 12;
constexpr int kLineStep = 14;

// The progress label is this fixed Chinese text whatever the language.
constexpr const char* kProgressLabel = "进度：";
const char* const kNoMission[2] = {"No mission", "无任务"};

// Only quests in state 1 or 2 appear in the list. Accepting an offer sets state 1.
bool listed(const TaskRecord& record) { return record.state == 1 || record.state == 2; }

}  // namespace

UI_Task::UI_Task(Game* game) : GameUI(game) {
  // Only the counters start afresh: reading the stored settings again here
  // would undo gold and diamonds not saved yet.
  if (pCanvas != nullptr) {
    // The counters are zeroed only here, so only when shared creates the instance.
    for (int32_t& counter : pCanvas->rewardCounters) counter = 0;
  }
}

UI_Task* UI_Task::shared(Game* game) { return sharedScreen<UI_Task>(game); }

UI_Task* UI_Task::openWithFade(Game* game) {
  UI_Task* log = shared(game);
  // In list mode open ignores its quest argument, so 0 is just a placeholder.
  log->bSingleQuest = false;
  log->open(0);
  log->startFadeIn();
  return log;
}

UI_Task* UI_Task::openQuestOffer(Game* game, int quest) {
  UI_Task* log = shared(game);
  log->bSingleQuest = true;
  // bHidden is cleared so paint and touch run, and the log shows at once without a fade.
  log->bHidden = false;
  log->open(quest);
  return log;
}

void UI_Task::questParts(int quest, std::string* parts) const {
  // The parts are cleared first, so pieces missing from the text stay empty instead of keeping an
  // earlier quest's text.
  for (int i = 0; i < kPartCapacity; ++i) parts[i].clear();
  GameCanvas::splitString(packText(pCanvas, kFirstQuestText + quest), '\n', parts, kPartCapacity);
}

void UI_Task::appendProgress(int quest, std::string& text) {
  // The wrapped lines are emptied even when the function returns early. In that case, for an index
  // out of range or a kind-0 quest, text is left unchanged.
  for (std::string& line : strLines) line.clear();
  if (quest < 0 || quest >= Game::kTaskCount) return;
  const TaskRecord& record = pGame->taskRecords[quest];
  if (record.kind == 0) return;
  int current = record.current;
  // Kind 1 counts owned items at id plus the hero's nItemRows (0 with no hero) and caps the count
  // at needed. Example: needed 5 with 7 owned shows "5/5".
  if (record.kind == 1) {
    const int first = hero() != nullptr ? hero()->nItemRows : 0;
    current = Game::countOwned(pGame, record.id + first, false, false);
    if (record.needed < current) current = record.needed;
  } else if (record.kind == 3) {
    // Kind 3 counts with both flags set. Any other kind shows the record's stored current value.
    current = Game::countOwned(pGame, record.id, true, true);
  }
  text += "\n";
  text += kProgressLabel;
  // The appended line looks like "\n进度：3/5".
  text += std::to_string(current) + "/" + std::to_string(record.needed);
}

void UI_Task::showQuestText(int quest) {
  std::string parts[kPartCapacity];
  questParts(quest, parts);
  // Part 1 is the description, and part 0 is the title.
  strText = parts[1];
  appendProgress(quest, strText);
  // The text is wrapped at 320 pixels into at most 20 lines.
  nLineCount = pCanvas->wrapText(strText.c_str(), kWrapWidth, true, 0, true, strLines, kLineCapacity);
}

void UI_Task::open(int quest) {
  if (bSingleQuest) {
    // Single-quest mode sets only the quest, its title and its text. The list vectors and nCount
    // keep their earlier values.
    nSingleQuest = quest;
    std::string parts[kPartCapacity];
    questParts(quest, parts);
    strTitle = parts[0];
    showQuestText(quest);
    return;
  }
  int count = 0;
  for (const TaskRecord& record : pGame->taskRecords) count += listed(record) ? 1 : 0;
  nCount = count;
  // With nothing listed, the vectors and text of an earlier opening stay as they were. paint then
  // shows "No mission" because nCount is 0.
  if (count == 0) return;
  // The lists of an earlier opening go.
  pTitles.clear();
  pQuestIndex.clear();
  for (int k = 0; k < Game::kTaskCount; ++k) {
    if (!listed(pGame->taskRecords[k])) continue;
    std::string parts[kPartCapacity];
    questParts(k, parts);
    pTitles.push_back(parts[0]);
    pQuestIndex.push_back(static_cast<int8_t>(k));
  }
  // count > 0 means the loop pushed at least one index, so element 0 exists.
  showQuestText(pQuestIndex[0]);
}

// ---- paint ----

void UI_Task::paintLines(RVX::Graphics* g, int dx) {
  int16_t p[2] = {};
  if (!layoutAnchor(kPanelFrame, kTextPart, p)) return;
  g->setFontSize(kLineFontSize);
  // At most kLineCapacity (20) lines are drawn, kLineStep (14) pixels apart.
  for (int i = 0; i < nLineCount && i < kLineCapacity; ++i) {
    GameCanvas::drawString(strLines[i].c_str(), p[0] + dx, p[1] - 20 + kLineStep * i, g, kWhite,
                           kLeftMiddle);
  }
  g->resetFontSize();
}

void UI_Task::paintList(RVX::Graphics* g) {
  Vector* layout = pCanvas->pUiGroup24;
  // Row j of page p shows entry 3p + j. For example, page 1, row 2 shows entry 5.
  for (int j = 0; j < kRowsPerPage; ++j) {
    int16_t p[2] = {};
    if (!layoutAnchor(kPanelFrame, kFirstRowPart + j, p)) continue;
    if (j == nSelectedRow) {
      pCanvas->drawFrame(g, layout, p[0] + 64, p[1], kArrowFrame, kHighlightA, nullptr, 255);
      pCanvas->drawFrame(g, layout, p[0] + 64, p[1], kArrowFrame, kHighlightB, nullptr, 255);
    }
    const int entry = kRowsPerPage * nPage + j;
    if (entry >= 0 && entry < nCount && entry < static_cast<int>(pTitles.size())) {
      GameCanvas::drawString(pTitles[entry].c_str(), p[0] - 30, p[1], g, kBlack, kLeftMiddle);
    }
  }
  paintLines(g, -62);
  const int cx = centreX();
  const int cy = centreY();
  // The next arrow appears unless this is the last page. With 7 quests the last page is (7 − 1) /
  // 3 = 2. With 3 quests it is 0.
  if (nPage < (nCount - 1) / kRowsPerPage) {
    pCanvas->drawFrame(g, layout, cx, cy, kArrowFrame, kNextArrow, nullptr, 255);
  }
  if (nPage > 0) pCanvas->drawFrame(g, layout, cx, cy, kArrowFrame, kPreviousArrow, nullptr, 255);
}

void UI_Task::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  if (bHidden) return;
  // While paintPanelWithArt reports true, nothing else is painted.
  if (paintPanelWithArt(g, kPanelFrame, kTabArtFrame)) return;
  paintPurse(g);
  int16_t p[2] = {};
  if (bSingleQuest) {
    if (layoutAnchor(kPanelFrame, kFirstRowPart, p)) {
      GameCanvas::drawString(strTitle.c_str(), p[0] - 30, p[1], g, kBlack, kLeftMiddle);
    }
    paintLines(g, -65);
  } else if (nCount > 0) {
    paintList(g);
  } else if (layoutAnchor(kPanelFrame, kFirstRowPart, p)) {
    GameCanvas::drawString(byLanguage(kNoMission), p[0] - 30, p[1], g, kBlack,
                           kLeftMiddle);
  }
}

// ---- touch ----

void UI_Task::registerZones() {
  Vector* layout = pCanvas->pUiGroup24;
  // The single panel button accepts in single-quest mode and goes back in list mode.
  centredZone(0, layout, kPanelFrame, kButtonPart, 40, 40, bSingleQuest ? kCodeAccept : kCodeBack);
  if (bSingleQuest) return;
  for (int j = 0; j < kRowsPerPage; ++j) {
    int16_t p[2] = {};
    if (layoutAnchor(kPanelFrame, kFirstRowPart + j, p)) {
      // Each row's zone is 180 × 48 pixels, starting 60 left of and 24 above the row anchor.
      pCanvas->setTouchZone(1 + j, p[0] - 60, p[1] - 24, 180, 48, kCodeFirstRow + j);
    }
  }
  // Both arrow zones are registered even when their arrows are not drawn. The handler's clamping
  // keeps the page in range.
  centredZone(6, layout, kArrowFrame, kNextArrow, 40, 40, kCodeNextPage);
  centredZone(7, layout, kArrowFrame, kPreviousArrow, 40, 40, kCodePreviousPage);
}

void UI_Task::showPageStart() {
  // The first entry of page p is 3p. An empty page leaves the text as it was.
  const int entry = kRowsPerPage * nPage;
  if (entry < nCount && entry < static_cast<int>(pQuestIndex.size())) {
    showQuestText(pQuestIndex[entry]);
  }
}

void UI_Task::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  if (bHidden) return;
  if (fadeInTick()) return;
  pCanvas->clearTouchZones();
  if (touch != 0) {
    pCanvas->clearTouch();
    pGame->nTouchCooldown = kTouchCooldown;
    registerZones();
  }
  if (resolveTouch(touch, !bSingleQuest, false, &code)) return;
  // With nCount 0, the integer division (−1) / 3 truncates toward zero, so the last page is 0.
  const int lastPage = (nCount - 1) / kRowsPerPage;
  switch (code) {
    case kCodeBack:
      closeScreen();
      break;
    case kCodeNextPage:
      nPage += 1;
      nSelectedRow = 0;
      // Example: on page 2 of last page 2, nPage goes to 3 and is clamped back to 2.
      if (nPage >= lastPage) nPage = lastPage;
      showPageStart();
      break;
    case kCodePreviousPage:
      nPage -= 1;
      nSelectedRow = 0;
      // From page 0, nPage goes to −1 and is set back to 0.
      if (nPage < 1) nPage = 0;
      showPageStart();
      break;
    case kCodeFirstRow:
    case kCodeFirstRow + 1:
    case kCodeFirstRow + 2: {
      // Example: on page 1, code 202 gives entry 3 + 1 = 4.
      const int entry = kRowsPerPage * nPage + code - kCodeFirstRow;
      if (entry < nCount && entry < static_cast<int>(pQuestIndex.size())) {
        // The highlight moves only to a row that holds a quest.
        nSelectedRow = code - kCodeFirstRow;
        showQuestText(pQuestIndex[entry]);
      }
      break;
    }
    case kCodeAccept:
      // The log stays open underneath: closing the map returns to the
      // state the offer left (the script's).
      if (nSingleQuest >= 0 && nSingleQuest < Game::kTaskCount) {
        // State 1 makes the accepted quest appear in the list later.
        pGame->taskRecords[nSingleQuest].state = 1;
      }
      UI_Map::openQuest(pGame, nSingleQuest);
      break;
    default:
      break;
  }
}
