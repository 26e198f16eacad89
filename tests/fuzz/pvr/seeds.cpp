#include <cstdint>
#include <cstring>
#include <string>

#include "tests/fuzz/support/seeds.h"

namespace {

void putLE32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Every level of a w x h RGBA8888 image down to 1 x 1, one colour.
std::string rgbaLevels(uint32_t w, uint32_t h, uint32_t* levels) {
  std::string out;
  for (*levels = 1;; ++*levels) {
    out += std::string(static_cast<size_t>(w) * h * 4, '\x7f');
    if (w == 1 && h == 1) return out;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
}

}  // namespace

ZARN_FUZZ_SEEDS(pvr) {
  uint32_t levels = 0;
  const std::string data = rgbaLevels(4, 2, &levels);

  // Version 2: 52-byte header, format type 0x12 (RGBA8888), mipmap flag.
  std::string v2(52, '\0');
  putLE32(v2, 0, 52);
  putLE32(v2, 4, 2);                       // height
  putLE32(v2, 8, 4);                       // width
  putLE32(v2, 12, levels - 1);             // mipmaps beyond the first
  putLE32(v2, 16, 0x100u | 0x8000u | 0x12u);
  putLE32(v2, 20, static_cast<uint32_t>(data.size()));
  putLE32(v2, 24, 32);
  std::memcpy(&v2[44], "PVR!", 4);
  putLE32(v2, 48, 1);
  seeds.add("v2-rgba8888.pvr", v2 + data);

  // Version 3: the 8-byte channel description "rgba" 8,8,8,8.
  std::string v3(52, '\0');
  v3[0] = 'P';
  v3[1] = 'V';
  v3[2] = 'R';
  v3[3] = 3;
  const char format[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
  std::memcpy(&v3[8], format, 8);
  putLE32(v3, 24, 2);
  putLE32(v3, 28, 4);
  putLE32(v3, 32, 1);
  putLE32(v3, 36, 1);
  putLE32(v3, 40, 1);
  putLE32(v3, 44, levels);
  putLE32(v3, 48, 0);
  seeds.add("v3-rgba8888.pvr", v3 + data);
}
