// The pack offer: opened by the HUD's pack button, the two packs, the
// hero in the pack's looks, the description panel, the buy button's pay
// ids, the touch cool-down and the back button; and the stage start.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/app/CanvasStates.h"
#include "game/screens/UI_SelectStage.h"
#include "tests/game/shops/shops_fixture.h"
#include "tests/support/demo_maps.h"

namespace zarntest {
namespace {

constexpr int kPackState = 23;

class PackOfferTest : public ShopsTest {
 protected:
  UI_SelectStage* pack() const { return screenOfThisLevel<UI_SelectStage>(); }
  // The HUD's pack button: the first pack, or the second once the first
  // is bought.
  void openPack(bool firstBought) {
    pack();
    canvas_->bShopOpen = true;
    canvas_->bFirstPackBought = firstBought;
    hero()->runCommand(52);
    ASSERT_EQ(levelState(), kPackState);
    sound_.clear();
  }
  int frame() const { return canvas_->packVariant == 1 ? 1 : 2; }
  std::pair<int, int> packPart(int part) const { return anchor(canvas_->pUiGroup16, frame(), part); }
  void tapPiece(int i) { tapAndWait(packPart(5 + i)); }
  void tapBuy() { tapAndWait(packPart(canvas_->packVariant == 1 ? 2 : 3)); }
};

TEST_F(PackOfferTest, TheHudOpensTheFirstPackWithTheHeroInItsLooks) {
  openPack(false);
  EXPECT_EQ(canvas_->packVariant, 0);
  EXPECT_TRUE(game_->bScreenOpen);
  ASSERT_EQ(pack()->nEntryCount, 5);
  const int rows[5] = {16, 66, 67, 68, 69};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pack()->entries[i].nEquipId, rows[i]);
  EXPECT_EQ(pack()->entries[0].sName, "Hero Gear");
  EXPECT_EQ(pack()->entries[0].nIcon, 7);
  const auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup16, 2, -1).size(), 1u);
  const auto icons = framesOf(calls, canvas_->pUiGroup11, 0);
  ASSERT_EQ(icons.size(), 5u);
  EXPECT_EQ(icons[4].x, packPart(9).first);
  // The hero figure: its first animation list, with the equipment looks.
  const auto hero_ = std::find_if(calls.begin(), calls.end(), [](const DrawRecorder::Call& c) {
    return !c.isText && c.frame.group == nullptr && c.frame.applyLook;
  });
  ASSERT_NE(hero_, calls.end());
  EXPECT_EQ(hero_->frame.x, packPart(4).first);
  EXPECT_EQ(hero_->frame.y, packPart(4).second);
}

TEST_F(PackOfferTest, ThePackDressesTheHeroAndTheBackButtonPutsHisOwnLooksBack) {
  // Four variant lists of four pictures each (ids past the image table, so
  // nothing is loaded); the demo content has none of its own.
  ASSERT_EQ(canvas_->pVariantLists, nullptr);
  canvas_->pVariantLists = new int16_t*[4]();
  canvas_->pVariantSel = new int16_t[4]();
  for (int i = 0; i < 4; ++i) canvas_->pVariantLists[i] = new int16_t[4]{9000, 9001, 9002, 9003};
  // The looks of the first pack's pieces; entry 3 is not a piece with a look.
  const int rows[5] = {16, 66, 67, 68, 69};
  const int looks[5] = {1, 2, 3, 1, 2};
  for (int i = 0; i < 5; ++i) setCell(canvas_->pDataSet3, rows[i], 23, looks[i]);
  pack()->refreshEquipmentLooks();
  const std::vector<int16_t> own(canvas_->pVariantSel, canvas_->pVariantSel + 4);
  openPack(false);
  // Entries 0, 1, 2 and 4 dress image groups 0-3.
  EXPECT_EQ(std::vector<int16_t>(canvas_->pVariantSel, canvas_->pVariantSel + 4),
            (std::vector<int16_t>{1, 2, 3, 2}));
  backKey();
  EXPECT_EQ(levelState(), 4);
  EXPECT_EQ(std::vector<int16_t>(canvas_->pVariantSel, canvas_->pVariantSel + 4), own);
}

