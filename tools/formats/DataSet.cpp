/*
 * Packs tables of named string and integer cells into the stored data-set form and writes it. A
 * column's descriptor is split by decode into kind, index, shift and width. buildDataSet uses it
 * to send each cell either into a string slot or, through storeField, into bits of a 32-bit word,
 * and it grows the per-record counts to cover every index. writeDataSet checks the counts, raises
 * them to cover every record and descriptor, and then writes the counts, names, descriptors and
 * padded records in that order.
 */
#include "tools/formats/DataSet.h"

#include <algorithm>

#include "tools/formats/QuotedText.h"
#include "tools/formats/TypedArray.h"

namespace zarnformats {

namespace {

// The four bytes of a descriptor, lowest first; each is 0..255.
struct Decoded {
  int kind, index, shift, width;
};

// Only the low 32 bits count, so a descriptor given as signed or unsigned decodes the same way:
// the int32 form of 0xC8040201 and 3355705857 both give kind 1, index 2, shift 4, width 200.
Decoded decode(std::int64_t d) {
  auto u = static_cast<std::uint32_t>(static_cast<std::uint64_t>(d) & 0xFFFFFFFFu);
  return {static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF),
          static_cast<int>((u >> 16) & 0xFF), static_cast<int>((u >> 24) & 0xFF)};
}

}  // namespace

std::int64_t encodeDescriptor(int kind, int index, int shift, int width) {
  checkRange(kind, kDescriptorByteRange, "descriptor kind");
  checkRange(index, kDescriptorByteRange, "descriptor index");
  checkRange(shift, kDescriptorByteRange, "descriptor shift");
  checkRange(width, kDescriptorByteRange, "descriptor width");
  std::uint32_t u = static_cast<std::uint32_t>(kind) | (static_cast<std::uint32_t>(index) << 8) |
                    (static_cast<std::uint32_t>(shift) << 16) | (static_cast<std::uint32_t>(width) << 24);
  // The cast to int32 makes a width of 128 or more give a negative descriptor, which is still
  // within the INT32_MIN..UINT32_MAX range that the writer and the builder accept.
  return static_cast<std::int32_t>(u);
}

const FieldRange& integerCellRange(std::int64_t descriptor) { return cellRange(decode(descriptor).width); }

std::uint32_t storeField(std::uint32_t word, std::int64_t descriptor, std::int64_t value,
                         const std::string& what) {
  Decoded d = decode(descriptor);
  if (d.kind == 0) throw FormatError(what + ": a string column holds no number");
  // A whole-word value replaces the word outright, so fields stored into it earlier are lost; a
  // negative value keeps its two's-complement low 32 bits.
  if (d.width >= 32) {
    if (d.shift != 0) throw FormatError(what + ": a whole-word column must have shift 0");
    checkRange(value, cellRange(d.width), what);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
  }
  if (d.width == 0) {
    checkRange(value, cellRange(0), what + " (width 0)");
    return word;
  }
  // Checked before masking so that no bits fall off the top of the word: shift 28 with width 8 is
  // refused.
  if (d.shift + d.width > 32) {
    throw FormatError(what + ": a " + std::to_string(d.width) + "-bit field at shift " +
                      std::to_string(d.shift) + " does not fit a 32-bit word");
  }
  checkRange(value, cellRange(d.width), what);
  // The mask is 2^width - 1, the top of the cell range. Word 0xFFFFFFFF with shift 4, width 8 and
  // value 0x12 is cleared to 0xFFFFF00F and gives 0xFFFFF12F; the word's other fields keep their
  // bits.
  const auto mask = static_cast<std::uint64_t>(cellRange(d.width).hi);
  auto cleared = static_cast<std::uint64_t>(word) & ~(mask << d.shift);
  return static_cast<std::uint32_t>((cleared | (static_cast<std::uint64_t>(value) << d.shift)) & 0xFFFFFFFFu);
}

