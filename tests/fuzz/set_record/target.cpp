// The record zarnpack keeps of a set being written, as a later run finds it
// in the output folder: read, or refused naming why. A record read names
// only paths below the folder, the run's own files beside their targets,
// reads back the same once written again, and a refusal quotes no raw
// control byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/fuzz/support/fuzz_support.h"
#include "tools/formats/FormatError.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/SetRecord.h"

namespace {

const char* const kPhases[] = {"staging", "placing", "placed"};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::abort();
}

// Below the folder: relative, with no empty and no ".." part.
bool below(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  for (std::size_t start = 0;;) {
    const std::size_t end = path.find('/', start);
    const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// A name the run gives its own file beside target: the target's name, the
// kind's infix, and no more parts.
bool beside(const std::string& name, const std::string& target, const char* infix) {
  const std::string start = target + infix;
  return name.size() > start.size() && name.compare(0, start.size(), start) == 0 &&
         name.find('/', start.size()) == std::string::npos;
}

bool same(const zarnformats::SetRecord& a, const zarnformats::SetRecord& b) {
  if (a.phase != b.phase || a.folders != b.folders || a.files.size() != b.files.size()) return false;
  for (std::size_t i = 0; i < a.files.size(); ++i) {
    const auto &x = a.files[i], &y = b.files[i];
    if (x.target != y.target || x.temporary != y.temporary || x.aside != y.aside) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zarnfuzz::writeScratch(std::string("sets/") + zarnformats::kSetRecordName, data, size);
  const std::string folder = path.substr(0, path.rfind('/'));
  zarnformats::SetRecord record;
  try {
    if (!zarnformats::readSetRecord(folder, record)) fail("a record that is there is not found");
  } catch (const zarnformats::FormatError& e) {
    const std::string said = e.what();
    for (const char c : said)
      if (static_cast<unsigned char>(c) < 0x20) fail("a refusal quotes a raw control byte: " + said);
    std::fprintf(stderr, "refused: %s\n", said.c_str());
    return 0;
  }
  for (const auto& f : record.files)
    if (!below(f.target) || !below(f.temporary) || (!f.aside.empty() && !below(f.aside)))
      fail("a record read names a file outside its folder");
  for (const auto& f : record.files)
    if (!beside(f.temporary, f.target, ".tmp-") || (!f.aside.empty() && !beside(f.aside, f.target, ".old-")))
      fail("a record read names a file of the run that is not beside its target");
  for (const std::string& f : record.folders)
    if (!below(f)) fail("a record read names a folder outside its folder");
  zarnformats::writeSetRecord(folder, record);
  zarnformats::SetRecord again;
  if (!zarnformats::readSetRecord(folder, again) || !same(record, again))
    fail("a record read does not read back the same once written again");
  zarnformats::removeSetRecord(folder);
  std::fprintf(stderr, "read: %s, %zu files, %zu folders\n", kPhases[static_cast<int>(record.phase)],
               record.files.size(), record.folders.size());
  return 0;
}
