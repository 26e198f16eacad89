#pragma once
// The demo content's map numbers, for tests that load, enter or name its
// maps, taken from the content generator's own header so that a renumbering
// is one edit. Every place has a world-map point that takes a tap; the other
// numbers below the map count hold placeholder maps that nothing enters.
#include "tools/content/MapNumbers.h"

namespace zarntest {

constexpr int kDemoTownMap = zarncontent::kTownMap;
constexpr int kDemoFieldMap = zarncontent::kFieldMap;
constexpr int kDemoVillageMap = zarncontent::kVillageMap;      // the map a new game's prologue enters
constexpr int kDemoVillageTrack = zarncontent::kVillageTrack;  // the music of its scene start: its map's own
inline constexpr const auto& kDemoPlaceholderMaps = zarncontent::kPlaceholderMaps;

}  // namespace zarntest
