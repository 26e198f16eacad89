#pragma once
// The demo's map numbers: the one place that names them (files
// "resmap<N>.bin", scene changes, map variables, the names on the world map,
// the single-item offer, the save fixtures).
//
// Every place has a point on the world map that takes a tap (maps 1-45).
// The field is 2, the map the quest table marks for the elder's quest (quest
// 2). The village is 27: a new game plays the first map's own music track,
// and 27's is the title's, so the title's music runs on into the village.
// No number is one the game treats apart: flying and saving work everywhere,
// no tutorial, unit skipping or scene lock is tied to these maps.
namespace zarncontent {

constexpr int kTownMap = 1;
constexpr int kFieldMap = 2;
constexpr int kVillageMap = 27;

// Numbers below the count that no place uses have no file: the game skips
// their states and never enters them.
constexpr int kMapCount = kVillageMap + 1;

}  // namespace zarncontent
