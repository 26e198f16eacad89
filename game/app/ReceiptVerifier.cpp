#include "game/app/ReceiptVerifier.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/CCLog.h"
#include "engine/platform/CCCompression.h"
#include "game/app/ShellEvents.h"
#include "host/http_client.h"
#include "host/main_queue.h"

VerifySettings VerifySettings::fromEnvironment() {
  VerifySettings s;
  if (const char* url = std::getenv("ZARN_VERIFY_URL")) s.url = url;
  return s;
}

ReceiptVerifier::ReceiptVerifier(VerifySettings settings)
    : settings_(std::move(settings)), cancel_(std::make_shared<std::atomic<bool>>(false)) {}

ReceiptVerifier::~ReceiptVerifier() {
  // A transfer still running is stopped, not waited for; the queue's own
  // destructor then joins threads that are already ending.
  cancel_->store(true);
}

std::string ReceiptVerifier::requestBody(const std::vector<uint8_t>& receipt) {
  nlohmann::json body = {{"receipt-data", e2d::base64Encode(receipt.data(), receipt.size())}};
  return body.dump();
}

void ReceiptVerifier::verify(const std::vector<uint8_t>& receipt) {
  if (settings_.url.empty()) {
    e2d::engineLog("no verification address: receipt of %zu bytes not sent", receipt.size());
    return;
  }
  host::HttpRequest request;
  request.url = settings_.url;
  request.method = "POST";
  request.headers = {"Content-Type: application/json"};
  request.body = requestBody(receipt);
  request.timeouts = {settings_.connectMs, settings_.totalMs};
  request.verifyTls = true;
  // The reply is only counted: its bytes are dropped as they arrive, so a
  // service that sends without end cannot grow memory.
  request.maxBodyBytes = 0;
  // Lengths only: the receipt and the reply are the player's purchase data.
  e2d::engineLog("verification request of %zu bytes", request.body.size());
  std::shared_ptr<std::atomic<bool>> cancel = cancel_;
  transfers_.addOperation([request, cancel]() mutable {
    request.cancel = cancel.get();
    host::HttpResponse response = host::httpPerform(request);
    if (cancel->load()) return;
    const bool completed = response.completed;
    const long status = response.status;
    const size_t length = response.bodyLength;
    host::MainQueue::shared().post([completed, status, length] {
      if (!completed) {
        e2d::engineLog("verification failed");
        return;
      }
      e2d::engineLog("verification reply: status %ld, %zu bytes", status, length);
      postShellEvent(2);
    });
  });
}
