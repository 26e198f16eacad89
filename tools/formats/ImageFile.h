#pragma once
// Small pictures for the game's resource folders: 8-bit RGBA PNG and RGB JPEG,
// encoded in memory; PNG and JPEG read back, for checks of the pixels.
#include <cstdint>
#include <string>
#include <utility>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

// Largest side accepted: resource pictures made by the tools are small.
constexpr int kMaxPictureSide = 4096;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Picture {
 public:
  // Throws unless 1 <= width, height <= kMaxPictureSide.
  Picture(int width, int height, Rgba fill = {});
  int width() const { return width_; }
  int height() const { return height_; }
  Rgba at(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Fills the part of the rectangle that lies on the picture.
  void fillRect(int x, int y, int w, int h, Rgba c);
  const Bytes& rgba() const { return pixels_; }

 private:
  friend Picture decodePng(const Bytes& png);
  friend Picture decodePicture(const Bytes& data);
  // A decoded picture, of whatever size its file gives.
  struct Decoded {};
  Picture(Decoded, int width, int height, Bytes rgba) : width_(width), height_(height), pixels_(std::move(rgba)) {}
  int width_, height_;
  Bytes pixels_;
};

// "#RRGGBB" or "#RRGGBBAA" -> colour; throws otherwise.
Rgba parseColour(const std::string& text);

Bytes encodePng(const Picture& p);
// Any PNG, as 8-bit RGBA; throws FormatError when the bytes are not one.
Picture decodePng(const Bytes& png);

// The width and height that the header of a PNG or JPEG gives, read without
// its pixels. The kind is told by the first bytes, as the game tells it.
// Throws FormatError saying why there is none: bytes of no picture the game
// decodes, a TIFF (which the game decodes but these readers do not), or a
// header the library cannot read (its message quoted).
struct PictureSize {
  std::uint32_t width = 0, height = 0;
};
PictureSize pictureSize(const Bytes& data);
// The pixels of a PNG or JPEG of any size, as 8-bit RGBA (a JPEG's alpha
// 255), allocated as large as the header says: hold that to what may be
// allocated first (pictureSize). Throws FormatError saying why they cannot
// be decoded.
Picture decodePicture(const Bytes& data);
// Alpha is dropped; quality 1..100.
Bytes encodeJpeg(const Picture& p, int quality = 90);

}  // namespace zarnformats
