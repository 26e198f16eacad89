// Painting the dialogue box: frame, lines, talk panel, timed and scrolling
// story texts, choice rows, next arrow, skip mark and yes/no buttons.
#include <algorithm>
#include <cstring>

#include "engine/base/ArrayLength.h"
#include "game/runtime/CanvasText.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/UiGroups.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

using RVX::kWhite;
using RVX::kBlack;
using RVX::kCentred;
constexpr int kTopLeft = 17;
constexpr int kCentredTop = 0x10001;
constexpr int kStoryLineLimit = 30;  // lines the scrolling layouts show at most
constexpr int kStoryAnimKind = 63;   // unit kind of the timed animation

int kindOfRow(const GameCanvas* canvas, int row) {
  // The kind is bits 4 to 9 of the row's entry; for example, an entry of 0x3F0 gives kind 63.
  return (canvas->pAnimKinds[row] >> 4) & 63;
}

// Frame list `list` of animation row `row`; null when the row or the list
// is not in the canvas's tables.
const int16_t* animFrames(const GameCanvas* canvas, int row, int list) {
  // Both levels are bounds-checked with the recorded array lengths, so a bad row or list number
  // gives null instead of reading past a table.
  if (canvas->pAnimFrameLists == nullptr || row < 0 ||
      static_cast<uint32_t>(row) >= e2d::arrayLength(canvas->pAnimFrameLists)) {
    return nullptr;
  }
  int16_t** lists = canvas->pAnimFrameLists[row];
  if (lists == nullptr || list < 0 || static_cast<uint32_t>(list) >= e2d::arrayLength(lists)) return nullptr;
  return lists[list];
}

// Entry `entry` of the map's unit rows; -1 when the map has none.
int unitRow(const Game* game, int entry) {
  // A -1 result passed on to animFrames() fails its row < 0 test, so nothing is drawn.
  const int16_t* rows = game != nullptr ? game->placementRows[1] : nullptr;
  if (rows == nullptr || entry < 0 || static_cast<uint32_t>(entry) >= e2d::arrayLength(rows)) return -1;
  return rows[entry];
}

// The timed layout's animation row: the first unit row of kind 63, else
// the first unit row.
int timedAnimRow(const GameCanvas* canvas, const Game* game) {
  const int16_t* rows = game != nullptr ? game->placementRows[1] : nullptr;
  const uint32_t count = e2d::arrayLength(rows);
  const uint32_t kinds = e2d::arrayLength(canvas->pAnimKinds);
  for (uint32_t i = 0; i < count; ++i) {
    // Rows outside pAnimKinds are skipped before their kind is read.
    if (rows[i] >= 0 && static_cast<uint32_t>(rows[i]) < kinds && kindOfRow(canvas, rows[i]) == kStoryAnimKind) {
      return rows[i];
    }
  }
  // When no row has kind 63, the first unit row is used; this is -1 on a map without unit rows.
  return unitRow(game, 0);
}

const char* lineAt(char** lines, int i) {
  // A null array or an index past its length gives null, and the line loops below stop there.
  if (lines == nullptr || i < 0 || static_cast<uint32_t>(i) >= e2d::arrayLength(lines)) return nullptr;
  return lines[i];
}

}  // namespace

// Rows counted are height / L, but each is placed L + 4 apart. Example: L = 20, height 100 gives 5
// rows at y + 1, y + 25, y + 49, and so on. This uses the global gameCanvas rather than pCanvas.
void DialogBox::drawLines(RVX::Graphics* port, int x, int y, int width, int height, char** lines,
                          int first, int colour, int count) {
  (void)width;
  const int L = gameCanvas != nullptr ? gameCanvas->nLineHeight : 0;
  if (L <= 0) return;
  const int rows = height / L;
  for (int i = 0; i < rows && first + i < count; ++i) {
    const char* line = lineAt(lines, first + i);
    if (line == nullptr) break;
    GameCanvas::drawString(line, x + 1, y + 1 + i * (L + 4), port, colour, kTopLeft);
  }
}

