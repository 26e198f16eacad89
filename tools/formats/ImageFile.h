#pragma once
// Small pictures for the game's resource folders: 8-bit RGBA PNG and RGB JPEG,
// encoded in memory; PNG read back, for checks of the pixels.
#include <cstdint>
#include <string>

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
  int width_, height_;
  Bytes pixels_;
};

// "#RRGGBB" or "#RRGGBBAA" -> colour; throws otherwise.
Rgba parseColour(const std::string& text);

Bytes encodePng(const Picture& p);
// Any PNG, as 8-bit RGBA; throws FormatError when the bytes are not one.
Picture decodePng(const Bytes& png);
// Alpha is dropped; quality 1..100.
Bytes encodeJpeg(const Picture& p, int quality = 90);

}  // namespace zarnformats
