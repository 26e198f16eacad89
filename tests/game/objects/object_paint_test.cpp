// Placement, frame attributes, the view and hit tests, painting and the
// base death.
#include <gtest/gtest.h>

#include <vector>

#include "game/runtime/CcedSprite.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/world/GameShare.h"
#include "tests/game/objects/object_fixture.h"
#include "tests/support/draw_recorder.h"

namespace {

using namespace objtest;

// The fixture is used unchanged; the class only groups the placement, attribute, view, hit and
// death tests.
class PlaceTest : public ObjectTest {};

// Tile (2, 3) fills both tile pairs (state bytes 0/2 and 1/3) and the pixel centre tile * 16 + 8,
// which is (40, 56). The target bytes 29 and 30 become 255, the kind word 5 << 4 gives kind number
// 5, table id 7 comes from the last argument, and the size comes from the first frame's 10 x 10
// module.
TEST_F(PlaceTest, PlacementSetsTilesPositionAndTheFirstFrame) {
  XObj* obj = unit(2, 3, 5, table({kBoxes, kPlain}));
  EXPECT_EQ(obj->cState[0], 2);
  EXPECT_EQ(obj->cState[2], 2);
  EXPECT_EQ(obj->cState[1], 3);
  EXPECT_EQ(obj->cState[3], 3);
  EXPECT_EQ(obj->sAttr[0], 2 * 16 + 8);
  EXPECT_EQ(obj->sAttr[1], 3 * 16 + 8);
  EXPECT_EQ(static_cast<uint8_t>(obj->cState[29]), 255);
  EXPECT_EQ(static_cast<uint8_t>(obj->cState[30]), 255);
  EXPECT_TRUE(obj->bFullAttributes);
  EXPECT_EQ(obj->nKindNo, 5);
  EXPECT_EQ(obj->nTableId, 7);
  EXPECT_EQ(obj->nFrameWidth, 10);
  EXPECT_EQ(obj->nFrameHeight, 10);
  // The first frame's hit box.
  EXPECT_EQ(std::vector<int>(obj->pHitBox, obj->pHitBox + 4), (std::vector<int>{-5, -7, 6, 8}));
  EXPECT_EQ(obj->pSprite, nullptr) << "placeAt makes no sprite";
}

// With a null table spawnAt leaves the kind and width as they were, sets table id and animation to
// -1, still stores 6 in state byte 8, and makes no sprite.
TEST_F(PlaceTest, WithoutATableKindAndSizeStay) {
  auto* cell = new XObj(game_);
  cell->allocAttributes(false);
  game_->units.append(cell);
  cell->nKind = 99;
  cell->nFrameWidth = 4;
  cell->spawnAt(1, 2, nullptr, 5 << 4, 6, 8);
  EXPECT_EQ(cell->nKind, 99);
  EXPECT_EQ(cell->nFrameWidth, 4);
  EXPECT_EQ(cell->nTableId, -1);
  EXPECT_EQ(cell->cState[7], -1);
  EXPECT_EQ(cell->cState[8], 6);
  EXPECT_FALSE(cell->bFullAttributes);
  EXPECT_EQ(cell->pSprite, nullptr);
}

// With a table, spawnAt hangs a hidden sprite under the layer tagged 3, with its z order at the
// pixel y and its x at the pixel x.
TEST_F(PlaceTest, SpawningMakesAHiddenSpriteInTheUnitLayer) {
  auto* obj = new XObj(game_);
  obj->allocAttributes(true);
  game_->units.append(obj);
  obj->spawnAt(4, 1, table(), 3 << 4, 0, 12);
  ASSERT_NE(obj->pSprite, nullptr);
  EXPECT_EQ(obj->pSprite->getParent(), layer3_);
  EXPECT_FALSE(obj->pSprite->isVisible());
  EXPECT_EQ(obj->pSprite->getZOrder(), obj->sAttr[1]);
  EXPECT_FLOAT_EQ(obj->pSprite->getPositionX(), obj->sAttr[0]);

  // Without the layer the sprite would not outlive the pool: none is kept.
  layer2_->removeTaggedChild(3);
  // Layer 3 is gone now, so this second spawn must leave its sprite null.
  auto* other = new XObj(game_);
  other->allocAttributes(true);
  game_->units.append(other);
  other->spawnAt(4, 1, table(), 3 << 4, 0, 12);
  EXPECT_EQ(other->pSprite, nullptr);
}

// placeAt keeps the pet's kind number 3 while spawnAt forces it to 47; spawnAt gives neither the
// pet nor the hero a sprite.
TEST_F(PlaceTest, ThePetAndTheHeroGetNoSpriteAndThePetIsKind47WhenSpawned) {
  game_->pet = new XPet(game_);
  game_->pet->allocAttributes(true);
  game_->pet->placeAt(1, 1, table(), 3 << 4, 0, 1);
  EXPECT_EQ(game_->pet->nKindNo, 3);
  game_->pet->spawnAt(1, 1, table(), 3 << 4, 0, 1);
  EXPECT_EQ(game_->pet->nKindNo, 47);
  EXPECT_EQ(game_->pet->pSprite, nullptr);
  hero()->spawnAt(1, 1, table(), 1 << 4, 0, 1);
  EXPECT_EQ(hero()->pSprite, nullptr);
}

// readFrameAttribute takes an animation, a frame and a mode. Every row of this table is {kPlain,
// kBoxes, kNoLists}, so frame 1 is kBoxes: step factor 2, box list at 0, hit box at 4. Mode 0
// returns 1 and stores the factor in cFrameStep.
TEST_F(PlaceTest, FrameAttributesByMode) {
  XObj* obj = unit(5, 5, 3, table({kPlain, kBoxes, kNoLists}));
  // Mode 0: the step factor.
  EXPECT_EQ(obj->readFrameAttribute(0, 1, 0), 1);
  EXPECT_EQ(obj->cFrameStep, 2);
  // Mode 1: the box list.
  EXPECT_EQ(obj->readFrameAttribute(0, 1, 1), 2);
  EXPECT_EQ(std::vector<int>(obj->sFrameBoxes, obj->sFrameBoxes + 4),
            (std::vector<int>{-8, -6, 12, 4}));
  // A word naming no lists, a frame without a word, a frame past the list,
  // an animation past the table: nothing, and the boxes cleared.
  for (const auto& c : std::vector<std::vector<int>>{{0, 2, 1}, {0, 2, 2}, {0, 0, 1}, {0, 3, 1},
                                                     {ObjectTest::kAnimations, 0, 1}, {-1, 0, 1}}) {
    // The boxes are refilled first so that the zeros checked below come from the case itself.
    obj->readFrameAttribute(0, 1, 1);
    // The cases are kNoLists (list 2047, hit box 255), kPlain without a word, frame 3 past the
    // three-frame list, and animations 100 and -1 outside the 100-row table; each one returns 0.
    EXPECT_EQ(obj->readFrameAttribute(c[0], c[1], c[2]), 0);
    EXPECT_EQ(obj->sFrameBoxes[0], 0);
    EXPECT_EQ(obj->sFrameBoxes[2], 0);
  }
  // Mode 2: the hit box; a frame without one leaves it.
  obj->pHitBox[0] = 9;
  // Frame 0 has no word: the call returns 0 and the 9 survives.
  EXPECT_EQ(obj->readFrameAttribute(0, 0, 2), 0);
  EXPECT_EQ(obj->pHitBox[0], 9);
  // Frame 1 returns its hit box offset 4 and loads (-5, -7, 6, 8).
  EXPECT_EQ(obj->readFrameAttribute(0, 1, 2), 4);
  EXPECT_EQ(obj->pHitBox[0], -5);
}

// Map kinds 0 and 1 sort by pixel y. Kind 2 uses tileY * 100 + 100 - tileX, so tile (7, 4) gives
// 400 + 100 - 7 = 493, and kind 5 gives the same value.
TEST_F(PlaceTest, DepthKeyByMapKind) {
  XObj* obj = unit(7, 4);
  EXPECT_EQ(obj->depthKey(0), obj->sAttr[1]);
  EXPECT_EQ(obj->depthKey(1), obj->sAttr[1]);
  EXPECT_EQ(obj->depthKey(2), 4 * 100 + 100 - 7);
  EXPECT_EQ(obj->depthKey(5), 493);
}

// checkInView returns whether the object is visible and sets dirty bit 2 only when that answer
// changes. Going from in to out also hides the sprite.
TEST_F(PlaceTest, LeavingTheViewMarksTheLevelOnceAndHidesTheSprite) {
  auto* obj = new XObj(game_);
  obj->allocAttributes(true);
  game_->units.append(obj);
  obj->spawnAt(2, 2, table(), 3 << 4, 0, 12);
  obj->cState[7] = 0;
  obj->pSprite->setVisible(true);
  const int16_t screen[4] = {0, 0, 64, 64};
  game_->nDirtyBits = 0;
  EXPECT_TRUE(obj->checkInView(screen));
  EXPECT_EQ(game_->nDirtyBits, 2);
  game_->nDirtyBits = 0;
  EXPECT_TRUE(obj->checkInView(screen));
  EXPECT_EQ(game_->nDirtyBits, 0) << "no change, no mark";
  // Shifting the view offset by -200 moves the object's position out of the 64 x 64 screen
  // rectangle.
  game_->viewGeometry[6] = -200;  // the view scrolled away
  EXPECT_FALSE(obj->checkInView(screen));
  EXPECT_EQ(game_->nDirtyBits, 2);
  EXPECT_FALSE(obj->pSprite->isVisible());
  game_->nDirtyBits = 0;
  EXPECT_FALSE(obj->checkInView(screen));
  EXPECT_EQ(game_->nDirtyBits, 0);
  // No animation shown: out of view whatever the position.
  game_->viewGeometry[6] = 0;
  obj->cState[7] = -1;
  EXPECT_FALSE(obj->checkInView(screen));
}

// Out of view, the hero still gets false from checkInView, but its sprite stays visible.
TEST_F(PlaceTest, TheHerosSpriteIsNeverHiddenByTheViewTest) {
  hero()->placeAt(2, 2, table(), 1 << 4, 0, 1);
  hero()->pSprite = new CCED_Sprite("none.cedS");
  hero()->pSprite->releaseLater();
  layer3_->addChild(hero()->pSprite);
  hero()->pSprite->setVisible(true);
  hero()->cState[7] = 0;
  const int16_t away[4] = {500, 500, 600, 600};
  EXPECT_FALSE(hero()->checkInView(away));
  EXPECT_TRUE(hero()->pSprite->isVisible());
}

// Without a table the test goes by tile against viewGeometry[2..5]; with these settings the cases
// accept tiles 2 to 6 on both axes and reject 1 and 7.
TEST_F(PlaceTest, ObjectsWithoutATableAreInViewByTile) {
  auto* cell = new XObj(game_);
  cell->allocAttributes(false);
  game_->units.append(cell);
  game_->viewGeometry[2] = 3;
  game_->viewGeometry[3] = 3;
  game_->viewGeometry[4] = 6;
  game_->viewGeometry[5] = 6;
  const int16_t rect[4] = {0, 0, 1, 1};
  const struct {
    int x, y;
    bool in;
  } cases[] = {{2, 2, true}, {6, 6, true}, {1, 4, false}, {4, 7, false}, {7, 4, false}};
  for (const auto& c : cases) {
    cell->placeAt(c.x, c.y, nullptr, 0, 0, 0);
    EXPECT_EQ(cell->checkInView(rect), c.in) << c.x << "," << c.y;
  }
}

// At pixel (40, 40) the hit box spans x 35..46 and y 33..48. A rectangle from x 44 overlaps it,
// while one from x 46 only touches the edge and misses.
TEST_F(PlaceTest, HitTestWithAndWithoutATable) {
  XObj* obj = unit(2, 2, 3, table({kBoxes}));  // at (40, 40), hit box (-5, -7, 6, 8)
  EXPECT_TRUE(obj->hitTestBox(std::vector<int16_t>{44, 46, 50, 50}.data()));
  EXPECT_FALSE(obj->hitTestBox(std::vector<int16_t>{46, 46, 50, 50}.data()));
  // Once state byte 10 is 5 the object is never hit, whatever the rectangle.
  obj->cState[10] = 5;  // dying: never hit
  EXPECT_FALSE(obj->hitTestBox(std::vector<int16_t>{0, 0, 100, 100}.data()));

  auto* cell = new XObj(game_);
  cell->allocAttributes(false);
  game_->units.append(cell);
  cell->placeAt(2, 2, nullptr, 0, 0, 0);  // half a tile plus 2: 10 each side
  // The box runs from 30 to 50 on each axis: a rectangle from (49, 49) overlaps it, and one from x
  // 50 only touches it and misses.
  EXPECT_TRUE(cell->hitTestBox(std::vector<int16_t>{49, 49, 60, 60}.data()));
  EXPECT_FALSE(cell->hitTestBox(std::vector<int16_t>{50, 30, 60, 60}.data()));
}

// Trigger id 3 in state byte 8 selects entry 3 of level array 0, value 6, as the sub id. One event
// of type 2 is queued with the unit. Variable 0 becomes 19, the canvas return state becomes 4, and
// state byte 10 and the animation are reset.
TEST_F(PlaceTest, DeathQueuesTheTriggerEventAndHides) {
  XObj* obj = unit(2, 2);
  game_->levelVarArrays[0] = new int8_t[5]{1, 1, 1, 6, 1};
  obj->cState[8] = 3;
  obj->cState[9] = 1;
  obj->cState[11] = 1;
  obj->onDeath();
  ASSERT_EQ(game_->eventQueue.size(), 1);
  auto* event = static_cast<GameShare*>(game_->eventQueue.at(0));
  EXPECT_EQ(event->setIndex, 3);
  EXPECT_EQ(event->eventType, 2);
  EXPECT_EQ(event->subId, 6);
  EXPECT_EQ(event->unit, obj);
  EXPECT_EQ(Game::accessVar(game_, 0, 0, false), 19);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  EXPECT_EQ(obj->cState[10], 0);
  EXPECT_EQ(obj->cState[7], -1);
  // The test releases the event itself and empties the queue so the second case starts clean.
  delete event;
  game_->eventQueue.removeAll();

  // Without a trigger id only the state changes.
  XObj* plain = unit(3, 3);
  // unit() places with 0 for state byte 8, so there is no trigger to queue.
  plain->onDeath();
  EXPECT_EQ(game_->eventQueue.size(), 0);
  EXPECT_EQ(plain->cState[7], -1);
  EXPECT_EQ(plain->cState[10], 0);
}

// Every paint call gets the same 64 x 64 screen rectangle at the origin.
class PaintTest : public ObjectTest {
 protected:
  const int16_t* screen() const { return screen_; }
  int16_t screen_[4] = {0, 0, 64, 64};
};

// Tile (2, 1) is pixel (40, 24). View offsets 5 and -3 move it to x 45 and y 21. The y is flipped
// as flipHeight - 21, the z order is 21, and the tint is copied into the sprite's colour.
TEST_F(PaintTest, ASpriteGoesToItsFlippedScreenPositionWithItsTint) {
  auto* obj = new XObj(game_);
  obj->allocAttributes(true);
  game_->units.append(obj);
  obj->spawnAt(2, 1, table(), 3 << 4, 0, 12);
  obj->cState[7] = 2;
  obj->cState[6] = 9;  // past the list: the last frame
  obj->nTint = e2d::makeColorRGB(10, 20, 30);
  game_->viewGeometry[6] = 5;
  game_->viewGeometry[7] = -3;
  obj->paint(port(), screen());
  CCED_Sprite* s = obj->pSprite;
  EXPECT_TRUE(s->isVisible());
  EXPECT_FLOAT_EQ(s->getPositionX(), 40 + 5);
  EXPECT_FLOAT_EQ(s->getPositionY(), RVX::Graphics::flipHeight() - (24 - 3));
  EXPECT_EQ(s->getZOrder(), 21);
  EXPECT_EQ(s->color.g, 20);
  EXPECT_EQ(s->opacity, 255);

  // A boss in armour flashes red on every other group of four ticks.
  obj->cState[27] = 3;
  obj->bArmour = true;
  obj->cState[10] = 0;
  game_->varBlock[0] = 4;
  obj->paint(port(), screen());
  EXPECT_EQ(s->color.g, 20);
  // At tick 4 the tint stays; at tick 8 the sprite becomes pure red, with red 255 and green 0.
  game_->varBlock[0] = 8;
  obj->paint(port(), screen());
  EXPECT_EQ(s->color.r, 255);
  EXPECT_EQ(s->color.g, 0);

  // A hidden scene and empty lists hide the sprite.
  zarntest::runSceneStartCommand(*game_, zarntest::kHideSceneCommand);
  obj->paint(port(), screen());
  EXPECT_FALSE(s->isVisible());
  zarntest::runSceneStartCommand(*game_, zarntest::kShowSceneCommand);
  obj->paint(port(), screen());
  EXPECT_TRUE(s->isVisible());
  // Animation 2's list is replaced by an empty one; paint then hides the sprite and does not read
  // a frame.
  delete[] obj->ppAnimTable[2];
  obj->ppAnimTable[2] = shorts({});
  obj->paint(port(), screen());
  EXPECT_FALSE(s->isVisible());
}

// Objects made by unit() have no sprite. Frame 7 on the two-frame list is drawn as frame 1 at the
// tile centre (24, 24), and layer 10 takes that y as its z order.
TEST_F(PaintTest, SpritelessObjectsDrawTheirFrameIntoTheUnitLayer) {
  XObj* obj = unit(1, 1, 3, table({kPlain, kPlain}));
  obj->cState[6] = 7;
  obj->nLungeSide = 1;
  e2d::CCNode* before = port()->targetNode();
  zarntest::DrawRecorder rec(port());
  obj->paint(port(), screen());
  ASSERT_EQ(rec.frames().size(), 1u);
  EXPECT_EQ(rec.frames()[0].frame, 1);
  EXPECT_EQ(rec.frames()[0].x, 24);
  EXPECT_EQ(rec.frames()[0].y, 24);
  // The port's target node must be restored after drawing into the layer.
  EXPECT_EQ(port()->targetNode(), before);
  EXPECT_EQ(layer10_->getZOrder(), 24);
  const auto nodes = zarntest::readChildren(layer10_);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].kind, zarntest::NodeKind::kSprite);

  // Without the layer there is nowhere to draw: nothing is drawn.
  layer3_->removeTaggedChild(10);
  rec.clear();
  obj->paint(port(), screen());
  EXPECT_TRUE(rec.frames().empty());
}

