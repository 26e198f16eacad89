// Text bitmaps: fonts found through fontconfig and drawn with FreeType.
//
// A font name is matched, without its folder and extension, against the
// installed fonts' PostScript names, full names, file names and families.
// Glyphs the chosen font lacks come from the system font (DejaVu Sans) and
// then from the Chinese font (WenQuanYi Micro Hei), so every string renders
// the same way on every machine that has the two Debian font packages.
//
// Layout works in pixels with the y axis pointing down: lines are split at
// "\n", word-wrapped at spaces (and between Chinese characters) to the box
// width, and stacked at the main font's line height. A tab advances like
// four spaces; other control characters take no room and draw nothing.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Utf8Sequence.h"
#include "engine/platform/CCImage.h"

namespace e2d {

namespace {

const char* const kSystemFontName = "DejaVuSans";
const char* const kSystemFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kChineseFontName = "WenQuanYiMicroHei";
const char* const kChineseFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Lower case without spaces, hyphens or underscores, so "DejaVu Sans",
// "DejaVuSans" and "dejavu-sans" all compare equal.
std::string foldName(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out += static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c);
  }
  return out;
}

// "fonts/Title.ttf" -> "Title".
std::string bareFontName(const std::string& name) {
  std::string bare = name;
  const size_t slash = bare.find_last_of('/');
  if (slash != std::string::npos) bare = bare.substr(slash + 1);
  const size_t dot = bare.find_last_of('.');
  if (dot != std::string::npos && dot > 0) bare = bare.substr(0, dot);
  return bare;
}

struct FontFile {
  std::string path;
  int index = 0;
  bool found = false;
};

// One installed font as fontconfig lists it, with its names folded.
struct InstalledFont {
  std::string path;
  int index;
  std::vector<std::string> exactNames;  // PostScript, full names, file name
  std::vector<std::string> families;
  bool regular;
};

class FontRegistry {
 public:
  static FontRegistry& get() {
    static FontRegistry* registry = new FontRegistry();
    return *registry;
  }

  // The face for a font name at a pixel size; null when no font has the name.
  FT_Face faceNamed(const std::string& name, int pixelSize) {
    const FontFile file = lookup(name);
    if (!file.found) return nullptr;
    return faceFor(file, pixelSize);
  }

  FT_Face systemFace(int pixelSize) { return faceFromNameOrFile(kSystemFontName, kSystemFontFile, 0, pixelSize); }
  FT_Face chineseFace(int pixelSize) { return faceFromNameOrFile(kChineseFontName, kChineseFontFile, 0, pixelSize); }

