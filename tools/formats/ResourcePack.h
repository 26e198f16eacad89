#pragma once
// The resource packs: "res.bin", "resFrame.bin", "resUI.bin" and "resDataSets.bin".
//
// "res.bin", in order:
//   int32 header: bits 24-31 = number N of offset tables (0..127), bit 23 = screen block present
//   N counted int32 arrays (offset tables)
//   string (16-bit length + bytes), kept by nobody
//   counted string array (texts), counted int32 array (scripts),
//   counted int32 array (frame data), counted int16 array (short table)
//   int16 M (1..32767), then 4*M int32 module words
//   int16 R (animation rows, 1..32767), then per row: int32 kind word,
//     signed byte k (0..127), k counted int16 arrays (frame lists)
//   screen block when bit 23 is set: byte, int16 width, int16 height, byte k, 2*k bytes
//   int16 T, then T lists of int16 count + that many int16 (variant lists)
// Offset table roles: 1 = data-set offsets in "resDataSets.bin", 3 = its length is
// the image count, 4 = UI group offsets in "resUI.bin", 5 = its length is the map
// count, 6 = its length is the frame count, entry 0 the offset of the frame
// records in "resFrame.bin"; 0 and 2 are not used.
// "resFrame.bin": one counted int32 array per frame, from that offset.
// "resUI.bin": per group three counted int16 arrays: image ids, variant ids, frame ids.
// "resDataSets.bin": the data sets one after the other (see DataSet.h).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/FrameWords.h"

namespace zarnformats {

// Bit 23 of the "res.bin" header word: a screen block follows the animation rows.
constexpr std::uint32_t kScreenBlockBit = 1u << 23;

struct AnimRow {
  std::int64_t kindWord = 0;   // the packed kind word; the unit kind sits in bits 4-9
  std::vector<std::vector<std::int64_t>> frameLists;   // frame ids
};

// Packed kind word of a row whose unit kind (0..63) is kind.
std::int64_t animKindWord(int kind);

struct ScreenBlock {
  int packByte = 0;
  int width = 0, height = 0;
  Bytes bytes;   // an even number of bytes, at most 254
};

// "res.bin" exactly as stored. An absent (nullopt) or empty table is written as count 0.
struct ResBin {
  std::vector<std::optional<std::vector<std::int64_t>>> offsetTables;
  std::string note;
  std::vector<std::string> texts;
  std::vector<std::int64_t> scripts;
  std::vector<std::int64_t> frameData;
  std::vector<std::int64_t> shortTable;
  std::vector<Module> modules;   // at least one
  std::vector<AnimRow> animRows;   // at least one (a stored count of 0 means 256)
  std::optional<ScreenBlock> screen;
  std::vector<std::vector<std::int64_t>> variantLists;
};

Bytes writeResBin(const ResBin& r);

// "resFrame.bin": `leading` zero bytes, then the records. offsets (when given)
// receives each record's byte offset.
Bytes writeResFrame(const std::vector<std::vector<std::int64_t>>& records, std::size_t leading = 0,
                    std::vector<std::int64_t>* offsets = nullptr);

struct UiGroup {
  std::vector<std::int64_t> images;
  std::vector<std::int64_t> variants;
  std::vector<std::int64_t> frames;
};

Bytes writeResUI(const std::vector<UiGroup>& groups, std::vector<std::int64_t>* offsets = nullptr);
Bytes writeResDataSets(const std::vector<DataSet>& sets, std::vector<std::int64_t>* offsets = nullptr);

// A whole resource folder's packs, with the offset tables derived from the content.
struct ContentPack {
  std::int64_t imageCount = 0;
  std::int64_t mapCount = 0;
  std::string note;
  std::vector<std::string> texts;
  std::vector<std::int64_t> scripts;
  std::vector<std::int64_t> frameData;
  std::vector<std::int64_t> shortTable;
  std::vector<Module> modules;
  std::vector<Frame> frames;
  std::vector<AnimRow> animRows;
  std::optional<ScreenBlock> screen;
  std::vector<std::vector<std::int64_t>> variantLists;
  std::vector<UiGroup> uiGroups;
  std::vector<DataSet> dataSets;
  std::vector<std::int64_t> table0, table2;   // the unused tables, stored as given
};

struct PackFiles {
  Bytes res, resFrame, resUI, resDataSets;
};

// Builds the four files. Module indexes of frame parts and frame ids of UI groups
// and animation rows must name existing modules and frames.
PackFiles buildPack(const ContentPack& p);

}  // namespace zarnformats
