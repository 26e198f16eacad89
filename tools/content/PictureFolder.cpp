#include "tools/content/PictureFolder.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/CCImage.h"
#include "tools/formats/DescriptionFile.h"
#include "tools/formats/FormatError.h"

namespace zarncontent {
namespace {

// The pixels of a picture file as the game's decoder takes them: a picture
// it recognises whose header gives a size it allocates. Throws FormatError
// saying why not.
zarnformats::Picture decodedAsTheGameDoes(const std::string& text) {
  const zarnformats::Bytes bytes(text.begin(), text.end());
  const zarnformats::PictureSize size = zarnformats::pictureSize(bytes);
  if (!e2d::imageSizeAllowed(size.width, size.height))
    throw zarnformats::FormatError("its header gives " + std::to_string(size.width) + " x " +
                                   std::to_string(size.height) + " pixels, more than the game decodes (sides of 1 to " +
                                   std::to_string(e2d::kMaxImageSide) + " pixels, " +
                                   std::to_string(e2d::kMaxImageBytes) + " bytes at 4 a pixel)");
  return zarnformats::decodePicture(bytes);
}

}  // namespace

const PictureFolder::Entry& PictureFolder::read(int image) {
  auto it = pictures_.find(image);
  if (it != pictures_.end()) return it->second;
  Entry entry;
  std::string text, why;
  // A missing picture is the rules' to name; one that is there but cannot
  // be read or decoded is refused here.
  const std::string path = folder_ + "/" + std::to_string(image) + ".png";
  const host::FileStatus status = zarnformats::readInputFile(path, zarnformats::kLargestPicture, text, why);
  // One there that this user may not open is no missing one.
  std::error_code error;
  entry.present = status != host::FileStatus::kMissing || std::filesystem::exists(path, error);
  if (status != host::FileStatus::kRead && entry.present) refusals_.push_back(why);
  if (status == host::FileStatus::kRead) {
    try {
      entry.picture = std::make_unique<zarnformats::Picture>(decodedAsTheGameDoes(text));
    } catch (const zarnformats::FormatError& e) {
      refusals_.push_back(path + ": cannot be decoded: " + e.what());
    }
  }
  return pictures_.emplace(image, std::move(entry)).first->second;
}

std::vector<std::string> PictureFolder::takeRefusals() {
  std::vector<std::string> taken;
  taken.swap(refusals_);
  return taken;
}

}  // namespace zarncontent
