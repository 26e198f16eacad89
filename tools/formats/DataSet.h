#pragma once
// Data sets: tables of records, each record S strings and I integer words, with
// one column descriptor per column:
//   bits 0-7 kind (0 string column, otherwise integer column), bits 8-15 index
//   (string slot or word), bits 16-23 shift, bits 24-31 width (32 = whole word).
// On a stream: int16 C, int16 R, C names, C descriptors (no counts of their own),
// int16 S, int16 I, then R records of S strings and I int32 words.
//
// The writer always writes C, S and I of at least 1: a count below 1 would make
// the reader take an extra count from the stream.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

struct DataSetRecord {
  std::vector<std::string> strings;
  std::vector<std::int64_t> words;
};

// The data set as it is stored.
struct DataSet {
  std::vector<std::string> columnNames;
  std::vector<std::int64_t> descriptors;   // one per column
  int stringsPerRecord = 0;                // raised to cover records and descriptors, at least 1
  int wordsPerRecord = 0;                  // the same for words
  std::vector<DataSetRecord> records;      // shorter records are padded with "" and 0
};

// Descriptor word of a column. kind 0 makes a string column; index, shift and
// width are 0..255.
std::int64_t encodeDescriptor(int kind, int index, int shift, int width);

// The values the cells of an integer column with that descriptor hold: those
// of its width (cellRange).
const FieldRange& integerCellRange(std::int64_t descriptor);

// Stores value into word the way the game's cell accessor writes it. Refuses
// values that the field cannot give back unchanged: a narrow field takes
// 0..2^width - 1 and must lie within the word; a whole-word field (width 32 or
// more) takes any 32-bit value at shift 0; width 0 takes only 0.
std::uint32_t storeField(std::uint32_t word, std::int64_t descriptor, std::int64_t value,
                         const std::string& what = "field");

// The stored form of one data set.
void writeDataSet(ByteWriter& w, const DataSet& ds, const std::string& what = "data set");

// A column by name, for building records from named values.
struct DataSetColumn {
  std::string name;
  std::int64_t descriptor = 0;
};

using DataSetCell = std::variant<std::int64_t, std::string>;
using DataSetRow = std::map<std::string, DataSetCell>;

// Packs named rows into records: string columns fill their slot, integer columns
// are stored into their word with storeField. Unknown names and values of the
// wrong kind are refused; cells left out stay "" or 0.
DataSet buildDataSet(const std::vector<DataSetColumn>& columns, const std::vector<DataSetRow>& rows,
                     int stringsPerRecord = 0, int wordsPerRecord = 0);

}  // namespace zarnformats
