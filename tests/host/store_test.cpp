/*
 * Checks host::LocalStore, a store whose behaviour comes from a JSON description loaded by
 * configure or configureFromFile. addPayment, requestProducts and restoreCompletedTransactions
 * queue their answers on the shared MainQueue, and each drain of that queue counts as one frame
 * that delivers what is due. RecordingObserver acts as both transaction observer and products
 * delegate and only collects callbacks for the assertions. The fixture drains the queue before and
 * after each test so answers queued in one test are not delivered in another. The last test
 * rebuilds the default store from the ZARN_STORE variable or from setStoreFile.
 */
#include "host/store.h"

#include <gtest/gtest.h>

#include "host/main_queue.h"
#include "tests/host/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

// Implements both callback interfaces so one object can watch transactions and answer product
// requests. updates appends across calls, so a test sees every transaction in delivery order,
// while products keeps only the latest response and responses counts them. failedCode starts at -1
// so a restore that never failed is told apart from one that failed with code 0.
struct RecordingObserver : host::StoreObserver, host::ProductsRequestDelegate {
  std::vector<host::StoreTransaction> updates;
  int finished = 0;
  int failedCode = -1;
  std::string failedText;
  std::vector<host::StoreProduct> products;
  int responses = 0;
  std::string requestError;

  void updatedTransactions(const std::vector<host::StoreTransaction>& t) override {
    updates.insert(updates.end(), t.begin(), t.end());
  }
  void restoreCompletedTransactionsFinished() override { ++finished; }
  void restoreCompletedTransactionsFailed(int code, const std::string& text) override {
    failedCode = code;
    failedText = text;
  }
  void productsResponse(const std::vector<host::StoreProduct>& p) override {
    products = p;
    ++responses;
  }
  void productsRequestFailed(const std::string& text) override { requestError = text; }
};

class LocalStoreTest : public ::testing::Test {
 protected:
  // Draining on both sides of a test keeps answers queued by another test from being delivered
  // during this one.
  void SetUp() override { host::MainQueue::shared().drain(); }
  void TearDown() override { host::MainQueue::shared().drain(); }
  // Each drain of the shared queue is one frame, and delayFrames counts against these drains: with
  // a delay of 3, the answer comes on the third drain.
  static void frames(int n) {
    for (int i = 0; i < n; ++i) host::MainQueue::shared().drain();
  }
};

// Maps each product identifier either to a state word or to an object with a failure code, and
// lists the identifiers a restore replays. The cases below read p_fail as Failed with code 7, the
// plain failed and cancelled words as the unknown and payment-cancelled codes, and an unlisted
// identifier as product-not-available.
constexpr const char* kCatalogue = R"({
  "products": {"p_ok": "purchased", "p_fail": {"failed": 7}, "p_cancel": "cancelled",
               "p_defer": "deferred", "p_plain_fail": "failed"},
  "restore": ["r_1", "r_2"]
})";

// A store with no description refuses payments. Invalid JSON, an unknown state word, products
// given as an array or a number, and an unreadable file all fail to configure. An empty object
// enables payments unless canMakePayments is set to false.
TEST_F(LocalStoreTest, WithoutADescriptionPaymentsAreNotAllowed) {
  host::LocalStore store;
  EXPECT_FALSE(store.canMakePayments());
  EXPECT_FALSE(store.configure("{ not json"));
  EXPECT_FALSE(store.canMakePayments());
  EXPECT_FALSE(store.configure(R"({"products": {"x": "sold"}})"));
  EXPECT_FALSE(store.configure(R"({"products": ["x"]})"));
  EXPECT_FALSE(store.configure(R"({"products": 5})"));
  EXPECT_FALSE(store.configureFromFile("/nonexistent/store.json"));
  EXPECT_TRUE(store.configure("{}"));
  EXPECT_TRUE(store.canMakePayments());
  EXPECT_TRUE(store.configure(R"({"canMakePayments": false})"));
  EXPECT_FALSE(store.canMakePayments());
}

