#include <string>

#include "tests/engine/render/pvr_fixtures.h"
#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(pvr) {
  // A 4 x 2 RGBA8888 image: one level in a version 2 file (type 0x12), every
  // level down to 1 x 1 in a version 3 file, with and without metadata.
  const std::string one = zarntest::rgbaLevels(4, 2, 1, 0x11223344u);
  seeds.add("v2-rgba8888.pvr", zarntest::pvrV2(4, 2, 0x12, static_cast<uint32_t>(one.size()), one));
  const char rgba8888[8] = {'r', 'g', 'b', 'a', 8, 8, 8, 8};
  const std::string all = zarntest::rgbaLevels(4, 2, 3, 0x80808080u);
  seeds.add("v3-rgba8888.pvr", zarntest::pvrV3(4, 2, rgba8888, 3, 0, "", all));
  seeds.add("v3-metadata.pvr", zarntest::pvrV3(4, 2, rgba8888, 1, 12, std::string(12, '\1'), one));
}
