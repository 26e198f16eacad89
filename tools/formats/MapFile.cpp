/*
 * Serializes a MapFile into level map bytes, writing each section in the order the format fixes,
 * with a label on each value for error messages. Checks run along the way: an odd tileAttributes
 * count, or columns, rows or tile count out of step, throws FormatError, and take() hands back
 * bytes only when every section succeeded.
 */
#include "tools/formats/MapFile.h"

#include "tools/formats/TypedArray.h"

namespace zarnformats {

std::string mapFileName(int n) { return "resmap" + std::to_string(n) + ".bin"; }

Bytes writeMapFile(const MapFile& m) {
  ByteWriter w;
  w.writeUTF(m.name, "name");
  writeInt16Array(w, m.imageIds, "imageIds");
  writeInt16Array(w, m.imageIds2, "imageIds2");
  TriggerSet none;
  // With no trigger sets, an empty set 0 still fills its slot after the image ids.
  const TriggerSet& first = m.triggerSets.empty() ? none : m.triggerSets[0];
  writeStringArray(w, first.texts, "trigger set 0 texts");
  writeInt32Array(w, first.commands, "trigger set 0 commands");
  for (std::size_t i = 0; i < m.header.size(); ++i) w.writeByte(m.header[i], "header[" + std::to_string(i) + "]");
  for (std::size_t i = 0; i < m.cellMasks.size(); ++i) w.writeInt(m.cellMasks[i], "cellMasks[" + std::to_string(i) + "]");

  if (m.tileAttributes.size() % 2 != 0) throw FormatError("tileAttributes: an even number of values is needed");
  // The count is of pairs: 6 values write a count of 3, then all 6 shorts.
  w.writeCount(static_cast<std::int64_t>(m.tileAttributes.size() / 2), "tileAttributes pair count");
  for (std::size_t i = 0; i < m.tileAttributes.size(); ++i) {
    w.writeShort(m.tileAttributes[i], "tileAttributes[" + std::to_string(i) + "]");
  }
  writeInt16Array(w, m.buildingRows, "buildingRows");
  writeInt16Array(w, m.unitRows, "unitRows");

  // Set 0 was written earlier, so this counts only sets 1 onward: 3 sets write 2.
  std::int64_t further = m.triggerSets.empty() ? 0 : static_cast<std::int64_t>(m.triggerSets.size()) - 1;
  w.writeCount(further, "further trigger set count");
  for (std::size_t i = 1; i < m.triggerSets.size(); ++i) {
    std::string what = "trigger set " + std::to_string(i);
    writeStringArray(w, m.triggerSets[i].texts, what + " texts");
    writeInt32Array(w, m.triggerSets[i].commands, what + " commands");
  }

  checkRange(m.columns, kMapSideRange, "columns");
  checkRange(m.rows, kMapSideRange, "rows");
  // For example, 255 columns by 255 rows need exactly 65025 tiles.
  const auto cells = static_cast<std::size_t>(m.columns) * static_cast<std::size_t>(m.rows);
  if (m.tiles.size() != cells) {
    throw FormatError("tiles: " + std::to_string(m.tiles.size()) + " cells given, " + std::to_string(m.rows) +
                      " rows of " + std::to_string(m.columns) + " need " + std::to_string(cells));
  }
  w.writeByte(m.columns);
  w.writeByte(m.rows);
  for (std::size_t i = 0; i < cells; ++i) w.writeInt(m.tiles[i], "tiles[" + std::to_string(i) + "]");
  return w.take();
}

}  // namespace zarnformats
