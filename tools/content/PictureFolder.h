#pragma once
// The pictures of one content folder that the checker's pixel rules read:
// each "<image>.png" is read once, when first asked for, as the tools read
// every file (tools/formats/DescriptionFile.h): a regular file of at most
// kLargestPicture bytes. One that is something else (a FIFO, a device, a
// folder) or larger is refused unread, and the refusal kept for the checker
// to report.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

class PictureFolder {
 public:
  explicit PictureFolder(std::string folder) : folder_(std::move(folder)) {}
  // The picture of an image id; nullptr when it is missing, refused or no PNG.
  const zarnformats::Picture* operator()(int image);
  // The pictures refused since the last call, each as "<path>: cannot read:
  // <why>", e.g. "content/res_En/6.png: cannot read: not a regular file".
  std::vector<std::string> takeRefusals();

 private:
  std::string folder_;
  std::map<int, std::unique_ptr<zarnformats::Picture>> pictures_;
  std::vector<std::string> refusals_;
};

}  // namespace zarncontent