TEST_F(LocalStoreTest, EachPaymentEndsAsTheCatalogueSays) {
  struct Case {
    const char* product;
    host::TransactionState state;
    int errorCode;
  } cases[] = {
      {"p_ok", host::TransactionState::Purchased, 0},
      {"p_fail", host::TransactionState::Failed, 7},
      {"p_plain_fail", host::TransactionState::Failed, host::kStoreErrorUnknown},
      {"p_cancel", host::TransactionState::Failed, host::kStoreErrorPaymentCancelled},
      {"p_defer", host::TransactionState::Deferred, 0},
      {"p_unknown", host::TransactionState::Failed, host::kStoreErrorProductNotAvailable},
  };
  // A fresh store and observer for each case, so one product's transaction never shows up in
  // another case's checks.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product);
    host::LocalStore store;
    ASSERT_TRUE(store.configure(kCatalogue));
    RecordingObserver observer;
    store.addTransactionObserver(&observer);
    store.addPayment(c.product);
    // The transaction is listed as Purchasing straight away, but the observer hears nothing until
    // the next frame.
    ASSERT_EQ(store.transactions().size(), 1u);
    EXPECT_EQ(store.transactions()[0].state, host::TransactionState::Purchasing);
    EXPECT_TRUE(observer.updates.empty()) << "answers never come on the calling stack";
    frames(1);
    ASSERT_EQ(observer.updates.size(), 1u);
    const host::StoreTransaction& t = observer.updates[0];
    EXPECT_EQ(t.productIdentifier, c.product);
    EXPECT_EQ(t.state, c.state);
    EXPECT_EQ(t.errorCode, c.errorCode);
    // Only a purchase carries a receipt; every other outcome has an empty one.
    EXPECT_EQ(t.receipt.empty(), c.state != host::TransactionState::Purchased);
    // Unfinished transactions stay listed until finished.
    ASSERT_EQ(store.transactions().size(), 1u);
    // Finishing by identifier is what removes the transaction from the list. The observer is
    // detached before it goes out of scope at the end of the iteration.
    store.finishTransaction(t.transactionIdentifier);
    EXPECT_TRUE(store.transactions().empty());
    store.removeTransactionObserver(&observer);
  }
}

TEST_F(LocalStoreTest, ReceiptsAreOpaqueBinaryBytes) {
  host::LocalStore store;
  ASSERT_TRUE(store.configure(kCatalogue));
  RecordingObserver observer;
  store.addTransactionObserver(&observer);
  store.addPayment("p_ok");
  frames(1);
  ASSERT_EQ(observer.updates.size(), 1u);
  const auto& r = observer.updates[0].receipt;
  // The receipt holds both a zero byte and a 0xff byte, so handling it as a NUL-terminated string
  // would cut it short.
  EXPECT_NE(std::find(r.begin(), r.end(), 0x00), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), 0xff), r.end());
}

TEST_F(LocalStoreTest, DelayFramesHoldsAnswersBack) {
  host::LocalStore store;
  ASSERT_TRUE(store.configure(R"({"products": {"p_ok": "purchased"}, "delayFrames": 3})"));
  RecordingObserver observer;
  store.addTransactionObserver(&observer);
  store.addPayment("p_ok");
  // With delayFrames at 3, two drains deliver nothing and the third one delivers the answer.
  frames(2);
  EXPECT_TRUE(observer.updates.empty());
  frames(1);
  EXPECT_EQ(observer.updates.size(), 1u);
}

TEST_F(LocalStoreTest, ProductRequestsAnswerKnownIdentifiersOrFail) {
  host::LocalStore store;
  ASSERT_TRUE(store.configure(kCatalogue));
  RecordingObserver delegate;
  // Only known identifiers come back, so p_ok is answered and nope is left out. requestedProducts
  // still records both identifiers in the order they were requested.
  store.requestProducts({"p_ok", "nope"}, &delegate);
  EXPECT_EQ(delegate.responses, 0);
  frames(1);
  ASSERT_EQ(delegate.responses, 1);
  ASSERT_EQ(delegate.products.size(), 1u);
  EXPECT_EQ(delegate.products[0].productIdentifier, "p_ok");
  EXPECT_EQ(store.requestedProducts(), (std::vector<std::string>{"p_ok", "nope"}));

  // Reconfiguring with productsRequestError makes the next request fail with that text and never
  // call productsResponse.
  ASSERT_TRUE(store.configure(R"({"productsRequestError": "store unreachable"})"));
  RecordingObserver failing;
  store.requestProducts({"p_ok"}, &failing);
  frames(1);
  EXPECT_EQ(failing.responses, 0);
  EXPECT_EQ(failing.requestError, "store unreachable");

  RecordingObserver gone;
  store.requestProducts({"p_ok"}, &gone);
  // A request cancelled for its delegate before the frame delivers nothing at all, neither a
  // response nor an error.
  store.cancelProductsRequests(&gone);
  frames(1);
  EXPECT_TRUE(gone.requestError.empty());
}

