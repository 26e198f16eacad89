// The words on the pictures. The buttons over which the screens write their
// own Chinese caption: the English pictures carry the button's word, the
// Chinese ones a plain button, so that no English shows under a Chinese
// caption. Every other word shows in the pack's language.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/CCImage.h"
#include "tools/content/Paint.h"
#include "tools/content/Words.h"

namespace {

using nlohmann::json;

json pack(const std::string& name) {
  std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str())["files"][0];
}

struct CaptionedPart {
  int group, frame, part;
  const char* what;
};

// Every picture a Chinese caption is written over, in either language's paint.
const CaptionedPart kCaptioned[] = {
    {2, 18, 0, "the goods menus' sell button"},
    {1, 6, 1, "the item menu's use button"},
    {1, 6, 2, "the item menu's info button"},
    {1, 5, 1, "the skill menu's add button"},
    {1, 5, 2, "the skill menu's set button"},
    {1, 5, 3, "the skill menu's info button"},
    {1, 7, 1, "the passive skill menu's add button"},
    {1, 7, 2, "the passive skill menu's info button"},
    {24, 31, 17, "the inlay button"},
    {24, 32, 20, "the enchant button"},
    {24, 33, 9, "the first refine button"},
    {24, 33, 4, "the second refine button"},
    {24, 19, 26, "the item shop's buy button"},
    {3, 22, 0, "the equip caption"},
    {3, 22, 4, "the strengthen caption"},
    {3, 22, 5, "the inlay caption"},
    {3, 22, 6, "the enchant caption"},
    {3, 22, 8, "the info caption"},
};

class CaptionArtTest : public testing::Test {
 protected:
  // Near-white opaque pixels (the letters) inside a part's picture, its
  // two-pixel border left out, in one language's folder.
  int letterPixels(const json& p, const std::string& folder, const CaptionedPart& c) {
    int letters = 0;
    forEachPixel(p, folder, c, [&](int, int, const unsigned char* px) { letters += isLetter(px); });
    return letters;
  }
  // Rows of a part's picture (border left out) that hold letter pixels.
  int letterRows(const json& p, const std::string& folder, const CaptionedPart& c) {
    std::map<int, bool> rows;
    forEachPixel(p, folder, c, [&](int, int y, const unsigned char* px) {
      if (isLetter(px)) rows[y] = true;
    });
    return static_cast<int>(rows.size());
  }
  // Pixels of a part's picture that differ between the two languages' folders.
  int differingPixels(const CaptionedPart& c) {
    std::map<std::pair<int, int>, std::uint32_t> english;
    forEachPixel(pack("pack_En.json"), "res_En", c,
                 [&](int x, int y, const unsigned char* px) { english[{x, y}] = word(px); });
    int differ = 0;
    forEachPixel(pack("pack_Chs.json"), "res_Chs", c,
                 [&](int x, int y, const unsigned char* px) { differ += english[{x, y}] != word(px); });
    return differ;
  }
  static bool isLetter(const unsigned char* px) { return px[0] > 230 && px[1] > 230 && px[2] > 230 && px[3] > 200; }
  static std::uint32_t word(const unsigned char* px) {
    return static_cast<std::uint32_t>(px[0]) << 24 | px[1] << 16 | px[2] << 8 | px[3];
  }
  // The module of a part: its picture and source rectangle.
  static const json& moduleOf(const json& p, const CaptionedPart& c) {
    const auto frame = p["uiGroups"][c.group]["frames"][c.frame].get<std::size_t>();
    const json& part = p["frames"][frame]["parts"][static_cast<std::size_t>(c.part)];
    return p["modules"][part["module"].get<std::size_t>()];
  }
  // Every pixel of a part's picture but a border of `border` pixels.
  template <typename F>
  void forEachPixel(const json& p, const std::string& folder, const CaptionedPart& c, F f, int border = 3) {
    const json& m = moduleOf(p, c);
    const e2d::CCImage& image = picture(folder, m["image"].get<int>());
    const int x0 = m["x"].get<int>(), y0 = m["y"].get<int>();
    const int w = m["width"].get<int>(), h = m["height"].get<int>();
    for (int y = y0 + border; y < y0 + h - border; ++y)
      for (int x = x0 + border; x < x0 + w - border; ++x)
        f(x - x0, y - y0, image.pixelData() + (static_cast<size_t>(y) * image.width() + x) * 4);
  }
  const e2d::CCImage& picture(const std::string& folder, int id) {
    const std::string path = std::string(ZARN_CONTENT_DIR) + "/" + folder + "/" + std::to_string(id) + ".png";
    auto& slot = pictures_[path];
    if (!slot) {
      slot = std::make_unique<e2d::CCImage>();
      EXPECT_TRUE(slot->initFromFile(path, e2d::kCCImageFormatPNG)) << path;
    }
    return *slot;
  }
  std::map<std::string, std::unique_ptr<e2d::CCImage>> pictures_;
};

