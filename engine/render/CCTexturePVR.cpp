/*
 * Loads PVR texture files with version 2 or 3 headers, plain or compressed as .ccz or .gz, into a
 * GL texture with mip levels. initFromFile reads or inflates the whole file, then tries unpackV2
 * and then unpackV3. Each picks a kFormats row and records every level as a pointer and length
 * into the file data, through beginLevels and addLevel. createGLTexture uploads those levels
 * before the data is freed, because the pointers are valid only while the data lives. Format
 * searches skip the PVRTC entries when the configuration does not support PVRTC.
 */
#include "engine/render/CCTexturePVR.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/base/CCConfiguration.h"
#include "engine/platform/CCCompression.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/render/CCGLStateCache.h"

namespace e2d {

namespace {

// Fills the format and type of the compressed rows, which glCompressedTexImage2D never takes.
constexpr uint32_t kNoGLValue = 0xFFFFFFFFu;

// Each value indexes kFormats, so the order of the two must match row for row.
enum FormatRecord {
  kBGRA8888,
  kRGBA8888,
  kRGBA4444,
  kRGBA5551,
  kRGB565,
  kRGB888,
  kA8,
  kI8,
  kAI88,
  kPVRTC2RGB,
  kPVRTC2RGBA,
  kPVRTC4RGB,
  kPVRTC4RGBA,
};

// One row per FormatRecord. createGLTexture reads the internal format, format and type; levelSize
// reads the bits per pixel and the compressed flag; beginLevels takes the last field as the pixel
// format.
const CCPvrFormatInfo kFormats[] = {
    {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 32, false, true, kCCPixelFormatRGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 32, false, true, kCCPixelFormatRGBA8888},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16, false, true, kCCPixelFormatRGBA4444},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16, false, true, kCCPixelFormatRGB5A1},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16, false, false, kCCPixelFormatRGB565},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 24, false, false, kCCPixelFormatRGB888},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 8, false, false, kCCPixelFormatA8},
    {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 8, false, false, kCCPixelFormatI8},
    {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16, false, true, kCCPixelFormatAI88},
    {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNoGLValue, kNoGLValue, 2, true, false, kCCPixelFormatPVRTC2},
    {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNoGLValue, kNoGLValue, 2, true, true, kCCPixelFormatPVRTC2},
    {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNoGLValue, kNoGLValue, 4, true, false, kCCPixelFormatPVRTC4},
    {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNoGLValue, kNoGLValue, 4, true, true, kCCPixelFormatPVRTC4},
};

// Version 2 format types, in search order; the last two are PVRTC.
struct V2Type {
  // Compared with the low byte of the header word at offset 16.
  uint8_t type;
  FormatRecord record;
};
const V2Type kV2Types[] = {
    {0x1A, kBGRA8888}, {0x12, kRGBA8888}, {0x10, kRGBA4444}, {0x11, kRGBA5551},
    {0x13, kRGB565},   {0x15, kRGB888},   {0x1B, kA8},       {0x16, kI8},
    {0x17, kAI88},     {0x18, kPVRTC2RGBA}, {0x19, kPVRTC4RGBA},
};

// Version 3 pixel formats (the 8 bytes in file order), in search order.
struct V3Type {
  // Compared byte for byte with bytes 8..15 of the header.
  unsigned char bytes[8];
  FormatRecord record;
};
const V3Type kV3Types[] = {
    {{'b', 'g', 'r', 'a', 8, 8, 8, 8}, kBGRA8888},
    {{'r', 'g', 'b', 'a', 8, 8, 8, 8}, kRGBA8888},
    {{'r', 'g', 'b', 'a', 4, 4, 4, 4}, kRGBA4444},
    {{'r', 'g', 'b', 'a', 5, 5, 5, 1}, kRGBA5551},
    {{'r', 'g', 'b', 0, 5, 6, 5, 0}, kRGB565},
    {{'r', 'g', 'b', 0, 8, 8, 8, 0}, kRGB888},
    {{'a', 0, 0, 0, 8, 0, 0, 0}, kA8},
    {{'l', 0, 0, 0, 8, 0, 0, 0}, kI8},
    {{'l', 'a', 0, 0, 8, 8, 0, 0}, kAI88},
    {{0, 0, 0, 0, 0, 0, 0, 0}, kPVRTC2RGB},
    {{1, 0, 0, 0, 0, 0, 0, 0}, kPVRTC2RGBA},
    {{2, 0, 0, 0, 0, 0, 0, 0}, kPVRTC4RGB},
    {{3, 0, 0, 0, 0, 0, 0, 0}, kPVRTC4RGBA},
};

