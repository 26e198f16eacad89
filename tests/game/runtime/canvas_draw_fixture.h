#pragma once
// Fixture for the canvas's frame drawing: the drawing port over a 64 x 64
// surface, a canvas of that screen size without packs, and helpers that put
// pictures, modules, frames and groups into its tables the way the packs
// would (pictures are PNGs written into the language folder and loaded by
// id).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Image.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/runtime_fixture.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/port_fixture.h"
#include "tools/formats/FrameWords.h"

namespace zarntest {

class CanvasDrawTest : public RuntimeFilesTestOn<PortTest> {
 protected:
  static constexpr int kImageCount = 210;

  void SetUp() override {
    RuntimeFilesTestOn<PortTest>::SetUp();
    canvas_ = new GameCanvas(GameCanvas::NoPacks{});
    canvas_->nCanvasWidth = 64;
    canvas_->nCanvasHeight = 64;
    canvas_->pImageRefs = new int32_t[kImageCount]();
    canvas_->pImages = new Image*[kImageCount]();
  }
  void TearDown() override {
    for (int id = 0; id < kImageCount; ++id) {
      if (canvas_->pImages[id] != nullptr) canvas_->pImages[id]->removeTexture();
    }
    if (gameCanvas == canvas_) gameCanvas = nullptr;
    delete canvas_;
    RuntimeFilesTestOn<PortTest>::TearDown();
  }

  // Picture `id`: w x h pixels, left half red and right half green.
  void loadPicture(int id, int w, int h) {
    Pixels rgba;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool left = x < w / 2;
        rgba.insert(rgba.end(), {static_cast<uint8_t>(left ? 255 : 0),
                                 static_cast<uint8_t>(left ? 0 : 255), 0, 255});
      }
    }
    const std::string name = std::to_string(id) + ".png";
    writeResource("res_En/", name, encodePng(w, h, rgba, true));
    canvas_->pImages[id] = Image::create(name.c_str());
    ASSERT_NE(canvas_->pImages[id], nullptr);
  }
  void setModules(const std::vector<zarnformats::Module>& modules) {
    delete[] canvas_->pModules;
    canvas_->pModules = new int32_t[4 * modules.size()];
    for (size_t i = 0; i < modules.size(); ++i) {
      const auto words = zarnformats::encodeModule(modules[i]);
      for (int k = 0; k < 4; ++k) canvas_->pModules[4 * i + k] = words[k];
    }
  }
  void setFrames(const std::vector<zarnformats::Frame>& frames) {
    canvas_->pFrames = new int32_t*[frames.size()];
    for (size_t i = 0; i < frames.size(); ++i) {
      const std::vector<int64_t> words = zarnformats::frameWords(frames[i]);
      canvas_->pFrames[i] = new int32_t[words.size()];
      for (size_t k = 0; k < words.size(); ++k) {
        canvas_->pFrames[i][k] = static_cast<int32_t>(words[k]);
      }
    }
  }
  static int16_t* shorts(const std::vector<int>& values) {
    auto* a = new int16_t[values.size()];
    std::transform(values.begin(), values.end(), a, [](int v) { return static_cast<int16_t>(v); });
    return a;
  }
  // Fills a group list as a loaded group: [image ids, frame ids, variants].
  static void fillGroup(Vector* group, const std::vector<int>& frameIds) {
    group->append(shorts({}));
    group->append(shorts(frameIds));
    group->append(shorts({}));
  }
  // A frame of one part: module m at offset (dx, dy).
  static zarnformats::Frame oneModule(int m, int dx = 0, int dy = 0) {
    zarnformats::Frame f;
    f.parts = {{dx, dy, m}};
    return f;
  }

  GameCanvas* canvas_ = nullptr;
};

}  // namespace zarntest
