// The level loading of a new game, a saved slot and a scene change, the
// level's end, and the tutorial guides' hot zones.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCScene.h"
#include "game/app/MapMusic.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/SoundTables.h"
#include "game/runtime/Vector.h"
#include "tests/game/loop/loop_fixture.h"
#include "tests/support/demo_maps.h"

namespace {

class LevelTest : public zarntest::LoopTest {
 protected:
  XPlayer* hero() const { return canvas_->pGame->player; }
  // Copies the built "town" save into slot 0 (and its settings record).
  void installTownSave() {
    const std::string dir = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/town/";
    for (const char* file : {"gameSet", "gameSave1"}) {
      const std::string bytes = zarntest::readFile(dir + file);
      ASSERT_EQ(bytes.size(), 409600u) << file;
      ASSERT_TRUE(data_.write(file, bytes));
    }
  }
  // Enters the level loading of a kind from where the canvas stands.
  void beginLoading(int kind) {
    canvas_->nLoadKind = static_cast<int8_t>(kind);
    canvas_->nLoadProgress = 0;
    canvas_->nCanvasState = kStateLevelLoading;
  }
  // Slot 0 loaded up to its last loading step.
  void loadSlotUntilLastStep() {
    toTitle();
    canvas_->nReturnState = kStateTitle;
    beginLoading(2);
    ticks(50);
    ASSERT_EQ(canvas_->nLoadProgress, 100);
    ASSERT_NE(canvas_->pGame->player, nullptr);
  }
  // Where the guide zone of this tick lies: its centre as a touch word.
  int guideZoneCentre() {
    canvas_->nTouchWord = 0;
    canvas_->guideInputStep();
    const GameCanvas::TouchZone& z = canvas_->touchZones[0];
    EXPECT_EQ(z.id, 28);
    return (((z.x1 + z.x2) / 2) << 16) | ((z.y1 + z.y2) / 2);
  }
  void touchGuide(int touchWord) {
    canvas_->nTouchWord = touchWord;
    canvas_->guideInputStep();
  }
  int playsOfMusic() const { return static_cast<int>(sound_.callsOf("playBackgroundMusic").size()); }
};

TEST_F(LevelTest, ATapOnStartLoadsTheNewGameOver51TicksIntoItsFirstMap) {
  toTitle();
  const int titlePlays = playsOfMusic();
  const auto start = part(canvas_->pUiGroup4, 0, 0, W() / 2, H());
  canvas_->touchDown(start.first, start.second);
  canvas_->touchUp(start.first, start.second);
  ticks(50);  // the tap's tick took the first step
  EXPECT_EQ(state(), kStateLevelLoading);
  EXPECT_EQ(canvas_->nLoadProgress, 100);
  // The new game's prologue entered the first map, whose load cleared it.
  EXPECT_FALSE(canvas_->bLoadingLevel);
  EXPECT_EQ(canvas_->pGame->nMapId, zarntest::kDemoVillageMap);
  canvas_->tick();
  EXPECT_EQ(state(), kStateLevel);
  EXPECT_EQ(canvas_->nLoadProgress, 2);
  EXPECT_EQ(canvas_->nLoadKind, 0);
  EXPECT_FALSE(canvas_->bLoadingLevel);
  EXPECT_TRUE(canvas_->bOffersOn);
  ASSERT_NE(hero(), nullptr);
  EXPECT_FALSE(canvas_->pGame->bNoLevel);
  EXPECT_EQ(canvas_->pGame->nMapId, zarntest::kDemoVillageMap);  // the prologue entered the village
  EXPECT_EQ(canvas_->nMusicTrack, mapMusicTracks[zarntest::kDemoVillageMap]);
  ticks(10);  // the level runs
  EXPECT_EQ(state(), kStateLevel);
  // The village's scene start plays its map's own track, not the title's:
  // the new game starts it once.
  EXPECT_EQ(mapMusicTracks[zarntest::kDemoVillageMap], zarntest::kDemoVillageTrack);
  EXPECT_NE(zarntest::kDemoVillageTrack, 0);
  EXPECT_EQ(playsOfMusic(), titlePlays + 1);
}

// The new game's first map chooses the music unless its track already plays.
TEST_F(LevelTest, TheMapsTrackAlreadyPlayingIsNotRestarted) {
  const struct {
    int playing, map;
    int newPlays;
  } cases[] = {{4, 2, 0}, {0, 2, 1}, {2, 40, 1}, {0, 40, 0}};
  for (const auto& c : cases) {
    toTitle();
    canvas_->playMusic(c.playing);
    beginLoading(1);
    ticks(50);
    canvas_->pGame->nMapId = static_cast<int16_t>(c.map);
    const int plays = playsOfMusic();
    canvas_->tick();
    EXPECT_EQ(playsOfMusic() - plays, c.newPlays) << c.playing << " " << c.map;
    EXPECT_EQ(canvas_->nMusicTrack, mapMusicTracks[c.map]);
    dropCanvas();
    makeCanvas();
  }
}

TEST_F(LevelTest, MapsBeyondTheOwnTracksPlayTrackZero) {
  EXPECT_EQ(mapMusicTracks[1], 8);
  EXPECT_EQ(mapMusicTracks[30], 8);
  for (int map : {31, 100, 200, 201, 255}) EXPECT_EQ(mapMusicTracks[map], 0) << map;
}

// A new game whose script entered no scene leaves map -1: the music stays.
TEST_F(LevelTest, ANewGameOnNoMapKeepsTheMusic) {
  toTitle();
  beginLoading(1);
  ticks(50);
  canvas_->pGame->nMapId = -1;
  const int plays = playsOfMusic();
  canvas_->tick();
  EXPECT_EQ(state(), kStateLevel);
  EXPECT_EQ(canvas_->nMusicTrack, 0);
  EXPECT_EQ(playsOfMusic(), plays);
}

TEST_F(LevelTest, ALoadedHeroStartsWithAtLeastHalfItsHitPoints) {
  installTownSave();
  if (HasFatalFailure()) return;
  const struct {
    int hp, expected;
  } cases[] = {{30, 50}, {50, 50}, {60, 60}};
  for (const auto& c : cases) {
    loadSlotUntilLastStep();
    if (HasFatalFailure()) return;
    hero()->nHp[0] = c.hp;
    hero()->nHp[1] = 100;
    canvas_->tick();
    EXPECT_EQ(state(), kStateLevel);
    EXPECT_EQ(hero()->nHp[0], c.expected) << c.hp;
    dropCanvas();
    makeCanvas();
  }
}

TEST_F(LevelTest, ALoadedSlotOffersAVideoBonusEachTimeAndTheDailyRewardOnANewDay) {
  installTownSave();
  if (HasFatalFailure()) return;
  loadSlotUntilLastStep();
  if (HasFatalFailure()) return;
  controller_.serverDayAnswer = canvas_->nStoredServerDay;  // the same day
  canvas_->tick();
  EXPECT_EQ(levelState(), 2);
  EXPECT_TRUE(canvas_->bVideoOffer);
  EXPECT_GE(canvas_->nVideoOfferKind, 0);
  EXPECT_LE(canvas_->nVideoOfferKind, 2);
  EXPECT_EQ(canvas_->nMusicTrack, 0);
  EXPECT_EQ(hero()->cState[10], 0);  // standing

  canvas_->bVideoOffer = false;
  canvas_->nVideoOfferKind = -1;
  canvas_->nReturnState = kStateTitle;
  beginLoading(2);
  ticks(50);
  controller_.serverDayAnswer = canvas_->nStoredServerDay % 28 + 1;  // a new day
  canvas_->tick();
  EXPECT_TRUE(canvas_->bVideoOffer);
  EXPECT_EQ(levelState(), 34);
  EXPECT_EQ(canvas_->nScreenReturnState, kLevelFreePlay);
  EXPECT_TRUE(canvas_->pGame->bScreenOpen);
  EXPECT_TRUE(canvas_->bNewDay);
}

// A slot that cannot be read before any level exists leaves no hero: the
// message shows and the level ends as soon as it runs.
TEST_F(LevelTest, AMissingSlotBeforeAnyLevelShowsItsMessageAndEndsTheLevel) {
  toTitle();
  canvas_->nReturnState = kStateTitle;
  canvas_->nSelectedSlot = 1;
  beginLoading(2);
  ticks(51);
  EXPECT_EQ(state(), kStateLevel);
  EXPECT_EQ(hero(), nullptr);
  ASSERT_NE(dialogLines, nullptr);
  EXPECT_FALSE(canvas_->bVideoOffer);
  canvas_->tick();  // the box takes the tick
  EXPECT_EQ(state(), kStateLevel);
  DialogBox::current()->close();
  canvas_->tick();
  EXPECT_EQ(state(), kStateTitle);

  canvas_->nReturnState = kStateSlots;  // not asked for from the title menu
  beginLoading(2);
  ticks(51);
  EXPECT_EQ(dialogLines, nullptr);
  EXPECT_TRUE(canvas_->pGame->bNoLevel);
  canvas_->tick();
  EXPECT_EQ(state(), kStateTitle);
}

TEST_F(LevelTest, TheThirdSceneChangeArmsTheVideoOfferTheFourthDoesNot) {
  startNewGame();
  ASSERT_EQ(state(), kStateLevel);
  for (int trip = 1; trip <= 4; ++trip) {
    // The village and the field, in turn.
    canvas_->nEntryMap = trip % 2 == 0 ? zarntest::kDemoFieldMap : zarntest::kDemoVillageMap;
    canvas_->nEntryCol = 5;
    canvas_->nEntryRow = 8;
    canvas_->nEntryDir = 0;
    beginLoading(3);
    ticks(50);
    EXPECT_EQ(state(), kStateLevelLoading);
    canvas_->tick();
    EXPECT_EQ(state(), kStateLevel) << trip;
    EXPECT_EQ(canvas_->pGame->nMapId, canvas_->nEntryMap);
    EXPECT_EQ(canvas_->nTrips, trip);
    EXPECT_EQ(canvas_->bVideoOffer, trip == 3) << trip;
    canvas_->bVideoOffer = false;
  }
}

TEST_F(LevelTest, TheEndOfTheLevelReturnsToTheTitleMenu) {
  startNewGame();
  canvas_->setTouchZone(9, 0, 0, 10, 10, 5);
  canvas_->pGame->bNoLevel = true;
  canvas_->tick();
  EXPECT_EQ(state(), kStateTitle);
  EXPECT_EQ(menuTab, 255);
  EXPECT_EQ(canvas_->nMusicTrack, 0);
  EXPECT_GT(canvas_->pUiGroup22b->size(), 0);
  EXPECT_EQ(canvas_->hitTouchZone(5, 5), 0);
  EXPECT_FALSE(canvas_->pGame->bScreenOpen);
}

// The tagged layers of the first scene that the level draws into.
class LevelEndSceneTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    if (HasFatalFailure()) return;
    e2d::CCScene* scene = e2d::CCScene::createScene();
    e2d::CCNode* container = add(scene, 2, 2);
    for (int i = 1; i <= 8; ++i) add(container, 9 - i, i);
    add(container->findChildByTag(3), 0, 10);
    add(container->findChildByTag(3), 0, 11);
    add(add(scene, 10, 10), 0, 1);
    e2d::CCDirector::shared()->pushSceneOnStack(scene);
    e2d::CCDirector::shared()->switchToNextScene();
  }
  void TearDown() override {
    e2d::CCDirector::shared()->pushSceneOnStack(e2d::CCScene::createScene());
    e2d::CCDirector::shared()->switchToNextScene();
    e2d::CCAutoreleasePoolStack::shared()->current()->drain();
    LevelTest::TearDown();
  }
  static e2d::CCNode* add(e2d::CCNode* parent, int z, int tag) {
    e2d::CCNode* node = e2d::CCNode::createNode();
    parent->addChildAt(node, z, tag);
    return node;
  }
  static e2d::CCNode* at(std::initializer_list<int> tags) {
    e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
    for (int tag : tags) node = node != nullptr ? node->findChildByTag(tag) : nullptr;
    return node;
  }
  static int childCount(e2d::CCNode* node) { return static_cast<int>(node->getChildCount()); }
};

