/*
 * Tests how the canvas decodes its module and frame tables and the geometry it builds from them:
 * source fields, part offsets, bounds, rectangle clipping, part positions chosen by tick, hit
 * boxes, attribute words and part images. The fixture fills the canvas arrays straight from the
 * small pack, so the expected numbers are the pack's own. Several tests put a record of their own
 * into the spare frame slot 3. A frame record holds pairs of a placement word and a module index,
 * and a fifth word, when there is one, is the frame's attribute word.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tools/formats/FrameWords.h"

namespace {

using zarntest::newArray;
using Rect = std::array<int16_t, 4>;

// A canvas whose module and frame tables are those of the small pack.
class CanvasFramesTest : public ::testing::Test {
 protected:
  // Modules are concatenated as encoded words, four per module, and each frame gets its own word
  // array. pFrames gets one more slot than the pack has frames, zero-initialised, so slot 3 starts
  // null and tests may fill it.
  CanvasFramesTest() {
    zarnformats::ContentPack p = zarntest::smallPack();
    std::vector<int64_t> words;
    for (const auto& m : p.modules) {
      for (int32_t w : zarnformats::encodeModule(m)) words.push_back(w);
    }
    c_.pModules = newArray<int32_t>(words);
    c_.pFrames = new int32_t*[p.frames.size() + 1]();  // the last frame id has no record
    for (size_t f = 0; f < p.frames.size(); ++f) {
      c_.pFrames[f] = newArray<int32_t>(zarnformats::frameWords(p.frames[f]));
    }
    c_.pFrameData = newArray<int32_t>(p.frameData);
  }
  ~CanvasFramesTest() override {
    delete[] c_.pModules;
    for (uint32_t f = 0; f < e2d::arrayLength(c_.pFrames); ++f) delete[] c_.pFrames[f];
    delete[] c_.pFrames;
    delete[] c_.pFrameData;
    // The canvas member is destroyed after this body runs, so it is left holding null rather than
    // freed pointers.
    c_.pModules = c_.pFrameData = nullptr;
    c_.pFrames = nullptr;
  }
  GameCanvas c_{GameCanvas::NoPacks{}};
};

// The cases fit adding 1024 modulo 2048: 1124 gives 2148, less 2048, which is 100.
TEST_F(CanvasFramesTest, SourceFieldsWrapAround1024) {
  struct Case {
    int field, coordinate;
  } cases[] = {{0, 1024}, {1024, 0}, {2047, 1023}, {1124, 100}};
  for (const Case& k : cases) EXPECT_EQ(GameCanvas::decodeSourceField(k.field), k.coordinate);
}

// The pack has five modules, so index 5 and any negative index are refused.
TEST_F(CanvasFramesTest, ModulesDecodeEveryField) {
  GameCanvas::ModuleInfo m;
  ASSERT_TRUE(c_.decodeModule(1, &m));
  EXPECT_EQ(m.image, 6);
  EXPECT_EQ(m.srcX, 100);
  EXPECT_EQ(m.srcY, 2047);
  EXPECT_EQ(m.kind, 1);
  EXPECT_EQ(m.width, 8);
  EXPECT_EQ(m.height, 6);
  ASSERT_TRUE(c_.decodeModule(2, &m));
  EXPECT_EQ(m.angle, 90);
  EXPECT_EQ(m.alpha, 80);
  EXPECT_FLOAT_EQ(m.scaleX, 1.5f);
  EXPECT_FLOAT_EQ(m.scaleY, 0.5f);
  EXPECT_FALSE(c_.decodeModule(5, &m));
  EXPECT_FALSE(c_.decodeModule(-1, &m));
}

// The word 0x80200 reads as offsets 0 and 0, and 0xFF000000, whose low bits are clear, reads as
// -512 and -512, so each offset is stored with 512 added; that second word also marks its part.
TEST_F(CanvasFramesTest, PlacementWordsCarryOffsetsPlus512) {
  GameCanvas::FramePart part;
  c_.pFrames[3] = newArray<int32_t>({0x80200, 0, static_cast<int32_t>(0xFF000000u), 1});
  ASSERT_TRUE(c_.framePart(3, 0, &part));
  EXPECT_EQ(part.dx, 0);
  EXPECT_EQ(part.dy, 0);
  EXPECT_FALSE(part.marked);
  ASSERT_TRUE(c_.framePart(3, 1, &part));
  EXPECT_EQ(part.dx, -512);
  EXPECT_EQ(part.dy, -512);
  EXPECT_TRUE(part.marked);
  ASSERT_TRUE(c_.framePart(0, 1, &part));
  EXPECT_EQ(part.dx, 10);
  EXPECT_EQ(part.dy, -5);
  EXPECT_EQ(part.module, 1);
}

// The rectangle is centred on the point: the 8 by 6 module spans 100 ± 4 and 50 ± 3. A module
// index with no module leaves the output unchanged.
TEST_F(CanvasFramesTest, ModuleBoundsNeverSwapForTileKinds) {
  Rect r{};
  c_.moduleBounds(100, 50, 1, r.data());  // kind 1, 8 x 6
  EXPECT_EQ(r, (Rect{96, 47, 104, 53}));
  Rect untouched{1, 2, 3, 4};
  c_.moduleBounds(0, 0, 99, untouched.data());
  EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
}

// With -1 every unmarked part is merged. Module 4 spans -22..-18 by -2..2 and module 0 spans
// 15..25 by 8..12, so the union is -22, -2, 25, 12. Any other value keeps only the part with that
// index.
TEST_F(CanvasFramesTest, FrameBoundsMergeThePartsButSkipMarkedOnes) {
  Rect r{};
  // Frame 1: module 4 (4 x 4) at (-20, 0), a marked part far off, module 0
  // (10 x 4) at (20, 10).
  c_.frameBounds(0, 0, 1, r.data(), -1);
  EXPECT_EQ(r, (Rect{-22, -2, 25, 12}));
  c_.frameBounds(0, 0, 1, r.data(), 2);
  EXPECT_EQ(r, (Rect{15, 8, 25, 12}));
  Rect untouched{1, 2, 3, 4};
  c_.frameBounds(0, 0, 1, untouched.data(), 1);  // only the marked part
  c_.frameBounds(0, 0, 3, untouched.data(), -1);  // no record
  c_.frameBounds(0, 0, 40, untouched.data(), -1);  // no such frame
  EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
}

// The second rectangle is clipped to the first. x is clipped first and y only if x overlaps, so a
// sideways miss keeps its top and bottom. Edges that only touch, as at x = 10 in the last case,
// count as no overlap.
TEST(IntersectRectTest, ClipsTheSecondRectangleInOrder) {
  struct Case {
    Rect a, b, clipped;
    bool overlap;
  } cases[] = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
      // Disjoint sideways: top and bottom stay as they were.
      {{0, 0, 10, 10}, {12, 30, 20, 40}, {12, 30, 10, 40}, false},
      // Overlapping sideways, disjoint vertically.
      {{0, 0, 10, 10}, {2, 12, 8, 20}, {2, 12, 8, 10}, false},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false},
  };
  for (Case& k : cases) {
    EXPECT_EQ(intersectRect(k.a.data(), k.b.data()), k.overlap);
    EXPECT_EQ(k.b, k.clipped);
  }
}

// In these cases the tick picks ids[tick % 2]. Tick 7 gives frame 1, whose part 2 is module 0 at
// (20, 10), so the result is 120, 210. Tick 6 gives frame 0, whose part 1 sits at (10, -5).
TEST_F(CanvasFramesTest, PartPositionsSelectTheFrameByTick) {
  int16_t* ids = newArray<int16_t>({0, 1});
  int16_t out[2] = {-1, -1};
  ASSERT_TRUE(c_.framePartPosition(ids, nullptr, 100, 200, 7, 2, out));  // frame 1
  EXPECT_EQ(out[0], 120);
  EXPECT_EQ(out[1], 210);
  ASSERT_TRUE(c_.framePartPosition(ids, nullptr, 100, 200, 6, 1, out));  // frame 0
  EXPECT_EQ(out[0], 110);
  EXPECT_EQ(out[1], 195);
  // Past the last part: false, out unchanged.
  EXPECT_FALSE(c_.framePartPosition(ids, nullptr, 0, 0, 0, 2, out));
  EXPECT_FALSE(c_.framePartPosition(ids, nullptr, 0, 0, 0, -1, out));
  EXPECT_EQ(out[0], 110);

  // Null frame ids: the group's element 1.
  Vector group;
  group.append(nullptr);
  // A group holding only element 0 has no element 1, so the call fails. Once ids is appended, tick
  // 1 picks frame 1, whose part 0 is at x = -20.
  EXPECT_FALSE(c_.framePartPosition(nullptr, &group, 0, 0, 0, 0, out));
  group.append(ids);
  ASSERT_TRUE(c_.framePartPosition(nullptr, &group, 0, 0, 1, 0, out));
  EXPECT_EQ(out[0], -20);
  EXPECT_FALSE(c_.framePartPosition(nullptr, nullptr, 0, 0, 0, 0, out));
  delete[] ids;
}

TEST_F(CanvasFramesTest, HitBoxesAreTheLastTwoParts) {
  int16_t* ids = newArray<int16_t>({0, 2});
  EXPECT_FALSE(c_.frameHasHitBox(ids, 0));
  EXPECT_TRUE(c_.frameHasHitBox(ids, 1));
  int16_t box[4] = {};
  c_.frameHitBox(10, 20, ids, 1, box);
  EXPECT_EQ(box[0], 7);
  EXPECT_EQ(box[1], 16);
  EXPECT_EQ(box[2], 15);
  EXPECT_EQ(box[3], 26);
  // A frame with fewer than two parts leaves the box alone.
  c_.pFrames[3] = newArray<int32_t>({0x80200, 0});
  int16_t* single = newArray<int16_t>({3});
  c_.frameHitBox(10, 20, single, 0, box);
  EXPECT_EQ(box[0], 7);
  EXPECT_FALSE(c_.frameHasHitBox(nullptr, 0));
  delete[] ids;
  delete[] single;
}

// Frame 0 has five words, so its fifth is returned. frameElementImage gives -1 for a marked part
// and for any part, frame or list index out of range.
TEST_F(CanvasFramesTest, AttributeWordsDataAndPartImages) {
  c_.pFrames[3] = newArray<int32_t>({0x80200, 0, 0x80200, 1});
  EXPECT_EQ(c_.frameAttributeWord(3), -1);  // 4 words
  EXPECT_EQ(c_.frameAttributeWord(0), 0x12345);  // 5 words: the fifth
  EXPECT_EQ(c_.frameAttributeWord(-1), -1);
  EXPECT_EQ(c_.frameAttributeWord(9), -1);

  EXPECT_EQ(c_.frameDataAt(2), 33);
  EXPECT_EQ(c_.frameDataAt(3), 0);
  EXPECT_EQ(c_.frameDataAt(-1), 0);

  int16_t* ids = newArray<int16_t>({1, 7});
  EXPECT_EQ(c_.frameElementImage(ids, 0, 0), 9);
  EXPECT_EQ(c_.frameElementImage(ids, 0, 1), -1);  // marked
  EXPECT_EQ(c_.frameElementImage(ids, 0, 2), 5);
  EXPECT_EQ(c_.frameElementImage(ids, 0, 3), -1);  // no such part
  EXPECT_EQ(c_.frameElementImage(ids, 1, 0), -1);  // no such frame
  EXPECT_EQ(c_.frameElementImage(ids, 2, 0), -1);  // past the list
  delete[] ids;
}

// Module indexes 77 and -3 name no module, so those parts add no bounds, hit box or image, but
// their placement words still give a position.
TEST_F(CanvasFramesTest, ModuleIndexesOutOfRangeCountForNothing) {
  c_.pFrames[3] = newArray<int32_t>({0x80200, 77, 0x80200, -3});
  int16_t* ids = newArray<int16_t>({3});
  Rect untouched{1, 2, 3, 4};
  c_.frameBounds(0, 0, 3, untouched.data(), -1);
  EXPECT_EQ(untouched, (Rect{1, 2, 3, 4}));
  EXPECT_FALSE(c_.frameHasHitBox(ids, 0));
  EXPECT_EQ(c_.frameElementImage(ids, 0, 0), -1);
  int16_t out[2] = {};
  EXPECT_TRUE(c_.framePartPosition(ids, nullptr, 1, 1, 0, 1, out));  // the offsets stand
  delete[] ids;
}

}  // namespace
