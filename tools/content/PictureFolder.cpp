#include "tools/content/PictureFolder.h"

#include "tools/formats/DescriptionFile.h"

namespace zarncontent {

const zarnformats::Picture* PictureFolder::operator()(int image) {
  auto it = pictures_.find(image);
  if (it == pictures_.end()) {
    std::unique_ptr<zarnformats::Picture> picture;
    std::string text, why;
    // A missing picture is the rules' to name; one that is there but cannot
    // be read is refused here.
    const host::FileStatus status = zarnformats::readInputFile(folder_ + "/" + std::to_string(image) + ".png",
                                                               zarnformats::kLargestPicture, text, why);
    if (status == host::FileStatus::kRefused) refusals_.push_back(why);
    if (status == host::FileStatus::kRead) {
      try {
        picture = std::make_unique<zarnformats::Picture>(
            zarnformats::decodePng(zarnformats::Bytes(text.begin(), text.end())));
      } catch (const std::exception&) {
      }
    }
    it = pictures_.emplace(image, std::move(picture)).first;
  }
  return it->second.get();
}

std::vector<std::string> PictureFolder::takeRefusals() {
  std::vector<std::string> taken;
  taken.swap(refusals_);
  return taken;
}

}  // namespace zarncontent