TEST_F(PackOfferTest, TheSecondPacksSixthPieceShowsItsTextAndSockets) {
  setCell(canvas_->pDataSet3, 92, 35, 2);
  openPack(true);
  ASSERT_EQ(pack()->nEntryCount, 6);
  EXPECT_EQ(pack()->entries[5].nEquipId, 92);
  tapPiece(5);
  EXPECT_TRUE(pack()->bDetailShown);
  EXPECT_EQ(pack()->sDetailTitle, "Royal Gear");
  EXPECT_EQ(pack()->nDetailIcon, 17);
  ASSERT_EQ(pack()->nDetailLineCount, 3);
  EXPECT_EQ(pack()->sDetailLines[0], "A piece of the royal set.");
  EXPECT_EQ(pack()->sDetailLines[1], "Slot1:Null");
  EXPECT_EQ(pack()->sDetailLines[2], "Slot2:Null");
  const auto calls = paintRecorded();
  EXPECT_EQ(framesOf(calls, canvas_->pUiGroup24, 34, -1).size(), 1u);
  const auto texts = textsOf(calls);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Royal Gear"), texts.end()) << "the second pack's title";
  // The first piece adds the enchantment line.
  pack()->showEntry(0);
  EXPECT_EQ(pack()->sDetailLines[1], " Enchants：Null");
  // While the panel shows, only its close button answers.
  tapBuy();
  EXPECT_EQ(levelState(), kPackState);
  EXPECT_TRUE(products().empty());
  tapAndWait(anchor(canvas_->pUiGroup24, 34, 1));
  EXPECT_FALSE(pack()->bDetailShown);
}

TEST_F(PackOfferTest, TheFirstPackShowsNoTitleAndTheBackKeyLeavesThePanelOpen) {
  openPack(false);
  tapPiece(1);
  ASSERT_TRUE(pack()->bDetailShown);
  const auto texts = textsOf(paintRecorded());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Hero Gear"), texts.end());
  backKey();
  EXPECT_EQ(levelState(), 4) << "opened by the HUD: closed";
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_TRUE(pack()->bDetailShown);
}

TEST_F(PackOfferTest, BuyingClosesAndAsksTheStoreForThePacksPayId) {
  for (bool second : {false, true}) {
    SCOPED_TRACE(second);
    openPack(second);
    tapBuy();
    EXPECT_EQ(levelState(), 4);
    EXPECT_FALSE(game_->bScreenOpen);
    EXPECT_EQ(canvas_->nPayId, second ? 17 : 15);
    EXPECT_TRUE(canvas_->bPaymentPending);
    ASSERT_FALSE(products().empty());
    EXPECT_EQ(products().back(), productOf(second ? 17 : 15));
    drainShell();
  }
}

TEST_F(PackOfferTest, TapsWithinEightTicksAreLost) {
  openPack(false);
  tap(packPart(5));
  ASSERT_TRUE(pack()->bDetailShown);
  tap(anchor(canvas_->pUiGroup24, 34, 1));
  EXPECT_TRUE(pack()->bDetailShown) << "lost in the cool-down";
  for (int i = 0; i < 7; ++i) tick();
  tap(anchor(canvas_->pUiGroup24, 34, 1));
  EXPECT_FALSE(pack()->bDetailShown);
}

TEST_F(PackOfferTest, StartStageSavesRestoresAndEntersTheStagesScene) {
  pack();
  setLevelState(kPackState);
  game_->bScreenOpen = true;
  hero()->nHp[0] = 1;
  hero()->sAttr[4] = 7;
  hero()->bSpecialActive = true;
  hero()->nSpecialTicks = 40;
  canvas_->nGold = 777;
  pack()->startStage(0);
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
  EXPECT_EQ(hero()->nHp[0], hero()->nHp[1]);
  EXPECT_EQ(hero()->sAttr[4], 0);
  EXPECT_FALSE(hero()->bSpecialActive);
  EXPECT_EQ(hero()->nSpecialTicks, 0);
  // Stage row 0: the field, cell (3, 12), facing 1.
  EXPECT_EQ(canvas_->nCanvasState, kStateLevelLoading);
  EXPECT_EQ(canvas_->nEntryMap, zarntest::kDemoFieldMap);
  EXPECT_EQ(canvas_->nEntryCol, 3);
  EXPECT_EQ(canvas_->nEntryRow, 12);
  EXPECT_EQ(canvas_->nEntryDir, 1);
  EXPECT_EQ(canvas_->nStageMode, 0);
  canvas_->nGold = 1;
  ASSERT_TRUE(saves_->loadSettings());
  EXPECT_EQ(canvas_->nGold, 777) << "saved before the stage";
  for (int i = 0; i < 60 && canvas_->nCanvasState != kStateLevel; ++i) tick();
  EXPECT_EQ(canvas_->nCanvasState, kStateLevel);
  EXPECT_EQ(game_->nMapId, zarntest::kDemoFieldMap);
  EXPECT_EQ(hero()->tileX(), 3);
  EXPECT_EQ(hero()->tileY(), 12);
}

}  // namespace
}  // namespace zarntest
