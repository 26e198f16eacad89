#pragma once
// The demo content's map numbers, for tests that load, enter or name its
// maps: the one place tests state them.
namespace zarntest {

constexpr int kDemoTownMap = 1;
constexpr int kDemoFieldMap = 2;
constexpr int kDemoVillageMap = 27;  // the map a new game's prologue enters

}  // namespace zarntest
