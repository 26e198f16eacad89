/*
 * Builds the map-to-track table at compile time from runs of consecutive map numbers; maps that no
 * run covers keep the zero from value-initialisation.
 */
#include "game/app/MapMusic.h"

namespace {

struct Run {
  int first, last, track;
};

// Maps 0-30 have tracks of their own; the others play the title's track 0.
constexpr Run kRuns[] = {{0, 0, 0},   {1, 1, 8},   {2, 2, 4},   {3, 5, 2},   {6, 6, 3},
                         {7, 11, 2},  {12, 14, 6}, {15, 15, 4}, {16, 22, 5}, {23, 26, 7},
                         {27, 27, 0}, {28, 30, 8}};

constexpr std::array<int8_t, kMapMusicCount> makeTable() {
  std::array<int8_t, kMapMusicCount> table{};
  for (const Run& run : kRuns) {
    // Example: the run {16, 22, 5} sets maps 16 through 22 to track 5; every run must stay below
    // kMapMusicCount.
    for (int map = run.first; map <= run.last; ++map) table[map] = static_cast<int8_t>(run.track);
  }
  return table;
}

}  // namespace

const std::array<int8_t, kMapMusicCount> mapMusicTracks = makeTable();
