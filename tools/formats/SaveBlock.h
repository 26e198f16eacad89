#pragma once
// Save files are one fixed block of 409,600 bytes: the big-endian fields from
// offset 0, zeros after the last one.
#include <cstddef>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

constexpr std::size_t kSaveBlockSize = 409600;

// A writer that refuses to pass the end of the block.
inline ByteWriter makeSaveWriter() { return ByteWriter(kSaveBlockSize); }

// The whole block: content followed by zeros. Throws when content is longer
// than the block.
Bytes saveBlock(const Bytes& content);

}  // namespace zarnformats
