#pragma once
// Level map files ("resmap" + number + ".bin"), in order:
//   1 string: map name
//   2 counted int16 array: image ids;  3 counted int16 array: second image-id list
//   4 counted string array, 5 counted int32 array: texts and commands of trigger set 0
//   6 12 bytes: map header (h6..h9 give the pixel size: width = F*h6 + G*h9,
//     height = G*h8 + F*h7, each byte read signed)
//   7 5 int32: cell masks
//   8 int16 t, then 2*t int16: tile attributes (t = 0 keeps the previous map's)
//   9 counted int16 arrays: building rows, unit rows
//   10 int16 u, then u times a counted string array and a counted int32 array:
//      trigger sets 1..u
//   11 byte F = columns, byte G = rows (0..255 each)
//   12 G rows of F int32 tile cells
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

struct TriggerSet {
  std::vector<std::string> texts;
  std::vector<std::int64_t> commands;
};

struct MapFile {
  std::string name;
  std::vector<std::int64_t> imageIds, imageIds2;
  std::vector<TriggerSet> triggerSets;   // set 0 first; an empty list writes an empty set 0
  std::array<std::int64_t, 12> header{};   // bytes, -128..255
  std::array<std::int64_t, 5> cellMasks{};
  std::vector<std::int64_t> tileAttributes;   // 2*t values
  std::vector<std::int64_t> buildingRows, unitRows;
  int columns = 0, rows = 0;
  std::vector<std::int64_t> tiles;   // rows * columns cells, row by row
};

// "resmap" + n + ".bin"
std::string mapFileName(int n);

Bytes writeMapFile(const MapFile& m);

}  // namespace zarnformats
