// Seeds: the demo content's packs of each language as zarnpack builds them,
// whole, and with one pack missing, cut or zeroed, so that each of the
// check's refusals has an input that gets to it.
#include <cstdint>
#include <map>
#include <string>

#include "tests/fuzz/support/demo_files.h"
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"

namespace {

constexpr uint32_t kNoFile = 0xFFFFFFFF;
constexpr uint32_t kPastCap = 0xFFFFFFFE;

// The four packs of one language folder, by file name.
using Packs = std::map<std::string, std::string>;

Packs demoPacks(const std::string& folder) {
  Packs packs;
  for (const zarnformats::BuiltFile& file : zarnfuzz::demoFiles()) {
    if (file.path.rfind(folder, 0) != 0) continue;
    const std::string name = file.path.substr(folder.size());
    if (name == "res.bin" || name == "resFrame.bin" || name == "resUI.bin" || name == "resDataSets.bin")
      packs[name] = std::string(file.bytes.begin(), file.bytes.end());
  }
  return packs;
}

std::string lengthWord(uint32_t n) {
  zarnformats::ByteWriter w;
  w.writeInt(static_cast<std::int32_t>(n));
  return zarnfuzz::text(w.bytes());
}

// The target's input: the four packs, each after its length. A pack left out
// of `packs` is given as no file, the pack `pastCap` as one past the cap.
std::string input(const Packs& packs, const std::string& pastCap = "") {
  std::string out;
  for (const char* name : {"res.bin", "resFrame.bin", "resUI.bin", "resDataSets.bin"}) {
    const auto it = packs.find(name);
    if (name == pastCap) {
      out += lengthWord(kPastCap);
    } else if (it == packs.end()) {
      out += lengthWord(kNoFile);
    } else {
      out += lengthWord(static_cast<uint32_t>(it->second.size())) + it->second;
    }
  }
  return out;
}

}  // namespace

ZARN_FUZZ_SEEDS(start_check) {
  const Packs english = demoPacks("res_En/");
  seeds.add("demo-en", input(english));
  seeds.add("demo-zh", input(demoPacks("res_Chs/")));

  for (const char* name : {"resUI.bin", "resDataSets.bin"}) {
    Packs missing = english;
    missing.erase(name);
    seeds.add(std::string("demo-en-") + name + "-missing", input(missing));
  }
  seeds.add("demo-en-resUI.bin-past-the-cap", input(english, "resUI.bin"));
  Packs cutUi = english;
  cutUi["resUI.bin"].resize(cutUi["resUI.bin"].size() / 2);
  seeds.add("demo-en-resUI.bin-cut", input(cutUi));
  // A pack of zeros reads as one of empty items.
  for (const char* name : {"resFrame.bin", "resUI.bin", "resDataSets.bin"}) {
    Packs zeroed = english;
    zeroed[name].assign(zeroed[name].size(), '\0');
    seeds.add(std::string("demo-en-") + name + "-zeros", input(zeroed));
  }
}
