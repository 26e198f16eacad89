#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs a program and returns what it wrote to standard output, with its exit status.
std::string runProgram(const std::string& path, int* status) {
  std::string out;
  FILE* pipe = popen(path.c_str(), "r");
  if (!pipe) return out;
  char buf[256];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), pipe)) > 0) out.append(buf, n);
  *status = pclose(pipe);
  return out;
}

TEST(Program, PrintsEngineVersionAndExitsCleanly) {
  int status = -1;
  std::string out = runProgram(std::string(ZARN_BINARY_DIR) + "/game/zarn", &status);
  EXPECT_EQ(out, "e2d 1.0\n");
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
