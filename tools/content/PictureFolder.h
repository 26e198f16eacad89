#pragma once
// The pictures of one content folder that the checker reads: each
// "<image>.png" is read once, when first asked for, as the tools read every
// file (tools/formats/DescriptionFile.h): a regular file of at most
// kLargestPicture bytes. One that is something else (a FIFO, a device, a
// folder) or larger is refused unread; one that the game could not decode
// (no picture, a damaged one, or one past the engine's limits on size) is
// refused too, and each refusal kept for the checker to report.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

class PictureFolder {
 public:
  explicit PictureFolder(std::string folder) : folder_(std::move(folder)) {}
  // The picture of an image id; nullptr when it is missing or refused.
  const zarnformats::Picture* operator()(int image) { return read(image).picture.get(); }
  // Whether the image id's file is there (it is read, and refused if need be).
  bool present(int image) { return read(image).present; }
  // The pictures refused since the last call, each naming the file and why:
  // "<path>: cannot read: <why>", e.g. "content/res_En/6.png: cannot read:
  // not a regular file", or "<path>: cannot be decoded: <why>".
  std::vector<std::string> takeRefusals();

 private:
  struct Entry {
    bool present = false;
    std::unique_ptr<zarnformats::Picture> picture;
  };
  const Entry& read(int image);

  std::string folder_;
  std::map<int, Entry> pictures_;
  std::vector<std::string> refusals_;
};

}  // namespace zarncontent
