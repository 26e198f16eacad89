#pragma once
// The demo's map numbers: the one place that names them (files
// "resmap<N>.bin", scene changes, map variables, the names on the world map,
// the single-item offer, the save fixtures).
//
// Every place has a point on the world map that takes a tap (maps 1-45).
// The field is 2, the map the quest table marks for the elder's quest (quest
// 2). The village is 4; its scene start plays track 2, the one the game
// gives map 4 when a new game enters it, so the music does not switch twice.
// No number is one the game treats apart: flying and saving work
// everywhere, no tutorial, unit skipping or scene lock is tied to these
// maps, and a hero sent back to town from any of them goes to the field.
namespace zarncontent {

constexpr int kTownMap = 1;
constexpr int kFieldMap = 2;
constexpr int kVillageMap = 4;
constexpr int kVillageTrack = 2;

// The numbers below the count that hold no place. The game reads the states
// of every map below the count when a game starts or loads, so each of them
// has a file too: a placeholder map, the smallest the game reads, with no
// name, no script, no unit and no exit, that nothing enters. Their world-map
// points stay off the screen.
inline constexpr int kPlaceholderMaps[] = {0, 3};

constexpr int kMapCount = kVillageMap + 1;

}  // namespace zarncontent
