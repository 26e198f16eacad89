/*
 * Pads content with zeros to the fixed block; content longer than the block throws, and content of
 * exactly that size is copied unchanged.
 */
#include "tools/formats/SaveBlock.h"

namespace zarnformats {

Bytes saveBlock(const Bytes& content) {
  if (content.size() > kSaveBlockSize) {
    throw FormatError("save content of " + std::to_string(content.size()) +
                      " bytes does not fit the " + std::to_string(kSaveBlockSize) + "-byte block");
  }
  Bytes block(kSaveBlockSize, 0);
  std::copy(content.begin(), content.end(), block.begin());
  return block;
}

}  // namespace zarnformats