void DialogBox::drawTalk(RVX::Graphics* port) {
  GameCanvas* canvas = pCanvas;
  const int W = canvas->nCanvasWidth;
  const int H = canvas->nCanvasHeight;
  const int L = canvas->nLineHeight;
  const int tick = pGame != nullptr ? pGame->varBlock[0] : 0;
  // origin starts at (W/2, H) and keeps that value if the frame has no such part.
  int16_t origin[2] = {static_cast<int16_t>(W / 2), static_cast<int16_t>(H)};
  canvas->framePartPosition(nullptr, canvas->pUiGroup3, W / 2, H, 3, 0, origin);
  const int x0 = origin[0], y0 = origin[1];
  if (pPortrait != nullptr) {
    // The portrait sits 50 pixels from the left edge when the speaker is on the left, otherwise 50
    // from the right, and animates at half the Game's tick.
    canvas->drawFrameModules(port, pPortrait, nSpeakerSide == 1 ? 50 : W - 50, y0 - 42, tick / 2, -1, nullptr,
                             255, false);
  }
  if (!strSpeakerName.empty()) {
    // Panel 3 is used for a left speaker and panel 2 otherwise; the name is centred on part 2 of
    // that panel.
    const int panel = nSpeakerSide == 1 ? 3 : 2;
    canvas->drawFrame(port, canvas->pUiGroup3, W / 2, H, panel, -1, nullptr, 255);
    int16_t name[2] = {};
    if (canvas->framePartPosition(nullptr, canvas->pUiGroup3, W / 2, H, panel, 2, name)) {
      GameCanvas::drawString(strSpeakerName.c_str(), name[0], name[1], port, kBlack, kCentred);
    }
    // Parts 1 and 0 of frame 13 are the buttons update() turns into the "yes" (next) and "no"
    // (skip) zones of layout 1.
    canvas->drawFrame(port, canvas->pUiGroup1, W / 2, H, 13, 1, nullptr, 255);
    canvas->drawFrame(port, canvas->pUiGroup1, W, 0, 13, 0, nullptr, 255);
  }
  // Three colour-carried lines are drawn from nFirstLine, L + 5 apart; update() pages nFirstLine
  // forward by 3 to match.
  for (int i = 0; i < 3 && nFirstLine + i < markupLineCount; ++i) {
    const char* line = lineAt(markupLines, nFirstLine + i);
    if (line == nullptr) break;
    GameCanvas::drawString(line, x0 - 80, y0 - 30 + i * (L + 5), port, kWhite, kTopLeft);
  }
}

