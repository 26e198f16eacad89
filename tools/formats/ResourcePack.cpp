/*
 * Serializes a content pack into four byte buffers through ByteWriter. buildPack checks that every
 * frame part names a module and that every frame id of a UI group or animation row names a frame.
 * It then writes the frame, UI and data-set files first, collecting each record's start offset,
 * and only then writes res.bin, whose offset tables 1, 4 and 6 are those offsets. Any failed check
 * throws FormatError, so no partial set of buffers is returned.
 */
#include "tools/formats/ResourcePack.h"

#include "tools/formats/TypedArray.h"

namespace zarnformats {

// Places the kind four bits up after checking it against kRowKindRange: kind 5 gives 5 << 4 = 80.
std::int64_t animKindWord(int kind) {
  checkRange(kind, kRowKindRange, "animation row kind");
  return static_cast<std::int64_t>(kind) << 4;
}

Bytes writeResBin(const ResBin& r) {
  ByteWriter w;
  const auto n = static_cast<std::int64_t>(r.offsetTables.size());
  checkRange(n, 0, 127, "offset table count");
  // The table count fills the top byte, which is why it is held to 127. Seven tables with a screen
  // block give 0x07000000 | 0x00800000 = 0x07800000.
  std::uint32_t header = static_cast<std::uint32_t>(n) << 24;
  if (r.screen) header |= kScreenBlockBit;
  w.writeInt(header, "header");
  for (std::int64_t i = 0; i < n; ++i) {
    const auto& t = r.offsetTables[static_cast<std::size_t>(i)];
    std::string what = "offset table " + std::to_string(i);
    // A table that is nullopt is still written, as a count of 0, so the reader always finds
    // exactly n tables.
    if (t) writeInt32Array(w, *t, what);
    else w.writeCount(0, what);
  }
  w.writeUTF(r.note, "note");
  writeStringArray(w, r.texts, "texts");
  writeInt32Array(w, r.scripts, "scripts");
  writeInt32Array(w, r.frameData, "frame data");
  writeInt16Array(w, r.shortTable, "short table");

  // The module and row counts must be at least 1 and fit an int16. Each module becomes the words
  // encodeModule returns, each stored as an int32.
  checkRange(static_cast<std::int64_t>(r.modules.size()), 1, kMaxCount16, "module count");
  w.writeShort(static_cast<std::int64_t>(r.modules.size()), "module count");
  for (std::size_t i = 0; i < r.modules.size(); ++i) {
    for (auto word : encodeModule(r.modules[i], "module " + std::to_string(i))) w.writeInt(word);
  }

  checkRange(static_cast<std::int64_t>(r.animRows.size()), 1, kMaxCount16, "animation row count");
  w.writeShort(static_cast<std::int64_t>(r.animRows.size()), "animation row count");
  for (std::size_t i = 0; i < r.animRows.size(); ++i) {
    const auto& row = r.animRows[i];
    std::string what = "animation row " + std::to_string(i);
    w.writeInt(row.kindWord, what + " kind word");
    // The frame list count goes out as one byte, so it is held to 0..127.
    checkRange(static_cast<std::int64_t>(row.frameLists.size()), 0, 127, what + " frame list count");
    w.writeByte(static_cast<std::int64_t>(row.frameLists.size()));
    for (std::size_t k = 0; k < row.frameLists.size(); ++k) {
      writeInt16Array(w, row.frameLists[k], what + " frame list " + std::to_string(k));
    }
  }

  if (r.screen) {
    const auto& s = *r.screen;
    w.writeByte(s.packByte, "screen pack byte");
    w.writeShort(s.width, "screen width");
    w.writeShort(s.height, "screen height");
    // The screen bytes are counted in pairs within a single byte: 6 bytes store 3, and 254 bytes
    // (127 pairs) is the most.
    if (s.bytes.size() % 2 != 0) throw FormatError("screen bytes: an even number of bytes is needed");
    checkRange(static_cast<std::int64_t>(s.bytes.size() / 2), 0, 127, "screen byte pair count");
    w.writeByte(static_cast<std::int64_t>(s.bytes.size() / 2));
    w.writeBytes(s.bytes);
  }

  w.writeCount(static_cast<std::int64_t>(r.variantLists.size()), "variant list count");
  for (std::size_t i = 0; i < r.variantLists.size(); ++i) {
    writeInt16Array(w, r.variantLists[i], "variant list " + std::to_string(i));
  }
  return w.take();
}

Bytes writeResFrame(const std::vector<std::vector<std::int64_t>>& records, std::size_t leading,
                    std::vector<std::int64_t>* offsets) {
  ByteWriter w;
  // The leading zero bytes shift every offset: with leading 4, the first record's offset is 4.
  w.writeBytes(Bytes(leading, 0));
  for (std::size_t i = 0; i < records.size(); ++i) {
    // Each offset is taken before its record is written, so it points at the byte where that
    // record's count starts.
    if (offsets) offsets->push_back(static_cast<std::int64_t>(w.size()));
    writeInt32Array(w, records[i], "frame " + std::to_string(i));
  }
  return w.take();
}

Bytes writeResUI(const std::vector<UiGroup>& groups, std::vector<std::int64_t>* offsets) {
  ByteWriter w;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::string what = "UI group " + std::to_string(i);
    // A group's offset points at its images array; the variants and frames arrays follow without
    // offsets of their own.
    if (offsets) offsets->push_back(static_cast<std::int64_t>(w.size()));
    writeInt16Array(w, groups[i].images, what + " images");
    writeInt16Array(w, groups[i].variants, what + " variants");
    writeInt16Array(w, groups[i].frames, what + " frames");
  }
  return w.take();
}

