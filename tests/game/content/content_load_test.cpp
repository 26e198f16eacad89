// The built demo content, read back through the game's and the engines' own
// loaders: both language folders' packs, UI groups, data sets, maps and
// sprite animations with the counts their descriptions declare, every
// picture, every sound and every particle list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "audio/CDSoundFileReaders.h"
#include "engine/base/ArrayLength.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTextureCache.h"
#include "engine/scene/CCParticleSystemQuad.h"
#include "game/runtime/CcedSprite.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/UiGroups.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"
#include "tests/support/demo_content.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Reads a built description from ZARN_BINARY_DIR/content-json and returns its "files" array. A
// pack description holds one entry, which is why callers take [0]; a maps description holds one
// entry per map.
json description(const std::string& name) {
  std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str())["files"];
}

class ContentLoadTest : public zarntest::DemoContentTest {};

// Indexed by the language number (0 English, 1 Chinese) to build the names of the description
// files.
const char* const kSuffix[2] = {"En", "Chs"};

TEST_F(ContentLoadTest, PacksLoadWithTheDeclaredCounts) {
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    // gameLanguage is set before the canvas is built, so the canvas's counts are compared with the
    // same language's pack description.
    gameLanguage = language;
    const json pack = description(std::string("pack_") + kSuffix[language] + ".json")[0];
    GameCanvas canvas;
    EXPECT_EQ(canvas.imageCount(), pack["imageCount"].get<int>());
    ASSERT_NE(canvas.pTexts, nullptr);
    // This is an ASSERT because pTexts[7] is read next and a shorter array would be read past its
    // end.
    ASSERT_EQ(e2d::arrayLength(canvas.pTexts), pack["texts"].size());
    EXPECT_EQ(std::string(canvas.pTexts[7]), pack["texts"][7].get<std::string>());
    EXPECT_EQ(e2d::arrayLength(canvas.pScripts), pack["scripts"].size());
    EXPECT_EQ(canvas.moduleCount(), static_cast<int>(pack["modules"].size()));
    // This is an ASSERT so the per-frame loop below never indexes frames the canvas lacks.
    ASSERT_EQ(e2d::arrayLength(canvas.pFrames), pack["frames"].size());
    for (std::size_t f = 0; f < pack["frames"].size(); ++f)
      ASSERT_EQ(canvas.framePartCount(static_cast<int>(f)), static_cast<int>(pack["frames"][f]["parts"].size())) << f;
    ASSERT_EQ(e2d::arrayLength(canvas.pAnimKinds), pack["animRows"].size());
    for (std::size_t r = 0; r < pack["animRows"].size(); ++r) {
      EXPECT_EQ(canvas.pAnimKinds[r], pack["animRows"][r]["word"].get<int>());
      EXPECT_EQ(e2d::arrayLength(canvas.pAnimFrameLists[r]), pack["animRows"][r]["frameLists"].size()) << r;
    }
    // The screen block sets the base size.
    EXPECT_GT(canvas.nBaseWidth, 0);
    EXPECT_GT(canvas.nBaseHeight, 0);

    // Each fixed UI group is loaded, its frame-id count is compared with the description, and it
    // is released before the next group is loaded.
    for (int g = 0; g < UiGroups::kFixedGroupCount; ++g) {
      Vector group;
      ASSERT_TRUE(canvas.loadUiGroup(g, &group, false)) << "group " << g;
      const int16_t* frames = GameCanvas::groupFrameIds(&group);
      ASSERT_NE(frames, nullptr) << "group " << g;
      EXPECT_EQ(e2d::arrayLength(frames), pack["uiGroups"][static_cast<std::size_t>(g)]["frames"].size()) << g;
      canvas.releaseResourceGroup(&group, 0);
    }
    for (int n = 0; n < 14; ++n) {
      Vector set;
      ASSERT_EQ(canvas.loadDataSet(n, &set), 1) << "data set " << n;
      // The check takes half the set's size, minus one, as the record count. For example, a set of
      // size 10 must match 4 records.
      EXPECT_EQ(static_cast<std::size_t>(set.size() / 2 - 1), pack["dataSets"][static_cast<std::size_t>(n)]["records"].size()) << n;
      GameCanvas::releaseDataSet(&set);
    }
  }
}

