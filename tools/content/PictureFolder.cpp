#include "tools/content/PictureFolder.h"

#include <fstream>
#include <iterator>

namespace zarncontent {

const zarnformats::Picture* PictureFolder::operator()(int image) {
  auto it = pictures_.find(image);
  if (it == pictures_.end()) {
    std::unique_ptr<zarnformats::Picture> picture;
    std::ifstream in(folder_ + "/" + std::to_string(image) + ".png", std::ios::binary);
    const zarnformats::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      picture = std::make_unique<zarnformats::Picture>(zarnformats::decodePng(bytes));
    } catch (const std::exception&) {
    }
    it = pictures_.emplace(image, std::move(picture)).first;
  }
  return it->second.get();
}

}  // namespace zarncontent