Bytes writeResDataSets(const std::vector<DataSet>& sets, std::vector<std::int64_t>* offsets) {
  ByteWriter w;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    if (offsets) offsets->push_back(static_cast<std::int64_t>(w.size()));
    writeDataSet(w, sets[i], "data set " + std::to_string(i));
  }
  return w.take();
}

// Throws on the first id outside 0..count-1, naming the list, the index and the count. For
// example, id 9 at index 2 among 5 frames reads "[2]: no frame 9 (there are 5)".
static void checkIds(const std::vector<std::int64_t>& ids, std::size_t count, const std::string& what,
                     const char* kind) {
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] < 0 || static_cast<std::size_t>(ids[i]) >= count) {
      throw FormatError(what + "[" + std::to_string(i) + "]: no " + kind + " " + std::to_string(ids[i]) +
                        " (there are " + std::to_string(count) + ")");
    }
  }
}

PackFiles buildPack(const ContentPack& p) {
  checkRange(p.imageCount, 0, kMaxCount16, "imageCount");
  checkRange(p.mapCount, 0, kMaxCount16, "mapCount");
  PackFiles out;
  ResBin r;

  std::vector<std::vector<std::int64_t>> records;
  for (std::size_t i = 0; i < p.frames.size(); ++i) {
    std::string what = "frame " + std::to_string(i);
    for (std::size_t k = 0; k < p.frames[i].parts.size(); ++k) {
      std::int64_t m = p.frames[i].parts[k].module;
      // Module indexes are checked before frameWords encodes the frame, so a bad index is reported
      // with its frame and part number.
      if (m < 0 || static_cast<std::size_t>(m) >= p.modules.size()) {
        throw FormatError(what + " part " + std::to_string(k) + ": no module " + std::to_string(m));
      }
    }
    records.push_back(frameWords(p.frames[i], what));
  }
  for (std::size_t i = 0; i < p.uiGroups.size(); ++i) {
    checkIds(p.uiGroups[i].frames, p.frames.size(), "UI group " + std::to_string(i) + " frames", "frame");
  }
  for (std::size_t i = 0; i < p.animRows.size(); ++i) {
    for (std::size_t k = 0; k < p.animRows[i].frameLists.size(); ++k) {
      checkIds(p.animRows[i].frameLists[k], p.frames.size(),
               "animation row " + std::to_string(i) + " frame list " + std::to_string(k), "frame");
    }
  }

  std::vector<std::int64_t> frameOffsets, uiOffsets, setOffsets;
  out.resFrame = writeResFrame(records, 0, &frameOffsets);
  out.resUI = writeResUI(p.uiGroups, &uiOffsets);
  out.resDataSets = writeResDataSets(p.dataSets, &setOffsets);
  // Offsets are checked to fit an int32 once the side files are built, because res.bin stores them
  // as int32 table entries.
  for (auto o : frameOffsets) checkRange(o, 0, INT32_MAX, "resFrame.bin offset");
  for (auto o : uiOffsets) checkRange(o, 0, INT32_MAX, "resUI.bin offset");
  for (auto o : setOffsets) checkRange(o, 0, INT32_MAX, "resDataSets.bin offset");

  // Tables 3 and 5 carry only a length (the image and map counts, every entry 0). Tables 0 and 2
  // are copied as given.
  r.offsetTables.resize(7);
  r.offsetTables[0] = p.table0;
  r.offsetTables[1] = setOffsets;
  r.offsetTables[2] = p.table2;
  r.offsetTables[3] = std::vector<std::int64_t>(static_cast<std::size_t>(p.imageCount), 0);
  r.offsetTables[4] = uiOffsets;
  r.offsetTables[5] = std::vector<std::int64_t>(static_cast<std::size_t>(p.mapCount), 0);
  r.offsetTables[6] = frameOffsets;
  r.note = p.note;
  r.texts = p.texts;
  r.scripts = p.scripts;
  r.frameData = p.frameData;
  r.shortTable = p.shortTable;
  r.modules = p.modules;
  r.animRows = p.animRows;
  r.screen = p.screen;
  r.variantLists = p.variantLists;
  out.res = writeResBin(r);
  return out;
}

}  // namespace zarnformats
