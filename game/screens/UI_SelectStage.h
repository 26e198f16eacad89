#pragma once
// The pack offer (level state 23): one of two equipment packs sold for
// real money, the hero drawn wearing its pieces, the pieces as icons with
// a description panel, and the buy button that hands the pack's pay id to
// the store. The same class starts a stage (startStage): the stage row's
// scene entered through the canvas's stage transition.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// its entries and the description panel's texts.
//
// Code: UI_SelectStage.cpp (opening, entries, stage start),
// UI_SelectStageView.cpp (paint and touch).
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

// One piece of a pack.
struct PackEntry {
  int32_t nEquipId = 0;  // equipment row
  int32_t nIcon = 0;     // icon module
  std::string sName;
  std::string sText;
};

class UI_SelectStage : public GameUI {
 public:
  static constexpr int kMaxEntries = 6;
  static constexpr int kDetailLineCapacity = 20;

  explicit UI_SelectStage(Game* game);

  static UI_SelectStage* shared(Game* game);
  // Entries of the canvas's pack variant, the hero dressed in them, no
  // description shown.
  void open();
  // The description panel of a piece (nothing past the entries).
  void showEntry(int index);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);
  // Closes the screen, saves, fills the hero's hit points, empties its
  // mana, ends its special state and sends the canvas into the stage
  // transition to the stage row's scene.
  void startStage(int stage);

  PackEntry entries[kMaxEntries];
  int32_t nEntryCount = 0;
  bool bDetailShown = false;
  std::string sDetailTitle;
  int32_t nDetailTitleColour = 0xFF0000;
  int32_t nDetailIcon = 0;
  std::string sDetailLines[kDetailLineCapacity];
  int32_t nDetailLineCount = 0;
  int32_t nStageNumber = 0;  // the stage the HUD's replay starts
  int32_t nStageMode = 0;    // copied to the canvas at a stage start

 private:
  // 0 or 1 from the canvas's pack variant.
  int variant() const;
  // The layout frame of group 16 of the pack shown.
  int packFrame() const;
  void registerZones();
  // Back to the opener: the in-app shop, which stays open, or closed.
  void goBack();
};