TEST_F(CaptionArtTest, OnlyTheEnglishPicturesCarryTheWordsOfCaptionedButtons) {
  const json en = pack("pack_En.json");
  const json chs = pack("pack_Chs.json");
  for (const CaptionedPart& c : kCaptioned) {
    EXPECT_GT(letterPixels(en, "res_En", c), 10) << c.what << " shows its word in English";
    EXPECT_EQ(letterPixels(chs, "res_Chs", c), 0) << c.what << " shows English under the Chinese caption";
  }
}

TEST_F(CaptionArtTest, ButtonsWithoutACaptionKeepTheirWordsInBothLanguages) {
  // The merchant's buy button: its screen writes no caption in either language.
  const CaptionedPart buy{20, 0, 2, "the single-item offer's buy button"};
  EXPECT_GT(letterPixels(pack("pack_En.json"), "res_En", buy), 10);
  EXPECT_GT(letterPixels(pack("pack_Chs.json"), "res_Chs", buy), 10);
}

// Pictures whose words the Chinese pack shows in Chinese.
const CaptionedPart kTranslated[] = {
    {24, 21, 0, "the menu bar's status tab"},
    {24, 22, 1, "the menu bar's bag tab"},
    {4, 0, 1, "the title's music-on button"},
    {4, 0, 4, "the title's music-off button"},
    {22, 0, 0, "the title's start button"},
    {24, 0, 7, "the status screen's strength cell"},
    {24, 0, 55, "the status screen's attack label"},
    {24, 25, 11, "the world map's places' names (after the map's tabs and purse icons)"},
    {21, 0, 1, "the revive button"},
    {24, 17, 0, "the bag's slot names of page 1"},
    {24, 17, 1, "the bag's slot names of page 2"},
    {3, 18, 13, "the HUD's level word"},
};

TEST_F(CaptionArtTest, TheChinesePackShowsChineseWords) {
  for (const CaptionedPart& c : kTranslated) EXPECT_GT(differingPixels(c), 40) << c.what;
}

TEST_F(CaptionArtTest, TheMenuBarsTabsShowTheirWordsAtOneSize) {
  for (const char* name : {"pack_En.json", "pack_Chs.json"}) {
    const json p = pack(name);
    const std::string folder = name == std::string("pack_En.json") ? "res_En" : "res_Chs";
    const int first = letterRows(p, folder, {24, 21, 0, "the status tab"});
    EXPECT_GT(first, 0) << name;
    for (int tab : {1, 2, 4, 5, 8})
      EXPECT_NEAR(letterRows(p, folder, {24, 21, tab, "a tab"}), first, 3) << name << ": tab " << tab;
  }
}

// The screens write their Chinese captions in light blue (0x67E7FF) over
// the captioned buttons: each button's fill gives them at least the contrast
// the blue plates (60, 100, 165) give.
double luminance(int r, int g, int b) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double captionContrast(int r, int g, int b) {
  return (luminance(0x67, 0xE7, 0xFF) + 0.05) / (luminance(r, g, b) + 0.05);
}

TEST_F(CaptionArtTest, TheChineseCaptionsReadOnEveryButtonAsOnTheBluePlates) {
  const json chs = pack("pack_Chs.json");
  const double wanted = captionContrast(60, 100, 165);
  for (const CaptionedPart& c : kCaptioned) {
    if (c.group == 3) continue;   // caption pictures, no buttons
    // The fill: the commonest opaque colour inside the border.
    std::map<std::uint32_t, int> colours;
    forEachPixel(chs, "res_Chs", c, [&](int, int, const unsigned char* px) {
      if (px[3] == 255) ++colours[word(px)];
    });
    ASSERT_FALSE(colours.empty()) << c.what;
    std::uint32_t fill = 0;
    for (const auto& [colour, n] : colours)
      if (n > colours[fill]) fill = colour;
    EXPECT_GE(captionContrast(fill >> 24, (fill >> 16) & 255, (fill >> 8) & 255), wanted - 0.01) << c.what;
  }
}

