// The world map: opening from the HUD and the menu bar, the paint (panel,
// markers, cursor, name), the map points' codes, quest mode, and the maps
// and quests the layout or the quest table have no place for.
#include <gtest/gtest.h>

#include "game/objects/XPlayer.h"
#include "game/screens/UI_Status.h"
#include "tests/game/quests/quests_fixture.h"
#include "tests/support/demo_maps.h"

namespace zarntest {
namespace {

// Helpers for opening the world map from the HUD or in quest mode, and for picking its markers and
// cursor out of recorded calls.
class MapTest : public QuestsTest {
 protected:
  // Opens the map with the HUD's world-map command, past its fade.
  void openMap() {
    // Command 67 is the HUD's world-map command; endFade then runs past the fade-in.
    game_->player->runCommand(67);
    ASSERT_EQ(levelState(), kMapState);
    endFade(map()->bFadeIn);
  }
  // The quest-mode map of a quest, as the quest log's accept opens it.
  void openQuestMap(int quest) {
    // The quest log's accept leaves return state 19 before opening the quest map, so the test sets
    // it the same way.
    canvas_->nScreenReturnState = 19;
    UI_Map::openQuest(game_, quest);
    ASSERT_EQ(levelState(), kMapState);
  }
  // Frame 15 of pUiGroup3 with the given part. The tests use part 0 for the hero's marker and part
  // 1 for quest markers.
  std::vector<RVX::FrameDraw> markers(const std::vector<DrawRecorder::Call>& calls, int module) {
    std::vector<RVX::FrameDraw> out;
    for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup3, 15)) {
      if (f.part == module) out.push_back(f);
    }
    return out;
  }
  // The cursor is one of frames 11 to 14 of pUiGroup2.
  std::vector<RVX::FrameDraw> cursors(const std::vector<DrawRecorder::Call>& calls) {
    std::vector<RVX::FrameDraw> out;
    for (int frame = 11; frame <= 14; ++frame) {
      for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup2, frame)) out.push_back(f);
    }
    return out;
  }
  // The point of map m.
  std::pair<int, int> point(int m) { return layoutPoint(4, m + 2); }
};

// Opening from the HUD returns to state 4 and shows the hero's map, Town. Each tick raises the
// fade alpha by 20 from 150, capped at 255, giving seven paints. Until the fade ends only the
// panel and tab art are drawn.
TEST_F(MapTest, TheHudCommandOpensTheHerosMapFadingInFrom150) {
  const int tabBefore = menuTab;
  game_->player->runCommand(67);
  EXPECT_EQ(levelState(), kMapState);
  EXPECT_TRUE(game_->bScreenOpen);
  EXPECT_EQ(canvas_->nScreenReturnState, 4);
  EXPECT_FALSE(map()->bQuestMode);
  EXPECT_EQ(map()->nShownMap, kDemoTownMap);
  EXPECT_EQ(map()->strMapName, "Town");
  std::vector<int> alphas;
  for (int i = 0; i < 10 && map()->bFadeIn; ++i) {
    const auto calls = paintRecorded();
    for (const RVX::FrameDraw& f : framesOf(calls, canvas_->pUiGroup24, 4)) alphas.push_back(f.alpha);
    // The fade shows the panel and the tab art only.
    EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 25).size(), 1u);
    EXPECT_TRUE(markers(calls, 0).empty());
    tick();
  }
  EXPECT_EQ(alphas, (std::vector<int>{150, 170, 190, 210, 230, 250, 255}));
  EXPECT_EQ(menuTab, tabBefore) << "the map leaves the menu tab";
}

