#pragma once
// The platform store's payment queue, product requests and receipts.
//
// `Store` is what the shell talks to; `LocalStore` is the stand-in that
// plays the store from a JSON description (the --store setting). Every
// answer reaches its observer or delegate through host::MainQueue, so it
// arrives on the main thread between frames, `delayFrames` drains after the
// request. Store calls themselves are made on the main thread.
//
// The description file:
//   {
//     "canMakePayments": true,                  // default true with a file
//     "products": {                             // the catalogue and each outcome
//       "id_a": "purchased",                    // or "cancelled", "deferred",
//       "id_b": {"failed": 5}                   // "failed" (code 0) or a code
//     },
//     "productsRequestError": "text",           // product requests fail with it
//     "restore": ["id_c", ...],                 // or {"error": "text", "code": n}
//     "pendingAtStart": ["id_a", ...],          // purchased before this start
//     "delayFrames": 1
//   }
// Without a description payments are not allowed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

enum class TransactionState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

// Error codes of failed transactions.
constexpr int kStoreErrorUnknown = 0;
constexpr int kStoreErrorPaymentCancelled = 2;
constexpr int kStoreErrorProductNotAvailable = 5;

struct StoreTransaction {
  std::string transactionIdentifier;
  std::string productIdentifier;
  TransactionState state = TransactionState::Purchasing;
  int errorCode = 0;                  // for Failed
  std::vector<uint8_t> receipt;       // opaque bytes, for Purchased and Restored
};

struct StoreProduct {
  std::string productIdentifier;
  std::string description;
};

class StoreObserver {
 public:
  virtual ~StoreObserver() = default;
  virtual void updatedTransactions(const std::vector<StoreTransaction>& transactions) = 0;
  virtual void restoreCompletedTransactionsFinished() = 0;
  virtual void restoreCompletedTransactionsFailed(int code, const std::string& description) = 0;
};

class ProductsRequestDelegate {
 public:
  virtual ~ProductsRequestDelegate() = default;
  virtual void productsResponse(const std::vector<StoreProduct>& products) = 0;
  virtual void productsRequestFailed(const std::string& description) = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual bool canMakePayments() const = 0;
  // The delegate is answered once, unless it cancels its requests first.
  virtual void requestProducts(const std::vector<std::string>& identifiers,
                               ProductsRequestDelegate* delegate) = 0;
  // Drops the answers still due to the delegate (it is going away).
  virtual void cancelProductsRequests(ProductsRequestDelegate* delegate) = 0;
  virtual void addPayment(const std::string& productIdentifier) = 0;
  virtual void restoreCompletedTransactions() = 0;
  virtual void finishTransaction(const std::string& transactionIdentifier) = 0;
  // Every transaction not yet finished, oldest first.
  virtual std::vector<StoreTransaction> transactions() const = 0;
  // An added observer is told of the transactions already waiting.
  virtual void addTransactionObserver(StoreObserver* observer) = 0;
  virtual void removeTransactionObserver(StoreObserver* observer) = 0;
};

class LocalStore : public Store {
 public:
  // A store that allows no payments.
  LocalStore();
  // Reads a description (the format above); false, with the store left as
  // one that allows no payments, when the text is not such a description.
  bool configure(const std::string& jsonText);
  bool configureFromFile(const std::string& path);
  ~LocalStore() override;

  bool canMakePayments() const override;
  void requestProducts(const std::vector<std::string>& identifiers,
                       ProductsRequestDelegate* delegate) override;
  void cancelProductsRequests(ProductsRequestDelegate* delegate) override;
  void addPayment(const std::string& productIdentifier) override;
  void restoreCompletedTransactions() override;
  void finishTransaction(const std::string& transactionIdentifier) override;
  std::vector<StoreTransaction> transactions() const override;
  void addTransactionObserver(StoreObserver* observer) override;
  void removeTransactionObserver(StoreObserver* observer) override;

  // Requests made so far, for tests: product requests and payments by identifier.
  const std::vector<std::string>& requestedProducts() const;
  const std::vector<std::string>& payments() const;

 private:
  struct State;
  // Runs `step` on the main thread after `frames` drains of the main queue,
  // unless the store has gone by then.
  static void later(const std::weak_ptr<State>& weak, int frames, std::function<void(State&)> step);
  // configure over the text of `source` (a file, or "" for a text given
  // directly); a `why` that is not empty has already refused the source.
  // A refusal is said on standard error, naming the source and why.
  bool apply(const std::string& jsonText, const std::string& source, std::string why);
  std::shared_ptr<State> state_;
};

// The store the shell uses: a LocalStore from the --store file (ZARN_STORE),
// or one that allows no payments. Tests may install their own.
Store& defaultStore();
void setDefaultStore(std::unique_ptr<Store> store);
// The description file setting; an empty value forgets it.
void setStoreFile(const std::string& path);
std::string storeFile();

}  // namespace host