TEST_F(LevelEndSceneTest, TheEndOfTheLevelRenewsTheLayersItDrewInto) {
  startNewGame();
  add(at({2, 5}), 0, 77);  // something the level drew
  add(at({2, 3, 10}), 0, 78);
  canvas_->pGame->bNoLevel = true;
  canvas_->tick();
  ASSERT_EQ(state(), kStateTitle);
  EXPECT_EQ(childCount(at({2, 5})), 0);
  EXPECT_EQ(childCount(at({2, 3})), 2);
  EXPECT_EQ(childCount(at({2, 3, 10})), 0);
  ASSERT_NE(at({2, 3, 11}), nullptr);
  EXPECT_EQ(childCount(at({2, 3, 11})), 1);  // the drawing port's dim layer
  EXPECT_EQ(childCount(at({2, 4})), 1);
  EXPECT_NE(at({2, 4, 10}), nullptr);
  ASSERT_NE(at({2, 1, 10}), nullptr);
  EXPECT_EQ(at({2, 1, 10})->getZOrder(), 100);
  ASSERT_NE(at({2, 1, 11}), nullptr);
  EXPECT_EQ(at({2, 1, 11})->getZOrder(), 101);
  EXPECT_EQ(childCount(at({10})), 0);
}

TEST_F(LevelTest, TheFlyGuideEndsAtOneTouch) {
  startNewGame();
  canvas_->pGame->bHudLocked = true;
  hero()->bGuideFly = 1;
  hero()->nGuideStep = 0;
  touchGuide(guideZoneCentre());
  EXPECT_EQ(hero()->bGuideFly, 0);
  EXPECT_EQ(hero()->nGuideStep, -1);
  EXPECT_FALSE(canvas_->pGame->bHudLocked);
  EXPECT_EQ(hero()->cState[10], 12);  // in flight
}