void writeDataSet(ByteWriter& w, const DataSet& ds, const std::string& what) {
  const auto c = static_cast<std::int64_t>(ds.columnNames.size());
  if (c < 1) throw FormatError(what + ": a data set needs at least one column");
  if (ds.descriptors.size() != ds.columnNames.size()) {
    throw FormatError(what + ": " + std::to_string(ds.columnNames.size()) + " column names but " +
                      std::to_string(ds.descriptors.size()) + " descriptors");
  }
  checkRange(c, 1, kMaxCount16, what + " column count");
  checkRange(static_cast<std::int64_t>(ds.records.size()), 0, kMaxCount16, what + " record count");

  // S and I cover every record and every slot a descriptor points at, and are
  // never below 1.
  std::int64_t s = std::max(1, ds.stringsPerRecord);
  std::int64_t n = std::max(1, ds.wordsPerRecord);
  for (const auto& r : ds.records) {
    s = std::max<std::int64_t>(s, static_cast<std::int64_t>(r.strings.size()));
    n = std::max<std::int64_t>(n, static_cast<std::int64_t>(r.words.size()));
  }
  for (auto d : ds.descriptors) {
    checkRange(d, INT32_MIN, UINT32_MAX, what + " descriptor");
    Decoded dd = decode(d);
    if (dd.kind == 0) s = std::max<std::int64_t>(s, dd.index + 1);
    else n = std::max<std::int64_t>(n, dd.index + 1);
  }
  checkRange(s, 1, kMaxCount16, what + " strings per record");
  checkRange(n, 1, kMaxCount16, what + " words per record");

  // Names and descriptors follow with no counts of their own, so both lists take their length from
  // C.
  w.writeShort(c, what + " column count");
  w.writeShort(static_cast<std::int64_t>(ds.records.size()), what + " record count");
  writeArrayElements(w, TypedArray::ofStrings(ds.columnNames), what + " column names");
  writeArrayElements(w, TypedArray::ofInt32(ds.descriptors), what + " descriptors");
  w.writeShort(s, what + " strings per record");
  w.writeShort(n, what + " words per record");
  for (std::size_t i = 0; i < ds.records.size(); ++i) {
    const auto& r = ds.records[i];
    std::string rec = what + " record " + std::to_string(i);
    for (std::int64_t k = 0; k < s; ++k) {
      const std::string& text = k < static_cast<std::int64_t>(r.strings.size()) ? r.strings[k] : std::string();
      checkRange(static_cast<std::int64_t>(text.size()), 0, kMaxArrayString, rec + " string length");
      w.writeUTF(text, rec);
    }
    for (std::int64_t k = 0; k < n; ++k) {
      w.writeInt(k < static_cast<std::int64_t>(r.words.size()) ? r.words[k] : 0, rec + " word");
    }
  }
}

DataSet buildDataSet(const std::vector<DataSetColumn>& columns, const std::vector<DataSetRow>& rows,
                     int stringsPerRecord, int wordsPerRecord) {
  DataSet ds;
  std::map<std::string, std::size_t> byName;
  // Starts from the requested counts (at least 1) and grows them to each column's index + 1, so
  // the slot and word indexing below stays inside the vectors.
  int s = std::max(1, stringsPerRecord);
  int n = std::max(1, wordsPerRecord);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const auto& col = columns[i];
    if (!byName.emplace(col.name, i).second) throw FormatError("column " + quotedText(col.name) + " named twice");
    checkRange(col.descriptor, INT32_MIN, UINT32_MAX, "column " + quotedText(col.name) + " descriptor");
    Decoded d = decode(col.descriptor);
    if (d.kind == 0) s = std::max(s, d.index + 1);
    else n = std::max(n, d.index + 1);
    ds.columnNames.push_back(col.name);
    ds.descriptors.push_back(col.descriptor);
  }
  ds.stringsPerRecord = s;
  ds.wordsPerRecord = n;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    DataSetRecord rec;
    rec.strings.assign(static_cast<std::size_t>(s), std::string());
    // Words are built unsigned so storeField can combine several columns that share one word, each
    // at its own shift.
    std::vector<std::uint32_t> words(static_cast<std::size_t>(n), 0);
    for (const auto& [name, cell] : rows[r]) {
      std::string what = "record " + std::to_string(r) + " column " + quotedText(name);
      auto it = byName.find(name);
      if (it == byName.end()) throw FormatError(what + ": no such column");
      Decoded d = decode(columns[it->second].descriptor);
      if (d.kind == 0) {
        if (!std::holds_alternative<std::string>(cell)) throw FormatError(what + ": a string column needs text");
        rec.strings[static_cast<std::size_t>(d.index)] = std::get<std::string>(cell);
      } else {
        if (!std::holds_alternative<std::int64_t>(cell)) throw FormatError(what + ": an integer column needs a number");
        auto& word = words[static_cast<std::size_t>(d.index)];
        word = storeField(word, columns[it->second].descriptor, std::get<std::int64_t>(cell), what);
      }
    }
    // A word with its top bit set is stored as a negative value: 0xFFFFF12F becomes -3793.
    for (auto wv : words) rec.words.push_back(static_cast<std::int32_t>(wv));
    ds.records.push_back(std::move(rec));
  }
  return ds;
}

}  // namespace zarnformats
