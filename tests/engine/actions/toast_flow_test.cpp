// One whole chain on a fake 60 Hz clock, as the game's floating notice runs
// it: pop (scale to 0.55, back to 0.5), wait, rise, rise while fading out,
// then a call-back that removes the label. The director's scheduler is ticked
// by hand, so the action manager runs as it does in a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/actions/CCActionManager.h"
#include "engine/actions/CCCallFuncND.h"
#include "engine/actions/CCDelayTime.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/actions/CCMoveBy.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCScheduler.h"
#include "engine/actions/CCSequence.h"
#include "engine/actions/CCSpawn.h"
#include "engine/director/CCDirector.h"
#include "tests/engine/actions/action_test_support.h"

namespace {

using actiontest::ActionTest;
using actiontest::WatchedLabel;
using e2d::CCNode;
using e2d::CCPos2;

// Ends a notice: records when, and removes the label with clean-up.
class NoticeEnder : public e2d::CCObject {
 public:
  void remove(CCNode* label, void* data) {
    ++calls;
    endedTick = *currentTick;
    number = *static_cast<int*>(data);
    label->detachFromParent();
  }
  const int* currentTick = nullptr;
  int calls = 0;
  int endedTick = -1;
  int number = 0;
};

int freedNumbers = 0;
void freeNumber(void* p) {
  ++freedNumbers;
  delete static_cast<int*>(p);
}

using ToastFlowTest = ActionTest;

TEST_F(ToastFlowTest, NoticePopsRisesFadesAndRemovesItselfAfterOnePointZeroFiveSeconds) {
  constexpr float kFrame = 1.0f / 60.0f;
  e2d::CCScheduler* scheduler = e2d::CCDirector::shared()->getScheduler();
  CCNode* holder = CCNode::createNode();
  holder->retainRef();
  holder->enterRunningScene();

  bool alive = false;
  WatchedLabel* label = new WatchedLabel(&alive);
  holder->addChild(label);
  label->releaseRef();
  label->setScale(0.5f);
  label->setPosition(CCPos2(160, 210));

  int tick = 0;
  NoticeEnder* ender = new NoticeEnder();
  ender->currentTick = &tick;
  freedNumbers = 0;
  label->startAction(e2d::CCSequence::createFromList(
      e2d::CCScaleTo::createUniform(0.1f, 0.55f), e2d::CCScaleTo::createUniform(0.15f, 0.5f),
      e2d::CCDelayTime::createForDuration(0.1f),
      e2d::CCMoveBy::createWithOffset(0.35f, CCPos2(0, 50)),
      e2d::CCSpawn::createFromList(e2d::CCMoveBy::createWithOffset(0.35f, CCPos2(0, 50)),
                                   e2d::CCFadeOut::createForDuration(0.35f), nullptr),
      e2d::CCCallFuncND::createWithData(ender, e2d::memberCallback(&NoticeEnder::remove),
                                        new int(7), &freeNumber),
      nullptr));
  drain();  // from here on only the action manager holds the chain

  // Expected state after chosen ticks. The first tick only starts the clock,
  // so after tick k the chain has run (k - 1) / 60 s.
  struct Sample {
    float scale;
    float y;
    int opacity;
  };
  const std::map<int, Sample> samples = {
      {1, {0.5f, 210, 255}},                             // 0 s
      {4, {0.525f, 210, 255}},                           // 0.05 s: popping up
      {7, {0.55f, 210, 255}},                            // 0.1 s: largest
      {13, {0.55f - 0.05f * (0.1f / 0.15f), 210, 255}},  // 0.2 s: settling
      {19, {0.5f, 210, 255}},                            // 0.3 s: waiting
      {31, {0.5f, 210 + 50 * (0.15f / 0.35f), 255}},     // 0.5 s: rising
      {49, {0.5f, 260 + 50 * (0.1f / 0.35f), 182}},      // 0.8 s: rising and fading
      {61, {0.5f, 260 + 50 * (0.30f / 0.35f), 36}},      // 1.0 s
  };
  for (tick = 1; tick <= 120 && alive; ++tick) {
    scheduler->onUpdate(kFrame);
    auto it = samples.find(tick);
    if (it == samples.end() || !alive) continue;
    SCOPED_TRACE(tick);
    EXPECT_NEAR(label->getScaleX(), it->second.scale, 1e-4);
    EXPECT_NEAR(label->getScaleY(), it->second.scale, 1e-4);
    EXPECT_NEAR(label->getPosition().x, 160, 1e-4);
    EXPECT_NEAR(label->getPosition().y, it->second.y, 2e-3);
    EXPECT_NEAR(label->getOpacity(), it->second.opacity, 1);
  }

  EXPECT_EQ(ender->calls, 1);
  EXPECT_EQ(ender->number, 7);
  // The chain reaches its end on the first tick whose clock is >= 1.05 s: at
  // most one frame later (the chain's clock is the sum of the frame deltas).
  const float endedAt = (ender->endedTick - 1) * kFrame;
  EXPECT_GE(endedAt, 1.05f - 1e-4f);
  EXPECT_LE(endedAt, 1.05f + kFrame + 1e-4f);
  EXPECT_FALSE(alive) << "the label was freed once the manager let go of it";
  EXPECT_EQ(holder->getChildCount(), 0u);
  EXPECT_EQ(freedNumbers, 1);
  EXPECT_FALSE(e2d::CCDirector::shared()->getActionManager()->hasSlot(label));

  EXPECT_EQ(ender->refCount(), 1u);
  ender->releaseRef();
  holder->exitRunningScene();
  holder->releaseRef();
}

}  // namespace
