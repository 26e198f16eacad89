#pragma once
// The file steps of writing a set that are more than one call: a new file
// written whole and flushed, an old file given a second name, a folder's
// entries flushed.
#include <string>
#include <system_error>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/OutputFile.h"

namespace zarnformats {

// Writes the bytes to a new file at path, where nothing may stand yet, with
// the usual permissions (0644), flushed to disk. Throws FormatError
// "<name>: <what failed>: <why>"; what it made is then removed.
void writeNewFile(const std::string& path, const Bytes& bytes, const std::string& name);

// Gives the file at target a second name, aside, where nothing may stand
// yet: a hard link made through link or, where the file system refuses one,
// a copy of its bytes flushed to disk. Throws FormatError "<target>: <what
// failed>: <why>"; a copy begun is then removed.
void keepAside(const std::string& target, const std::string& aside, const FileStep& link);

// Flushes a folder's entries (names made, renamed or removed) to disk.
std::error_code syncFolder(const std::string& folder);

}  // namespace zarnformats
