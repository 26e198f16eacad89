#include "tools/formats/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "tools/formats/FolderLock.h"
#include "tools/formats/RunNames.h"
#include "tools/formats/SetRecord.h"
#include "tools/formats/SetSettling.h"
#include "tools/formats/StagedFile.h"

namespace zarnformats {
namespace {

namespace fs = std::filesystem;

// A call's outcome: none, or the system's error it left.
std::error_code lastError(bool done) {
  if (done) return {};
  return {errno, std::generic_category()};
}

// Why no file may be written at entry, or "" when it may: there is nothing
// there yet, or a regular file (or a link to one) that the new one replaces.
std::string targetProblem(const FolderEntry& entry, bool& replaces) {
  struct stat st {};
  replaces = false;
  if (::fstatat(entry.folder(), entry.name().c_str(), &st, 0) == 0) {
    replaces = S_ISREG(st.st_mode);
    if (replaces) return "";
    return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  }
  const int e = errno;
  if (e != ENOENT) return std::strerror(e);
  // A link to nothing is something else than nothing.
  return ::fstatat(entry.folder(), entry.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? "not a regular file" : "";
}

std::string folderName(const std::string& folder) { return folder.empty() ? "." : folder; }

// Why no file may be written at path below the folder open at root, or ""
// when it may; replaces says whether it replaces an old file.
std::string targetProblem(int root, const std::string& folder, const std::string& path, bool& replaces) {
  replaces = false;
  if (recordsName(path)) return "the name is kept for the record of a set being written";
  FolderEntry entry;
  std::string stop;
  const std::error_code ec = reachEntry(root, path, &entry, &stop);
  if (ec == std::errc::too_many_symbolic_link_levels)
    return pathIn(folder, stop) + " is a symlink, and the writer follows none below " + folderName(folder);
  if (ec == std::errc::no_such_file_or_directory) return "";  // its folder is made
  if (ec) return ec.message();
  return targetProblem(entry, replaces);
}

// Names for the run's own files beside its targets: none stands in the
// folder, and none is a target of the set, a folder on the way to one, or
// given before. Under the folder's lock no other run makes one in the
// meantime.
class FreeNames {
 public:
  FreeNames(int root, const std::string& folder, const std::vector<OutputFile>& files)
      : root_(root), folder_(folder) {
    for (const OutputFile& f : files)
      for (fs::path p = f.path; !p.empty(); p = p.parent_path()) taken_.insert(p.string());
  }
  std::string beside(const std::string& target, RunFile kind) {
    for (unsigned n = 0; n <= kLastNameCount; ++n) {
      std::string name = runName(target, kind, ::getpid(), n);
      if (!taken_.count(name) && noFileCanStand(lookBelow(root_, name))) {
        taken_.insert(name);
        return name;
      }
    }
    throw FormatError(pathIn(folder_, target) + ": cannot write: every name the run could give its own file " +
                      "beside it (" + runNamePattern(target, kind) + ") is taken");
  }

 private:
  int root_;
  const std::string& folder_;
  std::set<std::string> taken_;
};

// The record of the set as the run will make it: its own files' names and the
// folders it creates.
SetRecord plannedSet(int root, const std::string& folder, const std::vector<OutputFile>& files,
                     const std::vector<bool>& replaces) {
  SetRecord record;
  FreeNames names(root, folder, files);
  std::set<std::string> planned;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& target = files[i].path;
    for (const std::string& f : missingFoldersBelow(root, fs::path(target).parent_path().string()))
      if (planned.insert(f).second) record.folders.push_back(f);
    record.files.push_back({target, names.beside(target, RunFile::kTemporary),
                            replaces[i] ? names.beside(target, RunFile::kAside) : ""});
  }
  return record;
}

// One run's writing of its set, from the first record to the last, and its
// undoing when a step fails.
class SetRun {
 public:
  SetRun(int root, const std::string& folder, const std::vector<OutputFile>& files, const FileSteps& steps,
         SetRecord record)
      : root_(root), folder_(folder), files_(files), steps_(steps), record_(std::move(record)) {}

  void write() {
    try {
      writeSetRecord(folder_, record_);
    } catch (const FormatError& e) {
      removeSetRecord(folder_);
      throw SetWriteError(e.what());
    }
    try {
      stage();
      syncTargetFolders();
      enter(SetRecord::Phase::kPlacing);
      place();
      syncTargetFolders();
      enter(SetRecord::Phase::kPlaced);
    } catch (const FormatError& e) {
      undo(e.what());
    }
    // A second name that cannot be removed stays in the record, for the next run to remove.
    if (settleRecordedSet(root_, folder_, record_, steps_).empty()) removeSetRecord(folder_);
  }

 private:
  std::string in(const std::string& name) const { return pathIn(folder_, name); }

  // The entry of a name below the folder; what fails is said of the target
  // named shown, as what.
  FolderEntry at(const std::string& name, const std::string& shown, const char* what) const {
    FolderEntry entry;
    if (const std::error_code ec = reachEntry(root_, name, &entry))
      throw FormatError(shown + ": " + what + ": " + ec.message());
    return entry;
  }

  // Every new file beside its target and every old file's second name.
  void stage() {
    for (const std::string& f : record_.folders) {
      const FolderEntry folder = at(f, in(f), "cannot create folder");
      if (::mkdirat(folder.folder(), folder.name().c_str(), 0777) != 0)
        throw FormatError(in(f) + ": cannot create folder: " + std::strerror(errno));
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
      const std::string target = in(files_[i].path);
      writeNewFile(at(record_.files[i].temporary, target, "cannot create a temporary file"), files_[i].bytes, target);
    }
    for (const SetRecord::File& f : record_.files) {
      if (f.aside.empty()) continue;
      const std::string target = in(f.target);
      const char* what = "cannot keep the old file aside";
      keepAside(at(f.target, target, what), at(f.aside, target, what), steps_.link, target);
    }
  }

