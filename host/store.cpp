/*
 * Plays a store from a JSON description. apply checks the text into a fresh State and swaps it in
 * only when every entry passes. Each request logs itself, then later() runs its step on the main
 * queue after delayFrames drains, reaching the State through a weak pointer. Transactions stay in
 * State::queue from creation until finishTransaction removes them, and observers are called
 * through notify. defaultStore builds one store on first use from storeFile().
 */
#include "host/store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "host/main_queue.h"
#include "host/regular_file.h"

namespace host {

namespace {

// A description lists a few products and outcomes; far more than that is
// no description.
constexpr std::size_t kMaxDescriptionBytes = 1024 * 1024;

// What a payment for one catalogue entry turns into.
struct Outcome {
  TransactionState state = TransactionState::Purchased;
  int errorCode = 0;
};

// Accepts one of four words, or an object whose only key is an integer "failed": {"failed": 5}
// gives Failed with code 5, while a second key or "Purchased" returns false.
bool parseOutcome(const nlohmann::json& value, Outcome& out) {
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "purchased") {
      out = {TransactionState::Purchased, 0};
    } else if (s == "cancelled") {
      out = {TransactionState::Failed, kStoreErrorPaymentCancelled};
    } else if (s == "deferred") {
      out = {TransactionState::Deferred, 0};
    } else if (s == "failed") {
      out = {TransactionState::Failed, kStoreErrorUnknown};
    } else {
      return false;
    }
    return true;
  }
  if (value.is_object() && value.size() == 1 && value.contains("failed") &&
      value["failed"].is_number_integer()) {
    out = {TransactionState::Failed, value["failed"].get<int>()};
    return true;
  }
  return false;
}

// Appends as it goes, so on false out may already hold the strings that came before the first bad
// item.
bool stringList(const nlohmann::json& value, std::vector<std::string>& out) {
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

}  // namespace

// Everything a description sets plus the live queue, observers and request log; apply replaces it
// whole, and later() steps hold it only weakly.
struct LocalStore::State {
  bool canMakePayments = false;
  std::map<std::string, Outcome> catalogue;
  bool productsRequestFails = false;
  std::string productsRequestError;
  std::vector<std::string> restoreIdentifiers;
  bool restoreFails = false;
  int restoreErrorCode = 0;
  std::string restoreError;
  int delayFrames = 1;

  int nextTransaction = 0;
  std::vector<StoreTransaction> queue;
  std::vector<StoreObserver*> observers;
  // A delegate with two requests out appears twice, and each answer removes one entry.
  std::vector<ProductsRequestDelegate*> waitingDelegates;  // one entry per request out
  std::vector<std::string> requestedProducts;
  std::vector<std::string> payments;

  StoreTransaction makeTransaction(const std::string& productIdentifier, TransactionState state) {
    StoreTransaction t;
    t.transactionIdentifier = "T" + std::to_string(++nextTransaction);
    t.productIdentifier = productIdentifier;
    settle(t, {state, 0});
    return t;
  }

  // Also resolves a Purchasing transaction later; a Failed or Deferred outcome leaves the receipt
  // empty, since made transactions start without one.
  static void settle(StoreTransaction& t, const Outcome& o) {
    t.state = o.state;
    t.errorCode = o.errorCode;
    if (o.state == TransactionState::Purchased || o.state == TransactionState::Restored) {
      // Opaque bytes, deliberately not text: whoever forwards a receipt
      // must carry binary data.
      const std::string head = "receipt " + t.transactionIdentifier + " " + t.productIdentifier;
      // For example, transaction T3 for product gem starts "receipt T3 gem", followed by six fixed
      // bytes.
      t.receipt.assign(head.begin(), head.end());
      for (uint8_t b : {0x00, 0xff, 0x80, 0x22, 0x5c, 0x0a}) t.receipt.push_back(b);
    }
  }

  StoreTransaction* find(const std::string& transactionIdentifier) {
    for (auto& t : queue)
      if (t.transactionIdentifier == transactionIdentifier) return &t;
    return nullptr;
  }

  // The observers at delivery time (one may remove itself while told).
  void notify(const std::function<void(StoreObserver&)>& call) {
    // Checking each copied observer against the live list also skips one that an earlier callback
    // removed.
    const std::vector<StoreObserver*> now = observers;
    for (StoreObserver* o : now)
      if (std::find(observers.begin(), observers.end(), o) != observers.end()) call(*o);
  }
};

// Each drain runs the posted lambda once: with frames 3 it re-posts twice and the step runs in the
// third drain. The State is locked only then, so a destroyed store, or a State that apply has
// replaced, drops the step.
void LocalStore::later(const std::weak_ptr<State>& weak, int frames,
                       std::function<void(State&)> step) {
  MainQueue::shared().post([weak, frames, step = std::move(step)]() mutable {
    if (frames > 1) {
      later(weak, frames - 1, std::move(step));
      return;
    }
    if (auto state = weak.lock()) step(*state);
  });
}

LocalStore::LocalStore() : state_(std::make_shared<State>()) {}

LocalStore::~LocalStore() = default;

