#pragma once
// Reading the canvas's data tables by role, cell by cell. A missing table,
// row or column reads 0 or "".
#include <string>
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"

namespace tables {

// The tables by role.
inline Vector* skillTable(const GameCanvas* c) { return c ? c->pDataSet0 : nullptr; }
inline Vector* unitTable(const GameCanvas* c) { return c ? c->pDataSet1 : nullptr; }
inline Vector* actionTable(const GameCanvas* c) { return c ? c->pDataSet2 : nullptr; }
inline Vector* equipTable(const GameCanvas* c) { return c ? c->pDataSet3 : nullptr; }
inline Vector* kitTable(const GameCanvas* c) { return c ? c->pDataSet4 : nullptr; }
inline Vector* stuffTable(const GameCanvas* c) { return c ? c->pDataSet5 : nullptr; }
inline Vector* itemTable(const GameCanvas* c) { return c ? c->pDataSet6 : nullptr; }
inline Vector* treasureTable(const GameCanvas* c) { return c ? c->pDataSet8 : nullptr; }
// The shortcut rows are the skill rows.
inline Vector* shortcutTable(const GameCanvas* c) { return skillTable(c); }
inline Vector* affixTable(const GameCanvas* c) { return c ? c->pDataSet9 : nullptr; }
inline Vector* weaponOfferTable(const GameCanvas* c) { return c ? c->pDataSet10 : nullptr; }
inline Vector* armourOfferTable(const GameCanvas* c) { return c ? c->pDataSet11 : nullptr; }
inline Vector* stageTable(const GameCanvas* c) { return c ? c->pDataSet12 : nullptr; }

inline int number(Vector* table, int row, int column) {
  return GameCanvas::accessDataSetField(table, row, column, 0, nullptr, false);
}

inline std::string text(Vector* table, int row, int column) {
  std::string out;
  GameCanvas::accessDataSetField(table, row, column, 0, &out, false);
  return out;
}

// Number of rows of a table.
inline int rowCount(const Vector* table) {
  return table != nullptr && table->size() > 2 ? (table->size() - 2) / 2 : 0;
}

// The decimal number at the start of a text, after an optional sign; 0 when
// no digit follows. Digits past the range of int keep the value at its
// bound.
int leadingNumber(const std::string& s);

// The pieces of a text cut at each separator (an empty text gives one empty
// piece).
std::vector<std::string> split(const std::string& s, char separator);

}  // namespace tables
