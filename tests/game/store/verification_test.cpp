/*
 * Tests the receipt verifier against a loopback HTTP server. verify posts the receipt as base64
 * inside a one-key JSON object; a finished reply, whatever its status or body, is answered only
 * when frames run the main queue, writing 2 unless 3 is already pending. No URL, a refused
 * connection and a transfer cut short by destruction write nothing. Replies are counted rather
 * than held, and the log records only sizes. Each test calls waitForTransfers before frames so the
 * reply has been queued.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/platform/CCCompression.h"
#include "game/app/ReceiptVerifier.h"
#include "game/runtime/ShellServices.h"
#include "host/main_queue.h"
#include "tests/game/store/store_fixture.h"
#include "tests/support/busy_machine.h"
#include "tests/support/loopback_http.h"
#include "tests/support/peak_memory.h"

namespace {

using zarntest::LoopbackHttpServer;

const std::vector<uint8_t> kReceipt = {'r', 'c', 0x00, 0xff, 0x80, '"', '\\', '\n', 'z'};

// The decoder allocates the output, which is freed with delete[]; its length n is used so bytes
// after an embedded zero are kept.
std::string decoded(const std::string& text) {
  unsigned char* out = nullptr;
  uint32_t n = e2d::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<uint32_t>(text.size()), &out);
  std::string bytes(reinterpret_cast<char*>(out), n);
  delete[] out;
  return bytes;
}

// Bounded far above any stall of a busy machine: no test here checks the
// time-outs, only that a transfer ends.
VerifySettings at(const std::string& url) {
  VerifySettings s;
  s.url = url;
  s.connectMs = zarntest::loopbackTimeouts().connectMs;
  s.totalMs = zarntest::loopbackTimeouts().totalMs;
  return s;
}

class VerificationTest : public zarntest::StoreTest {};

TEST_F(VerificationTest, PostsTheReceiptAsBase64Json) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, R"({"status":0})"));
  ReceiptVerifier verifier(at(server.url("/verifyReceipt")));
  verifier.verify(kReceipt);
  verifier.waitForTransfers();
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/verifyReceipt");
  EXPECT_NE(requests[0].head.find("Content-Type: application/json"), std::string::npos);
  nlohmann::json body = nlohmann::json::parse(requests[0].body);
  ASSERT_TRUE(body.is_object());
  // The body holds receipt-data and nothing else.
  ASSERT_EQ(body.size(), 1u);
  // Decoding must give back the receipt's bytes exactly.
  EXPECT_EQ(decoded(body["receipt-data"].get<std::string>()),
            std::string(kReceipt.begin(), kReceipt.end()));
}

// Whatever the service answers, a finished reply ends with 2, never in
// place of an unanswered purchase; a failed transfer writes nothing.
TEST_F(VerificationTest, AFinishedReplyWritesTwoUnlessAnEventIsPending) {
  struct Case {
    const char* name;
    std::string reply;
  } cases[] = {
      {"valid", LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, R"({"status":0})")},
      {"rejected", LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, R"({"status":21002})")},
      {"server error", LoopbackHttpServer::response("HTTP/1.1 500 Internal Server Error", {}, "oops")},
      {"not json", LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, "<html>")},
  };
  for (const Case& c : cases) {
    // 0 is the idle case; 3 is an unanswered purchase that the reply must not overwrite.
    for (int pending : {0, 3}) {
      SCOPED_TRACE(std::string(c.name) + " over " + std::to_string(pending));
      LoopbackHttpServer server(c.reply);
      ReceiptVerifier verifier(at(server.url("/verifyReceipt")));
      eventCode = pending;
      verifier.verify(kReceipt);
      verifier.waitForTransfers();
      // The transfer has ended but its answer waits in the main queue until frames run.
      EXPECT_EQ(eventCode, pending) << "the reply answers through the main queue";
      frames();
      EXPECT_EQ(eventCode, pending == 3 ? 3 : 2);
    }
  }
  // Nothing listens on this port, so the transfer fails and nothing is written.
  ReceiptVerifier closed(at("http://127.0.0.1:" + std::to_string(zarntest::closedLoopbackPort()) + "/"));
  eventCode = 0;
  closed.verify(kReceipt);
  closed.waitForTransfers();
  frames();
  EXPECT_EQ(eventCode, 0);
}

// A reply of any size is counted, not held, and still ends with 2.
TEST_F(VerificationTest, ALargeReplyIsCountedNotHeld) {
  // 48 << 20 is 50331648 bytes, streamed by the server after the head.
  const size_t length = 48 << 20;
  LoopbackHttpServer server(LoopbackHttpServer::responseHead("HTTP/1.1 200 OK", {}, length), length);
  ReceiptVerifier verifier(at(server.url("/verifyReceipt")));
  const long before = zarntest::peakResidentKb();
  testing::internal::CaptureStdout();
  verifier.verify(kReceipt);
  verifier.waitForTransfers();
  frames();
  const std::string log = testing::internal::GetCapturedStdout();
  // Peak growth under 16384 KB, a third of the body, shows it was not held in memory.
  EXPECT_LT(zarntest::peakResidentKb() - before, 16 * 1024) << "kilobytes held";
  EXPECT_EQ(eventCode, 2);
  EXPECT_NE(log.find("status 200, " + std::to_string(length) + " bytes"), std::string::npos) << log;
}

TEST_F(VerificationTest, NoAddressNoRequest) {
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, "{}"));
  // An empty URL makes no connection and writes nothing.
  ReceiptVerifier verifier(at(""));
  verifier.verify(kReceipt);
  verifier.waitForTransfers();
  frames();
  EXPECT_EQ(server.connections(), 0);
  EXPECT_EQ(eventCode, 0);
}

// Only the verifier's end is timed: far short of the transfer's whole
// time-out, however long a busy machine took to start the transfer.
TEST_F(VerificationTest, ATransferRunningAtExitIsCutShort) {
  // The silent server accepts the connection but never answers.
  LoopbackHttpServer silent("");
  VerifySettings s = at(silent.url("/verifyReceipt"));
  // With a two-minute total time-out, only destruction can end the transfer within the bound.
  s.totalMs = 120000;
  auto verifier = std::make_unique<ReceiptVerifier>(s);
  verifier->verify(kReceipt);
  // Waits until the transfer is in flight, so destruction must cut a running transfer.
  zarntest::eventually([&silent] { return silent.connections() > 0; });
  ASSERT_EQ(silent.connections(), 1);
  const auto start = std::chrono::steady_clock::now();
  // Destroying the verifier ends the transfer; only this step is timed.
  verifier.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(zarntest::kStallSeconds));
  frames();
  // A transfer cut short writes no answer.
  EXPECT_EQ(eventCode, 0);
}

TEST_F(VerificationTest, NeitherReceiptNorReplyIsLogged) {
  const std::string secretReply = R"({"status":0,"receipt":{"secret-field":"x"}})";
  LoopbackHttpServer server(LoopbackHttpServer::response("HTTP/1.1 200 OK", {}, secretReply));
  ReceiptVerifier verifier(at(server.url("/verifyReceipt")));
  testing::internal::CaptureStdout();
  verifier.verify(kReceipt);
  verifier.waitForTransfers();
  frames();
  const std::string log = testing::internal::GetCapturedStdout();
  // The expected request size is computed with the same body builder the verifier uses.
  const std::string body = ReceiptVerifier::requestBody(kReceipt);
  // Neither the encoded receipt nor the reply's fields may appear in the log, only the sizes
  // checked below.
  EXPECT_EQ(log.find(e2d::base64Encode(kReceipt.data(), kReceipt.size())), std::string::npos);
  EXPECT_EQ(log.find("secret-field"), std::string::npos);
  EXPECT_NE(log.find("verification request of " + std::to_string(body.size()) + " bytes"),
            std::string::npos);
  EXPECT_NE(log.find("status 200, " + std::to_string(secretReply.size()) + " bytes"),
            std::string::npos);
}

}  // namespace