// The first nine rows of both type tables are uncompressed, so searching only nine excludes every
// PVRTC entry.
constexpr size_t kUncompressedTypes = 9;

// Little-endian: bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t readLE32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

size_t searchedTypes(size_t all) {
  return CCConfiguration::shared()->supportsPvrtc() ? all : kUncompressedTypes;
}

// 64 & 63 is 0, so 64 passes; 0 is excluded explicitly because 0 & (0 - 1) is also 0.
bool isPowerOfTwo(uint32_t v) { return v != 0 && (v & (v - 1)) == 0; }

// Bytes one level of w x h pixels takes in a format. PVRTC works on blocks
// and a level never has fewer than 2 x 2 of them; uncompressed levels are
// exactly w x h pixels.
uint64_t levelSize(const CCPvrFormatInfo& info, uint32_t w, uint32_t h) {
  // RGB565 at 3 x 3 pixels gives 3 * 3 * 16 / 8 = 18 bytes.
  if (!info.compressed) return static_cast<uint64_t>(w) * h * info.bitsPerPixel / 8;
  const bool twoBits = info.bitsPerPixel == 2;
  const uint64_t pixelsPerBlock = twoBits ? 32 : 16;
  uint64_t across = twoBits ? w / 8 : w / 4;
  uint64_t down = h / 4;
  // PVRTC 4 bpp at 8 x 8: 2 x 2 blocks of 16 * 4 / 8 = 8 bytes, 32 bytes in all. At 2 bpp, 8 / 8 =
  // 1 block across is raised to 2, again giving 32 bytes.
  across = std::max<uint64_t>(across, 2);
  down = std::max<uint64_t>(down, 2);
  return pixelsPerBlock * info.bitsPerPixel / 8 * across * down;
}

}  // namespace

CCTexturePVR::CCTexturePVR()
    : mipmaps_(),
      mipmapCount_(0),
      width_(0),
      height_(0),
      name_(0),
      keepGlName_(false),
      pixelFormat_(kCCPixelFormatRGBA8888),
      formatInfo_(nullptr) {}

CCTexturePVR::~CCTexturePVR() {
  // A name flagged by keepGlName_ is left alive for whoever took it over.
  if (name_ != 0 && !keepGlName_) glStateDeleteTexture(name_);
}

// Resets everything set by loading except pixelFormat_; the GL name is dropped without deleting
// the texture.
void CCTexturePVR::clear() {
  mipmapCount_ = 0;
  name_ = 0;
  width_ = 0;
  height_ = 0;
  formatInfo_ = nullptr;
  keepGlName_ = false;
  std::memset(mipmaps_, 0, sizeof mipmaps_);
}