TEST_F(LevelTest, TheControlsGuideNeedsThreeTouchesOnThreeZones) {
  startNewGame();
  canvas_->pGame->bHudLocked = true;
  hero()->bGuideControls = 1;
  hero()->nGuideStep = 0;
  int zones[3];
  for (int step = 0; step < 3; ++step) {
    zones[step] = guideZoneCentre();
    EXPECT_EQ(hero()->nGuideStep, step);
    touchGuide(zones[step]);
  }
  EXPECT_NE(zones[0], zones[1]);
  EXPECT_NE(zones[1], zones[2]);
  EXPECT_EQ(hero()->bGuideControls, 0);
  EXPECT_EQ(hero()->nGuideStep, -1);
  EXPECT_FALSE(canvas_->pGame->bHudLocked);
  EXPECT_EQ(canvas_->touchZones[0].id, 0);
}

TEST_F(LevelTest, AScreenGuidesFirstTouchOpensTheStatusScreenAndALaterStepStopsTheGuideInput) {
  startNewGame();
  hero()->bGuideEquip = 1;
  hero()->bGuideStatus = 1;
  hero()->nGuideStep = 1;
  canvas_->clearTouchZones();
  canvas_->nTouchWord = 0;
  canvas_->guideInputStep();
  EXPECT_EQ(canvas_->touchZones[0].id, 0);  // no zone for the status guide

  hero()->nGuideStep = 0;
  touchGuide(guideZoneCentre());
  EXPECT_EQ(hero()->nGuideStep, 1);
  EXPECT_EQ(levelState(), kLevelStatusScreen);
  EXPECT_EQ(canvas_->nScreenReturnState, kLevelFreePlay);
}

