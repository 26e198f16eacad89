#include "tools/formats/DescriptionFile.h"

#include "host/regular_file.h"

namespace zarnformats {

bool readDescriptionFile(const std::string& path, std::string& text, std::string& why) {
  std::string reason;
  if (host::readRegularFile(path, kLargestDescription, text, &reason) == host::FileStatus::kRead) return true;
  why = path + ": cannot read: " + reason;
  return false;
}

}  // namespace zarnformats