bool CCTexturePVR::initFromFile(const std::string& fullPath) {
  std::string lower = fullPath;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  unsigned char* data = nullptr;
  int64_t length = -1;
  bool cAllocated = false;
  // ".ccz" is tested before ".gz", anywhere in the lowered path. Inflated data is freed with free,
  // and plainly read data with delete[].
  if (lower.find(".ccz") != std::string::npos) {
    length = inflateCczFile(fullPath.c_str(), &data);
    cAllocated = true;
  } else if (lower.find(".gz") != std::string::npos) {
    length = inflateGzipFile(fullPath.c_str(), &data);
    cAllocated = true;
  } else {
    unsigned long size = 0;
    data = CCFileUtils::shared()->readFileBytes(fullPath, "rb", &size);
    length = static_cast<int64_t>(size);
  }
  auto releaseData = [&] {
    if (cAllocated) {
      std::free(data);
    } else {
      delete[] data;
    }
  };
  // Rejects a negative length, missing data, a file shorter than a header, and a length too large
  // for the uint32_t the unpackers take.
  if (length < 0 || data == nullptr || length < kHeaderLength || length > 0xFFFFFFFFll) {
    releaseData();
    releaseRef();
    return false;
  }
  clear();
  const uint32_t n = static_cast<uint32_t>(length);
  // Version 2 is tried first; its magic sits at byte 44, while version 3 starts with its own.
  bool ok = unpackV2(data, n) || unpackV3(data, n);
  if (ok) ok = createGLTexture();
  releaseData();
  // The levels pointed into the data just released.
  std::memset(mipmaps_, 0, sizeof mipmaps_);
  if (!ok) {
    releaseRef();
    return false;
  }
  return true;
}

// Must run before addLevel, which sizes each level from formatInfo_.
void CCTexturePVR::beginLevels(const CCPvrFormatInfo* format, uint32_t width, uint32_t height) {
  formatInfo_ = format;
  pixelFormat_ = format->pixelFormat;
  mipmapCount_ = 0;
  width_ = width;
  height_ = height;
}

// Each call consumes one level and halves the size for the next, with a floor of 1: 5 x 3 becomes
// 2 x 1, then 1 x 1. The callers keep offset at or below end, so end - *offset cannot wrap.
bool CCTexturePVR::addLevel(const unsigned char* data, uint64_t* offset, uint64_t end, uint32_t* w,
                            uint32_t* h) {
  const uint64_t size = levelSize(*formatInfo_, *w, *h);
  // A level the data cannot hold in full would hand GL too few bytes.
  if (mipmapCount_ >= kMaxMipmaps || size == 0 || size > end - *offset) {
    // Any failure zeroes the level count, which createGLTexture rejects.
    mipmapCount_ = 0;
    return false;
  }
  mipmaps_[mipmapCount_].address = data + *offset;
  mipmaps_[mipmapCount_].length = static_cast<uint32_t>(size);
  ++mipmapCount_;
  *offset += size;
  *w = std::max<uint32_t>(*w / 2, 1);
  *h = std::max<uint32_t>(*h / 2, 1);
  return true;
}

bool CCTexturePVR::unpackV2(const unsigned char* data, uint32_t length) {
  if (data == nullptr || length < kHeaderLength) return false;
  if (std::memcmp(data + 44, "PVR!", 4) != 0) return false;
  const uint32_t height = readLE32(data + 4);
  const uint32_t width = readLE32(data + 8);
  const uint32_t dataLength = readLE32(data + 20);
  if (width == 0 || height == 0) return false;
  CCConfiguration* config = CCConfiguration::shared();
  // Without non-power-of-two support, both sides must be powers of two.
  if (!config->supportsNonPowerOfTwo() && (!isPowerOfTwo(width) || !isPowerOfTwo(height))) {
    return false;
  }
  // The header's data length must fit in the file.
  if (dataLength > length - kHeaderLength) return false;
  const uint8_t type = static_cast<uint8_t>(readLE32(data + 16) & 0xFF);
  const size_t count = searchedTypes(sizeof kV2Types / sizeof kV2Types[0]);
  const V2Type* found = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (kV2Types[i].type == type) {
      found = &kV2Types[i];
      break;
    }
  }
  if (found == nullptr) return false;
  if (found->record == kBGRA8888 && !config->supportsBgra8888()) return false;
  beginLevels(&kFormats[found->record], width, height);
  // Levels run from just after the header through the header's data length.
  const uint64_t end = static_cast<uint64_t>(kHeaderLength) + dataLength;
  uint64_t offset = kHeaderLength;
  uint32_t w = width;
  uint32_t h = height;
  // Levels are read until the data is used up. For RGBA8888 at 8 x 8, 340 bytes give four levels:
  // 256, 64, 16 and 4 bytes. A remainder too short for the next level fails the whole file.
  while (offset < end) {
    if (!addLevel(data, &offset, end, &w, &h)) return false;
  }
  return true;
}

