/*
 * Stores, reads and removes the record a set-writing run keeps in its folder. The record is the
 * header line followed by NUL-terminated fields: the phase, then four fields per file and two per
 * folder made. Writing goes to a side file that is renamed over the record before the folder is
 * flushed, so a reader finds either the old record or the new one whole. Reading throws, with
 * advice to settle the files by hand, on a record that is not a regular file, is too large, does
 * not parse, names files a run would not name, or reaches a target through a symlink.
 */
#include "tools/formats/SetRecord.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/formats/FolderEntry.h"
#include "tools/formats/FormatError.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/QuotedText.h"
#include "tools/formats/RunNames.h"
#include "tools/formats/StagedFile.h"
#include "tools/formats/ValueReading.h"

namespace zarnformats {
namespace {

constexpr const char* kHeader = "zarn unfinished set\n";
// A phase's index here is its SetRecord::Phase value: encode casts the phase to an index and
// decode casts the index back, so this order must match the enum's.
constexpr const char* kPhases[] = {"staging", "placing", "placed"};
// A record names a few paths per file: far less than this.
constexpr off_t kLargestRecord = off_t{64} << 20;

std::string recordPath(const std::string& folder) { return pathIn(folder, kSetRecordName); }
std::string halfWrittenPath(const std::string& folder) { return recordPath(folder) + ".tmp"; }

// A record in phase placing with one file "a" and no second name encodes as the header, then
// "placing\0file\0a\0a.tmp-12\0\0"; the empty aside field is just its terminator.
Bytes encode(const SetRecord& record) {
  std::string text = kHeader;
  auto field = [&](const std::string& f) {
    text += f;
    text += '\0';
  };
  field(kPhases[static_cast<int>(record.phase)]);
  for (const SetRecord::File& f : record.files) {
    field("file");
    field(f.target);
    field(f.temporary);
    field(f.aside);
  }
  for (const std::string& folder : record.folders) {
    field("folder");
    field(folder);
  }
  return Bytes(text.begin(), text.end());
}

// Why the record does not name its files as a run names them: its targets
// spelled as a description spells a path below the folder, each target's
// temporary file and old file's second name beside it, no name twice, and
// folders that hold its targets; or "". Anything else is no run's record,
// and settling it could remove or move files no run made.
std::string namingProblem(const SetRecord& record) {
  // One set serves the whole record: a name reused anywhere by a target, temporary file or second
  // name is refused, and empty second names are skipped.
  std::set<std::string> named;
  auto twice = [&](const std::string& name) { return !named.insert(name).second; };
  for (std::size_t i = 0; i < record.files.size(); ++i) {
    const SetRecord::File& f = record.files[i];
    const std::string file = "file " + std::to_string(i + 1) + ", " + quotedText(f.target) + ": ";
    if (const std::string problem = pathSpellingProblem(f.target, false); !problem.empty())
      return file + problem;
    if (!isRunName(f.temporary, f.target, RunFile::kTemporary))
      return file + "its temporary file " + quotedText(f.temporary) + " is not named " +
             quotedText(runNamePattern(f.target, RunFile::kTemporary));
    // An empty second name passes; any other must fit the TARGET.old-PID[-N] form.
    if (!f.aside.empty() && !isRunName(f.aside, f.target, RunFile::kAside))
      return file + "its old file's second name " + quotedText(f.aside) + " is not " +
             quotedText(runNamePattern(f.target, RunFile::kAside));
    for (const std::string* name : {&f.target, &f.temporary, &f.aside})
      if (!name->empty() && twice(*name)) return file + quotedText(*name) + " is named twice";
  }
  for (std::size_t i = 0; i < record.folders.size(); ++i) {
    const std::string& folder = record.folders[i];
    const std::string said = "folder " + std::to_string(i + 1) + ", " + quotedText(folder) + ": ";
    if (const std::string problem = pathSpellingProblem(folder, false); !problem.empty()) return said + problem;
    const bool holdsTarget = std::any_of(record.files.begin(), record.files.end(), [&](const SetRecord::File& f) {
      // A folder holds a target when the target starts with the folder and a '/': folder "a" holds
      // "a/b.bin" but not "ab/c.bin".
      return f.target.compare(0, folder.size() + 1, folder + "/") == 0;
    });
    if (!holdsTarget) return said + "it holds none of the record's targets";
  }
  return "";
}

// Why the record names a path through a symlink below the folder, or "":
// settling it would follow the link, and no run writes through one. Every
// name a record gives lies beside one of its targets, or above it.
std::string symlinkProblem(const std::string& folder, const SetRecord& record) {
  const int root = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return "";  // the settling that follows says why it cannot reach its files
  std::string problem;
  for (std::size_t i = 0; i < record.files.size() && problem.empty(); ++i) {
    const std::string& target = record.files[i].target;
    FolderEntry reached;
    std::string link;
    // Only a too_many_symbolic_link_levels result counts, with link naming the symlink met; any
    // other failure to reach a target is left to the settling.
    if (reachEntry(root, target, &reached, &link) == std::errc::too_many_symbolic_link_levels)
      problem = "file " + std::to_string(i + 1) + ": its target " + quotedText(target) + " lies past " +
                quotedText(link) + ", a symlink";
  }
  ::close(root);
  return problem;
}

// The record's fields, or why they are not one.
std::string decode(const std::string& text, SetRecord& record) {
  const std::string header = kHeader;
  if (text.compare(0, header.size(), header) != 0) return "it does not start as a record does";
  std::vector<std::string> fields;
  std::size_t start = header.size();
  // Every field must end in a NUL. Text after the last NUL gives "ends inside a field", and a
  // header with nothing after it gives "names no phase".
  while (start < text.size()) {
    const std::size_t end = text.find('\0', start);
    if (end == std::string::npos) return "it ends inside a field";
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (fields.empty()) return "it names no phase";
  std::size_t phase = 0;
  while (phase < std::size(kPhases) && fields[0] != kPhases[phase]) ++phase;
  if (phase == std::size(kPhases)) return "its phase " + quotedText(fields[0]) + " is none of a run's";
  record = SetRecord{};
  record.phase = static_cast<SetRecord::Phase>(phase);
  for (std::size_t i = 1; i < fields.size();) {
    // A "file" tag needs three fields after it and a "folder" tag one. With the fields placed,
    // file, a, a.tmp-1, the test 1 + 3 < 4 fails and field 1 is reported.
    if (fields[i] == "file" && i + 3 < fields.size()) {
      record.files.push_back({fields[i + 1], fields[i + 2], fields[i + 3]});
      i += 4;
    } else if (fields[i] == "folder" && i + 1 < fields.size()) {
      record.folders.push_back(fields[i + 1]);
      i += 2;
    } else {
      return "field " + std::to_string(i) + " is neither a whole file's nor a folder's";
    }
  }
  return namingProblem(record);
}

}  // namespace

void writeSetRecord(const std::string& folder, const SetRecord& record) {
  const std::string path = recordPath(folder);
  const std::string half = halfWrittenPath(folder);
  ::unlink(half.c_str());
  writeNewFile(FolderEntry(AT_FDCWD, half), encode(record), path);
  // The rename puts the whole new record in place at once; if it fails, the side file is removed
  // so none is left behind.
  if (std::rename(half.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(half.c_str());
    throw FormatError(path + ": rename failed: " + std::strerror(e));
  }
  if (const std::error_code ec = syncFolder(folder)) throw FormatError(path + ": flush failed: " + ec.message());
}

bool readSetRecord(const std::string& folder, SetRecord& record) {
  const std::string path = recordPath(folder);
  ::unlink(halfWrittenPath(folder).c_str());
  struct stat st {};
  // lstat does not follow a symlink, so a record that is a link fails the regular-file check
  // below.
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    throw FormatError(path + ": cannot read: " + std::strerror(errno));
  }
  auto damaged = [&](const std::string& why) {
    return FormatError(path + ": the record of a run that did not finish cannot be read (" + why +
                       "): set the files it names right by hand and remove it");
  };
  if (!S_ISREG(st.st_mode)) throw damaged("not a regular file");
  // Keeps a huge file from being read into memory: a record over 64 MiB is taken as damaged.
  if (st.st_size > kLargestRecord) throw damaged("larger than " + std::to_string(kLargestRecord) + " bytes");
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw FormatError(path + ": cannot read: " + std::strerror(errno));
  if (const std::string why = decode(text, record); !why.empty()) throw damaged(why);
  if (const std::string why = symlinkProblem(folder, record); !why.empty()) throw damaged(why);
  return true;
}

std::string removeSetRecord(const std::string& folder) {
  // A record that is already gone counts as removed. Other failures come back as the system's
  // message instead of a throw.
  if (::unlink(recordPath(folder).c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  syncFolder(folder);
  return "";
}

}  // namespace zarnformats
