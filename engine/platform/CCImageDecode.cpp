// The system's image decoding: the encoded format is recognised by its first
// bytes and handed to its decoder (PNG through libpng, JPEG through libjpeg,
// TIFF through libtiff).
#include "engine/platform/CCImage.h"
#include "engine/platform/CCImageDecoders.h"

namespace e2d {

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
  switch (encodedImageKind(p, length)) {
    case EncodedImageKind::kPng: return decodePng(p, length, info);
    case EncodedImageKind::kJpeg: return decodeJpeg(p, length, info);
    case EncodedImageKind::kTiff: return decodeTiff(p, length, info);
    case EncodedImageKind::kOther: break;
  }
  return false;
}

}  // namespace e2d