TEST_F(LevelTest, AGuideMissedByTheTouchKeepsItsStep) {
  startNewGame();
  hero()->bGuideFly = 1;
  hero()->nGuideStep = 0;
  guideZoneCentre();
  const GameCanvas::TouchZone z = canvas_->touchZones[0];
  touchGuide(((z.x2 + 1) << 16) | (z.y2 + 1));
  EXPECT_EQ(hero()->bGuideFly, 1);
  EXPECT_EQ(hero()->nGuideStep, 0);
}

// An open dialogue box takes the level's tick unless a running guide holds
// the HUD; the pause still runs under it.
TEST_F(LevelTest, AnOpenDialogueBoxTakesTheTickUnlessAGuideHoldsTheHud) {
  startNewGame();
  hero()->bGuideFly = 1;
  hero()->nGuideStep = 0;
  DialogBox::shared(canvas_->pGame)->showText("A word", nullptr, 2);
  ASSERT_NE(dialogLines, nullptr);
  canvas_->clearTouchZones();
  canvas_->tick();
  EXPECT_NE(canvas_->touchZones[0].id, 28);  // the level's guide input did not run

  canvas_->pGame->bHudLocked = true;
  canvas_->tick();
  EXPECT_EQ(canvas_->touchZones[0].id, 28);

  canvas_->nResumeState = kStateLevel;
  canvas_->nCanvasState = kStatePause;
  tapAndTick(3, 3);
  EXPECT_EQ(state(), kStateLevel);
  EXPECT_NE(dialogLines, nullptr);
}

}  // namespace
