/*
 * Draws the game's interface pictures (item icons, buttons, captions, labels, glyphs, skill and
 * coin icons) into image sheets owned by a Content, and returns the picture number that
 * Content::draw hands back. Each picture kind builds a text key from its kind, size, text and
 * colours, and Art::draw looks that key up in done_, so a repeated request returns the earlier
 * number without drawing again. Interface pictures go onto the first UI sheet with room, while the
 * constructor puts the 64 item icons on their own sheet and glyphs go on the digit sheet. Pictures
 * with words pass a second callback that gets an English flag, so shapes are shared while text
 * follows the language. Free helpers measure colour contrast and darken a button fill until a
 * caption colour stands out on it.
 */
#include "tools/content/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <stdexcept>

#include "tools/content/Words.h"

namespace zarncontent {
namespace {

enum class Icon { Blank, Sword, Cap, Armour, Ring, Boots, Shield, Potion, PotionButton, Gold, Gem, Scroll, Stone, Jelly, Coin };

// Pairs a shape with the colour it is painted in; several icon numbers share a shape and differ
// only by colour.
struct IconDef {
  Icon kind;
  Rgba colour;
};

// What each icon number shows; the data sets pick icons by these numbers.
IconDef iconDef(int n) {
  // Numbers with no case, such as 0 or 32 to 43, fall to Blank and show their last digit; numbers
  // listed together, such as 7 and 12, get identical pictures.
  switch (n) {
    case 1: return {Icon::Sword, rgba(170, 120, 70)};
    case 2: return {Icon::Sword, rgba(200, 205, 215)};
    case 3: return {Icon::Cap, rgba(150, 100, 60)};
    case 4: return {Icon::Armour, rgba(160, 150, 120)};
    case 5: return {Icon::Ring, rgba(220, 220, 235)};
    case 6: return {Icon::Boots, rgba(120, 80, 50)};
    case 7: case 12: return {Icon::Sword, rgba(240, 200, 90)};
    case 8: case 13: return {Icon::Armour, rgba(240, 200, 90)};
    case 9: case 14: return {Icon::Cap, rgba(240, 200, 90)};
    case 10: case 15: return {Icon::Boots, rgba(240, 200, 90)};
    case 11: case 16: return {Icon::Shield, rgba(240, 200, 90)};
    case 17: return {Icon::Ring, rgba(240, 200, 90)};
    case 18: case 19: return {Icon::Potion, rgba(220, 40, 40)};
    case 20: case 22: return {Icon::Potion, rgba(50, 90, 230)};
    case 44: return {Icon::PotionButton, rgba(220, 40, 40)};
    case 45: return {Icon::PotionButton, rgba(50, 90, 230)};
    case 21: return {Icon::Gold, kGold};
    case 23: case 46: return {Icon::Gem, rgba(220, 30, 60)};
    case 24: return {Icon::Gem, rgba(255, 120, 30)};
    case 25: return {Icon::Gem, rgba(60, 210, 120)};
    case 26: return {Icon::Gem, rgba(250, 240, 90)};
    case 27: case 49: return {Icon::Scroll, rgba(240, 120, 40)};
    case 28: case 51: return {Icon::Stone, rgba(140, 140, 150)};
    case 29: case 53: return {Icon::Stone, rgba(120, 200, 255)};
    case 30: return {Icon::Jelly, rgba(90, 200, 110)};
    case 31: return {Icon::Coin, rgba(190, 150, 90)};
    default: return {Icon::Blank, rgba(90, 90, 110)};
  }
}

// The HUD's potion buttons write the potion count from the centre to 17
// right of it, 4 above and below: the bottle stands left of that, on a dark
// disc that keeps the white count readable.
void paintPotionButton(Pen& p, Rgba colour) {
  // Radius 16 centred at (16, 16) fills the whole 32 x 32 cell, and alpha 170 lets the ground show
  // through the disc.
  p.disc(16, 16, 16, rgba(20, 24, 44, 170));
  p.rect(5, 4, 6, 7, rgba(200, 200, 220));
  p.disc(8, 19, 6.5, colour);
}

// Paints one 32 x 32 icon cell; the potion button and gold return early, so they get no framed
// panel behind them.
void paintIcon(Pen& p, int n) {
  const IconDef d = iconDef(n);
  // Halving each channel gives the shading colour, e.g. (240, 200, 90) becomes (120, 100, 45);
  // integer division rounds down.
  const Rgba dark = rgba(d.colour.r / 2, d.colour.g / 2, d.colour.b / 2);
  if (d.kind == Icon::PotionButton) {
    paintPotionButton(p, d.colour);
    return;
  }
  // Gold is the one coin of every purse and price, here twice their size.
  if (d.kind == Icon::Gold) {
    // Scale 2 turns the 16-pixel coin design into 32 pixels, filling the icon cell exactly.
    paintGold(p, 2.0, 0, 0);
    return;
  }
  // Every remaining kind draws on this framed backing before its shape.
  p.panel(rgba(40, 40, 60, 200), rgba(110, 110, 140), 1);
  switch (d.kind) {
    case Icon::Sword:
      p.line(8, 24, 24, 8, 4, d.colour);
      p.line(7, 19, 13, 25, 3, rgba(120, 80, 40));
      break;
    case Icon::Cap:
      p.disc(16, 19, 10, d.colour);
      p.rect(5, 19, 22, 6, dark);
      break;
    case Icon::Armour:
      p.rect(9, 8, 14, 18, d.colour);
      p.rect(5, 8, 5, 8, d.colour);
      p.rect(22, 8, 5, 8, d.colour);
      p.rect(13, 8, 6, 4, dark);
      break;
    case Icon::Ring:
      p.ring(16, 17, 9, 3, d.colour);
      p.disc(16, 8, 3, rgba(90, 200, 255));
      break;
    case Icon::Boots:
      p.rect(9, 7, 8, 16, d.colour);
      p.rect(9, 20, 15, 6, d.colour);
      break;
    case Icon::Shield:
      p.triangle(6, 8, 26, 8, 16, 28, d.colour);
      break;
    case Icon::PotionButton:
    case Icon::Potion:
      p.disc(16, 20, 8, d.colour);
      p.rect(13, 6, 6, 8, rgba(200, 200, 220));
      break;
    case Icon::Coin:
      p.disc(16, 16, 10, d.colour);
      p.ring(16, 16, 10, 2, dark);
      p.text(14, 13, "C", 1, dark);
      break;
    case Icon::Gold:
      break;
    case Icon::Gem:
      p.triangle(16, 5, 27, 16, 16, 27, d.colour);
      p.triangle(16, 5, 5, 16, 16, 27, d.colour);
      p.triangle(16, 5, 10, 12, 16, 14, kWhite);
      break;
    case Icon::Scroll:
      p.rect(8, 8, 16, 16, rgba(240, 225, 180));
      p.rect(6, 6, 20, 4, d.colour);
      p.rect(6, 22, 20, 4, d.colour);
      break;
    case Icon::Stone:
      p.disc(16, 17, 9, d.colour);
      p.disc(13, 14, 3, kWhite);
      break;
    case Icon::Jelly:
      p.disc(16, 19, 9, d.colour);
      p.rect(7, 19, 18, 8, d.colour);
      break;
    case Icon::Blank:
      // Shows n modulo 10 as a single digit, so icon 37 shows "7" in the default grey.
      p.text(13, 13, std::string(1, static_cast<char>('0' + n % 10)), 1, d.colour);
      break;
  }
}

}  // namespace

// Icons are drawn in order 0 to 63, so icons_[n] holds the picture for icon number n, matching the
// numbers iconDef switches on.
Art::Art(Content& c) : c_(c) {
  digits_ = &c_.sheet(kDigitImage, 512, 512);
  Sheet& icons = c_.sheet(kIconImage, 512, 512);
  for (int n = 0; n < 64; ++n) icons_.push_back(c_.draw(icons, 32, 32, [n](Pen& p) { paintIcon(p, n); }));
}

// Returns the first existing UI sheet whose fits() accepts a w x h picture; only when none does is
// a new 1024 x 1024 sheet opened.
Sheet& Art::uiSheet(int w, int h) {
  for (Sheet* s : ui_)
    if (s->fits(w, h)) return *s;
  // Sheet ids run up from kFirstUiImage, one per sheet made so far; reaching kDimImage throws
  // instead of opening another.
  const int id = kFirstUiImage + static_cast<int>(ui_.size());
  if (id >= kDimImage) throw std::runtime_error("out of interface sheets");
  ui_.push_back(&c_.sheet(id, 1024, 1024));
  return *ui_.back();
}

// The first call with a given key decides the picture; later calls with the same key return that
// number and ignore their paint and words callbacks, so every input that changes the look must be
// part of the key.
int Art::draw(const std::string& key, int w, int h, const std::function<void(Pen&)>& paint,
              const WordsPaint& words) {
  auto it = done_.find(key);
  if (it != done_.end()) return it->second;
  const int m = c_.draw(uiSheet(w, h), w, h, paint, words);
  done_[key] = m;
  return m;
}

int Art::panel(int w, int h) {
  return draw("panel" + std::to_string(w) + "x" + std::to_string(h), w, h,
              [](Pen& p) { p.panel(kPanelFill, kPanelBorder, 3); });
}

int Art::outline(int w, int h) {
  return draw("outline" + std::to_string(w) + "x" + std::to_string(h), w, h,
              [w, h](Pen& p) { p.frame(0, 0, w, h, 3, kPanelBorder); });
}

namespace {

// A button's word in one language's pictures, as large as it fits.
void buttonLabel(Pen& p, const std::string& label, bool english) {
  const std::string word = pictureWord(label, english);
  int scale = 1;
  // Grows the scale from 1 while the next size still leaves 8 pixels of width and 6 of height
  // free, stopping at 3; a word too large even at scale 1 is still drawn at 1.
  while (scale < 3 && textWidth(word, scale + 1) <= p.width() - 8 && textHeight(word, scale + 1) <= p.height() - 6)
    ++scale;
  p.centredText(word, scale, kWhite);
}

// A caption picture's text, as large as it fits.
void captionText(Pen& p, const std::string& text, Rgba c) {
  int scale = 1;
  // Same search as buttonLabel but with tighter margins (4 and 2) and a ceiling of 4.
  while (scale < 4 && textWidth(text, scale + 1) <= p.width() - 4 && textHeight(text, scale + 1) <= p.height() - 2)
    ++scale;
  p.centredText(text, scale, c);
}

// Relative luminance of a colour (sRGB), and the contrast of two colours
// (1 to 21).
double luminance(Rgba c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    // Standard sRGB linearisation: small values are scaled linearly and the rest follow the 2.4
    // power curve, so 255 gives exactly 1.
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

}  // namespace

// Ratio of the lighter to the darker luminance, each plus 0.05; white against black gives 1.05 /
// 0.05 = 21, and equal colours give 1.
double contrast(Rgba a, Rgba b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Returns a fill on which kGameCaption shows at least as much contrast as it has on kButtonFill,
// keeping the fill's hue and alpha.
Rgba captionGround(Rgba fill) {
  const double wanted = contrast(kGameCaption, kButtonFill);
  Rgba c = fill;
  // Scales the original fill down in 2% steps, e.g. (200, 100, 50) at k = 90 becomes (180, 90,
  // 45), stopping at the first step that reaches the target; if none does, the result is the fill
  // at 2%.
  for (int k = 100; k > 0 && contrast(kGameCaption, c) < wanted; k -= 2)
    c = rgba(fill.r * k / 100, fill.g * k / 100, fill.b * k / 100, fill.a);
  return c;
}

namespace {

// Comma-separated so that distinct colours such as (1, 23, ...) and (12, 3, ...) give distinct
// keys.
std::string colourKey(Rgba c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

}  // namespace

int Art::button(int w, int h, const std::string& label, Rgba fill) {
  const std::string key = "button" + std::to_string(w) + "x" + std::to_string(h) + label + std::to_string(fill.r) +
                          std::to_string(fill.g) + std::to_string(fill.b);
  return draw(
      key, w, h, [=](Pen& p) { p.panel(fill, rgba(235, 235, 245), 2); },
      [=](Pen& p, bool english) { buttonLabel(p, label, english); });
}

int Art::captionedButton(int w, int h, const std::string& label, Rgba requested) {
  // The key is built from the adjusted fill, so two requested colours that darken to the same fill
  // share one picture.
  const Rgba fill = captionGround(requested);
  const std::string key = "captioned" + std::to_string(w) + "x" + std::to_string(h) + label + colourKey(fill);
  return draw(
      key, w, h, [=](Pen& p) { p.panel(fill, rgba(235, 235, 245), 2); },
      [=](Pen& p, bool english) {
        // The label is painted only in the English pictures; other languages get the bare panel.
        if (english) buttonLabel(p, label, true);
      });
}

int Art::englishCaption(int w, int h, const std::string& text, Rgba c) {
  return draw(
      "englishcaption" + std::to_string(w) + "x" + std::to_string(h) + text + colourKey(c), w, h, [](Pen&) {},
      [=](Pen& p, bool english) {
        if (english) captionText(p, text, c);
      });
}

int Art::roundButton(int d, const std::string& label, Rgba fill) {
  const std::string key = "round" + std::to_string(d) + label + std::to_string(fill.r) + std::to_string(fill.g);
  return draw(
      key, d, d,
      [=](Pen& p) {
        p.disc(d / 2.0, d / 2.0, d / 2.0, fill);
        p.ring(d / 2.0, d / 2.0, d / 2.0, 2, rgba(235, 235, 245));
      },
      [=](Pen& p, bool english) {
        const std::string word = pictureWord(label, english);
        if (word.empty()) return;
        // As large as keeps the word's corners inside the ring; a word that
        // does not fit even at the smallest size would run into the ring.
        const auto fits = [&](int scale) {
          // A word fits when the half-diagonal of its text box stays 3 pixels inside the radius,
          // clear of the 2-pixel ring; e.g. with d = 40 the limit is 17, so half-sizes of 12 and
          // 10 (15.6) fit.
          return std::hypot(textWidth(word, scale) / 2.0, textHeight(word, scale) / 2.0) <= d / 2.0 - 3;
        };
        // Bigger buttons start at a bigger scale (80 and up at 3, 40 and up at 2) and shrink until
        // the word fits.
        int scale = d >= 80 ? 3 : d >= 40 ? 2 : 1;
        while (scale > 1 && !fits(scale)) --scale;
        // Reaching scale 1 without fitting is an error rather than a clipped word.
        if (!fits(scale))
          throw std::runtime_error("the word \"" + word + "\" does not fit inside a round button " +
                                   std::to_string(d) + " pixels across");
        p.centredText(word, scale, kWhite);
      });
}

int Art::closeButton(int d) { return roundButton(d, "X", rgba(190, 50, 50)); }

int Art::ring(int d, Rgba c) {
  return draw("ring" + std::to_string(d) + std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b), d, d,
              [=](Pen& p) { p.ring(d / 2.0, d / 2.0, d / 2.0, 3, c); });
}

int Art::strip(int w, int h, Rgba c) {
  return draw("strip" + std::to_string(w) + "x" + std::to_string(h) + std::to_string(c.r) + std::to_string(c.g) +
                  std::to_string(c.b) + std::to_string(c.a),
              w, h, [=](Pen& p) { p.fill(c); });
}

int Art::caption(int w, int h, const std::string& text, Rgba c) {
  return draw(
      "caption" + std::to_string(w) + "x" + std::to_string(h) + text + colourKey(c), w, h, [](Pen&) {},
      [=](Pen& p, bool english) { captionText(p, pictureWord(text, english), c); });
}

int Art::label(int w, int h, const std::string& text, Rgba c, bool right) {
  return draw(
      "label" + std::to_string(w) + "x" + std::to_string(h) + text + colourKey(c) + (right ? "r" : "c"), w, h,
      [](Pen&) {},
      [=](Pen& p, bool english) {
        const std::string word = pictureWord(text, english);
        // Right alignment puts the word's end at the right edge; otherwise it is centred, and a
        // word wider than w starts left of 0.
        const int x = right ? w - textWidth(word, 1) : (w - textWidth(word, 1)) / 2;
        p.text(x, (h - textHeight(word, 1)) / 2, word, 1, c);
      });
}

int Art::arrow(int d, bool right) {
  // The right arrow's triangle points to 75% of the width and the left one to 25%, both spanning
  // 25% to 75% vertically.
  return draw(std::string("arrow") + (right ? "r" : "l") + std::to_string(d), d, d, [=](Pen& p) {
    p.disc(d / 2.0, d / 2.0, d / 2.0, kButtonFill);
    if (right)
      p.triangle(d * 0.35, d * 0.25, d * 0.35, d * 0.75, d * 0.75, d * 0.5, kWhite);
    else
      p.triangle(d * 0.65, d * 0.25, d * 0.65, d * 0.75, d * 0.25, d * 0.5, kWhite);
  });
}

// Keeps its own cache lookup instead of Art::draw because glyphs go on the digit sheet, not a UI
// sheet.
int Art::glyph(char ch, int scale, Rgba c, int cellW, int cellH) {
  const std::string key = std::string("glyph") + ch + std::to_string(scale) + std::to_string(c.r) +
                          std::to_string(c.g) + std::to_string(c.b) + std::to_string(cellW) + "x" +
                          std::to_string(cellH);
  auto it = done_.find(key);
  if (it != done_.end()) return it->second;
  const int m = c_.draw(*digits_, cellW, cellH, [=](Pen& p) {
    // A dark edge keeps light digits readable on any ground.
    const std::string s(1, ch);
    // Centres the character, taking its height as 7 pixels per scale step.
    const int x = (cellW - textWidth(s, scale)) / 2, y = (cellH - 7 * scale) / 2;
    // The shadow, one pixel down and right, is drawn only above scale 1.
    if (scale > 1) {
      p.text(x + 1, y + 1, s, scale, rgba(0, 0, 0, 160));
    }
    p.text(x, y, s, scale, c);
  });
  done_[key] = m;
  return m;
}

namespace {

// A skill's sign on its 36 x 36 icon: nine shapes of white lines (x0, y0,
// x1, y1, thickness), triangles and bars, no digits (the skill screen writes
// the skill's level over the icon).
struct SkillSign {
  // Each entry is x0, y0, x1, y1, thickness, drawn as white lines.
  std::vector<std::array<double, 5>> lines;
  // Three corner points of a filled white triangle.
  std::vector<std::array<double, 6>> triangles;
  // Passed to Pen::rect as its four arguments.
  std::vector<std::array<int, 4>> bars;
  double ring = 0;   // radius of a ring round the centre, 0 for none
};

const SkillSign kSkillSigns[9] = {
    {{{9, 27, 27, 9, 4}}, {}, {}},                                                          // slash
    {{}, {{26, 8, 30, 16, 22, 14}}, {}, 10},                                                 // whirl
    {{{9, 18, 27, 18, 3}, {18, 9, 18, 27, 3}, {11, 11, 25, 25, 2}, {11, 25, 25, 11, 2}}, {}, {}},  // burst
    {{}, {{18, 6, 27, 28, 9, 28}}, {}},                                                      // flame
    {{}, {{9, 9, 27, 9, 18, 29}}, {}},                                                       // shield
    {{{22, 6, 13, 18, 3}, {13, 18, 23, 18, 3}, {23, 18, 14, 30, 3}}, {}, {}},                // bolt
    {{}, {}, {{15, 8, 6, 20}, {8, 15, 20, 6}}},                                              // cross
    {{}, {{18, 7, 28, 18, 18, 29}, {18, 7, 8, 18, 18, 29}}, {}},                             // gem
    {{{8, 22, 22, 8, 3}, {14, 28, 28, 14, 3}}, {}, {}},                                      // twin slash
};

void paintSkillSign(Pen& p, int n) {
  // Signs repeat every nine skills, so skill 9 shows the slash again.
  const SkillSign& sign = kSkillSigns[n % 9];
  for (const auto& l : sign.lines) p.line(l[0], l[1], l[2], l[3], l[4], kWhite);
  for (const auto& t : sign.triangles) p.triangle(t[0], t[1], t[2], t[3], t[4], t[5], kWhite);
  for (const auto& b : sign.bars) p.rect(b[0], b[1], b[2], b[3], kWhite);
  if (sign.ring > 0) p.ring(18, 18, sign.ring, 3, kWhite);
}

}  // namespace

int Art::skillIcon(int n) {
  return draw("skill" + std::to_string(n), 36, 36, [n](Pen& p) {
    // Three sine waves with phase offsets of 2.1 and 4.2 radians give each channel 0 to 240; e.g.
    // n = 0 yields (120, 223, 15).
    const double hue = n * 0.61803;
    const Rgba c = rgba(static_cast<int>(120 + 120 * std::sin(hue * 6.28)),
                        static_cast<int>(120 + 120 * std::sin(hue * 6.28 + 2.1)),
                        static_cast<int>(120 + 120 * std::sin(hue * 6.28 + 4.2)));
    p.disc(18, 18, 17, c);
    p.ring(18, 18, 17, 2, kWhite);
    paintSkillSign(p, n);
  });
}

// The diamond, at any size (k times 16 pixels) with its top-left corner at
// (x, y): one look for every purse and price.
void paintDiamond(Pen& p, double k, int x, int y) {
  // Drawn on a 16-pixel grid scaled by k; with k = 2 the triangle's corners are (2, 12), (30, 12)
  // and (16, 30) from the corner.
  p.triangle(x + 1 * k, y + 6 * k, x + 15 * k, y + 6 * k, x + 8 * k, y + 15 * k, rgba(120, 200, 255));
  p.rect(x + static_cast<int>(4 * k), y + static_cast<int>(2 * k), static_cast<int>(8 * k), static_cast<int>(4 * k),
         rgba(170, 230, 255));
}

// Dividing d by 16 makes the diamond fill a d x d picture.
int Art::diamondIcon(int d) {
  return draw("diamond" + std::to_string(d), d, d, [d](Pen& p) { paintDiamond(p, d / 16.0, 0, 0); });
}

// The gold coin, k times 16 pixels square with its top-left corner at
// (x, y): a gold disc in a darker rim, with a stamped inner ring and a shine.
void paintGold(Pen& p, double k, int x, int y) {
  const double cx = x + 8 * k, cy = y + 8 * k;
  p.disc(cx, cy, 7.5 * k, rgba(170, 120, 30));
  p.disc(cx, cy, 6.3 * k, kGold);
  // The ring's thickness never drops below 1 pixel, so it stays visible on small coins.
  p.ring(cx, cy, 4.3 * k, std::max(1.0, 0.8 * k), rgba(215, 160, 50));
  p.disc(cx - 2.6 * k, cy - 2.6 * k, 1.3 * k, rgba(255, 245, 200));
}

// Shares paintGold with the gold icon, so every size of coin has the same look.
int Art::goldIcon(int d) {
  return draw("goldcoin" + std::to_string(d), d, d, [d](Pen& p) { paintGold(p, d / 16.0, 0, 0); });
}

}  // namespace zarncontent
