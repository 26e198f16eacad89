#pragma once
// The file steps of writing a set that are more than one call: a new file
// written whole and flushed, an old file given a second name, a folder's
// entries flushed.
#include <string>
#include <system_error>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/FolderEntry.h"
#include "tools/formats/OutputFile.h"

namespace zarnformats {

// Writes the bytes to a new file at entry, where nothing may stand yet (a
// link neither), with the usual permissions (0644), flushed to disk. Throws
// FormatError "<name>: <what failed>: <why>"; what it made is then removed.
void writeNewFile(const FolderEntry& entry, const Bytes& bytes, const std::string& name);

// Gives the file at from, the target named target in messages, a second
// name, aside, where nothing may stand yet: a hard link made through link
// or, where the file system refuses one, a copy of its bytes flushed to
// disk. Throws FormatError "<target>: <what failed>: <why>"; a copy begun
// is then removed.
void keepAside(const FolderEntry& from, const FolderEntry& aside, const FileStep& link, const std::string& target);

// Flushes a folder's entries (names made, renamed or removed) to disk: an
// open folder's, or the one at a path ("" the current one).
std::error_code syncFolder(int folder);
std::error_code syncFolder(const std::string& folder);

}  // namespace zarnformats
