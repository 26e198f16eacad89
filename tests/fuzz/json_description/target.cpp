// The JSON descriptions zarnpack builds game files from. A description it
// refuses is refused in a message that shows every control byte escaped:
// none is cut at a NUL byte or hands a control byte to the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/formats/FormatError.h"
#include "tools/formats/JsonDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    zarnformats::buildDescriptionText(std::string(reinterpret_cast<const char*>(data), size), "input.json");
  } catch (const zarnformats::FormatError& e) {
    // Refusing a description is the expected answer to most inputs.
    const std::string message = e.what();
    for (const char c : message) {
      if (static_cast<unsigned char>(c) < 0x20) {
        std::fprintf(stderr, "a refusal holds the control byte %d: %s\n", c, message.c_str());
        std::abort();
      }
    }
  }
  return 0;
}
