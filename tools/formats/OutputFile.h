#pragma once
// Writing finished files so that none is ever seen half written, and a set of
// them so that it is replaced whole or not at all.
//
// A set is written in three steps. First every target is looked at: where a
// file goes there must be a regular file (or a link to one) or nothing; a
// folder or anything else is refused before anything is written. Then every
// file's bytes go to a temporary file beside its target and are flushed to
// disk. Last come the moves: each old file is moved aside under a name of
// its own, the temporary file is moved into its place, and only when the
// last move has succeeded are the old files removed. When a move fails,
// every old file is moved back, so on any error the old set stands as it
// was and no temporary file remains.
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

struct OutputFile {
  std::string path;
  Bytes bytes;
};

// One move of a file to a new name in the same folder, replacing what
// stands there; the system's error, or none. The writer takes it as a
// parameter so that a test can make any one move fail.
using MoveStep = std::function<std::error_code(const std::string& from, const std::string& to)>;
// The system's rename.
std::error_code renameFile(const std::string& from, const std::string& to);

// Writes every file of the set, creating missing parent folders (removed
// again on an error). Throws FormatError "<path>: <what failed>: <why>" on
// any failure, the old set then left as it was.
void writeFileSet(const std::vector<OutputFile>& files, const MoveStep& move = renameFile);

// The set of one file.
void writeFileAtomic(const std::string& path, const Bytes& bytes);

}  // namespace zarnformats
