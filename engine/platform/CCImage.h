#pragma once
// A decoded bitmap in memory: 8 bits per component, four bytes per pixel in
// the order red, green, blue, alpha, rows from the top. Filled from an image
// file, from encoded bytes (PNG, JPEG, TIFF, WebP), from raw RGBA8888 pixels,
// or by drawing a text with the system's fonts.
//
// Images with an alpha channel decoded from PNG or TIFF carry premultiplied
// colours; images without alpha get alpha 255 in every pixel. WebP and raw
// pixels keep straight alpha.
//
// Width and height are stored in 16 bits: anything wider or taller is refused,
// as is any bitmap above kMaxImageBytes, before its pixels are allocated.
// The pixel buffer is an array allocation owned by the image.
#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

// The kind of encoded data handed to the decoders.
enum CCImageFormat : int32_t {
  kCCImageFormatJPEG = 0,
  kCCImageFormatPNG = 1,
  kCCImageFormatTIFF = 2,
  kCCImageFormatWEBP = 3,
  kCCImageFormatRawData = 4,
  kCCImageFormatUnspecified = 5,
};

// Alignment of drawn text: low nibble horizontal (1 left, 2 right, 3 centre),
// high nibble vertical (1 top, 2 bottom, 3 centre).
enum CCTextAlignCode : int32_t {
  kCCTextAlignTopLeft = 0x11,
  kCCTextAlignTopRight = 0x12,
  kCCTextAlignTop = 0x13,
  kCCTextAlignBottomLeft = 0x21,
  kCCTextAlignBottomRight = 0x22,
  kCCTextAlignBottom = 0x23,
  kCCTextAlignLeft = 0x31,
  kCCTextAlignRight = 0x32,
  kCCTextAlignCenter = 0x33,
};

// The largest bitmap any decoder or the text renderer will allocate.
constexpr uint64_t kMaxImageBytes = 256ull * 1024ull * 1024ull;
// The largest width or height an image can hold.
constexpr uint32_t kMaxImageSide = 0xFFFF;

// True when a w x h RGBA8888 bitmap may be allocated: both sides from 1 to
// kMaxImageSide and no more than kMaxImageBytes in all. (Inline, so that the
// content checker holds pictures to the same limits without the engine.)
constexpr bool imageSizeAllowed(uint64_t width, uint64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height * 4 <= kMaxImageBytes;
}

// The encoded kinds the decoder tells apart by their first bytes, and which
// of them some bytes are. (Inline, so that the content checker tells
// pictures apart as the decoder does without the engine.)
enum class EncodedImageKind { kPng, kJpeg, kTiff, kOther };
constexpr EncodedImageKind encodedImageKind(const unsigned char* p, uint64_t n) {
  if (n >= 8 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G' && p[4] == '\r' && p[5] == '\n' &&
      p[6] == 0x1A && p[7] == '\n')
    return EncodedImageKind::kPng;
  if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return EncodedImageKind::kJpeg;
  if (n >= 4 && ((p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0) ||
                 (p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42)))
    return EncodedImageKind::kTiff;
  return EncodedImageKind::kOther;
}

// What the platform decoder and the text renderer report, and what the text
// renderer takes as its options. Width and height going into the text
// renderer are the bounding box (0 = free); coming out, the bitmap's size.
struct CCImageInfo {
  uint32_t height;
  uint32_t width;
  int32_t bitsPerComponent;
  bool hasAlpha;
  bool premultiplied;
  bool shadowOn;
  double shadowOffsetX;
  double shadowOffsetY;
  float shadowBlur;
  float shadowOpacity;
  bool strokeOn;
  float strokeRed, strokeGreen, strokeBlue;
  float strokeSize;
  float textRed, textGreen, textBlue;
  unsigned char* pixelData;
};

class CCImage : public CCObject {
 public:
  CCImage();
  ~CCImage() override;

  virtual uint16_t width() const { return width_; }
  virtual uint16_t height() const { return height_; }
  virtual int32_t bitsPerComponent() const { return bitsPerComponent_; }
  unsigned char* pixelData() const { return pixelData_; }
  bool hasAlpha() const { return hasAlpha_; }
  bool isPremultiplied() const { return premultiplied_; }

  // Reads and decodes a file (the name is resolved by the file utilities).
  bool initFromFile(const std::string& path, CCImageFormat format);
  // Decodes encoded bytes; width, height and bits per component are used
  // only for raw data (format kCCImageFormatRawData).
  bool initFromBytes(const void* bytes, int32_t length, CCImageFormat format, uint32_t width,
                     uint32_t height, int32_t bitsPerComponent);
  // Copies width x height RGBA8888 pixels; input shorter than that is refused.
  bool initFromRawBytes(const void* bytes, int32_t length, uint32_t width, uint32_t height,
                        int32_t bitsPerComponent, bool premultiplied);
  bool initFromWebpBytes(const void* bytes, int32_t length);
  // Draws a text into a premultiplied bitmap. Colours are 0..1, sizes and
  // offsets pixels; width/height 0 leave that dimension to the text.
  bool initFromText(const char* text, int32_t width, int32_t height, CCTextAlignCode align,
                    const char* fontName, int32_t fontSize, float textRed, float textGreen,
                    float textBlue, bool shadowOn, float shadowOffsetX, float shadowOffsetY,
                    float shadowOpacity, float shadowBlur, bool strokeOn, float strokeRed,
                    float strokeGreen, float strokeBlue, float strokeSize);

 private:
  // Takes over a decoded bitmap reported in a record.
  bool takeRecord(const CCImageInfo& info);

  uint16_t width_;
  uint16_t height_;
  int32_t bitsPerComponent_;
  unsigned char* pixelData_;
  bool hasAlpha_;
  bool premultiplied_;
};

// Decodes PNG, JPEG or TIFF bytes, recognised by their content, into a new
// RGBA8888 bitmap (array allocation) reported through the record: with alpha
// premultiplied, without alpha every alpha byte 255. False for anything else,
// for damaged data and for sizes imageSizeAllowed refuses.
bool decodeImageBytes(const void* bytes, uint32_t length, CCImageInfo* info);

// Turns w x h straight-alpha RGBA8888 pixels, in place, into the form the
// decoders report: premultiplied when the source has alpha, else alpha 255.
void drawImageToRgba(unsigned char* pixels, uint32_t width, uint32_t height, bool hasAlpha);

// Draws a text into a new premultiplied RGBA8888 bitmap (array allocation)
// laid out as the alignment code says, with the options of the record.
bool renderTextBitmap(const char* text, CCTextAlignCode align, const char* fontName,
                      int32_t fontSize, CCImageInfo* info);

// The size of a block of text (lines split at "\n", each word-wrapped to the
// constraint width when it is above 0), both raised to whole pixels. False
// when no font can be had.
struct CCTextBlockSize {
  float width;
  float height;
};
bool measureTextBlock(const char* text, const char* fontName, int32_t fontSize,
                      float constraintWidth, float constraintHeight, CCTextBlockSize* size);

}  // namespace e2d
