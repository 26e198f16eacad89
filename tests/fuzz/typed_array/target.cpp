// Typed arrays read one after the other from a resource file, each type
// chosen by a byte before it, counted by the stream or by that byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/GameLanguage.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarnfuzz::writeScratch(std::string(languageFolder()) + "arrays.bin", data, size);
  RVX::InputStream stream;
  if (!stream.open("arrays.bin")) return 0;
  while (!stream.failed()) {
    const int choice = stream.readByte();
    const int type = choice & 3;
    const int count = choice & 0x40 ? (choice >> 2) & 0x0F : -1;
    GameCanvas::deleteArray(GameCanvas::readArray(&stream, count, type), type);
  }
  return 0;
}