// The fly button's word stays inside its ring in both languages: every pixel
// of the (white) word lies within the ring's inner edge.
TEST_F(CaptionArtTest, TheFlyButtonsWordStaysInsideItsRing) {
  for (const char* name : {"pack_En.json", "pack_Chs.json"}) {
    const json p = pack(name);
    const std::string folder = name == std::string("pack_En.json") ? "res_En" : "res_Chs";
    for (int part : {0, 1}) {
      const CaptionedPart fly{3, 20, part, "the fly button"};
      const double r = moduleOf(p, fly)["width"].get<int>() / 2.0;
      int letters = 0, outside = 0;
      forEachPixel(
          p, folder, fly,
          [&](int x, int y, const unsigned char* px) {
            if (px[0] != 255 || px[1] != 255 || px[2] != 255 || px[3] != 255) return;
            ++letters;
            if (std::hypot(x + 0.5 - r, y + 0.5 - r) > r - 2) ++outside;
          },
          0);
      EXPECT_GT(letters, 20) << name << " part " << part;
      EXPECT_EQ(outside, 0) << name << " part " << part << ": the word runs into the ring";
    }
  }
}

// Gold has one picture: the HUD's purse shows at 16 pixels the coin that item
// icon 21 shows at 32 (gold on the ground, the shop's price, the rewards),
// and the shop's price and the seven-day reward show icon 21 itself.
TEST_F(CaptionArtTest, GoldHasOnePicture) {
  for (const char* name : {"pack_En.json", "pack_Chs.json"}) {
    const json p = pack(name);
    const std::string folder = name == std::string("pack_En.json") ? "res_En" : "res_Chs";
    const CaptionedPart icon{11, 0, 21, "item icon 21"};
    for (const CaptionedPart& c : {CaptionedPart{24, 19, 29, "the shop's price"},
                                   CaptionedPart{20, 6, 0, "the seven-day reward of day 1"},
                                   CaptionedPart{25, 1, 2, "the gold video reward"}})
      EXPECT_EQ(moduleOf(p, c), moduleOf(p, icon)) << name << ": " << c.what;
    // The purse's 16-pixel coin against icon 21 halved (2 x 2 pixels
    // averaged): alike but for the rounding of their edges.
    std::map<std::pair<int, int>, std::array<int, 4>> halved;
    forEachPixel(
        p, folder, icon,
        [&](int x, int y, const unsigned char* px) {
          auto& sum = halved[{x / 2, y / 2}];
          for (int k = 0; k < 4; ++k) sum[static_cast<std::size_t>(k)] += px[k];
        },
        0);
    long difference = 0, pixels = 0;
    forEachPixel(
        p, folder, {3, 21, 4, "the HUD's purse gold"},
        [&](int x, int y, const unsigned char* px) {
          const auto& sum = halved[{x, y}];
          for (int k = 0; k < 4; ++k) difference += std::abs(px[k] - sum[static_cast<std::size_t>(k)] / 4);
          ++pixels;
        },
        0);
    ASSERT_EQ(pixels, 256) << name;
    EXPECT_LT(difference / (4.0 * pixels), 12.0) << name << ": the purse's coin is another picture";
  }
}

TEST(PictureWordsTest, EveryChineseWordOfThePicturesCanBeDrawn) {
  int count = 0;
  const zarncontent::PictureWord* words = zarncontent::pictureWords(&count);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    for (char32_t c : zarncontent::codePoints(words[i].chinese)) {
      if (c < 0x80) continue;
      const std::uint16_t* rows = zarncontent::wideGlyphRows(c);
      ASSERT_NE(rows, nullptr) << words[i].english << ": no glyph for U+" << std::hex << static_cast<unsigned>(c);
      int dots = 0;
      for (int r = 0; r < 16; ++r) dots += rows[r] != 0;
      EXPECT_GT(dots, 3) << words[i].english;
    }
  }
}

TEST(PictureWordsTest, TheTitleArtIsDrawnInEachLanguage) {
  for (const char* file : {"cover.jpg", "continue.png"}) {
    auto bytes = [&](const char* folder) {
      std::ifstream in(std::string(ZARN_CONTENT_DIR) + "/" + folder + "/" + file, std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    };
    const std::string english = bytes("res_En"), chinese = bytes("res_Chs");
    EXPECT_FALSE(english.empty()) << file;
    EXPECT_NE(english, chinese) << file;
  }
}

}  // namespace
