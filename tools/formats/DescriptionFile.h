#pragma once
// How the tools (zarnpack, zarncheck) read what they are given: descriptions,
// standard input and the content's pictures. Files are read as the program
// reads its own (host/regular_file.h): a regular file only, up to a cap far
// above any the content has. A FIFO is never waited on, a device or a
// folder never read, a larger file refused unread, and standard input is
// refused as soon as it passes the cap, so a run refuses at once rather than
// hanging or filling memory.
#include <cstddef>
#include <string>

#include "host/regular_file.h"

namespace zarnformats {

// Far above the largest description the content has (under 0.5 MB).
constexpr std::size_t kLargestDescription = std::size_t{64} << 20;
// Far above the largest picture the content has (under 40 KB); the same
// generous bound as a description's.
constexpr std::size_t kLargestPicture = std::size_t{64} << 20;

// The whole file at path, of at most cap bytes, into text. When it cannot
// be had, why is "<path>: cannot read: <reason>", e.g. "x.json: cannot read:
// not a regular file", and the status tells a missing file from a refused one.
host::FileStatus readInputFile(const std::string& path, std::size_t cap, std::string& text, std::string& why);

// A description file; false when it cannot be read (why as above).
bool readDescriptionFile(const std::string& path, std::string& text, std::string& why);

// A description from the open descriptor fd (standard input, a pipe) to its
// end; false past kLargestDescription or on a read error, with why as
// "<name>: cannot read: <reason>".
bool readDescriptionStream(int fd, const std::string& name, std::string& text, std::string& why);

}  // namespace zarnformats