TEST_F(LocalStoreTest, RestoreListsItsTransactionsThenFinishes) {
  host::LocalStore store;
  ASSERT_TRUE(store.configure(kCatalogue));
  RecordingObserver observer;
  store.addTransactionObserver(&observer);
  store.restoreCompletedTransactions();
  frames(1);
  // A restore replays the catalogue's restore list in order as Restored transactions, then calls
  // the finished callback once. The restored transactions stay listed afterwards.
  ASSERT_EQ(observer.updates.size(), 2u);
  EXPECT_EQ(observer.updates[0].productIdentifier, "r_1");
  EXPECT_EQ(observer.updates[1].state, host::TransactionState::Restored);
  EXPECT_EQ(observer.finished, 1);
  EXPECT_EQ(store.transactions().size(), 2u);

  // An object form of restore, with an error text and a code, makes the restore fail with exactly
  // those values, and the finished count stays at 1.
  ASSERT_TRUE(store.configure(R"({"restore": {"error": "no account", "code": 4}})"));
  store.addTransactionObserver(&observer);
  store.restoreCompletedTransactions();
  frames(1);
  EXPECT_EQ(observer.failedCode, 4);
  EXPECT_EQ(observer.failedText, "no account");
  EXPECT_EQ(observer.finished, 1);
}

TEST_F(LocalStoreTest, PendingTransactionsReachAnObserverWhenItIsAdded) {
  host::LocalStore store;
  // pendingAtStart puts transactions in the store as soon as it is configured, before any observer
  // exists. They reach an observer as Purchased, with a receipt, on the frame after it is added.
  ASSERT_TRUE(store.configure(R"({"pendingAtStart": ["p_old"]})"));
  ASSERT_EQ(store.transactions().size(), 1u);
  RecordingObserver observer;
  store.addTransactionObserver(&observer);
  frames(1);
  ASSERT_EQ(observer.updates.size(), 1u);
  EXPECT_EQ(observer.updates[0].productIdentifier, "p_old");
  EXPECT_EQ(observer.updates[0].state, host::TransactionState::Purchased);
  EXPECT_FALSE(observer.updates[0].receipt.empty());
}

TEST_F(LocalStoreTest, AnswersForAGoneStoreAreDropped) {
  RecordingObserver observer;
  {
    host::LocalStore store;
    ASSERT_TRUE(store.configure(kCatalogue));
    store.addTransactionObserver(&observer);
    store.addPayment("p_ok");
  }
  // The store was destroyed while its payment answer was still queued, so draining now must not
  // reach the observer.
  frames(1);
  EXPECT_TRUE(observer.updates.empty());
}

// setDefaultStore(nullptr) clears the default store, so the next defaultStore() call reflects the
// current setting. With ZARN_STORE pointing at the catalogue the store can pay, and once the
// variable is restored it cannot. setStoreFile has the same effect as the variable, and the last
// two calls reset both for later tests.
TEST_F(LocalStoreTest, TheDefaultStoreReadsTheStoreSetting) {
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("store.json", kCatalogue));
  {
    zarntest::ScopedEnv env("ZARN_STORE", tmp.file("store.json").c_str());
    host::setDefaultStore(nullptr);
    EXPECT_TRUE(host::defaultStore().canMakePayments());
  }
  host::setDefaultStore(nullptr);
  EXPECT_FALSE(host::defaultStore().canMakePayments());
  host::setStoreFile(tmp.file("store.json"));
  host::setDefaultStore(nullptr);
  EXPECT_TRUE(host::defaultStore().canMakePayments());
  host::setStoreFile("");
  host::setDefaultStore(nullptr);
}

}  // namespace