bool CCTexturePVR::unpackV3(const unsigned char* data, uint32_t length) {
  if (data == nullptr || length < kHeaderLength) return false;
  if (data[0] != 'P' || data[1] != 'V' || data[2] != 'R' || data[3] != 3) return false;
  const size_t count = searchedTypes(sizeof kV3Types / sizeof kV3Types[0]);
  const V3Type* found = nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (std::memcmp(kV3Types[i].bytes, data + 8, 8) == 0) {
      found = &kV3Types[i];
      break;
    }
  }
  if (found == nullptr) return false;
  if (found->record == kBGRA8888 && !CCConfiguration::shared()->supportsBgra8888()) return false;
  const uint32_t height = readLE32(data + 24);
  const uint32_t width = readLE32(data + 28);
  const uint32_t levels = readLE32(data + 44);
  // Levels begin after the header and the metadata block whose length the header gives.
  const uint64_t start = static_cast<uint64_t>(kHeaderLength) + readLE32(data + 48);
  if (width == 0 || height == 0) return false;
  if (levels > kMaxMipmaps) return false;
  // The metadata may not run past the end of the data.
  if (start > length) return false;
  beginLevels(&kFormats[found->record], width, height);
  uint64_t offset = start;
  uint32_t w = width;
  uint32_t h = height;
  // Reads exactly `levels` levels and ignores any trailing bytes. Zero levels leaves nothing to
  // upload, which fails later.
  for (uint32_t i = 0; i < levels; ++i) {
    if (!addLevel(data, &offset, length, &w, &h)) return false;
  }
  return true;
}

bool CCTexturePVR::createGLTexture() {
  // A file without a level has no image: loading it has failed.
  if (mipmapCount_ == 0) return false;
  // A name left over from an earlier load is deleted before a new one is made.
  if (name_ != 0) {
    glStateDeleteTexture(name_);
    name_ = 0;
  }
  // Rows are tightly packed: an RGB888 row 3 pixels wide is 9 bytes, which a 4-byte alignment
  // would misread.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glGenTextures(1, &name_);
  glStateBindTexture(name_);
  // Mipmap filtering only when there is more than one level to sample.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmapCount_ == 1 ? GL_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Errors left by earlier GL calls are not this upload's.
  while (glGetError() != GL_NO_ERROR) {
  }
  const bool pvrtc = CCConfiguration::shared()->supportsPvrtc();
  uint32_t w = width_;
  uint32_t h = height_;
  for (uint32_t i = 0; i < mipmapCount_; ++i) {
    const CCPvrMipmap& level = mipmaps_[i];
    if (formatInfo_->compressed) {
      // Compressed levels cannot be uploaded without PVRTC support.
      if (!pvrtc) return false;
      glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), formatInfo_->internalFormat,
                             static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                             static_cast<GLsizei>(level.length), level.address);
    } else {
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(formatInfo_->internalFormat),
                   static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, formatInfo_->format,
                   formatInfo_->type, level.address);
    }
    // Any GL error on a level fails the whole texture.
    if (glGetError() != GL_NO_ERROR) return false;
    // Matches addLevel's halving, so each upload gets the size its data was measured for.
    w = std::max<uint32_t>(w / 2, 1);
    h = std::max<uint32_t>(h / 2, 1);
  }
  return true;
}

}  // namespace e2d
