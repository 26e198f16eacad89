#pragma once
// Data tables in the canvas's data-set layout, made in memory for tests:
// element 0 the column names, element 1 the descriptors, then per row its
// strings and its words. A column holding a text in any row is a string
// column; every other column is a whole-word integer column. Release with
// releaseDataTable.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class GameCanvas;
class Vector;

namespace zarntest {

using TableCell = std::variant<std::int64_t, std::string>;
using TableRow = std::vector<TableCell>;

// A table with `columns` columns (rows may be shorter: the rest reads 0 or
// "").
Vector* makeDataTable(const std::vector<TableRow>& rows, int columns);
// A row of `columns` zeros with some cells set.
TableRow tableRow(int columns, const std::vector<std::pair<int, TableCell>>& cells);
void releaseDataTable(Vector* table);
// Replaces data set n (0-13) of the canvas by a made table; the canvas
// releases it.
void setCanvasDataSet(GameCanvas* canvas, int n, const std::vector<TableRow>& rows, int columns);

}  // namespace zarntest
