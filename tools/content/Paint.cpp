/*
 * Draws into one rectangle of a picture through Pen: every shape visits each dot of the pen's
 * area, tests the dot's centre against the shape and hands the dots inside to put, which clips and
 * blends. Text is decoded from UTF-8 into code points; letters come from a 5 x 7 table and Chinese
 * characters from 16 x 16 rows. textWidth and textHeight follow the same layout as Pen::text, so
 * centredText can centre a line.
 */
#include "tools/content/Paint.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace zarncontent {
namespace {

// One 5 x 7 letter: each row's low five bits, 0x10 the leftmost dot.
struct Glyph {
  char c;
  unsigned char rows[7];
};

// Upper-case letters, digits and the marks the pictures use; '^' and '_' are
// the up and down arrows, '~' the wave mark.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}}, {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}}, {'/', {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00}},
    {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}}, {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'*', {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00}}, {'<', {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}},
    {'>', {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}}, {'^', {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04}},
    {'_', {0x04, 0x04, 0x04, 0x04, 0x15, 0x0E, 0x04}}, {'~', {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00}},
    {' ', {0, 0, 0, 0, 0, 0, 0}},
};

}  // namespace

// Lower-case letters are looked up as capitals; a character not in the table gives nullptr, and
// text leaves its room blank.
const unsigned char* glyphRows(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const Glyph& g : kGlyphs)
    if (g.c == u) return g.rows;
  return nullptr;
}

const std::uint16_t* wideGlyphRows(char32_t c) {
  for (int i = 0; i < kWideGlyphCount; ++i)
    if (kWideGlyphs[i].code == c) return kWideGlyphs[i].rows;
  return nullptr;
}

std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length, and the mask 0xFF >> (n + 1) keeps its payload
    // bits, 0x1F for two bytes; e.g. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    // A sequence cut short by the end of the string keeps only the bytes present, and i then steps
    // past the end, ending the loop.
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

namespace {

constexpr int kWideSize = 16;

// Code points from 0x2E80 up are drawn as 16 x 16 characters; all others take a letter's room.
bool isWide(char32_t c) { return c >= 0x2E80; }

bool hasWide(const std::u32string& s) {
  for (char32_t c : s)
    if (isWide(c)) return true;
  return false;
}

// Letters and digits in a line that holds Chinese characters are drawn at
// twice the line's scale, 14 dots high, as tall as the characters beside
// them (a day's number between two characters reads as part of the word).
int letterScale(const std::u32string& s, int scale) { return hasWide(s) ? 2 * scale : scale; }

// The room letter i of a line takes: its five dots and the dot of space
// after it, and a dot of space before it when it follows a Chinese
// character.
int letterAdvance(const std::u32string& s, std::size_t i, int letter) {
  return 6 * letter + (i > 0 && isWide(s[i - 1]) ? letter : 0);
}

}  // namespace

int textWidth(const std::string& s, int scale) {
  const std::u32string cs = codePoints(s);
  if (cs.empty()) return 0;
  const int letter = letterScale(cs, scale);
  int w = 0;
  // E.g. a Chinese character then "1" at scale 1: letter is 2, the character takes 16 and the 1
  // takes 12 + 2, then 2 comes off, giving 28, where Pen::text's 1 ends (18 plus 10).
  for (std::size_t i = 0; i < cs.size(); ++i) w += isWide(cs[i]) ? kWideSize * scale : letterAdvance(cs, i, letter);
  // Less the dot of space that follows the last letter.
  return w - (isWide(cs.back()) ? scale : letter);
}

// 16 dots per scale when a Chinese character is present, else 7, matching how text places letters.
int textHeight(const std::string& s, int scale) { return (hasWide(codePoints(s)) ? kWideSize : 7) * scale; }

void Pen::put(int x, int y, Rgba c) {
  // Dots outside the pen's area are dropped first, then dots outside the picture, so a pen near
  // the picture's edge never writes past it.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const int px = x_ + x, py = y_ + y;
  if (px < 0 || py < 0 || px >= p_.width() || py >= p_.height()) return;
  if (c.a == 255) {
    p_.set(px, py, c);
    return;
  }
  const Rgba u = p_.at(px, py);
  // Source-over blend: e.g. alpha 128 over an opaque dot gives 128 + 255 * 127 / 255 = 255, still
  // opaque.
  const int outA = c.a + u.a * (255 - c.a) / 255;
  // Both layers transparent: nothing to write, and the divisions below would be by zero.
  if (outA == 0) return;
  Rgba o;
  // Colour weighted by each layer's share of the result's coverage.
  o.r = static_cast<std::uint8_t>((c.r * c.a + u.r * u.a * (255 - c.a) / 255) / outA);
  o.g = static_cast<std::uint8_t>((c.g * c.a + u.g * u.a * (255 - c.a) / 255) / outA);
  o.b = static_cast<std::uint8_t>((c.b * c.a + u.b * u.a * (255 - c.a) / 255) / outA);
  o.a = static_cast<std::uint8_t>(outA);
  p_.set(px, py, o);
}

