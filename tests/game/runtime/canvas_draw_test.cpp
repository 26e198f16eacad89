/*
 * Tests how the canvas draws modules, frames, digit and along-frame text, tiled panels, the
 * overlay animation and screen dimming. Every draw goes into the fixture's port over the 64 x 64
 * surface, and each test checks either the recorded nodes (only(), nodes()) or the frame draws
 * captured by a DrawRecorder. The fixtures build on one another: ModuleDrawTest loads pictures and
 * can start a level with a look, FrameDrawTest adds modules and three frames, and OverlayTest adds
 * a scene. Node y positions are checked as 64 - y because node y counts upward from the bottom of
 * the surface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "game/world/Game.h"
#include "tests/game/runtime/canvas_draw_fixture.h"
#include "tests/support/draw_recorder.h"

namespace {

using zarnformats::Frame;
using zarnformats::Module;
using zarntest::NodeKind;
using zarntest::NodeRecord;
using zarntest::Rgba;

// Matches the right half of every picture from loadPicture, so a green pixel shows which half of
// the source is on screen.
constexpr Rgba kGreen{0, 255, 0, 255};
// An untouched pixel of the surface.
constexpr Rgba kClear{0, 0, 0, 0};

// Equipment slots the look reads in these tests.
int gEquipment[8];
// Installed as the canvas's equipment slot reader by startLevelWithLook. It ignores the player and
// returns the test's own slot value, so tests equip by writing gEquipment.
int readEquipment(const XPlayer*, int slot) { return gEquipment[slot]; }

// Pictures 5, 7 and 11 are 16 x 16, red on the left half and green on the right, and equipment
// starts empty in every test.
class ModuleDrawTest : public zarntest::CanvasDrawTest {
 protected:
  void SetUp() override {
    CanvasDrawTest::SetUp();
    loadPicture(5, 16, 16);
    loadPicture(7, 16, 16);
    loadPicture(11, 16, 16);
    std::fill(std::begin(gEquipment), std::end(gEquipment), 0);
  }
  void TearDown() override {
    // The level controller owns its hero: the stand-in is not one to delete.
    if (canvas_ && canvas_->pGame) canvas_->pGame->player = nullptr;
    CanvasDrawTest::TearDown();
  }
  void drawModule(int m, int x, int y, const int16_t* clip = nullptr, int alpha = 255,
                  bool applyLook = false) {
    // Passes 64, 64 as the x and y limits. ClipsAndLimitsRejectWhatLiesOutside shows that a module
    // whose left edge is not below the x limit draws nothing.
    canvas_->drawModule(port(), m, x, y, clip, 64, 64, applyLook, alpha);
  }
  // A hero in a level, with the variant lists {5, 6, 7}, {}, {9, 8}.
  void startLevelWithLook() {
    canvas_->pGame = new Game(canvas_, 1);
    // The game only keeps this pointer; TearDown clears it before the Game is destroyed.
    canvas_->pGame->player = reinterpret_cast<XPlayer*>(&heroStandIn_);
    canvas_->equipmentSlotReader = readEquipment;
    canvas_->pVariantLists = new int16_t*[3];
    // Column 2 of list 0 is 7 and column 7 is 11; TheLookSwapsToTheSelectedVariant relies on both.
    canvas_->pVariantLists[0] = shorts({5, 6, 7, 0, 0, 0, 0, 11});
    canvas_->pVariantLists[1] = shorts({});
    canvas_->pVariantLists[2] = shorts({9, 8});
    // Zeroed, so every list selects column 0 until a test sets a selection.
    canvas_->pVariantSel = new int16_t[3]();
  }
  int heroStandIn_ = 0;
};

// Module alpha 255 leaves the caller's 100 in place, while alpha 80 replaces it.
TEST_F(ModuleDrawTest, ModuleAlphaOverridesTheCallersUnless255) {
  setModules({Module{5, 0, 0, 0, 8, 8, 0, 255}, Module{5, 0, 0, 0, 8, 8, 0, 80}});
  drawModule(0, 20, 20, nullptr, 100);
  EXPECT_EQ(only().opacity, 100);
  clearTarget();
  drawModule(1, 20, 20, nullptr, 100);
  EXPECT_EQ(only().opacity, 80);
}

// An 8 x 4 region from source (2, 3) centred on (20, 20) gets top left (16, 18). With anchor y 1
// the node sits at y 64 - 18 = 46, its top edge.
TEST_F(ModuleDrawTest, AModuleIsCentredOnThePointAsATopLeftRegion) {
  setModules({Module{5, 2, 3, 0, 8, 4}});
  drawModule(0, 20, 20);
  const NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.position.x, 16);
  EXPECT_FLOAT_EQ(n.position.y, 64 - 18);
  EXPECT_FLOAT_EQ(n.anchor.y, 1);
  EXPECT_FLOAT_EQ(n.textureRect.origin.x, 2);
  EXPECT_FLOAT_EQ(n.textureRect.origin.y, 3);
  EXPECT_FLOAT_EQ(n.textureRect.size.width, 8);
  EXPECT_FLOAT_EQ(n.textureRect.size.height, 4);
}

// Kinds 1, 3, 6 and 7 swap width and height: 8 x 4 becomes 4 x 8, so the left edge is 20 - 2 = 18
// and the top is 20 - 4 = 16. Rotation stays 0.
TEST_F(ModuleDrawTest, SwappingKindsSwapForPlacementAndClippingOnly) {
  for (int kind : {1, 3, 6, 7}) {
    SCOPED_TRACE(kind);
    setModules({Module{5, 0, 0, kind, 8, 4}});
    clearTarget();
    drawModule(0, 20, 20);
    NodeRecord n = only();
    EXPECT_FLOAT_EQ(n.position.x, 18);  // 4 wide, 8 tall around (20, 20)
    EXPECT_FLOAT_EQ(n.position.y, 64 - 16);
    EXPECT_FLOAT_EQ(n.textureRect.size.width, 4);
    EXPECT_FLOAT_EQ(n.textureRect.size.height, 8);
    EXPECT_FLOAT_EQ(n.rotation, 0);
    // Clipping works on the swapped box too.
    const int16_t clip[4] = {0, 0, 19, 64};
    clearTarget();
    // The swapped box spans x 18..22, so a clip ending at 19 keeps one column.
    drawModule(0, 20, 20, clip);
    n = only();
    EXPECT_FLOAT_EQ(n.textureRect.size.width, 1);
  }
  // Kind 2 does not swap, so the full width of 8 stays.
  setModules({Module{5, 0, 0, 2, 8, 4}});
  clearTarget();
  drawModule(0, 20, 20);
  EXPECT_FLOAT_EQ(only().textureRect.size.width, 8);
}

// The box spans 12..28 on both axes. Clip left 20 (-1 means open) keeps source x 8..16, the green
// half, at x 20 rather than shifting it.
TEST_F(ModuleDrawTest, HalfOutsideTheClipShowsItsInsideHalfInPlace) {
  setModules({Module{5, 0, 0, 0, 16, 16}});
  const int16_t clip[4] = {20, -1, -1, -1};  // open on three sides
  drawModule(0, 20, 20, clip);
  const NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.textureRect.origin.x, 8);
  EXPECT_FLOAT_EQ(n.textureRect.size.width, 8);
  EXPECT_FLOAT_EQ(n.position.x, 20);
  draw();
  // The picture's right (green) half, at its own place; nothing left of 20.
  EXPECT_EQ(pixel(20, 64 - 13), kGreen);
  EXPECT_EQ(pixel(27, 64 - 27), kGreen);
  EXPECT_EQ(pixel(19, 64 - 13), kClear);
  // The right edge at 28 is exclusive.
  EXPECT_EQ(pixel(28, 64 - 13), kClear);
}

// The module spans 16..24 on both axes. The clip beside it (x 30..40), the clip above it (y
// 30..40) and the move to x -5 (span -9..-1) each reject it whole.
TEST_F(ModuleDrawTest, ClipsAndLimitsRejectWhatLiesOutside) {
  setModules({Module{5, 0, 0, 0, 8, 8}});
  const int16_t beside[4] = {30, 0, 40, 64};
  drawModule(0, 20, 20, beside);
  const int16_t above[4] = {0, 30, 64, 40};
  drawModule(0, 20, 20, above);
  drawModule(0, -5, 20);                                                // right edge at -1
  canvas_->drawModule(port(), 0, 20, 20, nullptr, 16, 64, false, 255);  // starts at the limit
  EXPECT_TRUE(nodes().empty());
  canvas_->drawModule(port(), 0, 20, 20, nullptr, 17, 64, false, 255);
  EXPECT_EQ(nodes().size(), 1u);
}

// The view rectangle only culls: the module at 20 spans 12..28 and is drawn uncut at 12, while the
// one at 40 starts at 32 and is dropped. The same values given as a separate clip array cut to
// 20..28, so the canvas tells the level's viewRect apart by its address.
TEST_F(ModuleDrawTest, TheLevelsViewRectCullsWithoutCutting) {
  setModules({Module{5, 0, 0, 0, 16, 16}});
  setFrames({oneModule(0)});
  canvas_->pGame = new Game(canvas_, 1);
  int16_t* view = canvas_->pGame->viewRect;
  view[0] = 20;
  view[1] = 0;
  view[2] = 30;
  view[3] = 64;
  int16_t* frameIds = shorts({0});
  canvas_->drawFrameModules(port(), frameIds, 20, 20, 0, -1, view, 255, false);
  NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.textureRect.size.width, 16);  // not cut at 20
  EXPECT_FLOAT_EQ(n.position.x, 12);
  clearTarget();
  canvas_->drawFrameModules(port(), frameIds, 40, 20, 0, -1, view, 255, false);
  EXPECT_TRUE(nodes().empty());  // starts right of the view
  // The same rectangle as a plain clip cuts.
  const int16_t copy[4] = {20, 0, 30, 64};
  canvas_->drawFrameModules(port(), frameIds, 20, 20, 0, -1, copy, 255, false);
  EXPECT_FLOAT_EQ(only().textureRect.size.width, 8);
  delete[] frameIds;
}

// Source x 8 plus width 16 runs past the 16-wide picture and is cut to 8. A region starting at x
// 20 lies wholly outside, so nothing is drawn.
TEST_F(ModuleDrawTest, TheSourceStaysInsideThePicture) {
  setModules({Module{5, 8, 0, 0, 16, 16}, Module{5, 20, 0, 0, 4, 4}});
  drawModule(0, 20, 20);
  EXPECT_FLOAT_EQ(only().textureRect.size.width, 8);
  clearTarget();
  drawModule(1, 20, 20);
  EXPECT_TRUE(nodes().empty());
}

// An unloaded picture, the loaded picture 207, a module index past the two defined ones and index
// -1 each add no node.
TEST_F(ModuleDrawTest, UnloadedHitBoxAndMissingModulesDrawNothing) {
  loadPicture(207, 4, 4);
  setModules({Module{6, 0, 0, 0, 8, 8}, Module{207, 0, 0, 0, 4, 4}});
  drawModule(0, 20, 20);  // picture 6 is not loaded
  drawModule(1, 20, 20);
  drawModule(2, 20, 20);  // no such module
  drawModule(-1, 20, 20);
  EXPECT_TRUE(nodes().empty());
}

// With an angle the clip {0, 0, 21, 21} does not cut: the node is the full 8 wide, centred (anchor
// 0.5) on (20, 64 - 20). Scale fields 200 and 50 give scales 2 and 0.5.
TEST_F(ModuleDrawTest, AnAngleDrawsTheWholeModuleRotatedAboutThePoint) {
  setModules({Module{5, 0, 0, 0, 8, 4, 45, 255, 200, 50}});
  const int16_t clip[4] = {0, 0, 21, 21};
  drawModule(0, 20, 20, clip);
  const NodeRecord n = only();
  EXPECT_FLOAT_EQ(n.rotation, 45);
  EXPECT_FLOAT_EQ(n.textureRect.size.width, 8);
  EXPECT_FLOAT_EQ(n.anchor.x, 0.5f);
  EXPECT_FLOAT_EQ(n.position.x, 20);
  EXPECT_FLOAT_EQ(n.position.y, 44);
  EXPECT_FLOAT_EQ(n.scaleX, 2);
  EXPECT_FLOAT_EQ(n.scaleY, 0.5f);
}

// With slots 0 and 4 at zero, the modules on pictures 5 and 9 (the first entries of lists 0 and 2)
// draw nothing and only picture 7 appears. Once both slots are nonzero, all three draw.
TEST_F(ModuleDrawTest, EmptyWeaponAndArmourSlotsHideTheirDefaultPictures) {
  loadPicture(9, 4, 4);
  startLevelWithLook();
  setModules({Module{5, 0, 0, 0, 4, 4}, Module{9, 0, 0, 0, 4, 4}, Module{7, 0, 0, 0, 4, 4}});
  for (int m : {0, 1, 2}) drawModule(m, 20, 20);
  ASSERT_EQ(nodes().size(), 1u);  // only picture 7
  clearTarget();
  gEquipment[0] = 12;  // a weapon worn
  gEquipment[4] = 3;   // armour worn
  for (int m : {0, 1, 2}) drawModule(m, 20, 20);
  EXPECT_EQ(nodes().size(), 3u);
}

// Selection 2 on list 0 maps picture 5 to column 2, picture 7, but only when applyLook is passed.
TEST_F(ModuleDrawTest, TheLookSwapsToTheSelectedVariant) {
  startLevelWithLook();
  gEquipment[0] = gEquipment[4] = 1;
  canvas_->pVariantSel[0] = 2;  // picture 5 shows as 7
  setModules({Module{5, 0, 0, 0, 4, 4}, Module{11, 0, 0, 0, 4, 4}});
  drawModule(0, 20, 20, nullptr, 255, true);
  EXPECT_EQ(only().texture, canvas_->pImages[7]->texture());
  clearTarget();
  drawModule(0, 20, 20, nullptr, 255, false);
  EXPECT_EQ(only().texture, canvas_->pImages[5]->texture());
  // Hero class 1 compares column 7 of list 0 instead of column 0.
  canvas_->pGame->nHeroClass = 1;
  clearTarget();
  drawModule(0, 20, 20, nullptr, 255, true);
  EXPECT_EQ(only().texture, canvas_->pImages[5]->texture());
  clearTarget();
  drawModule(1, 20, 20, nullptr, 255, true);
  EXPECT_EQ(only().texture, canvas_->pImages[7]->texture());
}

// The fourth part field (true) marks the second part, which still yields a node.
TEST_F(ModuleDrawTest, MarkedPartsAreDrawnLikeAnyOther) {
  setModules({Module{5, 0, 0, 0, 4, 4}});
  Frame marked;
  marked.parts = {{0, 0, 0}, {10, 0, 0, true}};
  setFrames({marked});
  int16_t* ids = shorts({0});
  canvas_->drawFrameModules(port(), ids, 20, 20, 0, -1, nullptr, 255, false);
  EXPECT_EQ(nodes().size(), 2u);
  delete[] ids;
}

// Module 18 lies on picture 4, which is never loaded, so it draws nothing. Its width of 6 still
// drives TextAlongAFramePlacesOneGlyphPerPart. Frames are 0: digits, 1: twoParts, 2: along.
class FrameDrawTest : public ModuleDrawTest {
 protected:
  void SetUp() override {
    ModuleDrawTest::SetUp();
    // Modules 0-17: digit glyphs, one pixel wide each, at source x = 0.
    std::vector<Module> modules;
    for (int i = 0; i < 18; ++i) modules.push_back(Module{5, 0, 0, 0, 2, 2});
    modules.push_back(Module{4, 0, 0, 0, 6, 2});  // 18: a glyph box on picture 4
    modules.push_back(Module{5, 0, 0, 0, 2, 2});  // 19
    setModules(modules);
    Frame digits;
    for (int i = 0; i < 18; ++i) digits.parts.push_back({0, 0, i});
    Frame twoParts;
    twoParts.parts = {{0, 0, 19}, {5, 6, 19}};
    Frame along;  // three glyph places
    along.parts = {{0, 0, 18}, {10, 1, 18}, {20, 2, 19}};
    setFrames({digits, twoParts, along});
  }
};

// Frame 7 taken modulo the group's two ids is index 1, frame 1 (twoParts). Alpha 300 clamps to
// 255, and the second 2 x 2 part at offset (5, 6) is centred at (35, 36). The recorder keeps the
// unreduced frame 7 and the clamped alpha.
TEST_F(FrameDrawTest, FramesPickTheirIdModuloTheListAndClampAlpha) {
  zarntest::DrawRecorder rec(port());
  fillGroup(canvas_->pUiGroup1, {0, 1});
  canvas_->drawFrame(port(), canvas_->pUiGroup1, 30, 30, 7, -1, nullptr, 300);  // frame 1
  ASSERT_EQ(nodes().size(), 2u);
  EXPECT_EQ(nodes()[0].opacity, 255);
  EXPECT_FLOAT_EQ(nodes()[1].position.x, 35 - 1);
  EXPECT_FLOAT_EQ(nodes()[1].position.y, 64 - (36 - 1));
  clearTarget();
  const int16_t clip[4] = {1, 2, 60, 61};
  // Part 1 alone draws one node, and alpha -4 clamps to 0.
  canvas_->drawFrame(port(), canvas_->pUiGroup1, 30, 30, 1, 1, clip, -4);
  ASSERT_EQ(nodes().size(), 1u);
  EXPECT_EQ(nodes()[0].opacity, 0);
  const std::vector<RVX::FrameDraw> frames = rec.frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].group, canvas_->pUiGroup1);
  EXPECT_EQ(frames[0].frame, 7);
  EXPECT_EQ(frames[0].part, -1);
  EXPECT_EQ(frames[0].alpha, 255);
  EXPECT_FALSE(frames[0].clipped);
  EXPECT_EQ(frames[1].alpha, 0);
  EXPECT_TRUE(frames[1].clipped);
  EXPECT_EQ(frames[1].clip[3], 61);
  // A group of fewer than two elements draws nothing.
  clearTarget();
  Vector small;
  small.append(shorts({}));
  canvas_->drawFrame(port(), &small, 30, 30, 0, -1, nullptr, 255);
  canvas_->drawFrame(port(), nullptr, 30, 30, 0, -1, nullptr, 255);
  EXPECT_TRUE(nodes().empty());
  delete[] static_cast<int16_t*>(small.at(0));
}

// Ids {1} point at frame 1's two parts. Both extra-value pairs draw them, so 4 nodes. Recorded
// draws carry no group, the id pointer itself and the applyLook flag. An empty id list adds
// nothing.
TEST_F(FrameDrawTest, FrameModulesAcceptTheObjectPaintersExtraValues) {
  zarntest::DrawRecorder rec(port());
  int16_t* ids = shorts({1});
  canvas_->drawFrameModules(port(), ids, 30, 30, 0, -1, nullptr, 255, true, 1, 10);
  canvas_->drawFrameModules(port(), ids, 30, 30, 0, -1, nullptr, 255, true, -1, 10);
  EXPECT_EQ(nodes().size(), 4u);
  ASSERT_EQ(rec.frames().size(), 2u);
  EXPECT_EQ(rec.frames()[0].group, nullptr);
  EXPECT_EQ(rec.frames()[0].frameIds, ids);
  EXPECT_TRUE(rec.frames()[0].applyLook);
  int16_t* empty = shorts({});
  canvas_->drawFrameModules(port(), empty, 30, 30, 0, -1, nullptr, 255, false);
  EXPECT_EQ(nodes().size(), 4u);
  delete[] ids;
  delete[] empty;
}

// Characters map to parts ('0'-'9' to 0-9, ':' to 11, '%' and '@' to 10, '*' and '+' to 12, '-'
// and '/' to 11). Each character advances by the step, even '$', which draws nothing. With the
// flag set the text is centred: 40 - 6 x 4 / 2 = 28.
TEST_F(FrameDrawTest, DigitsMapCharactersToPartsAndAdvanceEveryCharacter) {
  fillGroup(canvas_->pUiGroup3, {0});
  zarntest::DrawRecorder rec(port());
  canvas_->drawDigits(port(), 5, 9, "12:05", false, nullptr, 0, 10);
  canvas_->drawDigits(port(), 5, 30, "1$2", false, nullptr, 0, 10);
  canvas_->drawDigits(port(), 40, 50, "%@*+-/", true, nullptr, 0, 4);
  struct Expected {
    int part, x, y;
  } expected[] = {{1, 5, 9},    {2, 15, 9},   {11, 25, 9},  {0, 35, 9},
                  {5, 45, 9},   {1, 5, 30},   {2, 25, 30},  // '$' leaves a gap
                  {10, 28, 50}, {10, 32, 50}, {12, 36, 50}, {12, 40, 50},
                  {11, 44, 50}, {11, 48, 50}};
  const std::vector<RVX::FrameDraw> frames = rec.frames();
  ASSERT_EQ(frames.size(), std::size(expected));
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(frames[i]);
    EXPECT_EQ(frames[i].group, canvas_->pUiGroup3);
    EXPECT_EQ(frames[i].part, expected[i].part);
    EXPECT_EQ(frames[i].x, expected[i].x);
    EXPECT_EQ(frames[i].y, expected[i].y);
    EXPECT_EQ(frames[i].alpha, 255);
  }
}

TEST_F(FrameDrawTest, TextAlongAFramePlacesOneGlyphPerPart) {
  fillGroup(canvas_->pUiGroup3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  fillGroup(canvas_->pUiGroup4, {1, 2});
  zarntest::DrawRecorder rec(port());
  // Tick 3 of two frames: frame 2, whose parts are at (0, 0), (10, 1), (20, 2).
  canvas_->drawTextAlongFrame(port(), canvas_->pUiGroup4, 100, 50, 3, "7:", nullptr);
  const std::vector<RVX::FrameDraw> frames = rec.frames();
  ASSERT_EQ(frames.size(), 2u);  // two characters for three parts
  // Glyph box 6 wide on picture 4: glyph frame 12; x - (2 x 6) / 2 - 7.
  EXPECT_EQ(frames[0].frame, 12);
  EXPECT_EQ(frames[0].part, 7);
  // The glyph box of module 18 is 6 wide and the text "7:" has two characters, giving 100 + 0 - 2
  // x 6 / 2 - 7. Part 0's module on picture 4 selects glyph frame 12.
  EXPECT_EQ(frames[0].x, 100 + 0 - 6 - 7);
  EXPECT_EQ(frames[0].y, 50);
  EXPECT_EQ(frames[1].frame, 12);
  EXPECT_EQ(frames[1].part, 11);
  EXPECT_EQ(frames[1].x, 100 + 10 - 6 - 7);
  EXPECT_EQ(frames[1].y, 51);
  rec.clear();
  // A longer text stops at the part count; module 19 is on picture 5: frame 7.
  canvas_->drawTextAlongFrame(port(), canvas_->pUiGroup4, 0, 0, 1, "1234", nullptr);
  ASSERT_EQ(rec.frames().size(), 3u);
  EXPECT_EQ(rec.frames()[2].frame, 7);
  // The third part's module 19 is 2 wide on picture 5, so the glyph frame is 7 and x is 20 - 4 x 2
  // / 2 - 7, with 4 the text length.
  EXPECT_EQ(rec.frames()[2].x, 20 - (4 * 2) / 2 - 7);
}

// The group's frame ids make entry 0 the tile, entry 1 the border and entry 9 the narrow tile
// (frame 2).
class PanelTest : public zarntest::CanvasDrawTest {
 protected:
  void SetUp() override {
    CanvasDrawTest::SetUp();
    loadPicture(5, 16, 16);
    // Module 0: a 10 x 10 tile; module 1: 2 x 10 (no width once 2 is taken);
    // modules 2-9: border pieces.
    std::vector<Module> modules = {Module{5, 0, 0, 0, 10, 10}, Module{5, 0, 0, 0, 2, 10}};
    for (int i = 0; i < 8; ++i) modules.push_back(Module{5, 0, 0, 0, 2, 2});
    setModules(modules);
    Frame tile;
    tile.parts = {{5, 5, 0}, {5, 5, 0}};
    Frame narrow = oneModule(1);
    Frame border;
    for (int i = 0; i < 8; ++i) border.parts.push_back({0, 0, 2 + i});
    // Frames by number in the group: 0 tile, 1 border, 9 the narrow tile.
    setFrames({tile, border, narrow});
    fillGroup(canvas_->pUiGroup2, {0, 1, 0, 0, 0, 0, 0, 0, 0, 2});
  }
};

TEST_F(PanelTest, BackgroundZeroIsAFillInsideTheFrame) {
  // Background 0 fills a colour layer inset 2 on each side: x 12, width 30 - 4 = 26, height 20 - 4
  // = 16.
  canvas_->drawPanel(port(), 10, 10, 30, 20, 0xFF0000, 5, 5, 0, 0, -1);
  const std::vector<NodeRecord> all = nodes();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].kind, NodeKind::kColourLayer);
  EXPECT_FLOAT_EQ(all[0].position.x, 12);
  EXPECT_FLOAT_EQ(all[0].size.width, 26);
  EXPECT_FLOAT_EQ(all[0].size.height, 16);
}

TEST_F(PanelTest, TilesCoverThePanelAndEdgeTilesAreClipped) {
  zarntest::DrawRecorder rec(port());
  // Tiles cover x 10..35 in columns at 10, 20 and 30. The last column is clipped to x 30..35 and
  // down to y + h = 20, so its node shows 5 texture columns.
  canvas_->drawPanel(port(), 10, 10, 25, 10, 0, 5, 5, 1, 0, -1);
  const std::vector<RVX::FrameDraw> frames = rec.frames();
  ASSERT_EQ(frames.size(), 3u);  // columns at 10, 20 and a cut one at 30
  EXPECT_FALSE(frames[0].clipped);
  EXPECT_EQ(frames[1].x, 20);
  ASSERT_TRUE(frames[2].clipped);
  EXPECT_EQ(frames[2].x, 30);
  EXPECT_EQ(frames[2].clip[0], 30);
  EXPECT_EQ(frames[2].clip[2], 35);
  EXPECT_EQ(frames[2].clip[3], 20);
  // The cut tile shows only its first 5 columns.
  const std::vector<NodeRecord> all = nodes();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_FLOAT_EQ(all[2].textureRect.size.width, 5);
}

TEST_F(PanelTest, BordersWalkTheEdgesThenTheCorners) {
  zarntest::DrawRecorder rec(port());
  // The edge parts 4-7 come first, then the corners 0-3.
  canvas_->drawPanel(port(), 0, 0, 20, 10, 0, 10, 5, 2, 0, 1);
  std::vector<int> parts;
  for (const RVX::FrameDraw& f : rec.frames()) parts.push_back(f.part);
  // s = 0 only along the top and bottom (0 < 20 - 10), s = 0 along the sides.
  EXPECT_EQ(parts, (std::vector<int>{4, 6, 5, 7, 0, 1, 2, 3}));
}

// Each call must return. A zero-wide tile, an edge step of 0 or less, or negative sizes each skip
// their kind of drawing instead of looping.
TEST_F(PanelTest, DegenerateSizesAndStepsTerminateAndDrawNothingOfThatKind) {
  zarntest::DrawRecorder rec(port());
  // Frame 9's tile is 2 - 2 = 0 wide: no background.
  canvas_->drawPanel(port(), 0, 0, 30, 30, 0, 5, 5, 1, 9, -1);
  EXPECT_TRUE(rec.frames().empty());
  // Edge steps of 0 or less: no border.
  canvas_->drawPanel(port(), 0, 0, 30, 30, 0, 0, 5, 2, 0, 1);
  canvas_->drawPanel(port(), 0, 0, 30, 30, 0, 5, -3, 2, 0, 1);
  EXPECT_TRUE(rec.frames().empty());
  // Negative sizes draw no tiles.
  canvas_->drawPanel(port(), 0, 0, -30, -30, 0, 5, 5, 1, 0, -1);
  EXPECT_TRUE(rec.frames().empty());
}

// The overlay draws into the scene child at 9 and leaves the port's target on the child at 3. The
// overlay group's three entries all name frame 1, so each tick shows two parts, and the recorded
// frame is the entry index.
class OverlayTest : public FrameDrawTest {
 protected:
  void SetUp() override {
    FrameDrawTest::SetUp();
    e2d::CCDirector* director = e2d::CCDirector::shared();
    scene_ = e2d::CCScene::createScene();
    node3_ = e2d::CCNode::createNode();
    node9_ = e2d::CCNode::createNode();
    scene_->addChildAt(node3_, 3, 3);
    scene_->addChildAt(node9_, 9, 9);
    director->pushSceneOnStack(scene_);
    director->switchToNextScene();
    fillGroup(canvas_->pOverlayGroup, {1, 1, 1});
    canvas_->bOverlayAnim = 1;
    canvas_->bOverlayRestart = 1;
  }
  void TearDown() override {
    e2d::CCDirector* director = e2d::CCDirector::shared();
    // Replaces the test scene so the director no longer runs it after the test.
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
    FrameDrawTest::TearDown();
  }
  // The frame numbers drawn over n ticks.
  std::vector<int> run(int ticks, bool clearFlagAtEnd) {
    zarntest::DrawRecorder rec(port());
    for (int i = 0; i < ticks; ++i) canvas_->drawOverlayAnimation(port(), clearFlagAtEnd);
    std::vector<int> shown;
    for (const RVX::FrameDraw& f : rec.frames()) shown.push_back(f.frame);
    return shown;
  }
  e2d::CCScene* scene_ = nullptr;
  e2d::CCNode* node3_ = nullptr;
  e2d::CCNode* node9_ = nullptr;
};

// Delay 0 shows one entry per tick. After entry 2 the child at 9 is emptied. The flag is kept, so
// the next ticks start over at 0.
TEST_F(OverlayTest, NoDelayAdvancesAFrameATickAndStartsOverKeepingTheFlag) {
  canvas_->nOverlayArg = 0;
  EXPECT_EQ(run(1, false), (std::vector<int>{0}));
  EXPECT_EQ(zarntest::readChildren(node9_).size(), 2u);  // the frame's two parts
  EXPECT_EQ(port()->targetNode(), node3_);
  EXPECT_EQ(run(2, false), (std::vector<int>{1, 2}));
  EXPECT_TRUE(zarntest::readChildren(node9_).empty());  // emptied after the last frame
  EXPECT_EQ(canvas_->bOverlayAnim, 1);
  EXPECT_EQ(run(2, false), (std::vector<int>{0, 1}));
}

// Delay 1 gives the sequence 0, 1, 1, 2, 2, and ending with clearFlagAtEnd resets the flag, frame
// and tick counters to 0.
TEST_F(OverlayTest, DelaysHoldFramesAndTheEndClearsTheFlagWhenAsked) {
  canvas_->nOverlayArg = 1;
  EXPECT_EQ(run(5, true), (std::vector<int>{0, 1, 1, 2, 2}));
  EXPECT_EQ(canvas_->bOverlayAnim, 0);
  EXPECT_EQ(canvas_->nOverlayFrame, 0);
  EXPECT_EQ(canvas_->nOverlayTicks, 0);
}

TEST_F(OverlayTest, ANegativeDelayActsAsNone) {
  canvas_->nOverlayArg = -1;
  EXPECT_EQ(run(3, true), (std::vector<int>{0, 1, 2}));
  canvas_->nOverlayArg = -7;
  // The restart flag is set again before the second run.
  canvas_->bOverlayRestart = 1;
  EXPECT_EQ(run(3, true), (std::vector<int>{0, 1, 2}));
}

TEST_F(FrameDrawTest, DimmingDrawsTheSharedFrameAtTheCentreWhateverTheRectangle) {
  fillGroup(canvas_->pUiGroup2, {0, 0, 1});
  // dimScreen reaches the canvas through gameCanvas; the fixture's TearDown resets it.
  gameCanvas = canvas_;
  zarntest::DrawRecorder rec(port());
  // Whatever the rectangle or colour, the dim draws entry 2 of the second UI group, part 0, at the
  // surface centre (32, 32). Alpha 120.7 becomes 120.
  port()->dimScreen(3, 4, 5, 6, 0x123456, 120.7f);
  port()->dimScreen(0, 0, 64, 64, 0, 0);
  const std::vector<RVX::FrameDraw> frames = rec.frames();
  ASSERT_EQ(frames.size(), 2u);
  for (const RVX::FrameDraw& f : frames) {
    EXPECT_EQ(f.group, canvas_->pUiGroup2);
    EXPECT_EQ(f.frame, 2);
    EXPECT_EQ(f.part, 0);
    EXPECT_EQ(f.x, 32);
    EXPECT_EQ(f.y, 32);
  }
  EXPECT_EQ(frames[0].alpha, 120);
  const std::vector<NodeRecord> all = nodes();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].opacity, 120);
  EXPECT_EQ(all[1].opacity, 0);  // alpha 0: fully transparent
}

}  // namespace
