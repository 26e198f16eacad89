/*
 * Tests image loading and the per-image reference counts in pImageRefs. It covers language
 * folders, UI groups counted and then loaded or released, the pass that loads counted images and
 * unloads the rest, variant switching, cut or missing group files, fixed and shared groups, and
 * the overlay group. Each test writes pictures and a pack, builds a canvas, drives loadUiGroup,
 * updateImageRefs or releaseResourceGroup, and checks counts, loaded records and the texture
 * cache. In these tests a third argument of 0 drops one reference per listed id, 1 and 3 add one,
 * and 2 drops one and then runs the load pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Image.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tests/support/engine_gl.h"
#include "tools/formats/ImageFile.h"

namespace {

using zarntest::newArray;

// Canvases over the small pack, with pictures for the ids a test names.
class CanvasImagesTest : public zarntest::CanvasTestOn<zarntest::EngineGLTest> {
 protected:
  // Pictures are named by image id and default to 3 by 2 in the English folder.
  void writePicture(int id, const std::string& folder = "res_En/", int w = 3, int h = 2) {
    writeFile(std::to_string(id) + ".png", zarnformats::encodePng(zarnformats::Picture(w, h)), folder);
  }
  GameCanvas& buildWith(zarnformats::ContentPack p, std::initializer_list<int> pictures) {
    for (int id : pictures) writePicture(id);
    writePack(zarnformats::buildPack(p));
    return build();
  }
  // The cache is keyed by the resolved full path, so the bundle-relative path is resolved before
  // the lookup.
  static e2d::CCTexture2D* cached(const std::string& path) {
    return e2d::CCTextureCache::shared()->findTexture(
        e2d::CCFileUtils::shared()->resolveFullPath(path));
  }
  static std::vector<int> refs(const GameCanvas& c, std::initializer_list<int> ids) {
    std::vector<int> out;
    for (int id : ids) out.push_back(c.pImageRefs[id]);
    return out;
  }
};

TEST_F(CanvasImagesTest, ImagesLoadFromTheLanguageFolder) {
  writePicture(5, "res_En/", 7, 3);
  writePicture(6, "res_Chs/");
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA4444);
  Image* image = Image::create("5.png");
  ASSERT_NE(image, nullptr);
  // Creating an image leaves the default pixel format at RGBA8888, even though RGBA4444 was set
  // just before.
  EXPECT_EQ(e2d::CCTexture2D::defaultPixelFormat(), e2d::kCCPixelFormatRGBA8888);
  EXPECT_EQ(image->width(), 7);
  EXPECT_EQ(image->height(), 3);
  EXPECT_FALSE(image->additive);
  e2d::CCTexture2D* texture = image->texture();
  delete image;  // the texture stays in the cache
  EXPECT_EQ(cached("res_En/5.png"), texture);

  // With the default language only res_En is searched; once gameLanguage is 1, the same name is
  // found in res_Chs.
  EXPECT_EQ(Image::create("6.png"), nullptr);  // only in the other language's folder
  gameLanguage = 1;
  Image* chinese = Image::create("6.png");
  EXPECT_NE(chinese, nullptr);
  delete chinese;
  EXPECT_EQ(Image::create(nullptr), nullptr);
}

TEST_F(CanvasImagesTest, AGroupLoadedReleasedAndLoadedAgainKeepsItsCounts) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {5, 6, 7, 9, 73});
  // Loading with false only counts: image 9 gets two references and image 7 one, while image 73 is
  // already loaded.
  ASSERT_TRUE(c.loadUiGroup(1, c.pUiGroup1, false));
  ASSERT_EQ(c.pUiGroup1->size(), 3);
  // The list holds image ids, frame ids, variant ids.
  EXPECT_EQ(static_cast<int16_t*>(c.pUiGroup1->at(0))[1], 9);
  EXPECT_EQ(static_cast<int16_t*>(c.pUiGroup1->at(1))[0], 2);
  EXPECT_EQ(static_cast<int16_t*>(c.pUiGroup1->at(2))[0], 1);
  EXPECT_EQ(refs(c, {7, 9}), (std::vector<int>{1, 2}));
  EXPECT_EQ(c.imageAt(7), nullptr);  // counted, not loaded
  EXPECT_NE(c.imageAt(73), nullptr);  // always kept

  ASSERT_TRUE(c.loadUiGroup(1, c.pUiGroup1, true));  // reloading drops the old references first
  EXPECT_EQ(refs(c, {7, 9}), (std::vector<int>{1, 2}));
  EXPECT_NE(c.imageAt(7), nullptr);
  EXPECT_NE(c.imageAt(9), nullptr);

  // Argument 2 drops each id's reference and then unloads what reached zero, so the group can
  // later be loaded again with the same counts.
  c.releaseResourceGroup(c.pUiGroup1, 2);
  EXPECT_EQ(c.pUiGroup1->size(), 0);
  EXPECT_EQ(refs(c, {7, 9}), (std::vector<int>{0, 0}));
  EXPECT_EQ(c.imageAt(7), nullptr);
  ASSERT_TRUE(c.loadUiGroup(1, c.pUiGroup1, true));
  EXPECT_EQ(refs(c, {7, 9}), (std::vector<int>{1, 2}));
  EXPECT_NE(c.imageAt(7), nullptr);
}

TEST_F(CanvasImagesTest, ReleasingANeverCountedGroupDrivesCountsBelowZero) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {5});
  Vector list;
  list.append(newArray<int16_t>({5, 5, 500, -2}));  // ids outside the table are skipped
  list.append(nullptr);
  // The null element is skipped, and id 5, listed twice, drops from 0 to -2. Adding one with 3
  // leaves -1, which loads nothing.
  c.releaseResourceGroup(&list, 0);
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(c.pImageRefs[5], -2);
  int16_t* once = newArray<int16_t>({5});
  c.updateImageRefs(once, nullptr, 3, false);
  EXPECT_EQ(c.pImageRefs[5], -1);
  EXPECT_EQ(c.imageAt(5), nullptr);  // still unreferenced
  delete[] once;
}

TEST_F(CanvasImagesTest, AModeTwoPassOnNullListsOnlyAppliesTheCounts) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {5, 6});
  c.pImageRefs[5] = 1;
  // Image 5, counted once, is loaded; image 6, at zero, is not. Resetting 5 to zero and passing
  // again also evicts its texture.
  c.updateImageRefs(nullptr, nullptr, 2, false);
  EXPECT_EQ(c.pImageRefs[5], 1);
  EXPECT_NE(c.imageAt(5), nullptr);
  EXPECT_EQ(c.imageAt(6), nullptr);
  // An unloaded image's texture leaves the cache.
  ASSERT_NE(cached("res_En/5.png"), nullptr);
  c.pImageRefs[5] = 0;
  c.updateImageRefs(nullptr, nullptr, 2, false);
  EXPECT_EQ(c.imageAt(5), nullptr);
  EXPECT_EQ(cached("res_En/5.png"), nullptr);
}

TEST_F(CanvasImagesTest, ImageSeventyThreeStaysLoadedWithItsTexture) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {73});
  EXPECT_EQ(c.imageAt(73), nullptr);
  c.updateImageRefs(nullptr, nullptr, 0, false);  // any call fills the slot
  ASSERT_NE(c.imageAt(73), nullptr);
  e2d::CCTexture2D* texture = c.imageAt(73)->texture();
  c.pImageRefs[73] = -1;
  c.updateImageRefs(nullptr, nullptr, 2, false);  // unloads the record, keeps the texture
  // A count of -1 does not take image 73 away: the record stays, over the same cached texture.
  ASSERT_NE(c.imageAt(73), nullptr);
  EXPECT_EQ(c.imageAt(73)->texture(), texture);
  EXPECT_EQ(cached("res_En/73.png"), texture);
}

// A pack declaring 10 images: a group that lists id 50 neither counts nor
// loads it, while the kept image 73 still has its slot and is loaded.
TEST_F(CanvasImagesTest, IdsPastTheDeclaredImagesAreSkipped) {
  zarnformats::ContentPack p = zarntest::smallPack();
  p.imageCount = 10;
  // Group 1 lists ids 7 and 50. 50.png is written, so only the declared count of 10 keeps id 50
  // from being counted or loaded.
  p.uiGroups[1] = {{7, 50}, {1}, {2}};
  GameCanvas& c = buildWith(p, {7, 50, 73});
  ASSERT_TRUE(c.loadUiGroup(1, c.pUiGroup1, true));
  EXPECT_NE(c.imageAt(7), nullptr);
  EXPECT_EQ(c.pImageRefs[50], 0);
  EXPECT_EQ(c.imageAt(50), nullptr) << "50.png is not loaded";
  EXPECT_NE(c.imageAt(73), nullptr) << "the kept image";
}

TEST_F(CanvasImagesTest, CountsPast127DoNotWrap) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {5});
  int16_t* ids = newArray<int16_t>({5});
  // Two hundred calls with 1 bring the count to 200, and the call with 2 brings it to 199, past
  // the range of a signed byte.
  for (int i = 0; i < 200; ++i) c.updateImageRefs(ids, nullptr, 1, false);
  c.updateImageRefs(ids, nullptr, 2, false);  // one drop, then the pass
  EXPECT_EQ(c.pImageRefs[5], 199);
  EXPECT_NE(c.imageAt(5), nullptr);
  delete[] ids;
}

TEST_F(CanvasImagesTest, VariantSwitchingMovesOneReference) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {5, 6, 7});
  c.pImageRefs[5] = 1;
  // Selection 0 held image 5's reference. Switching to variant 2 moves it to image 7, which is
  // then loaded.
  c.switchImageVariant(0, 2);  // list 0 = {5, 6, 7}
  EXPECT_EQ(c.pVariantSel[0], 2);
  EXPECT_EQ(refs(c, {5, 6, 7}), (std::vector<int>{0, 0, 1}));
  EXPECT_NE(c.imageAt(7), nullptr);
  c.switchImageVariant(0, 2);  // the current one: nothing changes
  EXPECT_EQ(refs(c, {5, 6, 7}), (std::vector<int>{0, 0, 1}));
  // Lists, variants and selections out of range change nothing.
  c.switchImageVariant(0, 3);
  c.switchImageVariant(1, 0);  // a list stored empty
  c.switchImageVariant(3, 0);
  c.switchImageVariant(-1, 0);
  // List 2 has two variants, so a stored selection of 9 is out of range and switching away from it
  // is refused too.
  c.pVariantSel[2] = 9;
  c.switchImageVariant(2, 0);
  EXPECT_EQ(refs(c, {5, 6, 7, 8, 9}), (std::vector<int>{0, 0, 1, 0, 0}));
  EXPECT_EQ(c.pVariantSel[0], 2);
}

TEST_F(CanvasImagesTest, MissingOrCutGroupsLeaveTheListEmpty) {
  zarnformats::ContentPack p = zarntest::smallPack();
  p.uiGroups.push_back({});  // group 2 stored with counts of 0
  zarnformats::PackFiles files = zarnformats::buildPack(p);
  writePack(files);
  GameCanvas& c = build();
  ASSERT_TRUE(c.loadUiGroup(2, c.pUiGroup2, true));
  // A group stored with zero counts still gives three entries, all null, so a lookup through its
  // element 1 fails.
  ASSERT_EQ(c.pUiGroup2->size(), 3);
  EXPECT_EQ(c.pUiGroup2->at(0), nullptr);
  int16_t out[2] = {};
  EXPECT_FALSE(c.framePartPosition(nullptr, c.pUiGroup2, 0, 0, 0, 0, out));

  Vector list;
  EXPECT_FALSE(c.loadUiGroup(3, &list, true));  // past table 4
  EXPECT_FALSE(c.loadUiGroup(-1, &list, true));
  EXPECT_FALSE(c.loadUiGroup(0, nullptr, true));
  EXPECT_EQ(list.size(), 0);

  // Cutting 7 bytes removes group 2 and the last byte of group 1, so group 0 still loads and group
  // 1 does not.
  files.resUI.resize(files.resUI.size() - 7);  // group 2 (6 bytes) and a byte of group 1 cut off
  writeFile("resUI.bin", files.resUI);
  ASSERT_TRUE(c.loadUiGroup(0, &list, false));
  EXPECT_FALSE(c.loadUiGroup(1, &list, false));
  EXPECT_EQ(list.size(), 0);
  EXPECT_EQ(c.pImageRefs[5], 0);  // group 0's references went with it

  gameLanguage = 1;  // no resUI.bin in that folder
  EXPECT_FALSE(c.loadUiGroup(0, &list, false));
  EXPECT_EQ(list.size(), 0);
}

// A group is read from the bytes at its offset; one larger than the first
// part read still comes whole, and so does the group after it.
TEST_F(CanvasImagesTest, AGroupLargerThanItsFirstReadLoadsWhole) {
  // 20000 ids cycling through 0..79 list each id 250 times, so image 5's count reaches 250. Group
  // 3, stored after it, must still be read whole from its own offset.
  zarnformats::ContentPack p = zarntest::smallPack();
  zarnformats::UiGroup large;
  for (int i = 0; i < 20000; ++i) large.images.push_back(i % 80);
  large.frames = {2, 1};
  p.uiGroups.push_back(large);
  p.uiGroups.push_back({{9}, {}, {0}});
  GameCanvas& c = buildWith(p, {});
  EXPECT_EQ(c.packFault(), "");
  Vector list;
  ASSERT_TRUE(c.loadUiGroup(2, &list, false));
  ASSERT_EQ(e2d::arrayLength(static_cast<int16_t*>(list.at(0))), 20000u);
  EXPECT_EQ(static_cast<int16_t*>(list.at(0))[19999], 19999 % 80);
  EXPECT_EQ(static_cast<int16_t*>(list.at(1))[1], 1);
  EXPECT_EQ(c.pImageRefs[5], 250);
  // Argument 0 drops the 250 references before the list is reused.
  c.releaseResourceGroup(&list, 0);
  ASSERT_TRUE(c.loadUiGroup(3, &list, false));
  EXPECT_EQ(static_cast<int16_t*>(list.at(0))[0], 9);
  c.releaseResourceGroup(&list, 0);
}

TEST_F(CanvasImagesTest, FixedAndSharedGroupsLoadOnce) {
  zarnformats::ContentPack p = zarntest::smallPack();
  p.uiGroups.clear();
  // Group n lists only image n + 20, so pImageRefs[n + 20] shows whether group n was loaded. Data
  // set n holds one record whose field v is n.
  for (int n = 0; n <= 26; ++n) p.uiGroups.push_back({{n + 20}, {}, {0}});
  for (int n = 0; n < 14; ++n) {
    p.dataSets.push_back(zarnformats::buildDataSet(
        {{"v", zarnformats::encodeDescriptor(1, 0, 0, 32)}}, {{{"v", std::int64_t{n}}}}));
  }
  GameCanvas& c = buildWith(p, {20, 21, 44});
  // Only images 20 and 44 have pictures, so only they can be checked as loaded; groups outside the
  // fixed set stay empty.
  c.loadUiGroups();
  for (int n : {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 22, 23, 24}) {
    EXPECT_EQ(c.pImageRefs[n + 20], 1) << n;
  }
  for (int n : {5, 9, 15, 16, 17, 18, 19, 20, 21, 25, 26}) EXPECT_EQ(c.pImageRefs[n + 20], 0) << n;
  EXPECT_NE(c.imageAt(20), nullptr);  // group 0 loads them all
  EXPECT_NE(c.imageAt(44), nullptr);
  EXPECT_EQ(c.pUiGroup24->size(), 3);
  EXPECT_EQ(c.pUiGroup15->size(), 0);

  // ensureSharedResources loads only lists that are still empty, so the second call adds no
  // references. Data set 13's first field reads back as 13.
  c.ensureSharedResources();
  c.ensureSharedResources();  // only empty lists are loaded
  for (int n : {15, 16, 18, 20, 21, 25, 26}) EXPECT_EQ(c.pImageRefs[n + 20], 1) << n;
  EXPECT_EQ(c.pDataSet0->size(), 4);
  EXPECT_EQ(GameCanvas::accessDataSetField(c.pDataSet13, 0, 0, 0, nullptr, false), 13);
  EXPECT_EQ(c.pUiGroup22b->size(), 0);
}

TEST_F(CanvasImagesTest, TheOverlayStartsFromItsGroup) {
  GameCanvas& c = buildWith(zarntest::smallPack(), {7, 9});
  // The group goes into the overlay list and its images are loaded. Starting group 0 releases
  // group 1's references before counting group 0's.
  c.startOverlayAnimation(1);
  EXPECT_EQ(c.pOverlayGroup->size(), 3);
  EXPECT_EQ(c.bOverlayRestart, 1);
  EXPECT_NE(c.imageAt(9), nullptr);
  c.startOverlayAnimation(0);  // the old group's references go
  EXPECT_EQ(c.pImageRefs[9], 0);
  EXPECT_EQ(c.pImageRefs[5], 1);
}

}  // namespace
