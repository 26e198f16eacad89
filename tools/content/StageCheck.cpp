/*
 * Walks the stage rows in order and reports each problem through fail with the row's index and the
 * column it concerns. A row is first checked against the map count and then against the maps held;
 * failing either ends that row's checks, since no map size is known for it. Otherwise the column
 * and the row are checked separately, so one stage row can report both c2 and c3.
 */
#include "tools/content/StageCheck.h"

namespace zarncontent {

void checkStageEntries(const std::vector<StageEntry>& stages, const std::map<int, MapCells>& maps,
                       std::int64_t mapCount, const StageProblem& fail) {
  for (std::size_t s = 0; s < stages.size(); ++s) {
    const StageEntry& e = stages[s];
    const std::string map = "map " + std::to_string(e.map);
    if (e.map < 0 || e.map >= mapCount) {
      fail(s, "c1", map + " is not in the pack: the map count is " + std::to_string(mapCount));
      continue;
    }
    const auto found = maps.find(static_cast<int>(e.map));
    if (found == maps.end()) {
      fail(s, "c1", map + " is not in the pack: it has no file");
      continue;
    }
    // The scene load spawns the hero only on a column from 0; below that
    // the hero keeps its place and the row is not read.
    if (e.column < 0) continue;
    const MapCells& cells = found->second;
    if (e.column >= cells.columns)
      fail(s, "c2", "column " + std::to_string(e.column) + " is past " + map + "'s " + std::to_string(cells.columns) +
                        " columns (0 to " + std::to_string(cells.columns - 1) +
                        ", or a negative column to keep the hero where it stands)");
    if (e.row < 0 || e.row >= cells.rows)
      fail(s, "c3", "row " + std::to_string(e.row) + " is outside " + map + "'s " + std::to_string(cells.rows) +
                        " rows (0 to " + std::to_string(cells.rows - 1) + ")");
  }
}

}  // namespace zarncontent