// Expected draw order: panel (layout 4), tab art (layout 25), the purse digits, the hero's marker,
// the cursor, then the map's name.
TEST_F(MapTest, ThePaintDrawsPanelPurseMarkerCursorAndNameInOrder) {
  canvas_->nGold = 1234;
  canvas_->nDiamonds = 56;
  openMap();
  const auto calls = paintRecorded();
  std::vector<std::string> order;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText) {
      order.push_back("text " + c.text.text);
    } else if (c.frame.group == canvas_->pUiGroup24) {
      order.push_back("layout " + std::to_string(c.frame.frame));
    } else if (c.frame.group == canvas_->pUiGroup3 && c.frame.frame == 15) {
      order.push_back("marker " + std::to_string(c.frame.part));
    } else if (c.frame.group == canvas_->pUiGroup2 && c.frame.frame >= 11 && c.frame.frame <= 14) {
      order.push_back("cursor");
    } else if (c.frame.group == canvas_->pUiGroup3 && c.frame.frame == 30) {
      // Consecutive digit frames are folded into one "digits" entry, so the purse's digit count
      // does not change the order.
      if (order.empty() || order.back() != "digits") order.push_back("digits");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"layout 4", "layout 25", "digits", "marker 0", "cursor",
                                             "text Town"}));
  const auto hero = markers(calls, 0);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(std::make_pair(hero[0].x, hero[0].y), point(kDemoTownMap));
  // Every text is drawn black with anchor 0x110000 at layout 4's part 2.
  const auto name = layoutPoint(4, 2);
  for (const DrawRecorder::Call& c : calls) {
    if (!c.isText) continue;
    EXPECT_EQ(c.text.colour, 0x000000);
    EXPECT_EQ(c.text.anchor, 0x110000);
    EXPECT_EQ(static_cast<int>(c.text.x), name.first);
    EXPECT_EQ(static_cast<int>(c.text.y), name.second);
  }
}

// The cursor frame is 11 + (tick / 2) % 4. Tick 100 gives 50 % 4 = 2, frame 13; tick 104 gives 52
// % 4 = 0, frame 11.
TEST_F(MapTest, TheCursorChangesPictureEveryTwoTicksAndRepeatsEveryEight) {
  openMap();
  std::vector<int> pictures;
  for (int t = 0; t < 10; ++t) {
    game_->varBlock[0] = 100 + t;
    const auto shown = cursors(paintRecorded());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::make_pair(shown[0].x, shown[0].y), point(kDemoTownMap));
    EXPECT_EQ(shown[0].part, -1);
    pictures.push_back(shown[0].frame);
  }
  EXPECT_EQ(pictures, (std::vector<int>{13, 13, 14, 14, 11, 11, 12, 12, 13, 13}));
}

// Every place of the demo takes the tap on its point.
TEST_F(MapTest, TappingAMapPointMovesTheCursorAndNameWithoutASound) {
  // Each tap moves the cursor and name to the tapped map, while the hero's marker stays on Town.
  // No sound plays and the map stays open.
  openMap();
  const struct {
    int map;
    const char* name;
  } places[] = {{kDemoFieldMap, "Field"}, {kDemoVillageMap, "Village"}, {kDemoTownMap, "Town"}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.name);
    const auto at = point(place.map);
    tap(at.first, at.second);
    EXPECT_EQ(map()->nShownMap, place.map);
    EXPECT_EQ(map()->strMapName, place.name);
    const auto shown = cursors(paintRecorded());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::make_pair(shown[0].x, shown[0].y), at);
    // The hero's marker stays on the hero's map.
    const auto hero = markers(paintRecorded(), 0);
    ASSERT_EQ(hero.size(), 1u);
    EXPECT_EQ(std::make_pair(hero[0].x, hero[0].y), point(kDemoTownMap));
  }
  EXPECT_TRUE(sound_.effectsPlayed().empty());
  EXPECT_EQ(levelState(), kMapState);
}

