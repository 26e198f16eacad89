#pragma once
// The decoders behind decodeImageBytes, one per encoded format. Each checks
// the size its header claims before it allocates, and reports a new RGBA8888
// bitmap (array allocation, rows from the top) through the record:
// premultiplied when the source has alpha, else every alpha byte 255.
#include <cstdint>

#include "engine/platform/CCImage.h"

namespace e2d {

bool decodePng(const unsigned char* bytes, uint32_t length, CCImageInfo* info);
bool decodeJpeg(const unsigned char* bytes, uint32_t length, CCImageInfo* info);
bool decodeTiff(const unsigned char* bytes, uint32_t length, CCImageInfo* info);

// Fills the record with a decoded bitmap and its flags.
void reportDecoded(CCImageInfo* info, unsigned char* pixels, uint32_t width, uint32_t height,
                   bool hasAlpha);

}  // namespace e2d
