#pragma once
// The loader for PVR texture files (header versions 2 and 3, uncompressed
// formats and PVRTC), plain or inside the CCZ and gzip containers. It checks
// every header length against the data it came with and uploads each
// mipmap level straight to a GL texture object.
#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

// One mipmap level: where its bytes start in the file data and how many.
struct CCPvrMipmap {
  const unsigned char* address;
  uint32_t length;
};

// GL parameters of one data format a PVR file may hold.
struct CCPvrFormatInfo {
  uint32_t internalFormat;
  uint32_t format;
  uint32_t type;
  uint32_t bitsPerPixel;
  bool compressed;
  bool alpha;
  CCPixelFormat pixelFormat;
};

class CCTexturePVR : public CCObject {
 public:
  static constexpr uint32_t kMaxMipmaps = 16;
  static constexpr uint32_t kHeaderLength = 52;

  CCTexturePVR();
  ~CCTexturePVR() override;

  // Loads a file by its full path. On failure the loader releases itself
  // (the caller must not touch it again) and the result is false.
  bool initFromFile(const std::string& fullPath);
  // When set, destroying the loader leaves the texture object alone.
  void setKeepGlName(bool keep) { keepGlName_ = keep; }

  GLuint glName() const { return name_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  CCPixelFormat pixelFormat() const { return pixelFormat_; }
  uint32_t mipmapCount() const { return mipmapCount_; }
  // The level table (valid only while loading).
  const CCPvrMipmap& mipmap(uint32_t level) const { return mipmaps_[level]; }

  // Reads the levels of a version 2 or version 3 file; false when the data
  // is not such a file, holds an unsupported format, or any length in the
  // header does not fit the data.
  bool unpackV2(const unsigned char* data, uint32_t length);
  bool unpackV3(const unsigned char* data, uint32_t length);
  // Uploads the levels found into a new texture object; false when no level
  // was found or GL refuses one.
  bool createGLTexture();

 private:
  void clear();
  // Starts an empty level table for a width x height image in the format.
  void beginLevels(const CCPvrFormatInfo* format, uint32_t width, uint32_t height);
  // Records one level of w x h pixels at data + *offset, then moves the
  // offset past it and halves w and h (down to 1) for the next level. False,
  // with the table emptied, when the data up to `end` cannot hold all of it
  // or there are already 16 levels.
  bool addLevel(const unsigned char* data, uint64_t* offset, uint64_t end, uint32_t* w,
                uint32_t* h);

  CCPvrMipmap mipmaps_[kMaxMipmaps];
  uint32_t mipmapCount_;
  uint32_t width_;
  uint32_t height_;
  GLuint name_;
  bool keepGlName_;
  CCPixelFormat pixelFormat_;
  const CCPvrFormatInfo* formatInfo_;
};

}  // namespace e2d
