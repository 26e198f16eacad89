/*
 * Thin wrappers that read a description or a picture, under a size cap, through the host's
 * regular-file and stream readers, and turn the host's reason into a "<name>: cannot read:
 * <reason>" message.
 */
#include "tools/formats/DescriptionFile.h"

namespace zarnformats {
namespace {

std::string cannotRead(const std::string& name, const std::string& reason) { return name + ": cannot read: " + reason; }

}  // namespace

host::FileStatus readInputFile(const std::string& path, std::size_t cap, std::string& text, std::string& why) {
  std::string reason;
  const host::FileStatus status = host::readRegularFile(path, cap, text, &reason);
  // why is set only on failure; the status is returned either way.
  if (status != host::FileStatus::kRead) why = cannotRead(path, reason);
  return status;
}

bool readDescriptionFile(const std::string& path, std::string& text, std::string& why) {
  return readInputFile(path, kLargestDescription, text, why) == host::FileStatus::kRead;
}

bool readDescriptionStream(int fd, const std::string& name, std::string& text, std::string& why) {
  std::string reason;
  if (host::readStream(fd, kLargestDescription, text, &reason) == host::FileStatus::kRead) return true;
  why = cannotRead(name, reason);
  return false;
}

}  // namespace zarnformats
