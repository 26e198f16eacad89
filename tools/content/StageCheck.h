#pragma once
// The checker's rule for the stage table: a stage start enters the map of its
// row's column 1 with the hero on the cell of columns 2 and 3, whatever cell
// that is once the column is not negative. Off the map the hero stands
// against its edge, or where the slot it saves next is refused; a map the
// pack does not hold cannot be entered. A negative column keeps the hero where
// it stands, whatever the row.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zarncontent {

// One stage row as the game reads it.
struct StageEntry {
  std::int64_t map = 0, column = 0, row = 0;
};

// A map of the pack by its number: its cells each way.
struct MapCells {
  std::int64_t columns = 0, rows = 0;
};

// A problem of stage row `stage`, at its column `column` ("c1", "c2", "c3").
using StageProblem = std::function<void(std::size_t stage, const std::string& column, const std::string& what)>;

// Maps numbered at or past mapCount are not in the pack, whether or not a
// file stands for them.
void checkStageEntries(const std::vector<StageEntry>& stages, const std::map<int, MapCells>& maps,
                       std::int64_t mapCount, const StageProblem& fail);

}  // namespace zarncontent
