// Content descriptions checked by the content checker (zarncheck): the input
// is one description text that may hold packs, maps and sprite animations.
// The checker must answer every input with a list of problems, both without
// pictures and with a small picture folder, where the rules that read pixels
// run too.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/content_check/small_pictures.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tools/content/ContentCheck.h"
#include "tools/formats/ImageFile.h"

namespace {

constexpr int kSide = kSmallPictureSide;

// Pictures 0-127 of the language folders the demo content names, made once
// a process: opaque, but for a clear square placed by the image id and a
// half-clear row, so the pixel rules find covered and uncovered pixels.
const std::string& smallPictureRoot() {
  static const std::string root = [] {
    for (const char* folder : {"res_En", "res_Chs"})
      for (int image = 0; image < 128; ++image) {
        zarnformats::Picture picture(kSide, kSide, {static_cast<std::uint8_t>(image * 2), 90, 160, 255});
        picture.fillRect(image * 7 % (kSide - 8), image * 13 % (kSide - 8), 8, 8, {0, 0, 0, 0});
        picture.fillRect(0, image % kSide, kSide, 1, {255, 255, 255, 128});
        const zarnformats::Bytes png = zarnformats::encodePng(picture);
        zarnfuzz::writeScratch(std::string("pictures/") + folder + "/" + std::to_string(image) + ".png", png.data(),
                               png.size());
      }
    return zarnfuzz::scratchDir() + "/pictures";
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  std::vector<zarncontent::Description> descriptions;
  descriptions.push_back({"input.json", std::move(doc)});
  zarncontent::checkContent(descriptions, "");
  zarncontent::checkContent(descriptions, smallPictureRoot());
  return 0;
}
