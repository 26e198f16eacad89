#include "tools/formats/OutputFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "tools/formats/FolderLock.h"
#include "tools/formats/SetRecord.h"
#include "tools/formats/SetSettling.h"
#include "tools/formats/StagedFile.h"

namespace zarnformats {
namespace {

namespace fs = std::filesystem;

// Why no file may be written at path, or "" when it may: there is nothing
// there yet, or a regular file (or a link to one) that the new one replaces.
std::string targetProblem(const std::string& path, bool& replaces) {
  struct stat st {};
  replaces = false;
  if (::stat(path.c_str(), &st) == 0) {
    replaces = S_ISREG(st.st_mode);
    if (replaces) return "";
    return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
  }
  const int e = errno;
  if (e != ENOENT) return std::strerror(e);
  // A link to nothing is something else than nothing.
  return ::lstat(path.c_str(), &st) == 0 ? "not a regular file" : "";
}

// Names for the run's own files beside its targets: none stands in the
// folder, and none is a target of the set or given before. Under the
// folder's lock no other run makes one in the meantime.
class FreeNames {
 public:
  FreeNames(const std::string& folder, const std::vector<OutputFile>& files) : folder_(folder) {
    for (const OutputFile& f : files) taken_.insert(f.path);
  }
  std::string beside(const std::string& target, const char* kind) {
    const std::string base = target + "." + kind + "-" + std::to_string(::getpid());
    for (unsigned n = 0;; ++n) {
      std::string name = n == 0 ? base : base + "-" + std::to_string(n);
      struct stat st {};
      if (!taken_.count(name) && ::lstat(pathIn(folder_, name).c_str(), &st) != 0) {
        taken_.insert(name);
        return name;
      }
    }
  }

 private:
  const std::string& folder_;
  std::set<std::string> taken_;
};

// The record of the set as the run will make it: its own files' names and the
// folders it creates.
SetRecord plannedSet(const std::string& folder, const std::vector<OutputFile>& files,
                     const std::vector<bool>& replaces) {
  SetRecord record;
  FreeNames names(folder, files);
  std::set<std::string> planned;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& target = files[i].path;
    for (const std::string& f : missingFolders(folder, fs::path(target).parent_path().string()))
      if (planned.insert(f).second) record.folders.push_back(f);
    record.files.push_back({target, names.beside(target, "tmp"), replaces[i] ? names.beside(target, "old") : ""});
  }
  return record;
}

std::string folderName(const std::string& folder) { return folder.empty() ? "." : folder; }

// One run's writing of its set, from the first record to the last, and its
// undoing when a step fails.
class SetRun {
 public:
  SetRun(const std::string& folder, const std::vector<OutputFile>& files, const FileSteps& steps, SetRecord record)
      : folder_(folder), files_(files), steps_(steps), record_(std::move(record)) {}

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
    if (settleRecordedSet(folder_, record_, steps_).empty()) removeSetRecord(folder_);
  }

 private:
  std::string in(const std::string& name) const { return pathIn(folder_, name); }

  // Every new file beside its target and every old file's second name.
  void stage() {
    for (const std::string& f : record_.folders)
      if (::mkdir(in(f).c_str(), 0777) != 0)
        throw FormatError(in(f) + ": cannot create folder: " + std::strerror(errno));
    for (std::size_t i = 0; i < files_.size(); ++i)
      writeNewFile(in(record_.files[i].temporary), files_[i].bytes, in(files_[i].path));
    for (const SetRecord::File& f : record_.files)
      if (!f.aside.empty()) keepAside(in(f.target), in(f.aside), steps_.link);
  }

  // Every new file over its target.
  void place() {
    for (const SetRecord::File& f : record_.files)
      if (const std::error_code ec = steps_.move(in(f.temporary), in(f.target)))
        throw FormatError(in(f.target) + ": rename failed: " + ec.message());
  }

  // The names made in the targets' folders on disk, before the record says they are there.
  void syncTargetFolders() const {
    std::set<std::string> folders;
    for (const SetRecord::File& f : record_.files) folders.insert(fs::path(in(f.target)).parent_path().string());
    for (const std::string& f : folders)
      if (const std::error_code ec = syncFolder(f)) throw FormatError(f + ": flush failed: " + ec.message());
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
    const std::vector<Leftover> leftovers = settleRecordedSet(folder_, record_, steps_);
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

  const std::string& folder_;
  const std::vector<OutputFile>& files_;
  const FileSteps& steps_;
  SetRecord record_;
};

// Settles the set of a run that was stopped in the folder, if its record is there.
void settleStoppedRun(const std::string& folder, const SetNote& note, const FileSteps& steps) {
  SetRecord record;
  if (!readSetRecord(folder, record)) return;
  const std::string said = pathIn(folder, kSetRecordName) + ": a run into " + folderName(folder) + " did not finish";
  const std::vector<Leftover> leftovers = settleRecordedSet(folder, record, steps);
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

std::error_code renameFile(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return {errno, std::generic_category()};
}

std::error_code linkFile(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return {};
  return {errno, std::generic_category()};
}

std::error_code removeFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return {};
  return {errno, std::generic_category()};
}

void writeFileSet(const std::string& folder, const std::vector<OutputFile>& files, const SetNote& note,
                  const FileSteps& steps) {
  if (files.empty()) return;
  try {
    FolderLock lock(folder);
    settleStoppedRun(folder, note, steps);
    std::vector<bool> replaces(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string path = pathIn(folder, files[i].path);
      if (recordsName(files[i].path))
        throw FormatError(path + ": cannot write: the name is kept for the record of a set being written");
      bool r = false;
      if (const std::string problem = targetProblem(path, r); !problem.empty())
        throw FormatError(path + ": cannot write: " + problem);
      replaces[i] = r;
    }
    SetRun(folder, files, steps, plannedSet(folder, files, replaces)).write();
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
