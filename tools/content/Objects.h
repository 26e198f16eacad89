#pragma once
// Map pictures and the objects of the levels: tiles, the hero, the pet, the
// monsters and people, sparks, marks, portraits and glows, with their
// animation rows and the ".cedS" animations of the rows drawn as sprites.
#include <nlohmann/json.hpp>

#include "tools/content/Art.h"

namespace zarncontent {

// Animation rows, by number.
enum Row : int {
  kHeroRow = 0,
  kPetRow = 1,
  kSparkRowA = 2,
  kSparkRowB = 3,
  kSlimeRow = 4,
  kElderRow = 5,
  kTraderRow = 6,
  kHouseRow = 7,
  kPortraitRow = 8,
  kHeadMarkRow = 9,
  kOneShotRow = 10,
  kGlowRow = 11,
  kMerchantRow = 12,
  kRowCount = 13,
};

// Lists of the head-mark row (kHeadMarkRow), the columns scripts set.
enum HeadMark : int { kOfferMark = 0, kBusyMark = 1, kHandInMark = 2 };

struct ObjectContent {
  int grassModule = 0, wallModule = 0, pathModule = 0;
  nlohmann::json cedsFiles = nlohmann::json::array();   // zarnpack entries
  int heroBodyFrame = 0;                                 // frame 0 of the hero's list 0
};

// Adds the sheets, frames and rows 0..12 in order; the hit box of unit frames is
// frame-data word 0.
ObjectContent buildObjects(Art& art);

// Frame-data word 0: the unit hit box (-10, -6, 10, 6), each byte the
// offset plus 128: about the width of a figure's feet (the people are 24
// wide), so units that block each other stand side by side, not inside one
// another; combat tests the same box, and both sides strike with the same
// rectangles.
constexpr std::int64_t kUnitHitBoxWord = 0x767A8A86;
// Attribute word: step factor 1, no box list, hit box word 0.
constexpr std::int64_t kUnitFrameAttribute = 0x11FFC000;

}  // namespace zarncontent
