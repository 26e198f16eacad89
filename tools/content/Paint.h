#pragma once
// Drawing on generated pictures: flat shapes, outlines, soft dots and a small
// built-in 5 x 7 letter set, so every picture comes out the same on every run.
#include <cstdint>
#include <string>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

using zarnformats::Picture;
using zarnformats::Rgba;

constexpr Rgba rgba(int r, int g, int b, int a = 255) {
  return Rgba{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
              static_cast<std::uint8_t>(a)};
}

// Draws into the rectangle (x, y, w, h) of a picture; coordinates of the
// operations are relative to that rectangle.
class Pen {
 public:
  Pen(Picture& p, int x, int y, int w, int h) : p_(p), x_(x), y_(y), w_(w), h_(h) {}
  int width() const { return w_; }
  int height() const { return h_; }
  // The rectangle (x, y, w, h) of this pen's, as a pen of its own.
  Pen inner(int x, int y, int w, int h) const { return Pen(p_, x_ + x, y_ + y, w, h); }
  void fill(Rgba c) { rect(0, 0, w_, h_, c); }
  void rect(int x, int y, int w, int h, Rgba c);
  // A border of the given thickness inside the rectangle.
  void frame(int x, int y, int w, int h, int thick, Rgba c);
  // Filled panel with a border.
  void panel(Rgba inside, Rgba border, int thick = 2);
  void disc(double cx, double cy, double r, Rgba c);
  void ring(double cx, double cy, double r, double thick, Rgba c);
  // A round dot fading from c at the centre to transparent at radius r.
  void glow(double cx, double cy, double r, Rgba c);
  void triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c);
  void line(double x0, double y0, double x1, double y1, double thick, Rgba c);
  // Text (UTF-8) in the 5 x 7 letters, each dot scale x scale pixels, one dot
  // between letters; Chinese characters in 16 x 16 dots, the letters then
  // drawn twice as large (as tall as the characters) in the middle of the
  // line, a dot apart from the characters on each side.
  void text(int x, int y, const std::string& s, int scale, Rgba c);
  // The same, centred in the pen's rectangle.
  void centredText(const std::string& s, int scale, Rgba c);

 private:
  void put(int x, int y, Rgba c);   // blends c over the pixel
  Picture& p_;
  int x_, y_, w_, h_;
};

// Width and height in pixels of a line of text.
int textWidth(const std::string& s, int scale);
int textHeight(const std::string& s, int scale);
// Rows of a letter (bit 4 = leftmost dot), nullptr for a character without one.
const unsigned char* glyphRows(char c);

// A Chinese character's 16 rows (bit 15 = leftmost dot), made once from a
// font by scripts/content_glyphs.cpp, so the build needs no font.
struct WideGlyph {
  char32_t code;
  std::uint16_t rows[16];
};
extern const WideGlyph kWideGlyphs[];
extern const int kWideGlyphCount;
// The rows of a Chinese character, nullptr when the table lacks it.
const std::uint16_t* wideGlyphRows(char32_t c);
// The characters of UTF-8 text.
std::u32string codePoints(const std::string& s);

}  // namespace zarncontent
