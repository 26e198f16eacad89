// The canvas's paint by state: the start-up logo, the text page, the
// save-slot screen, the cover with its menu, the level, the pause picture,
// the level-loading screen and the exit question, then the dialogue box on
// top. The paint changes nothing: the tick of each state registers the hot
// zones over the same frame parts.
#include <string>

#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/runtime/TextTables.h"
#include "game/screens/GameUI.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

using RVX::kCentred;
using RVX::kWhite;
using RVX::kLeftMiddle;

// The loading panel: frame 35 of the HUD group.
constexpr int kLoadingFrame = 35;
// A scene change darkens the old scene until this progress.
constexpr int kDarkenUntil = 50;
// Element of the pack's texts holding the map names.
constexpr int kMapNamesText = 7;
// The exit question, in one language only.
constexpr const char* kExitQuestion = "是否退出游戏";

using Point = CanvasPoint;

void text(const std::string& s, Point p, RVX::Graphics* g, int anchor) {
  GameCanvas::drawString(s.c_str(), p.x, p.y, g, kWhite, anchor);
}

void paintStartUp(GameCanvas* canvas, RVX::Graphics* g) {
  g->drawImage(canvas->imgLogo, canvas->nCanvasWidth / 2, canvas->nCanvasHeight / 2, kCentred, 255);
  Game::setDesignResolution(canvas->pGame, canvas->nBaseWidth, canvas->nBaseHeight);
}

// The page's lines from nPageTop, then the "Return" caption in the corner.
void paintTextPage(GameCanvas* canvas, RVX::Graphics* g) {
  const int W = canvas->nCanvasWidth, H = canvas->nCanvasHeight;
  int count = canvas->nPageLines;
  if (count < 0) count = 0;
  if (count > GameCanvas::kPageLineCapacity) count = GameCanvas::kPageLineCapacity;
  // The box's line drawing reads a counted array of C strings.
  char** lines = count > 0 ? new char*[count] : nullptr;
  for (int i = 0; i < count; ++i) lines[i] = &canvas->pageLines[i][0];
  g->setFontSize(25);
  DialogBox::drawLines(g, 50, 100, 0, H - 100, lines, canvas->nPageTop, kWhite, count);
  g->resetFontSize();
  delete[] lines;
  GameUI::drawCornerLabels(g, "", byLanguage(txtReturn).c_str(), 25, H - 20, kWhite, W);
}

// The three slots of frame 1 of group 4: the selection mark, then an empty
// slot's picture or a used slot's pictures, with the level and the map name
// of the selected used slot.
void paintSlotScreen(GameCanvas* canvas, RVX::Graphics* g) {
  if (canvas->nSlotMode != 0) return;
  const int cx = canvas->nCanvasWidth / 2, cy = canvas->nCanvasHeight / 2;
  Vector* group = canvas->pUiGroup4;
  canvas->drawFrame(g, group, cx, cy, 1, -1, nullptr, 255);
  for (int i = 0; i < 3; ++i) {
    const bool selected = i == canvas->nSelectedSlot;
    if (selected) {
      const Point q = partAt(canvas, group, 1, i + 1, cx, cy);
      canvas->drawFrame(g, canvas->pUiGroup3, q.x, q.y, 1, 6, nullptr, 255);
    }
    if (!saveSlotInUse(canvas, i)) {
      canvas->drawFrame(g, group, cx, cy, 2, i, nullptr, 255);
      continue;
    }
    canvas->drawFrame(g, group, cx, cy, 2, i + 6, nullptr, 255);
    canvas->drawFrame(g, group, cx, cy, 2, i + 3, nullptr, 255);
    canvas->drawFrame(g, group, cx - 5, cy, 2, i + 9, nullptr, 255);
    if (!selected || canvas->pGame == nullptr) continue;
    const Point r = partAt(canvas, group, 1, 4, cx, cy);
    char digits[16];
    const std::string level = byLanguage(txtLevel) + "：" +
                              intToDecimal(digits, canvas->pGame->slotLevels[i]);
    text(level, {r.x - 50, r.y - 15}, g, kLeftMiddle);
    const std::string map = GameCanvas::getLine(packText(canvas, kMapNamesText), canvas->pGame->slotMaps[i]);
    text(map, {r.x - 50, r.y + 15}, g, kLeftMiddle);
  }
}

