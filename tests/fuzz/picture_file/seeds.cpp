/*
 * Seeds a 5 x 3 picture as PNG with and without alpha, JPEG and TIFF, and a PNG whose header
 * claims 60000 x 60000.
 */
#include "tests/fuzz/support/seeds.h"
#include "tests/support/image_fixtures.h"

ZARN_FUZZ_SEEDS(picture_file) {
  zarntest::Pixels pixels = zarntest::solidPixels(5, 3, 200, 40, 90, 255);
  // One byte of the fill set to 0, so the alpha encodings differ from the opaque one.
  pixels[3] = 0;
  seeds.add("alpha.png", zarntest::encodePng(5, 3, pixels, true));
  seeds.add("opaque.png", zarntest::encodePng(5, 3, pixels, false));
  seeds.add("photo.jpg", zarntest::encodeJpeg(5, 3, pixels, 80));
  seeds.add("alpha.tiff", zarntest::encodeTiff(5, 3, pixels, true));
  // A header whose size is past what the game decodes.
  seeds.add("huge.png", zarntest::pngClaiming(zarntest::encodePng(5, 3, pixels, true), 60000, 60000));
}