 private:
  FontRegistry() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    listInstalledFonts();
  }

  FT_Face faceFromNameOrFile(const char* name, const char* path, int index, int pixelSize) {
    FontFile file = lookup(name);
    if (!file.found) {
      file.path = path;
      file.index = index;
      file.found = true;
    }
    return faceFor(file, pixelSize);
  }

  void listInstalledFonts() {
    if (!FcInit()) return;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE,
                                            FC_INDEX, FC_STYLE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
      for (int i = 0; i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
        InstalledFont entry;
        entry.path = reinterpret_cast<const char*>(file);
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        entry.index = index;
        FcChar8* value = nullptr;
        if (FcPatternGetString(font, FC_POSTSCRIPT_NAME, 0, &value) == FcResultMatch) {
          entry.exactNames.push_back(foldName(reinterpret_cast<const char*>(value)));
        }
        for (int n = 0; FcPatternGetString(font, FC_FULLNAME, n, &value) == FcResultMatch; ++n) {
          entry.exactNames.push_back(foldName(reinterpret_cast<const char*>(value)));
        }
        entry.exactNames.push_back(foldName(bareFontName(entry.path)));
        for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &value) == FcResultMatch; ++n) {
          entry.families.push_back(foldName(reinterpret_cast<const char*>(value)));
        }
        entry.regular = false;
        for (int n = 0; FcPatternGetString(font, FC_STYLE, n, &value) == FcResultMatch; ++n) {
          const std::string style = foldName(reinterpret_cast<const char*>(value));
          if (style == "regular" || style == "book" || style == "normal") entry.regular = true;
        }
        installed_.push_back(entry);
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // Fontconfig's order depends on its cache; sort so the choice among
    // equally good matches is the same everywhere.
    std::sort(installed_.begin(), installed_.end(),
              [](const InstalledFont& a, const InstalledFont& b) {
                return a.path != b.path ? a.path < b.path : a.index < b.index;
              });
  }

  FontFile lookup(const std::string& name) {
    const std::string key = foldName(bareFontName(name));
    auto cached = lookups_.find(key);
    if (cached != lookups_.end()) return cached->second;
    FontFile best;
    int bestScore = 0;
    if (!key.empty()) {
      for (const InstalledFont& font : installed_) {
        int score = 0;
        if (std::find(font.exactNames.begin(), font.exactNames.end(), key) != font.exactNames.end()) {
          score = 3;
        } else if (std::find(font.families.begin(), font.families.end(), key) != font.families.end()) {
          score = font.regular ? 2 : 1;
        }
        if (score > bestScore) {
          bestScore = score;
          best.path = font.path;
          best.index = font.index;
          best.found = true;
        }
      }
    }
    lookups_[key] = best;
    return best;
  }

  FT_Face faceFor(const FontFile& file, int pixelSize) {
    if (library_ == nullptr) return nullptr;
    const std::string key = file.path + "#" + std::to_string(file.index);
    FT_Face face = nullptr;
    auto it = faces_.find(key);
    if (it != faces_.end()) {
      face = it->second;
    } else {
      if (FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) face = nullptr;
      faces_[key] = face;
    }
    if (face == nullptr) return nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
    return face;
  }

  FT_Library library_ = nullptr;
  std::vector<InstalledFont> installed_;
  std::map<std::string, FontFile> lookups_;
  std::map<std::string, FT_Face> faces_;
};

// The largest font size the renderer accepts; larger sizes could not fit a
// bitmap anyway.
constexpr int32_t kMaxFontSize = 4096;

// The faces one text is drawn with: the named (or system) font first, then
// the fallbacks for glyphs it lacks.
struct FontChain {
  FT_Face faces[3] = {nullptr, nullptr, nullptr};
  float lineHeight = 0;
  float ascender = 0;

  bool open(const char* fontName, int32_t fontSize) {
    if (fontSize <= 0 || fontSize > kMaxFontSize) return false;
    FontRegistry& registry = FontRegistry::get();
    FT_Face primary = nullptr;
    if (fontName != nullptr && fontName[0] != '\0') primary = registry.faceNamed(fontName, fontSize);
    FT_Face system = registry.systemFace(fontSize);
    if (primary == nullptr) primary = system;
    if (primary == nullptr) return false;
    faces[0] = primary;
    faces[1] = system != primary ? system : nullptr;
    faces[2] = registry.chineseFace(fontSize);
    if (faces[2] == primary) faces[2] = nullptr;
    // Faces are shared between sizes; the registry has just set each one
    // to this size.
    lineHeight = static_cast<float>(primary->size->metrics.height) / 64.0f;
    ascender = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
    return lineHeight > 0;
  }
};

// Outlines only: embedded bitmap strikes (one bit per pixel in some fonts)
// could be neither stroked nor blended as coverage.
constexpr FT_Int32 kGlyphLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP;

struct Glyph {
  char32_t code;
  FT_Face face;  // null for a character that draws nothing
  FT_UInt index;
  long advance;  // 26.6 pixels
};

// A tab advances like this many spaces (there are no tab stops).
constexpr long kSpacesPerTab = 4;

