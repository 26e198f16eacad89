#pragma once
// How the tools (zarnpack, zarncheck) read a description: as the program
// reads its files (host/regular_file.h), a regular file only, up to a cap
// far above any description. A FIFO is never waited on, a device or a
// folder never read, a larger file refused unread, so a run refuses at once
// rather than hanging or filling memory.
#include <cstddef>
#include <string>

namespace zarnformats {

// Far above the largest description the content has (under 0.5 MB).
constexpr std::size_t kLargestDescription = std::size_t{64} << 20;

// The whole description at path into text; false when it cannot be read,
// with why as "<path>: cannot read: <reason>", e.g. "x.json: cannot read:
// not a regular file".
bool readDescriptionFile(const std::string& path, std::string& text, std::string& why);

}  // namespace zarnformats
