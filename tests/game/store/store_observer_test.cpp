/*
 * Checks the store observer against a local store configured per test in JSON, listing each
 * product's outcome, the restore answer or purchases pending at start. The observer is built over
 * the fixture's store; payments or restores are made, then frames run the main queue, which
 * delivers the answer into eventCode and payProductIndex. In these tests a purchase answers 3 and
 * a failure 2; a restore answers 9 for a gift pack delivered during a level and 10 otherwise. The
 * product tables and the mapping from restore identifiers to pay indexes are checked directly.
 */
#include <gtest/gtest.h>

#include "game/app/MyStoreObserver.h"
#include "game/app/StoreProducts.h"
#include "host/notification_center.h"
#include "tests/game/store/store_fixture.h"
#include "tests/support/loopback_http.h"
#include "tests/support/recording_controller.h"

namespace {

class StoreObserverTest : public zarntest::StoreTest {
 protected:
  // A configuration the store rejects fails the test here.
  void configure(const std::string& json) { ASSERT_TRUE(store_.configure(json)); }
};

TEST_F(StoreObserverTest, ProductTablesMatchThePayIds) {
  EXPECT_STREQ(productIds[0], "zarn1En_d_60");
  EXPECT_STREQ(productIds[6], "zarn1En_g_15k");
  // Indexes 10 and 11 share one product identifier.
  EXPECT_STREQ(productIds[10], productIds[11]);
  EXPECT_STREQ(productIds[12], "zarn1En_l_1");
  EXPECT_STREQ(productIds[17], "zarn1En_l_6");
  // In the cases shown, gift-pack restore ids map to pay indexes 14 to 17, and a table identifier
  // maps to -1.
  EXPECT_EQ(restoredPayId("zarn1_libao_3"), 14);
  EXPECT_EQ(restoredPayId("zarn1_libao_6"), 17);
  EXPECT_EQ(restoredPayId("zarn1En_l_3"), -1);
}

TEST_F(StoreObserverTest, APurchaseFinishesAndAnswersThreeWithoutWaitingForVerification) {
  configure(R"({"products": {"zarn1En_l_1": "purchased"}})");
  // The stalling server never answers, so an answer of 3 after one frame shows the purchase does
  // not wait for verification.
  zarntest::LoopbackHttpServer stalling("");
  VerifySettings verify;
  verify.url = stalling.url("/verifyReceipt");
  MyStoreObserver observer(store_, verify);
  store_.addPayment("zarn1En_l_1");
  frames();
  EXPECT_EQ(eventCode, 3);
  // The purchase is finished and removed from the store's queue.
  EXPECT_TRUE(store_.transactions().empty());
}

TEST_F(StoreObserverTest, FailuresAnswerTwoAndPostTheNotice) {
  configure(R"({"products": {"f": {"failed": 9}, "c": "cancelled"}})");
  MyStoreObserver observer(store_, VerifySettings{});
  int notices = 0;
  // The notice name is matched exactly as it is spelled.
  host::NotificationCenter::defaultCenter().addObserver(
      this, "faliedTransaction", [&notices](const void*) { ++notices; });
  // A failure with a code, a cancellation and an unknown product each answer 2, log an error and
  // post one notice, for 3 notices in all.
  for (const char* product : {"f", "c", "unknown"}) {
    SCOPED_TRACE(product);
    // Starting at 1 shows the 2 comes from this payment.
    eventCode = 1;
    testing::internal::CaptureStdout();
    store_.addPayment(product);
    frames();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(eventCode, 2);
    EXPECT_TRUE(store_.transactions().empty());
    EXPECT_NE(log.find("Error is "), std::string::npos);
  }
  EXPECT_EQ(notices, 3);
  host::NotificationCenter::defaultCenter().removeObserver(this);
}

TEST_F(StoreObserverTest, AFailureDoesNotWipeAnUnansweredPurchase) {
  configure(R"({"products": {"ok": "purchased", "bad": "failed"}})");
  MyStoreObserver observer(store_, VerifySettings{});
  store_.addPayment("ok");
  store_.addPayment("bad");
  frames();
  // Both arrive in one frame; the failure's 2 does not replace the purchase's 3.
  EXPECT_EQ(eventCode, 3);
}

// 9 requires both a mapped gift pack and canvas state 101; then payProductIndex takes the mapped
// index, e.g. zarn1_libao_4 gives 15. An unmatched table identifier stays in the queue, even
// beside a matched pack.
TEST_F(StoreObserverTest, RestoresAnswerNineExactlyWhenAGiftPackWasDelivered) {
  struct Case {
    const char* name;
    const char* restore;
    int state;
    int eventCode;
    int payProductIndex;
    size_t leftInQueue;
  } cases[] = {
      {"gift pack in a level", R"(["zarn1_libao_4"])", 101, 9, 15, 0},
      {"gift pack outside a level", R"(["zarn1_libao_4"])", 100, 10, 0, 0},
      {"table identifier", R"(["zarn1En_l_3"])", 101, 10, 0, 1},
      {"gift pack beside an unmatched one", R"(["zarn1En_l_3", "zarn1_libao_6"])", 101, 9, 17, 1},
      {"nothing", "[]", 101, 10, 0, 0},
      {"an error", R"({"error": "no account"})", 101, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case configures the store again, with its own observer.
    configure(std::string(R"({"restore": )") + c.restore + "}");
    MyStoreObserver observer(store_, VerifySettings{});
    canvas_->nCanvasState = static_cast<int8_t>(c.state);
    payProductIndex = 0;
    // Non-zero starting values show whether the restore wrote anything.
    eventCode = 1;
    store_.restoreCompletedTransactions();
    frames();
    EXPECT_EQ(eventCode, c.eventCode);
    EXPECT_EQ(payProductIndex, c.payProductIndex);
    EXPECT_EQ(store_.transactions().size(), c.leftInQueue);
  }
}

TEST_F(StoreObserverTest, ADeferredPaymentEndsTheWait) {
  configure(R"({"products": {"d": "deferred"}})");
  zarntest::RecordingController controller;
  zarntest::ControllerInstalled installed(&controller);
  MyStoreObserver observer(store_, VerifySettings{});
  store_.addPayment("d");
  frames();
  EXPECT_EQ(controller.calls, std::vector<std::string>{"stopWaiting"});
  // Only the waiting is ended; the transaction itself is not finished.
  EXPECT_EQ(store_.transactions().size(), 1u) << "a deferred payment stays in the queue";
}

TEST_F(StoreObserverTest, APurchasePendingAtStartIsAnsweredWhenTheObserverComes) {
  configure(R"({"pendingAtStart": ["zarn1En_l_1"]})");
  canvas_->nCanvasState = 0;
  MyStoreObserver observer(store_, VerifySettings{});
  // Building the observer answers nothing yet; the pending purchase is answered on the next frame.
  EXPECT_EQ(eventCode, 0);
  frames();
  EXPECT_EQ(eventCode, 3);
  EXPECT_TRUE(store_.transactions().empty());
}

TEST_F(StoreObserverTest, PurchasedTransactionGoesThroughTheUpdate) {
  MyStoreObserver observer(store_, VerifySettings{});
  host::StoreTransaction t;
  t.transactionIdentifier = "x";
  t.productIdentifier = "zarn1En_d_60";
  t.state = host::TransactionState::Purchased;
  // Called directly with a hand-built transaction, without frames, the answer of 3 is written at
  // once.
  observer.PurchasedTransaction(t);
  EXPECT_EQ(eventCode, 3);
}

}  // namespace