// C0 and C1 control characters and DEL: fonts have no glyph for them (they
// would draw the missing-glyph box), so they draw nothing.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Decodes UTF-8; a malformed sequence gives U+FFFD for its first byte.
std::u32string decodeUtf8(const char* text) {
  std::u32string out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p != 0) {
    char32_t code = 0;
    const int length = decodeUtf8Sequence(p, SIZE_MAX, &code);
    if (length == 0) {
      out += U'\uFFFD';
      ++p;
      continue;
    }
    out += code;
    p += length;
  }
  return out;
}

Glyph shapeOne(const FontChain& chain, char32_t code) {
  Glyph glyph{code, chain.faces[0], 0, 0};
  for (FT_Face face : chain.faces) {
    if (face == nullptr) continue;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index != 0) {
      glyph.face = face;
      glyph.index = index;
      break;
    }
  }
  if (FT_Load_Glyph(glyph.face, glyph.index, kGlyphLoadFlags) == 0) {
    glyph.advance = glyph.face->glyph->advance.x;
  }
  return glyph;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
// Chinese, Japanese and Korean characters and their punctuation may be
// broken before and after.
bool breaksAround(char32_t c) { return c >= 0x2E80; }

struct VisualLine {
  std::vector<Glyph> glyphs;
  long width = 0;  // 26.6, trailing spaces not counted
};

long widthWithoutTrailingSpaces(const std::vector<Glyph>& glyphs, size_t begin, size_t end) {
  while (end > begin && isSpace(glyphs[end - 1].code)) --end;
  long w = 0;
  for (size_t i = begin; i < end; ++i) w += glyphs[i].advance;
  return w;
}

// Word-wraps one paragraph (no "\n" inside) to a width limit in pixels.
std::vector<VisualLine> wrapParagraph(const std::vector<Glyph>& glyphs, double limit) {
  std::vector<VisualLine> lines;
  const double limit26 = limit * 64.0;
  size_t start = 0;
  const size_t n = glyphs.size();
  if (n == 0) {
    lines.emplace_back();
    return lines;
  }
  while (start < n) {
    size_t end = start;
    long width = 0;
    size_t lastBreak = 0;  // a break position after start, 0 = none yet
    while (end < n) {
      const Glyph& g = glyphs[end];
      const bool fits = static_cast<double>(width + g.advance) <= limit26 || isSpace(g.code);
      if (!fits && end > start) break;
      width += g.advance;
      ++end;
      if (end < n && (isSpace(g.code) || breaksAround(g.code) || breaksAround(glyphs[end].code))) {
        lastBreak = end;
      }
    }
    if (end < n && lastBreak > start) end = lastBreak;
    VisualLine line;
    line.glyphs.assign(glyphs.begin() + static_cast<long>(start), glyphs.begin() + static_cast<long>(end));
    line.width = widthWithoutTrailingSpaces(glyphs, start, end);
    lines.push_back(std::move(line));
    start = end;
    // Spaces at a wrap are swallowed by the break.
    while (start < n && isSpace(glyphs[start].code) && end < n) ++start;
  }
  return lines;
}

// The text's glyphs, one list per paragraph (split at "\n"). Shaping does not
// depend on the width lines wrap to, so one text is shaped once however
// often it is measured and drawn.
using Paragraphs = std::vector<std::vector<Glyph>>;

Paragraphs shapeParagraphs(const FontChain& chain, const char* text) {
  Paragraphs paragraphs(1);
  for (char32_t c : decodeUtf8(text)) {
    if (c == U'\n') {
      paragraphs.emplace_back();
      continue;
    }
    if (c == U'\r') continue;
    if (c == U'\t') {
      paragraphs.back().push_back(Glyph{c, nullptr, 0, kSpacesPerTab * shapeOne(chain, U' ').advance});
    } else if (isControl(c)) {
      paragraphs.back().push_back(Glyph{c, nullptr, 0, 0});
    } else {
      paragraphs.back().push_back(shapeOne(chain, c));
    }
  }
  return paragraphs;
}

