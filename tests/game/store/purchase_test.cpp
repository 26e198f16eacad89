/*
 * Drives the payment entry points `platformPayForProduct` and `platformPayForRestore` through the
 * shell's controller and a local store described by `kShop`. Every store answer is posted to the
 * main queue, so each `frame()` drain moves one step: first the product response, then the
 * transaction's outcome. The global `eventCode` tells the game the state: 1 while waiting, 2 for a
 * failure, 3 for a success, 10 for a restore outside a level. The tests also check the
 * controller's alerts and what the store was asked for. Each test opens the shell in `SetUp` and
 * closes it in `TearDown`, together with the network flag that one test turns off.
 */
#include <gtest/gtest.h>

#include "game/app/ShellBridge.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "host/reachability.h"
#include "tests/support/engine_gl.h"
#include "tests/support/store_shell.h"

namespace {

// Gives an outcome for each product. The pay ids used below map 12 to `l_1`, 10 and 11 to
// `g_680k`, 0 to the failed `d_60`, 1 to the cancelled `d_200` and 2 to the deferred `d_800`.
constexpr const char* kShop = R"({
  "products": {"zarn1En_l_1": "purchased", "zarn1En_g_680k": "purchased",
               "zarn1En_d_60": {"failed": 4}, "zarn1En_d_200": "cancelled",
               "zarn1En_d_800": "deferred"},
  "restore": ["zarn1_libao_4"]
})";

// The controller with its store part over a local store, named for the
// bridge, and the store observer, as the launch leaves them.
class PurchaseTest : public zarntest::EngineGLTest {
 protected:
  void SetUp() override {
    EngineGLTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(shell_.open(kShop, true));
    eventCode = 0;
  }
  void TearDown() override {
    shell_.close();
    // Restores reachability so the no-network test cannot leave later tests offline.
    host::resetNetworkReachable();
    eventCode = 0;
    EngineGLTest::TearDown();
  }
  static void frame() { host::MainQueue::shared().drain(); }

  zarntest::StoreShell shell_;
};

TEST_F(PurchaseTest, APayIdAsksForItsRowsProduct) {
  struct Case {
    int payId;
    const char* product;
  } cases[] = {{12, "zarn1En_l_1"}, {10, "zarn1En_g_680k"}, {11, "zarn1En_g_680k"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payId);
    // Reset so each case sees its own 1 rather than the previous case's 3.
    eventCode = 0;
    platformPayForProduct(c.payId);
    EXPECT_EQ(shell_.controller->iapid, c.product);
    EXPECT_EQ(shell_.store.requestedProducts().back(), c.product);
    EXPECT_EQ(eventCode, 1) << "waiting";
    EXPECT_TRUE(shell_.controller->alerts().isSpinning());
    frame();  // the product response adds the payment
    EXPECT_EQ(shell_.store.payments().back(), c.product);
    frame();  // the transaction's outcome
    EXPECT_EQ(eventCode, 3);
  }
}

TEST_F(PurchaseTest, FailuresAnswerTwoWithoutAnAlert) {
  // Pay id 7 has no product in `kShop`, yet it fails through the same answer of 2.
  for (int payId : {0, 1, 7}) {  // failed, cancelled, unknown to the store
    SCOPED_TRACE(payId);
    eventCode = 0;
    platformPayForProduct(payId);
    frame();
    frame();
    EXPECT_EQ(eventCode, 2);
    EXPECT_FALSE(shell_.controller->alerts().isShowing());
  }
}

TEST_F(PurchaseTest, ADeferredPaymentEndsTheWait) {
  platformPayForProduct(2);
  ASSERT_EQ(eventCode, 1);
  frame();
  frame();
  EXPECT_EQ(eventCode, 2);
  EXPECT_FALSE(shell_.controller->alerts().isSpinning());
}

TEST_F(PurchaseTest, AFailedProductRequestShowsAlertAndEndsTheWait) {
  // The product request itself fails, so the payment is never added and the wait ends with 2 and a
  // Close alert.
  ASSERT_TRUE(shell_.store.configure(R"({"productsRequestError": "Cannot connect"})"));
  platformPayForProduct(12);
  frame();
  const AlertView* alert = shell_.controller->alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "Alert");
  EXPECT_EQ(alert->message, "Cannot connect");
  EXPECT_EQ(alert->button, "Close");
  EXPECT_EQ(eventCode, 2);
  EXPECT_FALSE(shell_.controller->alerts().isSpinning());
  EXPECT_TRUE(shell_.store.payments().empty());
}

// With payments disallowed, neither call reaches the store or starts a wait: `eventCode` stays 0.
TEST_F(PurchaseTest, NoPaymentsAllowedMeansNoWait) {
  ASSERT_TRUE(shell_.store.configure(R"({"canMakePayments": false})"));
  platformPayForProduct(12);
  platformPayForRestore();
  frame();
  EXPECT_EQ(eventCode, 0);
  EXPECT_TRUE(shell_.store.requestedProducts().empty());
  EXPECT_FALSE(shell_.controller->alerts().isShowing());
}

// Both calls are refused before any store request. Only the network alert is shown, and no wait
// starts.
TEST_F(PurchaseTest, NoNetworkShowsTheNetworkAlertAndAsksNoStore) {
  host::setNetworkReachable(false);
  platformPayForProduct(12);
  platformPayForRestore();
  frame();
  EXPECT_TRUE(shell_.store.requestedProducts().empty());
  const AlertView* alert = shell_.controller->alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "");
  EXPECT_EQ(alert->message, "No available network.Please check your network.");
  EXPECT_EQ(alert->button, "OK");
  EXPECT_EQ(shell_.controller->alerts().waitingCount(), 1u);
  EXPECT_EQ(eventCode, 0);
}

TEST_F(PurchaseTest, APayIdOutsideTheTableBuysNothing) {
  // -1 and 18 lie just outside the pay table, which these bounds put at ids 0-17.
  for (int payId : {-1, 18}) {
    platformPayForProduct(payId);
    EXPECT_TRUE(shell_.store.requestedProducts().empty());
    EXPECT_EQ(eventCode, 0);
  }
}

TEST_F(PurchaseTest, ARestoreWaitsThenAnswers) {
  platformPayForRestore();
  EXPECT_EQ(eventCode, 1);
  frame();
  // One drain is enough here because a restore needs no product request.
  EXPECT_EQ(eventCode, 10) << "outside a level the gift pack is only finished";
}

}  // namespace

namespace {

// The success code 3 is left for the game layer to clear: neither stopping the wait nor dismissing
// an alert resets it.
TEST_F(PurchaseTest, AnUnansweredPurchaseOutlivesAStopAndAnAlertDismissal) {
  platformPayForProduct(12);
  frame();
  frame();
  ASSERT_EQ(eventCode, 3);
  shell_.controller->stopWaiting();
  EXPECT_EQ(eventCode, 3);
  shell_.controller->showNetworkAlert();
  shell_.controller->alerts().press(0);
  EXPECT_EQ(eventCode, 3);
}

}  // namespace
