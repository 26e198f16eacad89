#pragma once
// Byte-level writers the seed functions share, besides the tests' own
// fixtures (zlib_fixtures.h for compressed streams and base64,
// pvr_fixtures.h for PVR files and the gzip and CCZ containers): zip
// archives made with minizip's writer.
#include <string>
#include <utility>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnfuzz {

// A zip archive of (name, content) entries, deflated when `deflate` is set.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate);
// The bytes of a writer as a string.
std::string text(const zarnformats::Bytes& bytes);

}  // namespace zarnfuzz
