#pragma once
// The store observer: hears every transaction of the payment queue and hands
// its outcome to the game as eventCode (3 purchased, 2 failed, 9 a gift pack
// restored, 10 nothing restored), posting purchased receipts for
// verification on the way.
//
// Owns the receipt verifier; watches the store it is given from construction
// to destruction. Main thread only.
#include <string>
#include <vector>

#include "game/app/ReceiptVerifier.h"
#include "game/app/ShellServiceHooks.h"
#include "host/store.h"

// Posted on the default notification centre when a transaction fails.
extern const char* const kFailedTransactionNotification;

class MyStoreObserver : public host::StoreObserver, public ShellService {
 public:
  MyStoreObserver(host::Store& store, VerifySettings verify);
  ~MyStoreObserver() override;
  MyStoreObserver(const MyStoreObserver&) = delete;
  MyStoreObserver& operator=(const MyStoreObserver&) = delete;

  // paymentQueue:updatedTransactions:
  void updatedTransactions(const std::vector<host::StoreTransaction>& transactions) override;
  // paymentQueueRestoreCompletedTransactionsFinished:
  void restoreCompletedTransactionsFinished() override;
  // paymentQueue:restoreCompletedTransactionsFailedWithError:
  void restoreCompletedTransactionsFailed(int code, const std::string& description) override;

  void completeTransaction(const host::StoreTransaction& transaction);
  void failedTransaction(const host::StoreTransaction& transaction);
  // Hands one transaction to updatedTransactions.
  void PurchasedTransaction(const host::StoreTransaction& transaction);

  ReceiptVerifier& verifier() { return verifier_; }

 private:
  void restoreTransaction(const host::StoreTransaction& transaction);

  host::Store& store_;
  // Whether the restore under way gave the game a gift pack again; its end
  // answers 9 exactly then.
  bool deliveredGiftPack_ = false;
  ReceiptVerifier verifier_;
};
