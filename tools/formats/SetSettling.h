#pragma once
// Ending what the run of a set record did, by how far it had come, so that
// one whole set stands and none of the run's own files remain:
// - staging: nothing was moved into place; its temporary files, the old
//   files' second names and the folders it made are removed;
// - placing: a target whose temporary file is still there was not replaced
//   and keeps its old file; every other one gets its old file back from its
//   second name, or is removed when it had none; then as in staging;
// - placed: the new set stands; the old files' second names are removed.
#include <string>
#include <vector>

#include "tools/formats/OutputFile.h"
#include "tools/formats/SetRecord.h"

namespace zarnformats {

// What could not be done: why (for the error) and what it left where (for
// the last line of a report).
struct Leftover {
  std::string problem;
  std::string left;
};

// Settles the record of the folder open at root, named folder in messages;
// every name it reaches below root without following a symlink, and a name
// that no file has or can have is gone. Returns what could not be done,
// empty when everything was. Put back more than once, a record ends the
// same: what is done is not done again.
std::vector<Leftover> settleRecordedSet(int root, const std::string& folder, const SetRecord& record,
                                        const FileSteps& steps);

// Every leftover's problem, each after "; ".
std::string problemsOf(const std::vector<Leftover>& leftovers);
// What the leftovers left where, joined by "; ".
std::string whatIsLeft(const std::vector<Leftover>& leftovers);

}  // namespace zarnformats
