// The JSON descriptions zarnpack builds game files from.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/formats/FormatError.h"
#include "tools/formats/JsonDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    zarnformats::buildDescriptionText(std::string(reinterpret_cast<const char*>(data), size), "input.json");
  } catch (const zarnformats::FormatError&) {
    // Refusing a description is the expected answer to most inputs.
  }
  return 0;
}
