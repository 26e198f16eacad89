/*
 * Encodes one 5 x 3 picture as PNG and TIFF, each with and without alpha, and as JPEG and WebP.
 */
#include "tests/fuzz/support/seeds.h"
#include "tests/support/image_fixtures.h"

ZARN_FUZZ_SEEDS(image) {
  // A small picture with every alpha level a corner of it needs.
  zarntest::Pixels pixels = zarntest::solidPixels(5, 3, 200, 40, 90, 255);
  // Two bytes of the solid fill are changed, to 0 and 128, so the encodings carry more than one
  // alpha level.
  pixels[3] = 0;
  pixels[7] = 128;
  seeds.add("alpha.png", zarntest::encodePng(5, 3, pixels, true));
  seeds.add("opaque.png", zarntest::encodePng(5, 3, pixels, false));
  seeds.add("photo.jpg", zarntest::encodeJpeg(5, 3, pixels, 80));
  seeds.add("alpha.tiff", zarntest::encodeTiff(5, 3, pixels, true));
  seeds.add("opaque.tiff", zarntest::encodeTiff(5, 3, pixels, false));
  seeds.add("alpha.webp", zarntest::encodeWebp(5, 3, pixels));
}