std::vector<VisualLine> layoutText(const Paragraphs& paragraphs, double limit) {
  std::vector<VisualLine> lines;
  for (const auto& paragraph : paragraphs) {
    for (auto& line : wrapParagraph(paragraph, limit)) lines.push_back(std::move(line));
  }
  return lines;
}

// How many lines of a paragraph fit a height limit (at least one).
size_t linesWithin(size_t lines, float lineHeight, double heightLimit) {
  const double fit = std::floor(heightLimit / lineHeight);
  if (fit < 1) return std::min<size_t>(lines, 1);
  return fit < static_cast<double>(lines) ? static_cast<size_t>(fit) : lines;
}

bool measureWithChain(const FontChain& chain, const Paragraphs& paragraphs, float constraintWidth,
                      float constraintHeight, CCTextBlockSize* size) {
  const double limitW = constraintWidth > 0 ? constraintWidth : 2147483647.0;
  const double limitH = constraintHeight > 0 ? constraintHeight : 2147483647.0;
  float blockW = 0;
  float blockH = 0;
  for (const auto& paragraph : paragraphs) {
    const std::vector<VisualLine> lines = wrapParagraph(paragraph, limitW);
    const size_t shown = linesWithin(lines.size(), chain.lineHeight, limitH);
    float lineW = 0;
    for (size_t i = 0; i < shown; ++i) {
      lineW = std::max(lineW, static_cast<float>(lines[i].width) / 64.0f);
    }
    blockW = std::max(blockW, lineW);
    blockH += static_cast<float>(shown) * chain.lineHeight;
  }
  size->width = std::ceil(blockW);
  size->height = std::ceil(blockH);
  return true;
}

// A premultiplied RGBA8888 canvas with rows from the top.
struct Canvas {
  int width;
  int height;
  unsigned char* pixels;
};

// One drawing pass's coverage, later composited (with its shadow) onto the
// canvas in one colour.
struct Mask {
  int width;
  int height;
  std::vector<unsigned char> alpha;
  Mask(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0) {}
};

void blitCoverage(Mask& mask, const FT_Bitmap& bitmap, int left, int top) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < 0 || y >= mask.height) continue;
    const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x < 0 || x >= mask.width) continue;
      unsigned char& dst = mask.alpha[static_cast<size_t>(y) * mask.width + x];
      const unsigned c = src[col];
      dst = static_cast<unsigned char>(c + dst * (255 - c) / 255);
    }
  }
}

struct TextRect {
  double x, y, width, height;
};

// Draws the text word-wrapped into a rectangle (y down) with the horizontal
// alignment (1 left, 2 right, 3 centre); strokeRadius > 0 draws each glyph
// grown by that many pixels (filled and stroked).
void drawText(Mask& mask, const FontChain& chain, const Paragraphs& paragraphs, const TextRect& rect,
              int horizontal, double strokeRadius) {
  FT_Stroker stroker = nullptr;
  if (strokeRadius > 0) {
    FT_Stroker_New(chain.faces[0]->glyph->library, &stroker);
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(strokeRadius * 64.0), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  }
  const std::vector<VisualLine> lines = layoutText(paragraphs, rect.width);
  double lineTop = rect.y;
  for (const VisualLine& line : lines) {
    // Lines that no longer fit the rectangle are not drawn.
    if (lineTop + chain.lineHeight > rect.y + rect.height + 0.5) break;
    const double lineW = static_cast<double>(line.width) / 64.0;
    double x = rect.x;
    if (horizontal == 2) x += rect.width - lineW;
    if (horizontal == 3) x += (rect.width - lineW) / 2.0;
    long pen = static_cast<long>(std::lround(x * 64.0));
    const int baseline = static_cast<int>(std::lround(lineTop + chain.ascender));
    for (const Glyph& g : line.glyphs) {
      if (g.face != nullptr && FT_Load_Glyph(g.face, g.index, kGlyphLoadFlags) == 0) {
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(g.face->glyph, &glyph) == 0) {
          if (stroker != nullptr && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
          }
          if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
            const int left = static_cast<int>((pen + 32) >> 6) + bitmapGlyph->left;
            blitCoverage(mask, bitmapGlyph->bitmap, left, baseline - bitmapGlyph->top);
          }
          FT_Done_Glyph(glyph);
        }
      }
      pen += g.advance;
    }
    lineTop += chain.lineHeight;
  }
  if (stroker != nullptr) FT_Stroker_Done(stroker);
}

