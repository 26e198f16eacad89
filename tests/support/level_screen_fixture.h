#pragma once
// An in-level screen over the demo content: the "town" save loaded (the
// hero at level 3 wearing a sword, with a cap in the bag, potions, a gem, a
// scroll, both refine stones, jelly and gold), the UI groups loaded, the
// level in free play, sounds recorded, randomness scripted. Ticks go
// through the canvas (touch points, then its tick in the level state);
// paints go through the open screen's row of the level's screen table after
// the level's dimming. Header only, like the save fixture it builds on.
#include <string>
#include <utility>
#include <vector>

#include "game/app/CanvasStates.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/ShellServices.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"
#include "tests/game/saves/save_fixture.h"
#include "tests/support/draw_recorder.h"
#include "tests/support/recording_sound.h"
#include "tests/support/scripted_random.h"

namespace zarntest {

class LevelScreenTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    if (HasFatalFailure()) return;
    installFixture("town");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(saves_->loadSettings());
    ASSERT_TRUE(saves_->loadGame(1));
    canvas_->loadUiGroups();
    canvas_->preloadSounds();
    gameCanvas = canvas_;
    canvas_->bSoundOn = true;
    canvas_->nCanvasState = kStateLevel;
    serverDay = 0;
    Game::accessVar(game_, 0, 4, true);
    lastToastText.clear();
  }
  void TearDown() override {
    // The box serves one level at a time.
    DialogBox::destroy();
    gameCanvas = nullptr;
    lastToastText.clear();
    SaveTest::TearDown();
  }

  XPlayer* hero() const { return game_->player; }
  int levelState() const { return Game::accessVar(game_, 0, 0, false); }
  void setLevelState(int state) { Game::accessVar(game_, 0, state, true); }
  // The hero's stack count of an item row.
  int stackCount(int row) const { return hero()->pStacks[row][2]; }
  // No bag place left.
  void fillBag() { hero()->nBagUsed = hero()->nBagCapacity; }
  // A screen singleton outlives the level of an earlier test: point it at
  // this one.
  template <class Screen>
  Screen* retarget(Screen* screen) const {
    screen->pGame = game_;
    screen->pCanvas = canvas_;
    return screen;
  }

  // One canvas tick.
  void tick() { canvas_->tick(); }
  // A finger down and up at a design point, then the canvas tick that
  // hands the touch to the open screen.
  void tap(int x, int y) {
    canvas_->touchDown(x, y);
    canvas_->touchUp(x, y);
    canvas_->tick();
  }
  void tap(const std::pair<int, int>& p) { tap(p.first, p.second); }
  // The back key, then a tick.
  void backKey() {
    canvas_->onBackKey();
    canvas_->tick();
  }
  // A code handed to the open screen's handler by the level tick (as the
  // screens and the back key hand theirs).
  void runCode(int code) { Game::update(game_, code, 0); }
  // The anchor of a part of a frame of a UI group placed at (x, y), by
  // default the screen centre.
  std::pair<int, int> anchorAt(const Vector* group, int frame, int part, int x, int y) const {
    int16_t p[2] = {};
    EXPECT_TRUE(canvas_->framePartPosition(nullptr, group, x, y, frame, part, p))
        << "frame " << frame << " part " << part;
    return {p[0], p[1]};
  }
  std::pair<int, int> anchor(const Vector* group, int frame, int part) const {
    return anchorAt(group, frame, part, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight / 2);
  }
  // Taps the anchor of a layout (group 24) or popup (group 1) part.
  void tapLayout(int frame, int part) { tap(anchor(canvas_->pUiGroup24, frame, part)); }
  void tapPopup(int frame, int part) { tap(anchor(canvas_->pUiGroup1, frame, part)); }
  // A unit's touch: the trigger queued as the hero's bump queues it, then
  // the level runs it and each talk line is tapped away until the level
  // stands in `state`. The unit is the one on tile (x, y).
  void touchUnitUntil(int x, int y, int trigger, int state) {
    XObj* unit = nullptr;
    for (int i = 0; i < game_->units.size(); ++i) {
      auto* candidate = static_cast<XObj*>(game_->units.at(i));
      if (candidate->tileX() == x && candidate->tileY() == y) unit = candidate;
    }
    ASSERT_NE(unit, nullptr) << "no unit on " << x << ", " << y;
    unit->fireTrigger(trigger);
    setLevelState(19);
    talkUntil(state);
    ASSERT_EQ(levelState(), state);
  }
  // Plays a talk through: taps the dialogue box's next arrow (popup frame
  // 13, part 1, at the bottom centre) while a box is open and ticks while
  // none is, until the level stands in `state` or 600 rounds have run.
  // Returns the taps made on a box.
  int talkUntil(int state) {
    int taps = 0;
    for (int i = 0; i < 600 && levelState() != state; ++i) {
      if (dialogLines != nullptr) {
        tap(anchorAt(canvas_->pUiGroup1, 13, 1, canvas_->nCanvasWidth / 2, canvas_->nCanvasHeight));
        ++taps;
      } else {
        tick();
      }
    }
    return taps;
  }
  // The level's paint of the open screen: the dimming, then the screen.
  void paint() {
    RVX::Graphics* port = RVX::Graphics::shared();
    const LevelScreen& row = Game::levelScreens[levelState()];
    ASSERT_TRUE(row.shared != nullptr && row.paint != nullptr);
    if (row.paintSetsTab && row.menuTab >= 0) menuTab = static_cast<uint8_t>(row.menuTab);
    port->dimScreen(0, 0, canvas_->nCanvasWidth, canvas_->nCanvasHeight, 0, 150);
    row.paint(row.shared(game_), port, levelState());
  }
  // Paints and records what was drawn.
  std::vector<DrawRecorder::Call> paintRecorded() {
    DrawRecorder rec;
    paint();
    return rec.calls();
  }
  // Ticks and paints the open screen until its fade-in has ended.
  void endFade(const bool& fading) {
    for (int i = 0; i < 20 && fading; ++i) {
      paint();
      tick();
    }
    paint();
    ASSERT_FALSE(fading);
    sound_.clear();
  }
  // The text of digit images drawn with a hudFrames digit frame from
  // (x, y) on, one character per advance: modules 0-9 the digits, 10 '%',
  // 11 '-', 12 '*'; it ends at the first place without one.
  std::string digitsAt(const std::vector<DrawRecorder::Call>& calls, int frame, int x, int y,
                       int advance) const {
    static const char kChars[] = "0123456789%-*";
    std::string text;
    for (int k = 0;; ++k) {
      char found = 0;
      for (const DrawRecorder::Call& c : calls) {
        const RVX::FrameDraw& f = c.frame;
        if (c.isText || f.group != canvas_->pUiGroup3 || f.frame != frame) continue;
        if (f.x == x + k * advance && f.y == y && f.part >= 0 && f.part < 13) found = kChars[f.part];
      }
      if (found == 0) return text;
      text += found;
    }
  }
  // The toast shown since the last call ("" none); clears the record.
  std::string toast() {
    std::string shown = lastToastText;
    lastToastText.clear();
    return shown;
  }
  // Writes an integer cell of a data set.
  static void setCell(Vector* table, int row, int column, int value) {
    GameCanvas::accessDataSetField(table, row, column, value, nullptr, true);
  }

  RecordingSound sound_;
  ScriptedRandom random_;
};

}  // namespace zarntest
