// Writes tools/content/WideGlyphs.cpp: 16 x 16 one-bit bitmaps of the Chinese
// characters that tools/content/Words.cpp uses, so the content's painter
// draws Chinese words without a font at build time. Run from the repository
// root after Words.cpp gains a new character:
//   g++ -std=c++17 scripts/content_glyphs.cpp $(pkg-config --cflags --libs freetype2) -o /tmp/content_glyphs
//   /tmp/content_glyphs /usr/share/fonts/truetype/wqy/wqy-microhei.ttc > tools/content/WideGlyphs.cpp
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

constexpr int kCell = 16, kAscent = 14;

// Code points at or above U+2E80 (the CJK blocks and full-width marks).
std::set<char32_t> wideCharacters(const std::string& text) {
  std::set<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    if (c >= 0x2E80) out.insert(c);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: content_glyphs FONT > tools/content/WideGlyphs.cpp\n");
    return 2;
  }
  std::ifstream in("tools/content/Words.cpp");
  const std::string words((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FT_Library lib;
  FT_Face face;
  if (FT_Init_FreeType(&lib) || FT_New_Face(lib, argv[1], 0, &face) || FT_Set_Pixel_Sizes(face, 0, kCell)) {
    std::fprintf(stderr, "content_glyphs: cannot open %s\n", argv[1]);
    return 1;
  }
  std::printf("// 16 x 16 bitmaps of the Chinese characters the pictures' words use (bit 15\n"
              "// = leftmost dot). Written by scripts/content_glyphs.cpp.\n"
              "#include \"tools/content/Paint.h\"\n\nnamespace zarncontent {\n\n"
              "const WideGlyph kWideGlyphs[] = {\n");
  int count = 0;
  for (char32_t c : wideCharacters(words)) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME)) return 1;
    const FT_GlyphSlot g = face->glyph;
    unsigned rows[kCell] = {};
    for (unsigned y = 0; y < g->bitmap.rows; ++y)
      for (unsigned x = 0; x < g->bitmap.width; ++x) {
        const int px = g->bitmap_left + static_cast<int>(x), py = kAscent - g->bitmap_top + static_cast<int>(y);
        if (px < 0 || px >= kCell || py < 0 || py >= kCell) continue;
        if (g->bitmap.buffer[y * static_cast<unsigned>(g->bitmap.pitch) + x / 8] & (0x80 >> (x % 8)))
          rows[py] |= 0x8000u >> px;
      }
    std::printf("    {0x%04X, {", static_cast<unsigned>(c));
    for (int r = 0; r < kCell; ++r) std::printf("0x%04X%s", rows[r], r + 1 < kCell ? ", " : "");
    std::printf("}},\n");
    ++count;
  }
  std::printf("};\n\nconst int kWideGlyphCount = %d;\n\n}  // namespace zarncontent\n", count);
  return 0;
}
