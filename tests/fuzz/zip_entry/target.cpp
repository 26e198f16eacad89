// Entries of zip archives, looked up by name and read whole.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/platform/CCFileUtils.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zarnfuzz::writeScratch("input.zip", data, size);
  for (const char* entry : {"entry.txt", "folder/deflated.bin"}) {
    unsigned long length = 0;
    unsigned char* bytes = e2d::CCFileUtils::shared()->readFileBytesFromZip(path.c_str(), entry, &length);
    delete[] bytes;
  }
  return 0;
}