TEST_F(ContentLoadTest, EveryMapLoadsWithItsScripts) {
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    gameLanguage = language;
    const json maps = description(std::string("maps_") + kSuffix[language] + ".json");
    const json pack = description(std::string("pack_") + kSuffix[language] + ".json")[0];
    GameCanvas canvas;
    const int mapCount = pack["mapCount"].get<int>();
    Game game(&canvas, mapCount);
    std::set<int> numbers;
    for (const json& m : maps) {
      // "res_En/resmap<N>.bin": the map's number.
      const std::string path = m["path"];
      // atoi stops at the first non-digit, so "res_En/resmap12.bin" gives 12.
      const int n = std::atoi(path.c_str() + path.rfind("resmap") + 6);
      numbers.insert(n);
      ASSERT_TRUE(canvas.loadMap(n, &game, false)) << path;
      EXPECT_EQ(game.mapName, m["name"].get<std::string>());
      // A map without trigger sets (a placeholder) holds an empty set 0.
      ASSERT_EQ(e2d::arrayLength(game.scriptCommands), std::max<std::size_t>(1, m["triggerSets"].size()));
      for (std::size_t s = 0; s < m["triggerSets"].size(); ++s)
        EXPECT_EQ(e2d::arrayLength(game.scriptCommands[s]), m["triggerSets"][s]["commands"].size());
      EXPECT_EQ(e2d::arrayLength(game.tileLayer), m["rows"].get<std::size_t>());
      // viewGeometry[8] is expected to be the map's width in pixels at 16 per column; for example,
      // 40 columns gives 640.
      EXPECT_EQ(game.viewGeometry[8], m["columns"].get<int>() * 16);
    }
    // The game reads the states of every map below the count: each has a file.
    for (int n = 0; n < mapCount; ++n) EXPECT_EQ(numbers.count(n), 1u) << "map " << n;
    // The first map load brought the data sets in.
    EXPECT_NE(canvas.pDataSet6, nullptr);
    EXPECT_NE(canvas.pDataSet13, nullptr);
    canvas.unloadMap(&game);
  }
}

TEST_F(ContentLoadTest, EverySpriteAnimationLoadsWithOneActionPerList) {
  // The English pack's animation rows serve both languages, so each language's sprite must have
  // the same number of actions per row.
  const json pack = description("pack_En.json")[0];
  for (int language = 0; language < 2; ++language) {
    SCOPED_TRACE(kSuffix[language]);
    gameLanguage = language;
    for (const json& c : description("ceds.json")) {
      const std::string path = c["paths"][static_cast<std::size_t>(language)];
      const std::string file = path.substr(path.find('/') + 1);
      // The leading number of the file name, read up to its first non-digit, is the sprite's
      // animation row in the pack.
      const int row = std::atoi(file.c_str());
      auto* sprite = new CCED_Sprite(file.c_str());
      EXPECT_EQ(sprite->actions.size(), pack["animRows"][static_cast<std::size_t>(row)]["frameLists"].size()) << file;
      EXPECT_GT(sprite->width, 0.0f) << file;
      sprite->releaseRef();
    }
  }
  // The sprites have been released, so this drops the textures they left in the shared cache.
  e2d::CCTextureCache::shared()->dropUnused();
}

// The walk covers every folder under the content directory, and the decoder is chosen by the
// file's extension.
TEST_F(ContentLoadTest, EveryPictureDecodes) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(ZARN_CONTENT_DIR)) {
    const std::string ext = e.path().extension().string();
    if (ext != ".png" && ext != ".jpg") continue;
    auto* image = new e2d::CCImage();
    EXPECT_TRUE(image->initFromFile(e.path().string(), ext == ".png" ? e2d::kCCImageFormatPNG : e2d::kCCImageFormatJPEG))
        << e.path();
    EXPECT_GT(image->width(), 0) << e.path();
    image->releaseRef();
    ++count;
  }
  // Requiring more than 40 pictures keeps an empty or wrong folder from passing with no checks
  // run.
  EXPECT_GT(count, 40);
}

TEST_F(ContentLoadTest, EverySoundOpensThroughTheSoundLoader) {
  const char* const names[] = {"attack.wav", "0.wav", "1.wav", "2.wav", "4.wav", "5.wav", "6.wav", "8.wav",
                               "9.wav", "10.wav", "11.mp3", "death.mp3", "levelup.mp3", "opening.wav",
                               "pointer2.mp3", "sword.mp3", "stun.mp3"};
  std::vector<std::string> all(std::begin(names), std::end(names));
  // These add the numbered sounds 0.mp3 to 7.mp3 and then m0.mp3 to m20.mp3.
  for (int i = 0; i < 8; ++i) all.push_back(std::to_string(i) + ".mp3");
  for (int i = 0; i <= 20; ++i) all.push_back("m" + std::to_string(i) + ".mp3");
  for (const std::string& name : all) {
    int32_t size = 0, format = 0, freq = 0;
    void* data = e2daudio::CDReadSoundFile(std::string(ZARN_CONTENT_DIR) + "/" + name, &size, &format, &freq);
    ASSERT_NE(data, nullptr) << name;
    EXPECT_GT(size, 1000) << name;
    EXPECT_EQ(freq, 22050) << name;
    // The caller owns the buffer the loader returns and frees it with std::free.
    std::free(data);
  }
}

TEST_F(ContentLoadTest, EveryParticleListLoadsAndEmits) {
  for (const char* name : {"speedline.plist", "loading.plist", "XiaYu.plist", "snow.plist", "forest.plist"}) {
    e2d::CCParticleSystemQuad* s = e2d::CCParticleSystemQuad::createFromPlist(name);
    ASSERT_NE(s, nullptr) << name;
    s->retainRef();
    EXPECT_NE(s->getTexture(), nullptr) << name;
    // Five updates of 0.05 s give 0.25 s of emission, after which at least one particle must be
    // alive.
    for (int i = 0; i < 5; ++i) s->onUpdate(0.05f);
    EXPECT_GT(s->getLiveParticleCount(), 0u) << name;
    // The system is stopped before its release so that it stops updating before it is freed.
    s->stopAllActivity();
    s->releaseRef();
  }
  e2d::CCTextureCache::shared()->dropUnused();
}

}  // namespace