// In state 10 value 11 with byte 13 set, the hero draws through the look into the port's own
// target rather than layer 10; bHeroHidden then suppresses the draw.
TEST_F(PaintTest, TheFlyingHeroDrawsStraightIntoThePortWithItsGearLook) {
  hero()->placeAt(1, 1, table(), 1 << 4, 0, 1);
  hero()->cState[7] = 0;
  hero()->cState[13] = 1;
  hero()->cState[10] = 11;
  zarntest::DrawRecorder rec(port());
  hero()->paint(port(), screen());
  ASSERT_EQ(rec.frames().size(), 1u);
  EXPECT_TRUE(rec.frames()[0].applyLook);
  EXPECT_EQ(zarntest::readChildren(target()).size(), 1u);
  EXPECT_TRUE(zarntest::readChildren(layer10_).empty());

  hero()->bHeroHidden = true;
  rec.clear();
  hero()->paint(port(), screen());
  EXPECT_TRUE(rec.frames().empty());
}

TEST_F(PaintTest, EliteBarNameAndCountdownPictures) {
  // Rows: 0 the spark row with lists {0: normal, 1: level-up, 2: miss},
  // 1 a stun row (kind 54), 2 a freeze row (kind 60).
  setAnimRows({0, 54, 60}, {{{kPlain}, {kPlain, kPlain, kPlain}, {kPlain, kPlain}},
                            {{kPlain}},
                            {{kPlain}}});
  // Kind words are stored shifted left by 4. The spark row is row 0 and the object rows are 0, 1
  // and 2.
  setRowLists({0, 0}, {0, 1, 2});
  XObj* obj = unit(1, 1);
  // With these states four frames are drawn: the level-up frame is kept to 0, the freeze frame
  // takes 7 from varBlock[0], and the miss is drawn at frame 1 and 30 pixels above the object.
  obj->cState[49] = 5;  // more than the list's 3 frames: kept to the first
  obj->cState[50] = 1;
  obj->sCombat[11] = 4;
  game_->varBlock[0] = 7;
  zarntest::DrawRecorder rec(port());
  obj->paint(port(), screen());
  const auto frames = rec.frames();
  ASSERT_EQ(frames.size(), 4u);  // the object, level-up, freeze, miss
  EXPECT_EQ(frames[1].frameIds, canvas_->pAnimFrameLists[0][1]);
  EXPECT_EQ(frames[1].frame, 0);
  EXPECT_EQ(frames[2].frameIds, canvas_->pAnimFrameLists[2][0]);
  EXPECT_EQ(frames[2].frame, 7);
  EXPECT_EQ(frames[3].frameIds, canvas_->pAnimFrameLists[0][2]);
  EXPECT_EQ(frames[3].frame, 1);
  EXPECT_EQ(frames[3].y, 24 - 30);

  // An empty list draws nothing (and divides by nothing).
  delete[] canvas_->pAnimFrameLists[2][0];
  canvas_->pAnimFrameLists[2][0] = shorts({});
  rec.clear();
  obj->paint(port(), screen());
  // With the freeze list emptied, only the object, level-up and miss frames remain.
  EXPECT_EQ(rec.frames().size(), 3u);
}

