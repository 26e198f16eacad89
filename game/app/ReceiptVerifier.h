#pragma once
// Posts a purchase's receipt to the store's verification service and logs
// how the reply went. The purchase never waits for it: the reply only ends
// with eventCode 2 (kept from wiping an unanswered event, see ShellEvents.h).
//
// Owns its transfers: each runs on a worker thread and answers through the
// main queue; destroying the verifier (at exit) cuts running transfers short
// instead of waiting for them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/operation_queue.h"

struct VerifySettings {
  // The verification address; none means no request is made.
  std::string url;
  long connectMs = 5000;
  long totalMs = 120000;

  // The defaults with the environment applied (ZARN_VERIFY_URL).
  static VerifySettings fromEnvironment();
};

class ReceiptVerifier {
 public:
  explicit ReceiptVerifier(VerifySettings settings);
  ~ReceiptVerifier();
  ReceiptVerifier(const ReceiptVerifier&) = delete;
  ReceiptVerifier& operator=(const ReceiptVerifier&) = delete;

  VerifySettings& settings() { return settings_; }

  // Starts the request for one receipt (nothing when no address is set).
  void verify(const std::vector<uint8_t>& receipt);

  // The JSON text posted: {"receipt-data": the receipt in base64}.
  static std::string requestBody(const std::vector<uint8_t>& receipt);

  // Blocks until every transfer started so far has ended (tests).
  void waitForTransfers() { transfers_.waitUntilAllOperationsAreFinished(); }

 private:
  VerifySettings settings_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // Last, so that its threads are joined before the rest goes.
  host::OperationQueue transfers_;
};