// Three box blurs in each direction approximate a Gaussian of the blur size.
void blurMask(Mask& mask, float blur) {
  const int radius = static_cast<int>(std::lround(blur / 2.0f));
  if (radius <= 0) return;
  std::vector<unsigned char> tmp(mask.alpha.size());
  const int w = mask.width;
  const int h = mask.height;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int xx = x + k;
          if (xx >= 0 && xx < w) sum += mask.alpha[static_cast<size_t>(y) * w + xx];
        }
        tmp[static_cast<size_t>(y) * w + x] = static_cast<unsigned char>(sum / (2 * radius + 1));
      }
    }
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sum = 0;
        for (int k = -radius; k <= radius; ++k) {
          const int yy = y + k;
          if (yy >= 0 && yy < h) sum += tmp[static_cast<size_t>(yy) * w + x];
        }
        mask.alpha[static_cast<size_t>(y) * w + x] = static_cast<unsigned char>(sum / (2 * radius + 1));
      }
    }
  }
}

// Source-over of a mask in one colour (components 0..1, scaled by `alpha`)
// onto the canvas, the mask moved by (dx, dy) pixels.
void composite(Canvas& canvas, const Mask& mask, float r, float g, float b, float alpha, int dx,
               int dy) {
  for (int y = 0; y < canvas.height; ++y) {
    const int sy = y - dy;
    if (sy < 0 || sy >= mask.height) continue;
    for (int x = 0; x < canvas.width; ++x) {
      const int sx = x - dx;
      if (sx < 0 || sx >= mask.width) continue;
      const float a = mask.alpha[static_cast<size_t>(sy) * mask.width + sx] / 255.0f * alpha;
      if (a <= 0) continue;
      unsigned char* p = canvas.pixels + (static_cast<size_t>(y) * canvas.width + x) * 4;
      const float keep = 1.0f - a;
      const float src[4] = {r * a, g * a, b * a, a};
      for (int c = 0; c < 4; ++c) {
        const float v = src[c] * 255.0f + p[c] * keep;
        p[c] = static_cast<unsigned char>(std::min(255.0f, std::max(0.0f, v + 0.5f)));
      }
    }
  }
}

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

bool measureTextBlock(const char* text, const char* fontName, int32_t fontSize,
                      float constraintWidth, float constraintHeight, CCTextBlockSize* size) {
  if (text == nullptr || size == nullptr) return false;
  FontChain chain;
  if (!chain.open(fontName, fontSize)) return false;
  return measureWithChain(chain, shapeParagraphs(chain, text), constraintWidth, constraintHeight, size);
}