bool LocalStore::configure(const std::string& jsonText) { return apply(jsonText, "", ""); }

// Builds everything in fresh and touches state_ only at the end, so a refused description keeps
// the current catalogue, queue and observers but turns payments off.
bool LocalStore::apply(const std::string& jsonText, const std::string& source, std::string why) {
  auto fresh = std::make_shared<State>();
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  bool ok = why.empty() && doc.is_object();
  if (why.empty() && !ok) why = doc.is_discarded() ? "not JSON" : "not a JSON object";
  // The first entry that is not as described names the fault.
  auto check = [&ok, &why](bool good, const char* entry) {
    if (ok && !good) why = std::string("\"") + entry + "\" is not as described";
    ok = ok && good;
  };
  if (ok && doc.contains("canMakePayments")) {
    check(doc["canMakePayments"].is_boolean(), "canMakePayments");
    if (ok) fresh->canMakePayments = doc["canMakePayments"].get<bool>();
  } else {
    // With the key absent this is true for a valid description; when ok is already false it stores
    // false.
    fresh->canMakePayments = ok;
  }
  if (ok && doc.contains("products")) {
    const nlohmann::json& products = doc["products"];
    check(products.is_object(), "products");
    for (auto it = products.begin(); ok && it != products.end(); ++it) {
      Outcome o;
      check(parseOutcome(it.value(), o), "products");
      fresh->catalogue[it.key()] = o;
    }
  }
  if (ok && doc.contains("productsRequestError")) {
    check(doc["productsRequestError"].is_string(), "productsRequestError");
    // Any error string, even an empty one, makes every product request fail.
    fresh->productsRequestFails = ok;
    if (ok) fresh->productsRequestError = doc["productsRequestError"].get<std::string>();
  }
  if (ok && doc.contains("restore")) {
    const nlohmann::json& r = doc["restore"];
    if (r.is_object()) {
      check(r.contains("error") && r["error"].is_string() &&
                (!r.contains("code") || r["code"].is_number_integer()),
            "restore");
      fresh->restoreFails = ok;
      if (ok) {
        fresh->restoreError = r["error"].get<std::string>();
        fresh->restoreErrorCode = r.value("code", 0);
      }
    } else {
      check(stringList(r, fresh->restoreIdentifiers), "restore");
    }
  }
  std::vector<std::string> pending;
  if (ok && doc.contains("pendingAtStart")) check(stringList(doc["pendingAtStart"], pending), "pendingAtStart");
  if (ok && doc.contains("delayFrames")) {
    check(doc["delayFrames"].is_number_integer() && doc["delayFrames"].get<int>() >= 0, "delayFrames");
    // For example, 0 passes the check and becomes 1, while -1 fails it.
    if (ok) fresh->delayFrames = std::max(1, doc["delayFrames"].get<int>());
  }
  if (!ok) {
    const std::string file = source.empty() ? "" : " " + source;
    std::fprintf(stderr, "store: the store description%s is not valid (%s); payments are not allowed\n",
                 file.c_str(), why.c_str());
    state_->canMakePayments = false;
    return false;
  }
  for (const std::string& id : pending)
    fresh->queue.push_back(fresh->makeTransaction(id, TransactionState::Purchased));
  // Observers carry over; waiting product requests and the request log do not, and steps posted
  // for the old State are dropped.
  fresh->observers = state_->observers;
  state_ = fresh;
  return true;
}

// A missing file keeps the current State and only turns payments off; a refused file goes through
// apply, so the message names it.
bool LocalStore::configureFromFile(const std::string& path) {
  std::string text, why;
  const FileStatus status = readRegularFile(path, kMaxDescriptionBytes, text, &why);
  if (status == FileStatus::kMissing) {
    std::fprintf(stderr, "store: cannot read %s (%s); payments are not allowed\n", path.c_str(),
                 why.c_str());
    state_->canMakePayments = false;
    return false;
  }
  // A FIFO, a device or a file far larger than any description is refused
  // as a damaged description is.
  return apply(text, path, status == FileStatus::kRead ? std::string() : why);
}

bool LocalStore::canMakePayments() const { return state_->canMakePayments; }

// Answers after delayFrames with the catalogued identifiers, in request order, each used as its
// own description; unknown ones are left out, so the list may be empty.
void LocalStore::requestProducts(const std::vector<std::string>& identifiers,
                                 ProductsRequestDelegate* delegate) {
  State& s = *state_;
  s.requestedProducts.insert(s.requestedProducts.end(), identifiers.begin(), identifiers.end());
  s.waitingDelegates.push_back(delegate);
  later(state_, s.delayFrames, [identifiers, delegate](State& st) {
    auto waiting = std::find(st.waitingDelegates.begin(), st.waitingDelegates.end(), delegate);
    if (waiting == st.waitingDelegates.end()) return;  // cancelled
    st.waitingDelegates.erase(waiting);
    if (st.productsRequestFails) {
      delegate->productsRequestFailed(st.productsRequestError);
      return;
    }
    std::vector<StoreProduct> found;
    for (const std::string& id : identifiers)
      if (st.catalogue.count(id) != 0) found.push_back({id, id});
    delegate->productsResponse(found);
  });
}

