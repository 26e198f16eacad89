// The system's image decoding: the encoded format is recognised by its first
// bytes and handed to its decoder (PNG through libpng, JPEG through libjpeg,
// TIFF through libtiff).
#include <cstring>

#include "engine/platform/CCImage.h"
#include "engine/platform/CCImageDecoders.h"

namespace e2d {

namespace {

bool isPng(const unsigned char* p, uint32_t n) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return n >= 8 && std::memcmp(p, kSignature, 8) == 0;
}

bool isJpeg(const unsigned char* p, uint32_t n) {
  return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

bool isTiff(const unsigned char* p, uint32_t n) {
  if (n < 4) return false;
  return (p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) ||
         (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42);
}

}  // namespace

void reportDecoded(CCImageInfo* info, unsigned char* pixels, uint32_t width, uint32_t height,
                   bool hasAlpha) {
  info->width = width;
  info->height = height;
  info->bitsPerComponent = 8;
  info->hasAlpha = true;
  info->premultiplied = hasAlpha;
  info->pixelData = pixels;
}

void drawImageToRgba(unsigned char* pixels, uint32_t width, uint32_t height, bool hasAlpha) {
  const size_t count = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * 4;
    if (!hasAlpha) {
      p[3] = 255;
      continue;
    }
    const unsigned a = p[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
  }
}

bool decodeImageBytes(const void* bytes, uint32_t length, CCImageInfo* info) {
  if (bytes == nullptr || length == 0 || info == nullptr) return false;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  if (isPng(p, length)) return decodePng(p, length, info);
  if (isJpeg(p, length)) return decodeJpeg(p, length, info);
  if (isTiff(p, length)) return decodeTiff(p, length, info);
  return false;
}

}  // namespace e2d
