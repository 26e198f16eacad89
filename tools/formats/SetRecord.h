#pragma once
// The record a run keeps, in the folder a set is written into, of the files
// it makes there, so that a run that finds it after a stop can undo or finish
// what the stopped run did. It is replaced whole (written beside itself,
// flushed, renamed over), so a reader sees one record or the one before.
//
// On disk: the line "zarn unfinished set", then fields each ended by a NUL
// byte (no path holds one): the phase ("staging", "placing" or "placed"),
// then "file", TARGET, TEMPORARY, ASIDE for each file (ASIDE empty when the
// target had no old file) and "folder", PATH for each folder the run makes,
// outermost first. Every path is relative to the folder.
#include <string>
#include <vector>

namespace zarnformats {

struct SetRecord {
  // How far the run had come: making its temporary files and the old files'
  // second names; moving new files into place (every temporary file and every
  // second name then whole); every new file in place.
  enum class Phase { kStaging, kPlacing, kPlaced };
  struct File {
    std::string target;
    std::string temporary;
    std::string aside;  // the old file's second name; "" when there was none
  };
  Phase phase = Phase::kStaging;
  std::vector<File> files;
  std::vector<std::string> folders;
};

// Writes the record into the folder, replacing the one there; throws
// FormatError "<record path>: <what failed>: <why>".
void writeSetRecord(const std::string& folder, const SetRecord& record);

// Reads the record in the folder: false when there is none. Throws
// FormatError ("<record path>: the record of a run that did not finish
// cannot be read (<why>): set the files it names right by hand and remove
// it") when one is there but cannot be read, does not name its files as a
// run names them (targets below the folder, TARGET.tmp-PID and
// TARGET.old-PID beside them, no name twice, folders that hold its targets),
// or names a path through a symlink below the folder. A half-written record
// (left by a run stopped while writing one) is removed.
bool readSetRecord(const std::string& folder, SetRecord& record);

// Removes the record; the system's error text, or "".
std::string removeSetRecord(const std::string& folder);

}  // namespace zarnformats