// Code 800 + m shows map m. Code 845 shows map 45, which has an empty name. Codes 846, 860, 861
// and 800 leave map 45 shown.
TEST_F(MapTest, CodesOfMaps1To45MoveTheCursorAndLaterOnesNothing) {
  openMap();
  struct Case {
    int code;
    int shown;
    const char* name;
  };
  const Case cases[] = {{800 + kDemoTownMap, kDemoTownMap, "Town"},
                        {800 + kDemoFieldMap, kDemoFieldMap, "Field"},
                        {800 + kDemoVillageMap, kDemoVillageMap, "Village"},
                        {845, 45, ""},
                        {846, 45, ""},
                        {860, 45, ""},
                        {861, 45, ""},
                        {800, 45, ""}};
  for (const Case& c : cases) {
    runCode(c.code);
    EXPECT_EQ(map()->nShownMap, c.shown) << c.code;
    EXPECT_EQ(map()->strMapName, c.name) << c.code;
  }
  EXPECT_EQ(levelState(), kMapState);
  EXPECT_TRUE(sound_.effectsPlayed().empty());
}

// Quests 1, 4, 8, 11 and 28 all point at map 45, so its point gets five quest markers. Quest 2 is
// not taken and quest 30 has no table entry, so neither adds one.
TEST_F(MapTest, QuestsOfOneMapMarkItOnceEachWhileRunningOrDone) {
  for (int q : {1, 4, 8, 11}) setTask(q, 1, 2, 0, 1, 0);
  setTask(28, 2, 2, 0, 1, 1);
  setTask(2, 0, 2, 0, 1, 0);   // not taken: no marker
  setTask(30, 1, 2, 0, 1, 0);  // no table entry: no marker
  openMap();
  const auto quest = markers(paintRecorded(), 1);
  ASSERT_EQ(quest.size(), 5u);
  for (const RVX::FrameDraw& f : quest) EXPECT_EQ(std::make_pair(f.x, f.y), point(45));
}

// Quest mode skips the fade and shows quest 2's map, Field, with one quest marker and the hero's
// marker. Map points and the menu bar ignore taps, and the close button returns to state 19 and
// resets menuTab to 255.
TEST_F(MapTest, QuestModeShowsTheQuestsMapAndOnlyCloses) {
  openQuestMap(2);
  EXPECT_TRUE(map()->bQuestMode);
  EXPECT_FALSE(map()->bFadeIn);
  EXPECT_EQ(map()->nShownMap, kDemoFieldMap);
  EXPECT_EQ(map()->strMapName, "Field");
  const auto calls = paintRecorded();
  const auto quest = markers(calls, 1);
  ASSERT_EQ(quest.size(), 1u);
  EXPECT_EQ(std::make_pair(quest[0].x, quest[0].y), point(kDemoFieldMap));
  EXPECT_EQ(markers(calls, 0).size(), 1u);
  // Map points and the menu bar take no taps.
  const auto town = point(kDemoTownMap);
  tap(town.first, town.second);
  EXPECT_EQ(map()->nShownMap, kDemoFieldMap);
  tapLayout(21, 5);
  EXPECT_EQ(levelState(), kMapState);
  // The close button returns to the state the offer left.
  tapLayout(4, 1);
  EXPECT_EQ(levelState(), 19);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 255);
}

// A quest with no table entry falls back to the hero's map and draws no quest marker.
TEST_F(MapTest, AQuestWithoutATableEntryShowsTheHerosMapAndNoMarker) {
  for (int quest : {29, 40, 69}) {
    openQuestMap(quest);
    EXPECT_EQ(map()->nShownMap, kDemoTownMap) << quest;
    EXPECT_EQ(map()->strMapName, "Town") << quest;
    const auto calls = paintRecorded();
    EXPECT_TRUE(markers(calls, 1).empty()) << quest;
    EXPECT_EQ(markers(calls, 0).size(), 1u) << quest;
  }
}

