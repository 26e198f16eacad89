#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_program.h"

namespace {

TEST(Program, PrintsEngineVersionAndExitsCleanly) {
  const zarntest::ProgramRun run =
      zarntest::runCommand(std::string(ZARN_BINARY_DIR) + "/game/zarn");
  EXPECT_EQ(run.output, "e2d 1.0\n");
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
