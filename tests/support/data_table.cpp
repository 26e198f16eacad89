/*
 * Builds data tables in memory in the layout a GameCanvas data set uses, and installs them into a
 * canvas. makeDataTable decides each column's kind and slot from every row, then appends the names
 * array, the descriptors array and one string array and one word array per row to a new Vector.
 * releaseDataTable hands a table to GameCanvas::releaseDataSet before deleting the Vector.
 * setCanvasDataSet releases the old table in a slot before storing a new one.
 */
#include "tests/support/data_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"

namespace zarntest {

namespace {

char* copyText(const std::string& s) {
  char* out = new char[s.size() + 1];
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

}  // namespace

// Two passes: a column is text if any row holds a string in it, then each column gets the next
// index within its kind. For example, columns {int, text, int} get slots 0, 0, 1, with strings = 1
// and words = 2.
Vector* makeDataTable(const std::vector<TableRow>& rows, int columns) {
  std::vector<bool> isText(columns, false);
  for (const TableRow& row : rows) {
    for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
      if (std::holds_alternative<std::string>(row[c])) isText[c] = true;
    }
  }
  std::vector<int> slot(columns);
  int strings = 0, words = 0;
  for (int c = 0; c < columns; ++c) slot[c] = isText[c] ? strings++ : words++;
  // Keeps both per-row arrays at least one element long, even when no column has that kind.
  if (strings == 0) strings = 1;
  if (words == 0) words = 1;

  Vector* table = new Vector;
  char** names = new char*[columns];
  int32_t* descriptors = new int32_t[columns];
  for (int c = 0; c < columns; ++c) {
    names[c] = copyText("c" + std::to_string(c));
    const uint32_t kind = isText[c] ? 0u : 1u;
    // The kind (0 text, 1 word) sits in the low bits and the slot is shifted up by 8, under a
    // fixed 32 in the top byte. For example, text slot 2 gives 0x20000200.
    descriptors[c] = static_cast<int32_t>(kind | (static_cast<uint32_t>(slot[c]) << 8) | (32u << 24));
  }
  table->append(names);
  table->append(descriptors);
  for (const TableRow& row : rows) {
    char** texts = new char*[strings];
    // Each string slot starts as its own empty copy, so columns a short row lacks read "".
    for (int s = 0; s < strings; ++s) texts[s] = copyText("");
    int32_t* values = new int32_t[words]();
    for (int c = 0; c < columns && c < static_cast<int>(row.size()); ++c) {
      if (isText[c]) {
        // An integer cell in a text column finds no string here and leaves that slot "".
        if (const std::string* t = std::get_if<std::string>(&row[c])) {
          delete[] texts[slot[c]];
          texts[slot[c]] = copyText(*t);
        }
      } else {
        // A word column holds no strings in any row, so std::get finds an integer here. The value
        // is cut to 32 bits.
        values[slot[c]] = static_cast<int32_t>(std::get<std::int64_t>(row[c]));
      }
    }
    table->append(texts);
    table->append(values);
  }
  return table;
}

// Cells with an index past `columns` grow the row, filling the gap with zeros. A later duplicate
// index overwrites an earlier one.
TableRow tableRow(int columns, const std::vector<std::pair<int, TableCell>>& cells) {
  TableRow row(columns, TableCell(std::int64_t{0}));
  for (const auto& [column, value] : cells) {
    if (column >= static_cast<int>(row.size())) row.resize(column + 1, TableCell(std::int64_t{0}));
    row[column] = value;
  }
  return row;
}

void releaseDataTable(Vector* table) {
  if (table == nullptr) return;
  // The canvas's release runs first, while the Vector still exists, and the Vector itself is
  // deleted after it.
  GameCanvas::releaseDataSet(table);
  delete table;
}

void setCanvasDataSet(GameCanvas* canvas, int n, const std::vector<TableRow>& rows, int columns) {
  Vector** slots[] = {&canvas->pDataSet0, &canvas->pDataSet1, &canvas->pDataSet2,
                      &canvas->pDataSet3, &canvas->pDataSet4, &canvas->pDataSet5,
                      &canvas->pDataSet6, &canvas->pDataSet7, &canvas->pDataSet8,
                      &canvas->pDataSet9, &canvas->pDataSet10, &canvas->pDataSet11,
                      &canvas->pDataSet12, &canvas->pDataSet13};
  // On failure ASSERT_TRUE returns from this void function, leaving every slot untouched.
  ASSERT_TRUE(n >= 0 && n < static_cast<int>(sizeof slots / sizeof slots[0])) << "no data set " << n;
  Vector*& slot = *slots[n];
  // The old table is released before the new one takes its place, so a null slot is also accepted.
  releaseDataTable(slot);
  slot = makeDataTable(rows, columns);
}

}  // namespace zarntest