// With the hero on map 70, which has no layout point, no hero marker is drawn. Map 45's quest
// marker and the cursor still are.
TEST_F(MapTest, AMapPastTheLayoutsPointsDrawsNoMarkerAndNoCursor) {
  openMap();
  game_->nMapId = 70;  // past the layout's parts
  setTask(1, 1, 2, 0, 1, 0);
  runCode(845);
  const auto calls = paintRecorded();
  EXPECT_TRUE(markers(calls, 0).empty());
  EXPECT_EQ(markers(calls, 1).size(), 1u) << "map 45's point is there";
  EXPECT_EQ(cursors(calls).size(), 1u);
  map()->nShownMap = 70;
  // A fresh recorder catches only the two direct marker draws for map 70, and both draw nothing.
  DrawRecorder rec;
  map()->drawQuestMarker(RVX::Graphics::shared(), 70);
  map()->drawCurrentMapMarker(RVX::Graphics::shared());
  EXPECT_TRUE(rec.calls().empty());
  EXPECT_TRUE(cursors(paintRecorded()).empty());
  // Before any map: no marker (part 1 is the close button).
  game_->nMapId = -1;
  EXPECT_TRUE(markers(paintRecorded(), 0).empty());
}

// Reopening the map through the menu bar after a quest visit clears quest mode and nQuest, shows
// the hero's map again, and fades in from 150.
TEST_F(MapTest, TheMenuBarAfterAQuestVisitShowsTheHerosMap) {
  openQuestMap(2);
  tapLayout(4, 1);
  canvas_->nScreenReturnState = 4;
  Game::accessVar(game_, 0, 4, true);
  // The quest log's tab, then the map's tab from there.
  game_->player->runCommand(509);
  endFade(log()->bFadeIn);
  tapLayout(21, 4);
  EXPECT_EQ(levelState(), kMapState);
  EXPECT_FALSE(map()->bQuestMode);
  EXPECT_EQ(map()->nQuest, 0);
  EXPECT_EQ(map()->nShownMap, kDemoTownMap);
  EXPECT_TRUE(map()->bFadeIn);
  EXPECT_EQ(map()->nFadeAlpha, 150);
  endFade(map()->bFadeIn);
  // And the map's quest tab opens the log.
  tapLayout(21, 5);
  EXPECT_EQ(levelState(), kTaskState);
  EXPECT_EQ(menuTab, 5);
  EXPECT_TRUE(log()->bFadeIn);
}

// Command 507 opens the status screen (state 6). Its tab 4 opens the map, and the map's tab 0
// returns to status. Status tab 5 opens the log, which with no quest shows only "No mission".
TEST_F(MapTest, TheStatusScreensMapAndQuestTabsOpenTheMapAndTheLog) {
  retarget(UI_Status::shared(game_));
  hero()->runCommand(507);
  ASSERT_EQ(levelState(), 6);
  endFade(UI_Status::shared(game_)->bFadeIn);
  tapLayout(21, 4);
  EXPECT_EQ(levelState(), kMapState);
  EXPECT_EQ(map()->nShownMap, kDemoTownMap);
  endFade(map()->bFadeIn);
  EXPECT_EQ(markers(paintRecorded(), 0).size(), 1u);
  tapLayout(21, 0);  // back to the status screen through the map's menu bar
  ASSERT_EQ(levelState(), 6);
  endFade(UI_Status::shared(game_)->bFadeIn);
  tapLayout(21, 5);
  EXPECT_EQ(levelState(), kTaskState);
  EXPECT_EQ(menuTab, 5);
  endFade(log()->bFadeIn);
  EXPECT_EQ(textsOf(paintRecorded()), (std::vector<std::string>{"No mission"}));
}

// Closing the map in normal mode returns to free play (state 4), closes the screen and resets
// menuTab, with no sound.
TEST_F(MapTest, TheCloseButtonLeavesToFreePlay) {
  openMap();
  tapLayout(4, 1);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(menuTab, 255);
  EXPECT_TRUE(sound_.effectsPlayed().empty());
}

}  // namespace
}  // namespace zarntest
