// The system screen: construction, the opener, the paint of its two pages
// and its touch handling.
#include "game/screens/UI_System.h"

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/Graphics.h"
#include "game/world/Game.h"

namespace {

// Layout frames: the background, the options page (the text page is the
// next frame), the music picture.
constexpr int kBackgroundFrame = 29;
constexpr int kOptionsFrame = 8;
constexpr int kTextFrame = 9;
constexpr int kMusicFrame = 13;
// This is the index in the canvas's pack texts of the text wrapped for the text page.
constexpr int kTextIndex = 3;
constexpr int kWrapWidth = 280;
// Each button press moves a potion threshold by this many percent.
constexpr int kThresholdStep = 10;
constexpr int kPercentDigits = 6;
using RVX::kWhite;
using RVX::kCentred;
constexpr int kTopLeft = 17;
// The label shown for a threshold below 1. byLanguage picks the entry for the current language.
const char* const kNull[2] = {"Null", "无"};

}  // namespace

// Without a canvas the constructor sets nothing, so nLineCount stays 0 and the text page draws no
// lines.
UI_System::UI_System(Game* game) : GameUI(game) {
  if (pCanvas == nullptr) return;
  const char* text = "";
  // The text is used only when the array is long enough and the entry is non-null. Otherwise an
  // empty string is wrapped.
  if (pCanvas->pTexts != nullptr && e2d::arrayLength(pCanvas->pTexts) > static_cast<uint32_t>(kTextIndex) &&
      pCanvas->pTexts[kTextIndex] != nullptr) {
    text = pCanvas->pTexts[kTextIndex];
  }
  // The wrap keeps to the lines the screen holds.
  nLineCount = pCanvas->wrapText(text, kWrapWidth, true, 0, true, strLines, kLineCapacity);
  // The canvas's settings entries become 1 when the matching flag is on and 0 when it is off.
  pCanvas->nMusicItem = pCanvas->bMusicOn ? 1 : 0;
  pCanvas->nSoundItem = pCanvas->bSoundOn ? 1 : 0;
}

UI_System* UI_System::shared(Game* game) { return sharedScreen<UI_System>(game); }

void UI_System::open() {
  if (pGame != nullptr) pGame->nTouchCooldown = 0;
  // Every opening starts on the options page, whatever page was shown last.
  nPage = 0;
}

UI_System* UI_System::openWithFade(Game* game) {
  UI_System* system = shared(game);
  system->open();
  system->startFadeIn();
  return system;
}

// ---- paint ----

void UI_System::paint(RVX::Graphics* g, int levelState) {
  (void)levelState;
  const int cx = centreX();
  const int cy = centreY();
  Vector* layout = pCanvas->pUiGroup24;
  if (paintOpening(g, kOptionsFrame, kBackgroundFrame)) return;
  pCanvas->drawFrame(g, layout, cx, cy, kBackgroundFrame, -1, nullptr, 255);
  // Page 0 draws frame 8 and page 1 draws frame 9, which is kTextFrame.
  pCanvas->drawFrame(g, layout, cx, cy, kOptionsFrame + nPage, -1, nullptr, 255);
  paintPurse(g);
  if (nPage == 0) {
    // Module 0 of the music picture is shown while music is on, and module 1 while it is off.
    pCanvas->drawFrame(g, layout, cx, cy, kMusicFrame, pCanvas->bMusicOn ? 0 : 1, nullptr, 255);
    // Part 12 shows threshold 0 (hit points) and part 11 shows threshold 1 (mana).
    paintThreshold(g, 12, pGame->autoPotionPercent[0]);
    paintThreshold(g, 11, pGame->autoPotionPercent[1]);
    return;
  }
  int16_t p[2] = {};
  if (!layoutAnchor(kTextFrame, 3, p)) return;
  g->setFontSize(12);
  // Up to 250 lines may be wrapped, but only the first nine are drawn, 15 pixels apart.
  for (int i = 0; i < kShownLines && i < nLineCount; ++i) {
    GameCanvas::drawString(strLines[i].c_str(), p[0] - 100, p[1] - 110 + 15 * i, g, kWhite, kTopLeft);
  }
  // The font drawn at 12 is set back to 16 for whatever paints next.
  g->setFontSize(16);
}

void UI_System::paintThreshold(RVX::Graphics* g, int part, int value) {
  int16_t p[2] = {};
  if (!layoutAnchor(kOptionsFrame, part, p)) return;
  if (value < 1) {
    GameCanvas::drawString(byLanguage(kNull), p[0], p[1], g, kWhite, kCentred);
  } else {
    drawNumber(g, p[0] - 10, p[1] - 2, (std::to_string(value) + "%").c_str(), kPercentDigits, 6);
  }
}

// ---- touch ----

void UI_System::registerZones() {
  Vector* layout = pCanvas->pUiGroup24;
  // Zone 0 carries code -7, which closes the screen.
  centredZone(0, layout, kOptionsFrame, 21, 60, 60, -7);
  // The entries are zones on both pages.
  for (int k = 0; k < 3; ++k) centredZone(1 + k, layout, kOptionsFrame, k, 130, 40, 807 + k);
  // The text page keeps only the close zone and the three entries.
  if (nPage != 0) return;
  // The option buttons: part and code.
  static constexpr int kButtons[6][2] = {{17, 801}, {19, 802}, {14, 803}, {13, 804}, {15, 805}, {16, 806}};
  // The six option buttons take zones 4 to 9 and codes 801 to 806.
  for (int k = 0; k < 6; ++k) centredZone(4 + k, layout, kOptionsFrame, kButtons[k][0], 40, 40, kButtons[k][1]);
}

void UI_System::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  // Zones are cleared on every tick and registered again only on a touch.
  pCanvas->clearTouchZones();
  if (bHidden) return;
  if (fadeInTick()) return;
  if (touch != 0) {
    pGame->nTouchCooldown = 8;
    registerZones();
  }
  // When resolveTouch returns true, the tick ends without acting on the code.
  if (resolveTouch(touch, true, false, &code)) return;
  actOnCode(code);
  // After code -7 the screen has been closed by actOnCode, so endTouch is skipped.
  if (code == -7) return;
  endTouch();
}

// Results below 1 become 0 and results above 99 become 100. Examples: 5 − 10 = −5 becomes 0, 95 +
// 10 = 105 becomes 100, and 0 + 10 gives 10.
void UI_System::stepThreshold(int which, int step) {
  int value = pGame->autoPotionPercent[which] + step;
  if (value < 1) value = 0;
  if (value > 99) value = 100;
  // After clamping the value is 0 to 100, so it fits in int8_t.
  pGame->autoPotionPercent[which] = static_cast<int8_t>(value);
}

void UI_System::actOnCode(int code) {
  switch (code) {
    case -7: closeScreen(); break;
    // The flag takes effect at the next track: what plays goes on.
    case 801: pCanvas->bMusicOn = true; break;
    case 802: pCanvas->bMusicOn = false; break;
    case 803: stepThreshold(0, -kThresholdStep); break;
    case 804: stepThreshold(0, kThresholdStep); break;
    case 805: stepThreshold(1, -kThresholdStep); break;
    case 806: stepThreshold(1, kThresholdStep); break;
    case 807: nPage = 0; break;
    case 808: nPage = 1; break;
    // Code 809 only asks; the quit itself is left to askQuit.
    case 809: Game::askQuit(pGame); break;
    default: break;
  }
}
