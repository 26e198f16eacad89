// Seeds: the demo content's packs of each language as zarnpack builds them,
// whole, and with one pack missing, cut or zeroed, so that each of the
// check's refusals has an input that gets to it.
#include <cstdint>
#include <cstddef>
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

// Big-endian fields of a pack held as a string.
int u16(const std::string& b, size_t at) {
  return (static_cast<unsigned char>(b.at(at)) << 8) | static_cast<unsigned char>(b.at(at + 1));
}
size_t u32(const std::string& b, size_t at) {
  return static_cast<size_t>(u16(b, at)) << 16 | static_cast<size_t>(u16(b, at + 2));
}

// Where entry n of offset table t of a "res.bin" lies.
size_t offsetEntryAt(const std::string& res, int t, int n) {
  size_t at = 4;
  for (int i = 0; i < t; ++i) at += 2 + 4 * static_cast<size_t>(u16(res, at));
  return at + 2 + 4 * static_cast<size_t>(n);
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
  // UI group 1, which the exit question and the dialogue box read, cut to
  // one frame: its frame-id count, after its image and variant ids.
  Packs shortGroup = english;
  const std::string& res = english.at("res.bin");
  size_t at = u32(res, offsetEntryAt(res, 4, 1));
  for (int list = 0; list < 2; ++list) at += 2 + 2 * static_cast<size_t>(u16(shortGroup["resUI.bin"], at));
  shortGroup["resUI.bin"][at] = 0;
  shortGroup["resUI.bin"][at + 1] = 1;
  seeds.add("demo-en-resUI.bin-group-1-one-frame", input(shortGroup));
  // One bit of "res.bin" moves data set 7's offset past the end of its pack.
  Packs pastEnd = english;
  pastEnd["res.bin"][offsetEntryAt(res, 1, 7)] ^= 0x40;
  seeds.add("demo-en-res.bin-data-set-7-past-the-end", input(pastEnd));
  // A flipped sign bit takes the offset of group 0 (the last group loaded,
  // which loads every group's pictures) or of group 24 (the in-level
  // screens' panels and close buttons) away.
  for (int group : {0, 24}) {
    Packs noOffset = english;
    noOffset["res.bin"][offsetEntryAt(res, 4, group)] ^= static_cast<char>(0x80);
    seeds.add("demo-en-res.bin-group-" + std::to_string(group) + "-no-offset", input(noOffset));
  }
  // "res.bin" declaring 200 pictures, fewer than the hit boxes' picture
  // number, which is never drawn: a valid pack.
  Packs fewPictures = english;
  const size_t pictures = offsetEntryAt(res, 3, 0) - 2;
  fewPictures["res.bin"].erase(pictures + 2 + 4 * 200, 4 * (static_cast<size_t>(u16(res, pictures)) - 200));
  fewPictures["res.bin"][pictures] = 0;
  fewPictures["res.bin"][pictures + 1] = static_cast<char>(200);
  seeds.add("demo-en-res.bin-200-pictures", input(fewPictures));
  // A pack of zeros reads as one of empty items.
  for (const char* name : {"resFrame.bin", "resUI.bin", "resDataSets.bin"}) {
    Packs zeroed = english;
    zeroed[name].assign(zeroed[name].size(), '\0');
    seeds.add(std::string("demo-en-") + name + "-zeros", input(zeroed));
  }
}
