// The video rewards: each offer's frame and texts, the zones of frame 0
// for offer 1, the video request and its cool-down, an offer without a
// frame, and the watched video closing the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/app/BaseSence.h"
#include "game/runtime/ShellServices.h"
#include "game/screens/UI_adView.h"
#include "tests/game/offers/offers_fixture.h"

namespace zarntest {
namespace {

// The state the ad-view screen runs in; the tests expect it to stay set after a video request and
// to become 4 once the screen closes.
constexpr int kVideoState = 36;

class AdViewTest : public OffersTest {
 protected:
  void SetUp() override {
    OffersTest::SetUp();
    // A fatal failure in the base setup leaves no game to retarget, so the rest of the setup is
    // skipped.
    if (HasFatalFailure()) return;
    retarget(UI_adView::shared(game_));
  }
  // Sets the offer kind and its flag before the state and the open flag, so the next paint or tap
  // finds the screen fully opened.
  void open(int offer) {
    canvas_->nVideoOfferKind = offer;
    canvas_->bVideoOffer = true;
    setLevelState(kVideoState);
    game_->bScreenOpen = true;
  }
  // Each offer is drawn from group 25, and this gives the anchor of part p of one of its frames.
  std::pair<int, int> part(int frame, int p) const { return anchor(canvas_->pUiGroup25, frame, p); }
  static bool has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
};

TEST_F(AdViewTest, EachOfferIsDrawnFromItsFrameWithItsTexts) {
  // Offers 0 to 2 are each drawn from the single frame of the same index, and only offer 2 shows
  // the gem text.
  for (int offer = 0; offer < 3; ++offer) {
    SCOPED_TRACE(offer);
    open(offer);
    const auto calls = paintRecorded();
    const auto frames = framesOf(calls, canvas_->pUiGroup25);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].frame, offer);
    const auto texts = textsOf(calls);
    EXPECT_TRUE(has(texts, "Video Rewards"));
    EXPECT_TRUE(has(texts, "Get"));
    EXPECT_EQ(has(texts, "Lv5 thunder Gem"), offer == 2);
  }
}

// Offer 1 is painted from frame 1, but its touch zones are frame 0's anchors.
TEST_F(AdViewTest, OfferOneIsHitOnFrameZerosAnchors) {
  open(1);
  tap(part(1, 4));
  EXPECT_EQ(requests("showVideo"), 0) << "frame 1's own button is not a zone";
  EXPECT_EQ(levelState(), kVideoState);
  tap(part(0, 4));
  EXPECT_EQ(requests("showVideo"), 1);
  // One hit asks for one video, records reward kind 3 and starts a cool-down of 10.
  EXPECT_EQ(canvas_->nVideoRewardKind, 3);
  EXPECT_EQ(game_->nRewardCooldown, 10);
  EXPECT_EQ(levelState(), kVideoState) << "the screen stays open";
}

TEST_F(AdViewTest, GetTwiceInTheCooldownAsksOnce) {
  open(2);
  tap(part(2, 8));
  tap(part(2, 8));
  EXPECT_EQ(requests("showVideo"), 1);
  // Ten ticks run the cool-down of 10 out, so the third tap asks again.
  for (int i = 0; i < 10; ++i) tick();
  tap(part(2, 8));
  EXPECT_EQ(requests("showVideo"), 2);
}

TEST_F(AdViewTest, AnOfferWithoutAFrameDrawsNothingAndOnlyCloses) {
  // Kind 5 has no frame in group 25, so nothing of the offer is painted.
  open(5);
  EXPECT_TRUE(framesOf(paintRecorded(), canvas_->pUiGroup25).empty());
  tap(part(0, 4));
  EXPECT_EQ(requests("showVideo"), 0);
  EXPECT_EQ(levelState(), kVideoState);
  // Part 1 of frame 0 still closes the screen, back to state 4.
  tap(part(0, 1));
  EXPECT_EQ(levelState(), 4);
  EXPECT_FALSE(game_->bScreenOpen);
}

TEST_F(AdViewTest, TheWatchedVideoPaysAndClosesTheScreen) {
  open(1);
  tap(part(0, 4));
  const int gold = canvas_->nGold;
  // Event code 8 is the watched video's answer. It pays 1000 gold, closes the screen and resets
  // the offer kind to -1.
  eventCode = 8;
  BaseSence::answerEvent(canvas_);
  EXPECT_EQ(canvas_->nGold, gold + 1000);
  EXPECT_EQ(levelState(), 4);
  EXPECT_EQ(canvas_->nVideoOfferKind, -1);
}

}  // namespace
}  // namespace zarntest