void Pen::rect(int x, int y, int w, int h, Rgba c) {
  // Bounds are clamped to the pen's area, so oversized or negative rectangles loop only over dots
  // that exist.
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) put(i, j, c);
}

void Pen::frame(int x, int y, int w, int h, int thick, Rgba c) {
  rect(x, y, w, thick, c);
  rect(x, y + h - thick, w, thick, c);
  // The sides leave out the top and bottom bars, so no dot is painted twice; with a translucent
  // colour a second put would darken the corners.
  rect(x, y + thick, thick, h - 2 * thick, c);
  rect(x + w - thick, y + thick, thick, h - 2 * thick, c);
}

void Pen::panel(Rgba inside, Rgba border, int thick) {
  fill(inside);
  frame(0, 0, w_, h_, thick, border);
}

void Pen::disc(double cx, double cy, double r, Rgba c) {
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const double dx = i + 0.5 - cx, dy = j + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) put(i, j, c);
    }
}

void Pen::ring(double cx, double cy, double r, double thick, Rgba c) {
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
      // Dots whose centre lies between r - thick and r from the middle.
      if (d <= r && d >= r - thick) put(i, j, c);
    }
}

void Pen::glow(double cx, double cy, double r, Rgba c) {
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const double d = std::hypot(i + 0.5 - cx, j + 0.5 - cy);
      if (d >= r) continue;
      Rgba k = c;
      // Alpha falls straight from c.a at the middle to zero at r; at d = r / 2 it is half of c.a.
      k.a = static_cast<std::uint8_t>(c.a * (1.0 - d / r));
      put(i, j, k);
    }
}

void Pen::triangle(double x0, double y0, double x1, double y1, double x2, double y2, Rgba c) {
  auto side = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const double px = i + 0.5, py = j + 0.5;
      const double a = side(x0, y0, x1, y1, px, py), b = side(x1, y1, x2, y2, px, py),
                   d = side(x2, y2, x0, y0, px, py);
      // The three edge tests agree in sign inside the triangle; both signs are accepted so either
      // winding of the corners fills.
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) put(i, j, c);
    }
}

void Pen::line(double x0, double y0, double x1, double y1, double thick, Rgba c) {
  // At least 1, so a zero-length segment does not divide by zero and draws a round dot of diameter
  // thick.
  const double len = std::max(1.0, std::hypot(x1 - x0, y1 - y0));
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const double px = i + 0.5 - x0, py = j + 0.5 - y0;
      // t places the dot's projection along the segment, clamped so the ends come out round; the
      // dot is drawn when within thick / 2 of that point.
      double t = (px * (x1 - x0) + py * (y1 - y0)) / (len * len);
      t = std::clamp(t, 0.0, 1.0);
      const double dx = px - t * (x1 - x0), dy = py - t * (y1 - y0);
      if (dx * dx + dy * dy <= thick * thick / 4) put(i, j, c);
    }
}

void Pen::text(int x, int y, const std::string& s, int scale, Rgba c) {
  const std::u32string cs = codePoints(s);
  // Letters stand in the middle of a line that holds Chinese characters.
  const int letter = letterScale(cs, scale);
  // Letters move down by half the height difference; e.g. scale 1 gives (16 - 14) / 2 = 1. Chinese
  // characters stay at y.
  const int letterY = y + (hasWide(cs) ? (kWideSize * scale - 7 * letter) / 2 : 0);
  int cx = x;
  for (std::size_t i = 0; i < cs.size(); ++i) {
    const char32_t ch = cs[i];
    if (isWide(ch)) {
      const std::uint16_t* rows = wideGlyphRows(ch);
      // A character with no 16 x 16 rows stops the whole drawing with an error naming its code
      // point.
      if (!rows) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
        throw std::runtime_error(std::string("no picture glyph for ") + code + " (see scripts/content_glyphs.cpp)");
      }
      // Bit 0x8000 is the leftmost dot; each set bit becomes a scale x scale square.
      for (int r = 0; r < kWideSize; ++r)
        for (int b = 0; b < kWideSize; ++b)
          if (rows[r] & (0x8000u >> b)) rect(cx + b * scale, y + r * scale, scale, scale, c);
      cx += kWideSize * scale;
      continue;
    }
    // before is the extra dot of space a letter takes after a Chinese character, zero otherwise.
    const int before = letterAdvance(cs, i, letter) - 6 * letter;
    if (const unsigned char* rows = ch < 0x80 ? glyphRows(static_cast<char>(ch)) : nullptr)
      for (int r = 0; r < 7; ++r)
        for (int b = 0; b < 5; ++b)
          if (rows[r] & (0x10 >> b)) rect(cx + before + b * letter, letterY + r * letter, letter, letter, c);
    // The cursor moves on even for letters with no glyph, leaving a blank of a letter's width.
    cx += letterAdvance(cs, i, letter);
  }
}

void Pen::centredText(const std::string& s, int scale, Rgba c) {
  // Integer division puts an odd leftover dot on the right or bottom; text wider than the pen
  // starts left of it and put clips it.
  text((w_ - textWidth(s, scale)) / 2, (h_ - textHeight(s, scale)) / 2, s, scale, c);
}

}  // namespace zarncontent