bool renderTextBitmap(const char* text, CCTextAlignCode align, const char* fontName,
                      int32_t fontSize, CCImageInfo* info) {
  if (text == nullptr || info == nullptr) return false;
  FontChain chain;
  if (!chain.open(fontName, fontSize)) return false;

  const Paragraphs paragraphs = shapeParagraphs(chain, text);
  const float constraintW = static_cast<float>(info->width);
  const float constraintH = static_cast<float>(info->height);
  CCTextBlockSize dim{};
  measureWithChain(chain, paragraphs, constraintW, constraintH, &dim);

  int startY = 0;
  if (constraintH > dim.height) {
    const int vertical = (static_cast<int>(align) >> 4) & 0xF;
    if (vertical == 1) {
      startY = 0;
    } else if (vertical == 3) {
      startY = static_cast<int>((constraintH - dim.height) / 2);
    } else {
      startY = static_cast<int>(constraintH - dim.height);
    }
  }
  if (constraintW > 0 && constraintW > dim.width) dim.width = constraintW;
  if (constraintH > 0 && constraintH > dim.height) dim.height = constraintH;

  float marginX = 0;
  float marginY = 0;
  if (info->strokeOn) {
    marginX = marginY = std::ceil(info->strokeSize);
  }
  if (info->shadowOn) {
    marginX = std::max(marginX, static_cast<float>(std::fabs(info->shadowOffsetX)));
    marginY = std::max(marginY, static_cast<float>(std::fabs(info->shadowOffsetY)));
  }
  dim.width += marginX;
  dim.height += marginY;

  if (!(dim.width >= 1 && dim.height >= 1)) return false;
  const uint64_t w = static_cast<uint64_t>(dim.width);
  const uint64_t h = static_cast<uint64_t>(dim.height);
  if (!imageSizeAllowed(w, h)) return false;

  Canvas canvas{static_cast<int>(w), static_cast<int>(h), new unsigned char[w * h * 4]};
  std::memset(canvas.pixels, 0, w * h * 4);

  const int low = static_cast<int>(align) & 0xF;
  const int horizontal = (low == 2 || low == 3) ? low : 1;
  // The text rectangle in y-down coordinates whose origin is marginY rows
  // below the top of the bitmap.
  TextRect rect{info->shadowOffsetX < 0 ? marginX : 0.0,
                info->shadowOffsetY > 0 ? static_cast<double>(startY)
                                        : static_cast<double>(startY) - marginY,
                dim.width - marginX, dim.height - marginY};
  const int rowShift = static_cast<int>(marginY);
  rect.y += rowShift;

  // The shadow is drawn in black at a third of full opacity, the system
  // default; its y offset points up.
  const int shadowDx = static_cast<int>(std::lround(info->shadowOffsetX));
  const int shadowDy = -static_cast<int>(std::lround(info->shadowOffsetY));
  auto paint = [&](const Mask& mask, float r, float g, float b) {
    if (info->shadowOn) {
      Mask shadow = mask;
      blurMask(shadow, info->shadowBlur);
      composite(canvas, shadow, 0, 0, 0, 1.0f / 3.0f, shadowDx, shadowDy);
    }
    composite(canvas, mask, r, g, b, 1.0f, 0, 0);
  };

  if (info->strokeOn && info->strokeSize > 0) {
    const double s = info->strokeSize;
    const double shift = horizontal == 1 ? 0 : (horizontal == 3 ? s : 2 * s);
    const float sr = clamp01(info->strokeRed);
    const float sg = clamp01(info->strokeGreen);
    const float sb = clamp01(info->strokeBlue);
    const TextRect first{rect.x - shift, rect.y, rect.width + 2 * s, rect.height + 2 * s};
    const TextRect second{rect.x, rect.y + shift, rect.width + 2 * s, rect.height + 2 * s};
    for (const TextRect& r : {first, second}) {
      Mask mask(canvas.width, canvas.height);
      drawText(mask, chain, paragraphs, r, horizontal, s / 2.0);
      paint(mask, sr, sg, sb);
    }
  }
  Mask mask(canvas.width, canvas.height);
  drawText(mask, chain, paragraphs, rect, horizontal, 0);
  paint(mask, clamp01(info->textRed), clamp01(info->textGreen), clamp01(info->textBlue));

  info->pixelData = canvas.pixels;
  info->hasAlpha = true;
  info->premultiplied = true;
  info->bitsPerComponent = 8;
  info->width = static_cast<uint32_t>(w);
  info->height = static_cast<uint32_t>(h);
  return true;
}

}  // namespace e2d