// A scene change first darkens the old scene; then (and for the other
// kinds at once) the cover, the panel, the progress bar and a tip.
void paintLevelLoading(GameCanvas* canvas, RVX::Graphics* g) {
  const int W = canvas->nCanvasWidth, H = canvas->nCanvasHeight;
  const int progress = canvas->nLoadProgress;
  const bool sceneChange = canvas->nLoadKind == kLoadScene;
  if (sceneChange && progress < kDarkenUntil) {
    g->dimScreen(0, 0, W, H, 0, 5 * progress);
    return;
  }
  Vector* group = canvas->pUiGroup3;
  g->drawImage(canvas->imgCover, W / 2, (2 * H) / 3, kCentred, 255);
  g->dimScreen(0, 0, W, H, 0, 150);
  canvas->drawFrame(g, group, W / 2, H / 2, kLoadingFrame, 0, nullptr, 255);
  canvas->drawFrame(g, group, W / 2, H / 2, kLoadingFrame, 1, nullptr, 255);
  const Point b = partAt(canvas, group, kLoadingFrame, sceneChange ? 2 : 1, W / 2, H / 2);
  const int16_t bar[4] = {static_cast<int16_t>(b.x - 161), static_cast<int16_t>(b.y - 6),
                          static_cast<int16_t>(b.x - 161 + 4 * progress), static_cast<int16_t>(b.y + 6)};
  canvas->drawFrame(g, group, W / 2, H / 2, kLoadingFrame, 2, bar, 255);
  const Point t = partAt(canvas, group, kLoadingFrame, 0, canvas->nBaseWidth / 2, H / 2);
  const bool english = gameLanguage == 0;
  text(english ? txtTipsTitleEn : txtTipsTitleCn, {t.x, t.y - 10}, g, kCentred);
  const int tip = canvas->nTipIndex;
  if (tip >= 0 && tip < 7) text(english ? tipLinesEn[tip] : tipLinesCn[tip], {t.x, t.y + 10}, g, kCentred);
}

void paintExitQuestion(GameCanvas* canvas, RVX::Graphics* g) {
  const int cx = canvas->nCanvasWidth / 2, cy = canvas->nCanvasHeight / 2;
  canvas->drawFrame(g, canvas->pUiGroup1, cx, cy, 1, -1, nullptr, 255);
  const Point p = partAt(canvas, canvas->pUiGroup1, 1, 1, cx, cy);
  text(kExitQuestion, {p.x - 100, p.y - 100}, g, kCentred);
}

}  // namespace

void GameCanvas::paint(RVX::Graphics* graphics) {
  RVX::Graphics* g = graphics;
  if (g == nullptr) return;
  const int W = nCanvasWidth, H = nCanvasHeight;
  switch (nCanvasState) {
    case kStateLoading:
    case kStateStart:
      paintStartUp(this, g);
      break;
    case kStateTextPage:
      paintTextPage(this, g);
      break;
    case kStateSlots:
      paintSlotScreen(this, g);
      break;
    case kStateTitle:
      if (imgCover != nullptr) {
        g->drawImage(imgCover, W / 2, H / 2, kCentred, 255);
        paintTitleMenu(g);
      }
      break;
    case kStateLevel:
      // A level without a hero (a slot that failed to load) shows nothing
      // of its own until it ends.
      if (!bHideLevel && pGame != nullptr && pGame->player != nullptr) {
        Game::paint(pGame, g);
        paintGuide(g);
      }
      break;
    case kStatePause:
      g->drawImage(imgContinue, W / 2, H / 2, kCentred, 255);
      return;
    case kStateLevelLoading:
      paintLevelLoading(this, g);
      break;
    case kStateExitQuestion:
      paintExitQuestion(this, g);
      return;
    default:
      break;
  }
  if (dialogLines == nullptr) return;
  DialogBox* box = pGame != nullptr ? DialogBox::shared(pGame) : DialogBox::current();
  if (box != nullptr) box->paint(g);
}

void GameCanvas::paintTitleMenu(RVX::Graphics* g) {
  const int W = nCanvasWidth, H = nCanvasHeight;
  Vector* group = pUiGroup4;
  const Point s = partAt(this, group, 0, 0, W / 2, H);
  drawFrame(g, pUiGroup22, s.x, s.y, (nFrameCount / 2) % 12, -1, nullptr, 255);
  drawFrame(g, group, 0, 0, 0, bMusicOn ? 1 : 4, nullptr, 255);
  drawFrame(g, group, 0, 0, 0, 2, nullptr, 255);
  drawFrame(g, group, W, 0, 0, 7, nullptr, 255);
  if (bExtraButton) drawFrame(g, group, 0, 0, 0, 3, nullptr, 255);
}
