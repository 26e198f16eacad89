// A picture file as the content checker reads it ("<id>.png" of a content
// folder): told by its bytes, held to the game's limits on size, decoded.
// Whatever the checker takes, the game's own decoder must take too, at the
// same size; an input the checker takes and the game refuses stops the run.
// (The game decodes more than the checker: TIFF, which the tools do not
// read.)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/CCImage.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tools/content/PictureFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > INT32_MAX) return 0;
  const std::string path = zarnfuzz::writeScratch("pictures/0.png", data, size);
  zarncontent::PictureFolder folder(path.substr(0, path.size() - std::string("/0.png").size()));
  const zarnformats::Picture* picture = folder(0);
  const std::vector<std::string> refusals = folder.takeRefusals();
  if (picture == nullptr) {
    if (refusals.size() != 1) {
      std::fprintf(stderr, "refused with %zu refusals instead of one\n", refusals.size());
      std::abort();
    }
    std::fprintf(stderr, "refused: %s\n", refusals[0].c_str());
    return 0;
  }
  e2d::CCImage* image = new e2d::CCImage();
  const bool game = image->initFromBytes(data, static_cast<int32_t>(size), e2d::kCCImageFormatPNG, 0, 0, 8);
  const int width = game ? image->width() : 0, height = game ? image->height() : 0;
  image->releaseRef();
  if (!game || width != picture->width() || height != picture->height()) {
    std::fprintf(stderr, "the checker takes a %d x %d picture that the game %s\n", picture->width(),
                 picture->height(), game ? "decodes at another size" : "refuses");
    std::abort();
  }
  std::fprintf(stderr, "taken by both: %d x %d\n", width, height);
  return 0;
}
