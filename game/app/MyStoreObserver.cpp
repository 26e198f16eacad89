/*
 * Routes each payment-queue transaction by its state. Purchases are verified, finished and
 * reported as shell event 3. Failures post event 2 and the failure notification, then finish.
 * Restores of gift packs are handed to the game canvas. deliveredGiftPack_ carries state from
 * restoreTransaction to the end of the restore, where it picks event 9 or 10 and is cleared for
 * the next restore. PurchasedTransaction feeds one transaction through the same switch.
 */
#include "game/app/MyStoreObserver.h"

#include "engine/base/CCLog.h"
#include "game/app/CanvasStates.h"
#include "game/app/ShellEvents.h"
#include "game/app/StoreProducts.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/ShellServices.h"
#include "host/notification_center.h"

const char* const kFailedTransactionNotification = "faliedTransaction";

MyStoreObserver::MyStoreObserver(host::Store& store, VerifySettings verify)
    : store_(store), verifier_(std::move(verify)) {
  store_.addTransactionObserver(this);
}

MyStoreObserver::~MyStoreObserver() { store_.removeTransactionObserver(this); }

void MyStoreObserver::updatedTransactions(const std::vector<host::StoreTransaction>& transactions) {
  for (const host::StoreTransaction& t : transactions) {
    switch (t.state) {
      case host::TransactionState::Purchased:
        e2d::engineLog("Complete Transaction");
        completeTransaction(t);
        break;
      case host::TransactionState::Failed:
        failedTransaction(t);
        break;
      case host::TransactionState::Restored:
        restoreTransaction(t);
        break;
      case host::TransactionState::Deferred:
        // Nothing more comes for this payment now: end the wait instead of
        // holding the game still.
        platformStopWaiting();
        break;
      // A payment still under way changes nothing here, and any wait goes on.
      case host::TransactionState::Purchasing:
        break;
    }
  }
}

void MyStoreObserver::completeTransaction(const host::StoreTransaction& transaction) {
  e2d::engineLog("Transaction\u3000complete");
  // The receipt goes to the verifier while the transaction is still open; only then is it finished
  // and event 3 posted.
  verifier_.verify(transaction.receipt);
  store_.finishTransaction(transaction.transactionIdentifier);
  postShellEvent(3);
}

void MyStoreObserver::failedTransaction(const host::StoreTransaction& transaction) {
  postShellEvent(2);
  host::NotificationCenter::defaultCenter().postNotification(kFailedTransactionNotification);
  store_.finishTransaction(transaction.transactionIdentifier);
  e2d::engineLog("Error is %d", transaction.errorCode);
}

void MyStoreObserver::restoreTransaction(const host::StoreTransaction& transaction) {
  const int payId = restoredPayId(transaction.productIdentifier.c_str());
  if (payId < 0) return;  // not a gift pack: neither acted on nor finished
  // The pack is delivered only when a canvas exists and is in kStateLevel; otherwise the
  // transaction is still finished, and the flag keeps its value.
  if (gameCanvas != nullptr && gameCanvas->nCanvasState == kStateLevel) {
    payProductIndex = payId;
    gameCanvas->onPurchaseEvent(1, true);
    deliveredGiftPack_ = true;
    // Each delivered pack posts 9 at once, and the end of the restore posts 9 again.
    postShellEvent(9);
  }
  store_.finishTransaction(transaction.transactionIdentifier);
}

void MyStoreObserver::restoreCompletedTransactionsFinished() {
  e2d::engineLog("111111");
  // Transactions the restore did not act on stay listed whatever happened,
  // so the queue tells nothing: what counts is a delivered gift pack.
  if (deliveredGiftPack_) {
    postShellEvent(9);
  } else {
    e2d::engineLog("nothing to restore");
    postShellEvent(10);
  }
  // Cleared so that the next restore starts with no pack delivered.
  deliveredGiftPack_ = false;
}

void MyStoreObserver::restoreCompletedTransactionsFailed(int, const std::string&) {
  e2d::engineLog("nothing to restore");
  // A failed restore clears the flag as well, so a later restore does not inherit it.
  deliveredGiftPack_ = false;
  postShellEvent(10);
}

void MyStoreObserver::PurchasedTransaction(const host::StoreTransaction& transaction) {
  updatedTransactions({transaction});
}
