#pragma once
// Byte-level writers the seed functions share: compressed streams, the CCZ
// container, base64 text and zip archives, all made with the project's code
// and zlib/minizip.
#include <string>
#include <utility>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnfuzz {

// Deflates with the given window bits: 15 zlib, 31 gzip.
std::string deflated(const std::string& data, int windowBits);
// A "CCZ!" container (version 2, zlib) around the data.
std::string cczWrapped(const std::string& data);
// Standard base64 text.
std::string base64(const std::string& data);
// A zip archive of (name, content) entries, deflated when `deflate` is set.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate);
// The bytes of a writer as a string.
std::string text(const zarnformats::Bytes& bytes);

}  // namespace zarnfuzz
