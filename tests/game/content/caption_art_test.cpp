// The buttons over which the screens write their own Chinese caption: the
// English pictures carry the button's word, the Chinese ones a plain button,
// so that no English shows under a Chinese caption.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/CCImage.h"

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
    const auto frame = p["uiGroups"][c.group]["frames"][c.frame].get<std::size_t>();
    const json& part = p["frames"][frame]["parts"][static_cast<std::size_t>(c.part)];
    const json& m = p["modules"][part["module"].get<std::size_t>()];
    const e2d::CCImage& image = picture(folder, m["image"].get<int>());
    const int x0 = m["x"].get<int>(), y0 = m["y"].get<int>();
    const int w = m["width"].get<int>(), h = m["height"].get<int>();
    int letters = 0;
    for (int y = y0 + 3; y < y0 + h - 3; ++y) {
      for (int x = x0 + 3; x < x0 + w - 3; ++x) {
        const unsigned char* px = image.pixelData() + (static_cast<size_t>(y) * image.width() + x) * 4;
        if (px[0] > 230 && px[1] > 230 && px[2] > 230 && px[3] > 200) ++letters;
      }
    }
    return letters;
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

}  // namespace
