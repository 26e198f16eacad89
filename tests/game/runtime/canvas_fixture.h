#pragma once
// Fixtures for the canvas's resource code: resource packs made with the
// project's pack writers, written into the language folders of a temporary
// resource root, and canvases built over them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/CCDirector.h"
#include "game/runtime/GameCanvas.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tools/formats/ResourcePack.h"

namespace zarntest {

inline std::string str(const zarnformats::Bytes& b) { return std::string(b.begin(), b.end()); }

// A new length-prefixed array holding the values.
template <typename T>
T* newArray(const std::vector<int64_t>& values) {
  T* a = new T[values.size()]();
  for (size_t i = 0; i < values.size(); ++i) a[i] = static_cast<T>(values[i]);
  return a;
}

// A small pack: 80 images, modules on images 5-9 and the hit-box image,
// frames over them, two UI groups and two animation rows.
inline zarnformats::ContentPack smallPack() {
  using zarnformats::Frame;
  using zarnformats::Module;
  zarnformats::ContentPack p;
  p.imageCount = 80;
  p.mapCount = 3;
  p.note = "note";
  p.texts = {"page", "maps"};
  p.scripts = {7, -8};
  p.frameData = {11, 22, 33};
  p.shortTable = {-1, 2};
  p.modules = {
      Module{5, 0, 0, 0, 10, 4},         // 0
      Module{6, 100, 2047, 1, 8, 6},     // 1: kind 1
      Module{7, 3, 4, 0, 2, 2, 90, 80, 150, 50},  // 2
      Module{207, 0, 0, 0, 1, 1},        // 3: hit box
      Module{9, 0, 0, 0, 4, 4},          // 4
  };
  Frame f0;  // two parts and an attribute word
  f0.parts = {{0, 0, 0}, {10, -5, 1}};
  f0.attribute = 0x12345;
  Frame f1;  // a marked part between two plain ones
  f1.parts = {{-20, 0, 4}, {100, 100, 2, true}, {20, 10, 0}};
  Frame f2;  // a hit box
  f2.parts = {{0, 0, 0}, {-3, -4, 3}, {5, 6, 3}};
  p.frames = {f0, f1, f2};
  p.animRows = {{zarnformats::animKindWord(1), {{0, 1}, {2}}}, {zarnformats::animKindWord(2), {}}};
  p.screen = zarnformats::ScreenBlock{3, 480, 320, {1, 2, 3, 4}};
  p.variantLists = {{5, 6, 7}, {}, {9, 8}};
  p.uiGroups = {{{5, 6}, {}, {0, 1}}, {{7, 9, 9}, {1}, {2}}};
  p.table0 = {1, 2};
  return p;
}

// Writes packs and builds canvases under a temporary resource root; Base
// is the test fixture it builds on.
template <typename Base = ::testing::Test>
class CanvasTestOn : public RuntimeFilesTestOn<Base> {
 protected:
  void SetUp() override {
    RuntimeFilesTestOn<Base>::SetUp();
    e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(568, 320));
    e2d::CCDirector::shared()->setPixelScale(1.0f);
  }
  void TearDown() override {
    canvas_.reset();
    e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(0, 0));
    RuntimeFilesTestOn<Base>::TearDown();
  }
  void writeFile(const std::string& name, const zarnformats::Bytes& bytes,
                 const std::string& folder = "res_En/") {
    this->writeResource(folder, name, str(bytes));
  }
  void writePack(const zarnformats::PackFiles& files, const std::string& folder = "res_En/") {
    writeFile("res.bin", files.res, folder);
    writeFile("resFrame.bin", files.resFrame, folder);
    writeFile("resUI.bin", files.resUI, folder);
    writeFile("resDataSets.bin", files.resDataSets, folder);
  }
  GameCanvas& build() {
    canvas_ = std::make_unique<GameCanvas>();
    return *canvas_;
  }

  std::unique_ptr<GameCanvas> canvas_;
};

class CanvasTest : public CanvasTestOn<> {};

}  // namespace zarntest
