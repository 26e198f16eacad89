#pragma once
// ".cedS" sprite animations, big-endian:
//   int16 patch count, patch records of 22 bytes:
//     int16 image id, x, y, width, height, rotation; float32 scale x, scale y; int16 opacity
//   string name (16-bit length + bytes), int16, int16, signed byte base delay,
//   int16 action count, then per action:
//     string name, int16 frame count, then per frame:
//       byte delay count; byte n + n boxes of 4 int16; byte n + n boxes of 4 int16;
//       int16 patch reference count, then per reference int16 patch index, float32 x, float32 y
#include <cstdint>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

struct CedsPatch {
  int image = 0;   // the picture is "<image>.png"; 207 marks an invisible patch
  int x = 0, y = 0, width = 0, height = 0;
  int rotation = 0;
  double scaleX = 1.0, scaleY = 1.0;
  int opacity = 255;
};

struct CedsBox {
  int x = 0, y = 0, width = 0, height = 0;
};

struct CedsPatchRef {
  int patch = 0;          // index into the patch table
  double x = 0, y = 0;    // y grows downwards
};

struct CedsFrame {
  int delay = 1;   // 0..255
  std::vector<CedsBox> firstBoxes, secondBoxes;   // at most 255 each
  std::vector<CedsPatchRef> patches;
};

struct CedsAction {
  std::string name;
  std::vector<CedsFrame> frames;
};

struct CedsFile {
  std::vector<CedsPatch> patches;
  std::string name;
  int value1 = 0, value2 = 0;   // two int16 values the game skips
  int baseDelay = 1;            // -128..127
  std::vector<CedsAction> actions;
};

// Animation file name for a number: "<n>.cedS".
std::string cedsFileName(int n);

Bytes writeCeds(const CedsFile& c);

}  // namespace zarnformats