void DialogBox::paint(RVX::Graphics* port) {
  GameCanvas* canvas = pCanvas;
  if (canvas == nullptr || port == nullptr) return;
  const int W = canvas->nCanvasWidth;
  const int H = canvas->nCanvasHeight;
  const int L = canvas->nLineHeight;
  const int n = dialogLineCount;
  const int tick = pGame != nullptr ? pGame->varBlock[0] : 0;
  const int bottom = nBoxTop + nBoxHeight;
  const int right = W - 2;
  int16_t p[2] = {};

  switch (nLayout) {
    case 0: {
      // Frame 1 is the choice frame and frame 0 the plain one; with choices the text starts 100
      // pixels above part 1 instead of 50.
      const int frame = nChoiceCount > 0 ? 1 : 0;
      canvas->drawFrame(port, canvas->pUiGroup1, W / 2, H / 2, frame, -1, nullptr, 255);
      if (canvas->framePartPosition(nullptr, canvas->pUiGroup1, W / 2, H / 2, frame, 1, p)) {
        drawLines(port, p[0] - 80, p[1] - (nChoiceCount > 0 ? 100 : 50), nTextWidth, nBoxHeight, dialogLines,
                  canvas->nPageTop, kWhite, n);
      }
      break;
    }
    case 1:
      port->dimScreen(0, 0, W, H, 0, 100);
      if (markupLines != nullptr) drawTalk(port);
      break;
    case 2:
      canvas->drawFrame(port, canvas->pUiGroup1, W / 2, H / 2, 11, -1, nullptr, 255);
      if (canvas->framePartPosition(nullptr, canvas->pUiGroup1, W / 2, H / 2, 11, 1, p)) {
        drawLines(port, p[0] - 80, p[1] - 30, nTextWidth, nBoxHeight, dialogLines, canvas->nPageTop, kWhite, n);
      }
      break;
    case 3:
      // Only the first line is drawn, centred by its measured width.
      if (const char* line = lineAt(dialogLines, 0)) {
        port->drawString(line, W / 2 - port->measureString(line) / 2, H - H / 4, kWhite, kTopLeft, 255);
      }
      break;
    case 4:
      port->dimScreen(0, 0, W, H, 0, 75);
      for (int i = 0; i < kStoryLineLimit && i < n; ++i) {
        if (const char* line = lineAt(dialogLines, i)) {
          // The lines rise from the bottom as nScroll grows by one per paint; update() closes the
          // box once nScroll reaches n * L + H.
          GameCanvas::drawString(line, W / 2, H - nScroll + i * L, port, kWhite, kCentred);
        }
      }
      nScroll = static_cast<int16_t>(nScroll + 1);
      break;
    case 5: {
      for (int i = 0; i < kStoryLineLimit && i < n; ++i) {
        // update() adds 4 more per tick with input, so a held tap speeds the scroll. Lines at y of
        // 120 or above are not drawn.
        const int y = H + 60 + i * (L + 5) - nScroll;
        const char* line = lineAt(dialogLines, i);
        if (line != nullptr && y > 120) drawStringShadowed(line, W / 2, y, port, kWhite, kBlack, kCentredTop);
      }
      // A map without a second unit row shows no animation.
      if (const int16_t* frames = animFrames(canvas, unitRow(pGame, 1), 0)) {
        canvas->drawFrameModules(port, frames, W / 2, H / 2, tick / 2, -1, nullptr, 255, false);
      }
      nScroll = static_cast<int16_t>(nScroll + 1);
      break;
    }
    case 6: {
      port->dimScreen(0, 0, W, H, 0, 255);
      const int t = dialogTimer;
      // The alpha fades in and back out over 100 ticks. Example: t = 20 gives 120; t = 43 to 50
      // gives 255; t = 80 gives 120; t = 100 gives 0.
      const int a = t <= 50 ? std::min(6 * t, 255) : std::clamp(6 * (100 - t), 0, 255);
      for (int j = 0; j < n; ++j) {
        if (const char* line = lineAt(dialogLines, j)) {
          // Rows are 20 pixels apart and the block is centred: y = H/2 - 10n + 20j.
          port->drawString(line, W / 2, H / 2 - 10 * n + 20 * j, kWhite, kCentred, a);
        }
      }
      break;
    }
    case 8: {
      // A frame list number past the row's lists shows nothing.
      const int list = pGame != nullptr ? pGame->textArgB : -1;
      if (const int16_t* frames = animFrames(canvas, timedAnimRow(canvas, pGame), list)) {
        canvas->drawFrameModules(port, frames, W / 2, H / 2, 10, -1, nullptr, 255, false);
      }
      break;
    }
    default:
      break;
  }

  for (int m = 0; m < nChoiceCount; ++m) {
    // Rows are parts 2 and up of choice frame 1, the same parts update() hit-tests. The selected
    // row gets highlight frame 4 and black text.
    if (!canvas->framePartPosition(nullptr, canvas->pUiGroup1, W / 2, H / 2, 1, m + 2, p)) continue;
    const char* text = lineAt(pChoiceTexts, m);
    if (m == nSelected) canvas->drawFrame(port, canvas->pUiGroup1, p[0], p[1], 4, -1, nullptr, 255);
    if (text != nullptr) GameCanvas::drawString(text, p[0], p[1], port, m == nSelected ? kBlack : kWhite, kCentred);
  }
  if (nFlags == kMessage && (nLayout == 0 || nLayout == 2)) {
    // b cycles 1, 2, 3 with the tick, so the arrow bobs; it shows only for plain messages in
    // layouts 0 and 2.
    const int b = ((tick / 2) % 3) + 1;
    canvas->drawFrame(port, canvas->pUiGroup0, right - 40, bottom - 11 - nBoxHeight / 2 + b, UiGroups::kNextArrowFrame,
                      UiGroups::kNextArrowPart, nullptr, 255);
  }
  if (nLayout >= 4 && nLayout <= 6) {
    canvas->drawFrame(port, canvas->pUiGroup0, W, H, UiGroups::kSkipMarkFrame, UiGroups::kSkipMarkPart, nullptr, 255);
  }
  // The two buttons show for any flag mode with the yes/no bit, except layout 3 and choice lists.
  if ((nFlags & kYesNo) != 0 && nLayout != 3 && nChoiceCount == 0) {
    canvas->drawFrame(port, canvas->pUiGroup2, W / 2, H / 2, 0, 2, nullptr, 255);
    canvas->drawFrame(port, canvas->pUiGroup2, W / 2, H / 2, 0, 3, nullptr, 255);
  }
}
