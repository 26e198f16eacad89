// Sprite animations (".cedS") read from the language's folder, with two
// small pictures there for the patches to show, then every action and a few
// frame choices drawn on the headless GL surface.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "game/runtime/CcedSprite.h"
#include "tests/fuzz/support/fuzz_gl.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tools/formats/ImageFile.h"

namespace {

// Pictures 1 and 207, 8 x 8, written once.
void writePictures() {
  std::filesystem::create_directories(zarnfuzz::scratchDir() + "/res_En");
  const zarnformats::Bytes png = zarnformats::encodePng(zarnformats::Picture(8, 8, {200, 100, 50, 255}));
  for (const char* name : {"res_En/1.png", "res_En/207.png"}) zarnfuzz::writeScratch(name, png.data(), png.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!zarnfuzz::haveHeadlessGl()) return 0;
  static const bool pictures = (writePictures(), true);
  (void)pictures;
  zarnfuzz::writeScratch("res_En/input.cedS", data, size);
  auto* sprite = new CCED_Sprite("input.cedS");
  sprite->color = e2d::makeColorRGB(255, 0, 0);
  sprite->opacity = 255;
  for (size_t a = 0; a <= sprite->actions.size(); ++a) {
    sprite->setAction(static_cast<int>(a));
    for (int frame : {0, 1, -1, 1000}) {
      sprite->setFrameIndexClamped(frame);
      sprite->visitTree();
    }
  }
  sprite->releaseRef();
  zarnfuzz::drainAutoreleased();
  return 0;
}
