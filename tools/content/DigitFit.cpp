#include "tools/content/DigitFit.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zarncontent {
namespace {

constexpr int kHudGroup = 3;
// Glyph parts: '0'-'9', then the marks at 10-12.
constexpr int kDigitParts = 10, kGlyphParts = 13;
// A slot on this picture selects the critical glyphs.
constexpr int kCriticalImage = 4;
constexpr int kHitGlyphs = 7, kCriticalGlyphs = 12;
// Each floating digit grows to this many tenths of its size as it rises.
constexpr int kGrowthTenths = 11;
// Clear columns between two neighbouring glyphs' pixels.
constexpr double kClearColumns = 1;
// Frames of a floating numbers' group looked at (the game draws frame 0).
constexpr int kMostFrames = 64;

// A digit frame of the HUD group and the smallest advance it is drawn with.
struct DigitRow {
  int frame, advance;
  const char* what;
};

const DigitRow kDigitRows[] = {
    {6, 6, "stat panel digits"},         {7, 32, "level clock digits"},   {14, 6, "shop count digits"},
    {17, 6, "falling stat digits"},      {18, 6, "rising stat digits"},   {24, 20, "attribute digits"},
    {30, 6, "purse and count digits"},   {32, 10, "level digits"},        {33, 8, "HUD level digits"},
    {34, 18, "price digits"},            {39, 6, "item mark digits"},
};

// Groups of floating numbers: one slot per character.
struct FloatingNumbers {
  int group;
  const char* what;
};

const FloatingNumbers kFloatingNumbers[] = {{6, "hit numbers"}, {7, "critical hit numbers"}};

// The columns of a glyph's picture that show (alpha above 0), from its left
// edge: [left, right); left == right when none shows.
struct Columns {
  int left = 0, right = 0;
};

Columns shownColumns(const PlacedPart& p, const PictureOf& picture) {
  Columns c{p.w, 0};
  const zarnformats::Picture* pic = drawnPart(p) ? picture(p.image) : nullptr;
  if (pic == nullptr) return {};
  const zarnformats::Bytes& rgba = pic->rgba();
  for (int j = 0; j < p.h; ++j)
    for (int i = 0; i < p.w; ++i) {
      const int sx = p.x + i, sy = p.y + j;
      if (sx < 0 || sy < 0 || sx >= pic->width() || sy >= pic->height()) continue;
      if (rgba[(static_cast<std::size_t>(sy) * pic->width() + sx) * 4 + 3] == 0) continue;
      c.left = std::min(c.left, i);
      c.right = std::max(c.right, i + 1);
    }
  return c.left < c.right ? c : Columns{};
}

// A length in pixels with one decimal.
std::string pixels(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

class DigitFit {
 public:
  DigitFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail)
      : parts_(parts), picture_(picture), fail_(fail) {}

  void digitRow(const DigitRow& row) {
    const std::vector<PlacedPart> glyphs = parts_(kHudGroup, row.frame);
    const std::string where = uiFrameName(kHudGroup, row.frame) + " (" + row.what + ")";
    const std::string step = "drawn " + std::to_string(row.advance) + " apart";
    // Glyph a stands at x, glyph b at x + advance; both unscaled.
    for (int a = 0; a < kGlyphParts && a < static_cast<int>(glyphs.size()); ++a)
      for (int b = 0; b < kGlyphParts && b < static_cast<int>(glyphs.size()); ++b)
        if (const double need = needed(glyphs[static_cast<std::size_t>(a)], glyphs[static_cast<std::size_t>(b)], 10);
            need > row.advance) {
          fail_(where, "glyphs " + std::to_string(a) + " and " + std::to_string(b) + " " + step +
                           " keep no clear column between them (they need " + pixels(need) + ")");
          return;
        }
  }

  void floatingNumbers(const FloatingNumbers& n) {
    for (int f = 0; f < kMostFrames; ++f) {
      const std::vector<PlacedPart> slots = parts_(n.group, f);
      if (slots.empty()) return;
      floatingFrame(n, f, slots);
    }
  }

 private:
  // How far apart the points of glyph a and glyph b (b on the right) must
  // stand for the pixels they show, each grown to `tenths` tenths from its
  // left edge, to keep a clear column between them; 0 when either shows
  // nothing.
  double needed(const PlacedPart& a, const PlacedPart& b, int tenths) {
    const Columns ca = columnsOf(a), cb = columnsOf(b);
    if (ca.left == ca.right || cb.left == cb.right) return 0;
    const double scale = tenths / 10.0;
    const double aRight = a.dx - a.w / 2 + scale * ca.right;
    const double bLeft = b.dx - b.w / 2 + scale * cb.left;
    return aRight - bLeft + kClearColumns;
  }

  // A number of `length` characters places its character i at slot i's
  // offset, less half the length times the slot's width.
  static int slotX(const PlacedPart& slot, int length) { return slot.dx - (length * slot.w) / 2; }

  void floatingFrame(const FloatingNumbers& n, int f, const std::vector<PlacedPart>& slots) {
    const std::string where = uiFrameName(n.group, f) + " (" + n.what + ")";
    const int count = static_cast<int>(slots.size());
    for (int i = 0; i + 1 < count; ++i) {
      const PlacedPart& s = slots[static_cast<std::size_t>(i)];
      const PlacedPart& t = slots[static_cast<std::size_t>(i + 1)];
      const std::vector<PlacedPart> ga = parts_(kHudGroup, s.image == kCriticalImage ? kCriticalGlyphs : kHitGlyphs);
      const std::vector<PlacedPart> gb = parts_(kHudGroup, t.image == kCriticalImage ? kCriticalGlyphs : kHitGlyphs);
      for (int length = i + 2; length <= count; ++length)
        for (int a = 0; a < kDigitParts && a < static_cast<int>(ga.size()); ++a)
          for (int b = 0; b < kDigitParts && b < static_cast<int>(gb.size()); ++b) {
            const double need =
                needed(ga[static_cast<std::size_t>(a)], gb[static_cast<std::size_t>(b)], kGrowthTenths);
            const int apart = slotX(t, length) - slotX(s, length);
            if (need <= apart) continue;
            fail_(where, "slots " + std::to_string(i) + " and " + std::to_string(i + 1) + " stand " +
                             std::to_string(apart) + " apart, but digits " + std::to_string(a) + " and " +
                             std::to_string(b) + ", grown by a tenth as the number rises, need " + pixels(need) +
                             " to keep a clear column between them");
            return;
          }
    }
  }

  // The shown columns of a glyph, read once.
  Columns columnsOf(const PlacedPart& p) {
    const std::tuple<int, int, int, int, int> key{p.image, p.x, p.y, p.w, p.h};
    auto it = columns_.find(key);
    if (it == columns_.end()) it = columns_.emplace(key, shownColumns(p, picture_)).first;
    return it->second;
  }

  const FramePartsOf& parts_;
  const PictureOf& picture_;
  const PanelProblem& fail_;
  std::map<std::tuple<int, int, int, int, int>, Columns> columns_;
};

}  // namespace

void checkDigitsFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail) {
  DigitFit fit(parts, picture, fail);
  for (const DigitRow& row : kDigitRows) fit.digitRow(row);
  for (const FloatingNumbers& n : kFloatingNumbers) fit.floatingNumbers(n);
}

}  // namespace zarncontent
