// Data sets read from "resDataSets.bin" at the offset the input's first four
// bytes give (the input is the file), then every cell read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "game/runtime/GameLanguage.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  zarnfuzz::writeScratch(std::string(languageFolder()) + "resDataSets.bin", data, size);
  // Offset table 1 locates the data sets; its entry 0 comes from the input.
  int32_t* offsets = new int32_t[1];
  offsets[0] = static_cast<int32_t>((uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) |
                                    (uint32_t{data[2]} << 8) | uint32_t{data[3]});
  int32_t* none = new int32_t[1]();
  // The canvas owns its offset tables and releases them.
  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.pOffsetTables = new int32_t*[2]{none, offsets};
  Vector list;
  if (canvas.loadDataSet(0, &list)) {
    const int records = list.size() / 2;
    for (int record = 0; record <= records; ++record) {
      for (int column = 0; column < 300; ++column) {
        std::string text;
        GameCanvas::accessDataSetField(&list, record, column, 0, &text, false);
      }
    }
    GameCanvas::releaseDataSet(&list);
  }
  return 0;
}