// The back uses frame 29 of the UI group. The bar is part 1, clipped from 26 pixels left of x 24
// over a width of 26 at 50 of 100 hit points; a maximum of 0 gives a width of 0.
TEST_F(PaintTest, TheEliteBarIsAsWideAsTheHitPointsAndEmptyWithoutAMaximum) {
  fillGroup(canvas_->pUiGroup3, std::vector<int>(30, kPlain));
  XObj* obj = unit(1, 1);
  obj->cState[27] = 2;
  obj->nBarTicks = 5;
  obj->nHp[0] = 50;
  obj->nHp[1] = 100;
  zarntest::DrawRecorder rec(port());
  obj->paint(port(), screen());
  auto frames = rec.frames();
  ASSERT_EQ(frames.size(), 3u);  // the object, the bar's back, the bar
  EXPECT_EQ(frames[1].frame, 29);
  EXPECT_EQ(frames[2].part, 1);
  EXPECT_EQ(frames[2].clip[0], 24 - 26);
  EXPECT_EQ(frames[2].clip[2], 24 - 26 + 26);
  obj->nHp[1] = 0;
  rec.clear();
  obj->paint(port(), screen());
  frames = rec.frames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[2].clip[2], frames[2].clip[0]);
}

TEST_F(PaintTest, OverlaysKeepToTheirLists) {
  // Row 0 has kind 52 and one two-frame list; row 1 has kind 0 and two lists. Both spark entries
  // and object row 1 point at row 1.
  setAnimRows({52, 0}, {{{kPlain, kPlain}}, {{kPlain}, {kPlain, kPlain}}});
  setRowLists({1, 1}, {0, 1});
  XObj* obj = unit(1, 1);
  zarntest::DrawRecorder rec(port());

  // A one-shot effect runs once over its list and ends.
  obj->cEffectNo = 1;
  // The one-shot effect draws once per call over its two-frame list, then resets cEffectNo to 0.
  obj->paintEffect(port(), screen());
  obj->paintEffect(port(), screen());
  EXPECT_EQ(obj->cEffectNo, 0);
  EXPECT_EQ(rec.frames().size(), 2u);
  // A list number past the row draws nothing and ends the effect.
  rec.clear();
  obj->cEffectNo = 5;
  obj->cEffectFlag = 1;
  // List 5 is past the row, so nothing is drawn and both the effect number and its flag are
  // cleared.
  obj->paintEffect(port(), screen());
  EXPECT_TRUE(rec.frames().empty());
  EXPECT_EQ(obj->cEffectNo, 0);
  EXPECT_EQ(obj->cEffectFlag, 0);

  // The head mark's frame is kept to its list.
  obj->pHeadMark = shorts({kPlain, kPlain});
  obj->cState[6] = 3;
  // Frame 3 on the two-frame head mark list is drawn as frame 1.
  obj->paintHeadMark(port(), screen());
  ASSERT_EQ(rec.frames().size(), 1u);
  EXPECT_EQ(rec.frames()[0].frame, 1);
  delete[] obj->pHeadMark;
  obj->pHeadMark = nullptr;

  // Hit sparks: a critical one from the spark row's list 0; a status spark
  // whose entry is past the object rows draws nothing.
  rec.clear();
  // With state byte 45 set, the critical spark comes from row 1, list 0, frame 0.
  obj->cState[45] = 1;
  obj->cState[47] = 4;
  obj->paintHitSpark(port(), screen());
  ASSERT_EQ(rec.frames().size(), 1u);
  EXPECT_EQ(rec.frames()[0].frameIds, canvas_->pAnimFrameLists[1][0]);
  EXPECT_EQ(rec.frames()[0].frame, 0);
  rec.clear();
  obj->bStatusSpark = true;
  // Entry 9 is beyond the two object rows, so the status spark draws nothing.
  obj->cState[47] = 9;
  obj->paintHitSpark(port(), screen());
  EXPECT_TRUE(rec.frames().empty());
}

}  // namespace
