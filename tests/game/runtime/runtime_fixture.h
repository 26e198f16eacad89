#pragma once
// A fixture that points the resource root and the data folder at a fresh
// temporary folder and puts the language back to English afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/platform/CCFileUtils.h"
#include "game/runtime/GameLanguage.h"
#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace zarntest {

// Base is the fixture it builds on (a GL fixture for tests that load images).
template <typename Base = ::testing::Test>
class RuntimeFilesTestOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    host::setResourceRoot(tmp_.file("bundle"));
    host::setDataFolder(tmp_.file("data"));
    // Paths found under an earlier test's resource root are stale now.
    e2d::CCFileUtils::shared()->clearPathCache();
    gameLanguage = 0;
  }
  void TearDown() override {
    gameLanguage = 0;
    host::resetPaths();
    e2d::CCFileUtils::shared()->clearPathCache();
    Base::TearDown();
  }
  // Writes a resource file below the folder of a language ("res_En/" ...).
  void writeResource(const std::string& folder, const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(tmp_.write("bundle/" + folder + name, bytes));
  }
  void writeSave(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(tmp_.write("data/" + name, bytes));
  }
  std::string savePath(const std::string& name) const { return tmp_.file("data/" + name); }

  TempDir tmp_;
};

class RuntimeFilesTest : public RuntimeFilesTestOn<> {};

// Bytes from a list of values 0-255.
inline std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// Builds big-endian bytes value by value.
struct BigEndian {
  std::string out;
  BigEndian& u8(int v) {
    out.push_back(static_cast<char>(v));
    return *this;
  }
  BigEndian& i16(int v) { return u8(v >> 8).u8(v); }
  BigEndian& i32(int v) {
    uint32_t u = static_cast<uint32_t>(v);
    return u8(static_cast<int>(u >> 24)).u8(static_cast<int>(u >> 16)).i16(static_cast<int>(u));
  }
  BigEndian& str(const std::string& s) {
    i16(static_cast<int>(s.size()));
    out += s;
    return *this;
  }
};

}  // namespace zarntest
