/*
 * Checks engineLog by capturing stdout with googletest's capture helpers. Each call writes one
 * printf-style formatted line, prefixed "e2d: " and ended by a newline. A message longer than
 * 16383 characters keeps only its first 16383.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/CCLog.h"

using e2d::engineLog;

namespace {

std::string logged(const std::string& message) {
  testing::internal::CaptureStdout();
  engineLog("%s", message.c_str());
  return testing::internal::GetCapturedStdout();
}

TEST(EngineLog, FormatsOnePrefixedLine) {
  testing::internal::CaptureStdout();
  engineLog("x=%d", 5);
  engineLog("%s and %.2f", "text", 1.5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "e2d: x=5\ne2d: text and 1.50\n");
}

TEST(EngineLog, LongMessagesAreCut) {
  struct Case {
    size_t length, kept;
  } cases[] = {
      {0, 0}, {16383, 16383}, {16384, 16383}, {20000, 16383},
  };
  for (const Case& c : cases) {
    std::string message(c.length, 'a');
    if (c.length > 0) message[0] = 'b';  // the start is what survives
    std::string want = "e2d: " + message.substr(0, c.kept) + "\n";
    EXPECT_EQ(logged(message), want) << c.length;
  }
}

}  // namespace
