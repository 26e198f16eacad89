/*
 * Fills an image from a resolved file, encoded bytes, raw RGBA pixels or drawn text. Each path
 * builds a CCImageInfo record around a new array-allocated bitmap and hands it to takeRecord,
 * which checks the size once more and takes ownership. initFromFile reads the bytes and passes
 * them to initFromBytes. That method handles raw data and WebP here with straight alpha, and sends
 * all other formats to the platform decoder, which tells PNG, JPEG and TIFF apart by content. A
 * failed attempt frees its own bitmap and leaves the image's fields unchanged.
 */
#include "engine/platform/CCImage.h"

#include <webp/decode.h>

#include <cstring>

#include "engine/platform/CCFileUtils.h"

namespace e2d {

namespace {

// The record of a bitmap with straight (not premultiplied) alpha.
CCImageInfo straightAlphaRecord(uint32_t width, uint32_t height, int32_t bitsPerComponent,
                                unsigned char* pixels) {
  // Value-initialised, so the shadow, stroke and premultiplied fields are false or zero.
  CCImageInfo info{};
  info.width = width;
  info.height = height;
  info.bitsPerComponent = bitsPerComponent;
  info.hasAlpha = true;
  info.pixelData = pixels;
  return info;
}

}  // namespace

CCImage::CCImage()
    : width_(0),
      height_(0),
      bitsPerComponent_(0),
      pixelData_(nullptr),
      hasAlpha_(false),
      premultiplied_(false) {}

CCImage::~CCImage() { delete[] pixelData_; }

bool CCImage::initFromFile(const std::string& path, CCImageFormat format) {
  unsigned long size = 0;
  // The file utilities resolve the name as they read.
  unsigned char* data = CCFileUtils::shared()->readFileBytes(path, "rb", &size);
  bool ok = false;
  // Files beyond 2 GiB cannot be passed on as a signed length.
  if (data != nullptr && size > 0 && size <= 0x7FFFFFFFul) {
    ok = initFromBytes(data, static_cast<int32_t>(size), format, 0, 0, 8);
  }
  // Freed whether or not decoding succeeded; every init path copies or decodes into a bitmap of
  // its own.
  delete[] data;
  return ok;
}

bool CCImage::initFromBytes(const void* bytes, int32_t length, CCImageFormat format,
                            uint32_t width, uint32_t height, int32_t bitsPerComponent) {
  if (bytes == nullptr || length <= 0) return false;
  if (format == kCCImageFormatRawData) {
    return initFromRawBytes(bytes, length, width, height, bitsPerComponent, false);
  }
  if (format == kCCImageFormatWEBP) return initFromWebpBytes(bytes, length);
  CCImageInfo info{};
  // The length is positive here, so the unsigned cast keeps its value.
  if (!decodeImageBytes(bytes, static_cast<uint32_t>(length), &info)) return false;
  return takeRecord(info);
}

bool CCImage::initFromRawBytes(const void* bytes, int32_t length, uint32_t width,
                               uint32_t height, int32_t bitsPerComponent, bool /*premultiplied*/) {
  if (bytes == nullptr || !imageSizeAllowed(width, height)) return false;
  // Done in 64 bits: a 2 x 3 image needs 2 * 3 * 4 = 24 bytes, and even 65535 x 65535 x 4 fits.
  const uint64_t needed = static_cast<uint64_t>(width) * height * 4;
  // Copying width x height x 4 bytes out of a shorter buffer would read past it.
  if (length < 0 || static_cast<uint64_t>(length) < needed) return false;
  // The caller's bits per component is recorded as given, and the record is always straight alpha,
  // as the header documents for raw pixels.
  CCImageInfo info = straightAlphaRecord(width, height, bitsPerComponent, new unsigned char[needed]);
  std::memcpy(info.pixelData, bytes, needed);
  return takeRecord(info);
}

bool CCImage::initFromWebpBytes(const void* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0) return false;
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  const uint8_t* data = static_cast<const uint8_t*>(bytes);
  // Only the header is parsed here, to learn the size, so the size check runs before any pixel
  // buffer is allocated.
  if (WebPGetFeatures(data, static_cast<size_t>(length), &config.input) != VP8_STATUS_OK) {
    return false;
  }
  const uint32_t w = static_cast<uint32_t>(config.input.width);
  const uint32_t h = static_cast<uint32_t>(config.input.height);
  if (!imageSizeAllowed(w, h)) return false;
  const size_t bufferSize = static_cast<size_t>(w) * h * 4;
  CCImageInfo info = straightAlphaRecord(w, h, 8, new unsigned char[bufferSize]);
  config.output.colorspace = MODE_RGBA;
  config.output.u.RGBA.rgba = info.pixelData;
  // Rows are packed with no padding; at most 65535 * 4 bytes, which fits an int.
  config.output.u.RGBA.stride = static_cast<int>(w * 4);
  config.output.u.RGBA.size = bufferSize;
  // The decoder writes into this buffer and does not allocate its own, so the buffer must be freed
  // here when decoding fails.
  config.output.is_external_memory = 1;
  if (WebPDecode(data, static_cast<size_t>(length), &config) != VP8_STATUS_OK) {
    delete[] info.pixelData;
    return false;
  }
  return takeRecord(info);
}

bool CCImage::initFromText(const char* text, int32_t width, int32_t height, CCTextAlignCode align,
                           const char* fontName, int32_t fontSize, float textRed, float textGreen,
                           float textBlue, bool shadowOn, float shadowOffsetX,
                           float shadowOffsetY, float shadowOpacity, float shadowBlur,
                           bool strokeOn, float strokeRed, float strokeGreen, float strokeBlue,
                           float strokeSize) {
  CCImageInfo info{};
  // A negative box side means no constraint, as 0 does.
  info.width = width > 0 ? static_cast<uint32_t>(width) : 0;
  info.height = height > 0 ? static_cast<uint32_t>(height) : 0;
  info.shadowOn = shadowOn;
  info.shadowOffsetX = shadowOffsetX;
  info.shadowOffsetY = shadowOffsetY;
  info.shadowBlur = shadowBlur;
  info.shadowOpacity = shadowOpacity;
  info.strokeOn = strokeOn;
  info.strokeRed = strokeRed;
  info.strokeGreen = strokeGreen;
  info.strokeBlue = strokeBlue;
  info.strokeSize = strokeSize;
  info.textRed = textRed;
  info.textGreen = textGreen;
  info.textBlue = textBlue;
  // On success the renderer replaces the box width and height with the drawn bitmap's size and
  // sets pixelData.
  if (!renderTextBitmap(text, align, fontName, fontSize, &info)) return false;
  return takeRecord(info);
}

bool CCImage::takeRecord(const CCImageInfo& info) {
  // Every producer checks the size before allocating; a record that still
  // does not fit the 16-bit fields is refused rather than truncated.
  if (info.pixelData == nullptr || !imageSizeAllowed(info.width, info.height)) {
    delete[] info.pixelData;
    return false;
  }
  // The narrowing casts keep every value, because imageSizeAllowed caps both sides at 0xFFFF.
  height_ = static_cast<uint16_t>(info.height);
  width_ = static_cast<uint16_t>(info.width);
  bitsPerComponent_ = info.bitsPerComponent;
  hasAlpha_ = info.hasAlpha;
  premultiplied_ = info.premultiplied;
  pixelData_ = info.pixelData;
  return true;
}

}  // namespace e2d
