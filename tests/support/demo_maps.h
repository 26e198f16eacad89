#pragma once
// The demo content's map numbers, for tests that load, enter or name its
// maps: the one place tests state them. Every place has a world-map point
// that takes a tap; the other numbers below the map count hold placeholder
// maps that nothing enters.
namespace zarntest {

constexpr int kDemoTownMap = 1;
constexpr int kDemoFieldMap = 2;
constexpr int kDemoVillageMap = 4;  // the map a new game's prologue enters
constexpr int kDemoVillageTrack = 2;  // the music of its scene start: its map's own
constexpr int kDemoPlaceholderMaps[] = {0, 3};

}  // namespace zarntest