  // Every new file over its target.
  void place() {
    for (const SetRecord::File& f : record_.files) {
      const std::string target = in(f.target);
      if (const std::error_code ec =
              steps_.move(at(f.temporary, target, "rename failed"), at(f.target, target, "rename failed")))
        throw FormatError(target + ": rename failed: " + ec.message());
    }
  }

  // The names made in the targets' folders on disk, before the record says they are there.
  void syncTargetFolders() const {
    std::set<std::string> synced;
    for (const SetRecord::File& f : record_.files) {
      const std::string folder = fs::path(f.target).parent_path().string();
      if (!synced.insert(folder).second) continue;
      const std::string shown = folder.empty() ? folderName(folder_) : in(folder);
      // A target's entry holds its folder open.
      if (const std::error_code ec = syncFolder(at(f.target, shown, "flush failed").folder()))
        throw FormatError(shown + ": flush failed: " + ec.message());
    }
  }

  // The record, on disk first: until it is, the run undoes its set as the
  // phase before.
  void enter(SetRecord::Phase phase) {
    SetRecord next = record_;
    next.phase = phase;
    writeSetRecord(folder_, next);
    record_.phase = phase;
  }

  [[noreturn]] void undo(const std::string& failure) {
    const std::vector<Leftover> leftovers = settleRecordedSet(root_, folder_, record_, steps_);
    if (leftovers.empty()) {
      removeSetRecord(folder_);
      throw SetWriteError(failure);
    }
    const std::string next = "; the next run into " + folderName(folder_);
    const std::string kept = " (its record " + in(kSetRecordName) + " is kept)";
    if (record_.phase == SetRecord::Phase::kStaging)
      throw SetWriteError(failure + problemsOf(leftovers),
                          "nothing written, but left: " + whatIsLeft(leftovers) + next + " removes them" + kept);
    throw SetWriteError(failure + problemsOf(leftovers),
                        "written in part: " + whatIsLeft(leftovers) + next + " puts the old set back" + kept);
  }

  int root_;
  const std::string& folder_;
  const std::vector<OutputFile>& files_;
  const FileSteps& steps_;
  SetRecord record_;
};

// Settles the set of a run that was stopped in the folder, if its record is there.
void settleStoppedRun(int root, const std::string& folder, const SetNote& note, const FileSteps& steps) {
  SetRecord record;
  if (!readSetRecord(folder, record)) return;
  const std::string said = pathIn(folder, kSetRecordName) + ": a run into " + folderName(folder) + " did not finish";
  const std::vector<Leftover> leftovers = settleRecordedSet(root, folder, record, steps);
  if (!leftovers.empty())
    throw SetWriteError(said + problemsOf(leftovers), "nothing written; left of the stopped run: " +
                                                          whatIsLeft(leftovers) + " (its record " +
                                                          pathIn(folder, kSetRecordName) + " is kept)");
  removeSetRecord(folder);
  if (!note) return;
  switch (record.phase) {
    case SetRecord::Phase::kStaging:
      return note(said + "; it had moved no file into place: the files it made are removed");
    case SetRecord::Phase::kPlacing:
      return note(said + "; its old set is put back");
    case SetRecord::Phase::kPlaced:
      return note(said + "; its new set was in place: the old files it kept are removed");
  }
}

}  // namespace

bool recordsName(const std::string& path) {
  const std::string first = path.substr(0, path.find('/'));
  return first.compare(0, std::strlen(kSetRecordName), kSetRecordName) == 0;
}

std::string pathIn(const std::string& folder, const std::string& path) {
  return folder.empty() ? path : folder + "/" + path;
}

std::error_code renameFile(const FolderEntry& from, const FolderEntry& to) {
  return lastError(::renameat(from.folder(), from.name().c_str(), to.folder(), to.name().c_str()) == 0);
}

std::error_code linkFile(const FolderEntry& from, const FolderEntry& to) {
  return lastError(::linkat(from.folder(), from.name().c_str(), to.folder(), to.name().c_str(), 0) == 0);
}

std::error_code removeFile(const FolderEntry& entry) {
  return lastError(::unlinkat(entry.folder(), entry.name().c_str(), 0) == 0);
}

void writeFileSet(const std::string& folder, const std::vector<OutputFile>& files, const SetNote& note,
                  const FileSteps& steps) {
  if (files.empty()) return;
  try {
    FolderLock lock(folder);
    settleStoppedRun(lock.fd(), folder, note, steps);
    std::vector<bool> replaces(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      bool r = false;
      if (const std::string problem = targetProblem(lock.fd(), folder, files[i].path, r); !problem.empty())
        throw FormatError(pathIn(folder, files[i].path) + ": cannot write: " + problem);
      replaces[i] = r;
    }
    SetRun(lock.fd(), folder, files, steps, plannedSet(lock.fd(), folder, files, replaces)).write();
    lock.keepFolders();
  } catch (const SetWriteError&) {
    throw;
  } catch (const FormatError& e) {
    throw SetWriteError(e.what());
  }
}

void writeFileAtomic(const std::string& path, const Bytes& bytes) {
  const fs::path p(path);
  writeFileSet(p.parent_path().string(), {{p.filename().string(), bytes}});
}

}  // namespace zarnformats
