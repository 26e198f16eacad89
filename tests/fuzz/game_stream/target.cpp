// The game's resource streams: a file of the language's folder opened by name
// and read value by value as the input itself chooses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/runtime/InputStream.h"
#include "game/runtime/GameLanguage.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tests/fuzz/support/stream_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zarnfuzz::writeScratch(std::string(languageFolder()) + "input.bin", data, size);
  RVX::InputStream stream;
  if (stream.open("input.bin")) zarnfuzz::readAsChosen(stream);
  return 0;
}
