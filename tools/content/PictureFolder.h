#pragma once
// The pictures of one content folder that the checker's pixel rules read:
// each "<image>.png" is read once, when first asked for.
#include <map>
#include <memory>
#include <string>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

class PictureFolder {
 public:
  explicit PictureFolder(std::string folder) : folder_(std::move(folder)) {}
  // The picture of an image id; nullptr when it is missing or cannot be read.
  const zarnformats::Picture* operator()(int image);

 private:
  std::string folder_;
  std::map<int, std::unique_ptr<zarnformats::Picture>> pictures_;
};

}  // namespace zarncontent