// Removes every waiting entry for the delegate, so none of its requests is answered.
void LocalStore::cancelProductsRequests(ProductsRequestDelegate* delegate) {
  auto& w = state_->waitingDelegates;
  w.erase(std::remove(w.begin(), w.end(), delegate), w.end());
}

// Queued as Purchasing at once; after delayFrames it takes the catalogue outcome, or Failed with
// kStoreErrorProductNotAvailable for an unknown product, and observers get it alone.
void LocalStore::addPayment(const std::string& productIdentifier) {
  State& s = *state_;
  s.payments.push_back(productIdentifier);
  s.queue.push_back(s.makeTransaction(productIdentifier, TransactionState::Purchasing));
  const std::string id = s.queue.back().transactionIdentifier;
  later(state_, s.delayFrames, [id](State& st) {
    StoreTransaction* t = st.find(id);
    if (t == nullptr) return;
    auto known = st.catalogue.find(t->productIdentifier);
    const Outcome outcome = known != st.catalogue.end()
                                ? known->second
                                : Outcome{TransactionState::Failed, kStoreErrorProductNotAvailable};
    State::settle(*t, outcome);
    // Copied first, since a callback may finish the transaction and erase it from queue.
    const StoreTransaction done = *t;
    st.notify([&done](StoreObserver& observer) { observer.updatedTransactions({done}); });
  });
}

// On failure only the failure is reported; otherwise each listed product becomes a queued Restored
// transaction, these are reported together if there are any, and then finished is reported.
void LocalStore::restoreCompletedTransactions() {
  later(state_, state_->delayFrames, [](State& st) {
    if (st.restoreFails) {
      st.notify([&st](StoreObserver& o) {
        o.restoreCompletedTransactionsFailed(st.restoreErrorCode, st.restoreError);
      });
      return;
    }
    std::vector<StoreTransaction> restored;
    for (const std::string& id : st.restoreIdentifiers) {
      restored.push_back(st.makeTransaction(id, TransactionState::Restored));
      st.queue.push_back(restored.back());
    }
    if (!restored.empty())
      st.notify([&restored](StoreObserver& o) { o.updatedTransactions(restored); });
    st.notify([](StoreObserver& o) { o.restoreCompletedTransactionsFinished(); });
  });
}

// Unknown identifiers are ignored; a Purchasing entry removed here is then not found by its later
// step.
void LocalStore::finishTransaction(const std::string& transactionIdentifier) {
  auto& q = state_->queue;
  q.erase(std::remove_if(q.begin(), q.end(),
                         [&](const StoreTransaction& t) {
                           return t.transactionIdentifier == transactionIdentifier;
                         }),
          q.end());
}

std::vector<StoreTransaction> LocalStore::transactions() const { return state_->queue; }

// Adding an observer twice changes nothing. For example, after pendingAtStart ["a"], a new
// observer receives T1 once delayFrames drains have passed; Purchasing entries wait for their own
// step.
void LocalStore::addTransactionObserver(StoreObserver* observer) {
  State& s = *state_;
  if (std::find(s.observers.begin(), s.observers.end(), observer) != s.observers.end()) return;
  s.observers.push_back(observer);
  // Transactions that ended before this observer came are told to it now.
  later(state_, s.delayFrames, [observer](State& st) {
    if (std::find(st.observers.begin(), st.observers.end(), observer) == st.observers.end()) return;
    std::vector<StoreTransaction> waiting;
    for (const auto& t : st.queue)
      if (t.state != TransactionState::Purchasing) waiting.push_back(t);
    if (!waiting.empty()) observer->updatedTransactions(waiting);
  });
}

void LocalStore::removeTransactionObserver(StoreObserver* observer) {
  auto& o = state_->observers;
  o.erase(std::remove(o.begin(), o.end(), observer), o.end());
}

const std::vector<std::string>& LocalStore::requestedProducts() const {
  return state_->requestedProducts;
}

const std::vector<std::string>& LocalStore::payments() const { return state_->payments; }

namespace {

struct StoreSettings {
  std::string file;
  std::unique_ptr<Store> store;
};

StoreSettings& storeSettings() {
  // Never freed, so no static destructor runs for it at exit.
  static StoreSettings* s = new StoreSettings();  // lives for the whole process
  return *s;
}

}  // namespace

void setStoreFile(const std::string& path) { storeSettings().file = path; }

std::string storeFile() {
  if (!storeSettings().file.empty()) return storeSettings().file;
  const char* env = std::getenv("ZARN_STORE");
  return (env != nullptr) ? std::string(env) : std::string();
}

// Created on first use and kept, so changing the store file afterwards has no effect unless
// setDefaultStore replaces the store. Without a file, payments stay off.
Store& defaultStore() {
  StoreSettings& s = storeSettings();
  if (!s.store) {
    auto local = std::make_unique<LocalStore>();
    const std::string file = storeFile();
    if (!file.empty()) local->configureFromFile(file);
    s.store = std::move(local);
  }
  return *s.store;
}

void setDefaultStore(std::unique_ptr<Store> store) { storeSettings().store = std::move(store); }

}  // namespace host
