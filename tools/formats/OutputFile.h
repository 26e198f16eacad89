#pragma once
// Writing finished files so that none is ever seen half written, and a set of
// them so that it is replaced whole or not at all, also when the run that
// writes it is killed at any moment.
//
// A set goes into one folder (its files may lie in folders below it). A run
// first locks that folder, creating it if it is missing, so that a second run
// into it waits for the first. Then it finishes what a run that was stopped
// there left (below). Then every target is looked at: where a file goes there
// must be a regular file (or a link to one) or nothing, and no folder on the
// way to it below the folder may be a symlink (the folder itself may be one);
// anything else is refused before anything is written. Then the run writes
// a record of the set into the folder (the targets, their temporary files,
// the names the old files are kept under, the folders it makes); every
// file's bytes go to a temporary file beside its target and are flushed to
// disk; every old file gets a second name beside it (a hard link, or a copy
// where the file system refuses links); RunNames.h gives both names. Every
// name below the folder is reached without following a symlink
// (FolderEntry.h). Last come the moves: each temporary file is renamed over
// its target, so every target stands at every moment; only when the last
// move has succeeded are the old files' second names removed, and then the
// record. When a move fails, every old file is put back, so on any error the
// old set stands as it was and no temporary file remains.
//
// A run that is killed leaves its record, and so does one whose put-back
// failed. The next run into the folder finds the record and, before it
// writes, puts the old set back (when no new file had been moved into place,
// or only some had) or keeps the new set (when every new file had been) and
// removes every file the stopped run made. A record that does not name its
// files as a run does, or names one through a symlink, is refused and left
// as it is, with every file.
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/FolderEntry.h"
#include "tools/formats/FormatError.h"

namespace zarnformats {

// The record of a set being written, in the folder it is written into. A
// target whose path starts with this name is refused.
inline constexpr const char* kSetRecordName = ".zarn-unfinished-set";
// Whether a path relative to the folder names the record (its first part
// starts with the record's name): a target there would be taken for it.
bool recordsName(const std::string& path);

struct OutputFile {
  std::string path;  // relative to the folder the set is written into
  Bytes bytes;
};

// A path below a folder, as the writer names it in messages: the folder,
// '/', the path; the path alone when the folder is "" (the current one).
std::string pathIn(const std::string& folder, const std::string& path);

// The steps that move, link and remove the files of a set, each on a name in
// an open folder; each returns the system's error, or none. The writer takes
// them as a parameter so that a test can make any one of them fail, or stop
// the run there.
using FileStep = std::function<std::error_code(const FolderEntry& from, const FolderEntry& to)>;
using RemoveStep = std::function<std::error_code(const FolderEntry& entry)>;
// The system's rename, hard link and unlink, none following a symlink.
std::error_code renameFile(const FolderEntry& from, const FolderEntry& to);
std::error_code linkFile(const FolderEntry& from, const FolderEntry& to);
std::error_code removeFile(const FolderEntry& entry);
struct FileSteps {
  FileStep move = renameFile;
  FileStep link = linkFile;
  RemoveStep remove = removeFile;
};

// A set that was not written. what() says what failed ("<path>: <what
// failed>: <why>", then what could not be put back); outcome() is the line
// that ends a program's report: "nothing written" when the old set stands,
// else which files were left where.
class SetWriteError : public FormatError {
 public:
  explicit SetWriteError(const std::string& what, std::string outcome = "nothing written")
      : FormatError(what), outcome_(std::move(outcome)) {}
  const std::string& outcome() const { return outcome_; }

 private:
  std::string outcome_;
};

// What a run found in the folder before it wrote: a stopped run's record,
// and what was done with its set. Said once, when it was done.
using SetNote = std::function<void(const std::string&)>;

// Writes every file of the set into the folder ("" is the current one),
// creating missing folders (removed again on an error). Throws SetWriteError
// on any failure.
void writeFileSet(const std::string& folder, const std::vector<OutputFile>& files, const SetNote& note = {},
                  const FileSteps& steps = {});

// The set of one file, written into the folder it lies in.
void writeFileAtomic(const std::string& path, const Bytes& bytes);

}  // namespace zarnformats
