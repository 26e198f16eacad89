#pragma once
// The single-item offer (level state 32): one piece of equipment for
// diamonds, offered by an object of a map. Each map has at most one offer,
// found by the map number among the five rows of the offer table. Buying
// gives the piece, marks the object used (its map byte 16) and hides its
// units. The back key does not reach it.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// its texts and its copy of the offer rows.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_GAMBLE : public GameUI {
 public:
  static constexpr int kOfferRows = 5;
  static constexpr int kLineCapacity = 5;

  // Copies the offer rows (key, equipment row, price) of data set 13.
  explicit UI_GAMBLE(Game* game);

  // The singleton (made on first use).
  static UI_GAMBLE* shared(Game* game);
  // Prepares the offer of the map `key` for the object `objectId`. A map
  // without an offer row leaves the screen without an offer: nothing is
  // drawn of an item and buying does nothing.
  void open(int key, int objectId);
  // Title and lines from the equipment row's name column ("title/text").
  void itemText(int item);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  std::string sTitle;
  std::string sLines[kLineCapacity];
  int32_t nLineCount = 0;
  int32_t nIcon = 0;        // icon module of the item (equipment column 22)
  int32_t nItem = 0;        // equipment row on offer
  int32_t nPrice = 0;       // price in diamonds
  int32_t nObjectId = 0;    // the map object that opened the offer
  bool bHasOffer = false;   // the last opening found its map's row
  int32_t offers[kOfferRows][3] = {};  // key (map), equipment row, price

 private:
  // The purchase: paid only once the bag has taken the piece.
  void buy();
};
