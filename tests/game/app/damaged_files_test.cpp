// The program started over damaged files of its own: a defaults file and
// resource packs that are cut, emptied or missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "host/user_defaults.h"
#include "tests/support/demo_maps.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/busy_machine.h"

namespace {

namespace fs = std::filesystem;

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

// A defaults file nested tens of thousands of levels deep is read as damaged
// at launch, so the rating check neither overflows the stack writing it back
// nor keeps it: the run ends cleanly and the file is rewritten as a flat table.
TEST(DamagedFilesProgram, ADeeplyNestedDefaultsFileDoesNotStopTheLaunch) {
  zarntest::TempDir data;
  const int levels = 58000;
  ASSERT_TRUE(data.write("defaults.json",
                         "{\"deep\": " + std::string(levels, '[') + std::string(levels, ']') + "}"));
  const zarntest::ProgramRun run =
      zarntest::runCommand(zarn() + " --headless --frames 10 --data " + data.path() + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
  EXPECT_NE(run.output.find("defaults.json is not readable, starting empty"), std::string::npos);
  const std::string written = zarntest::readFile(data.file("defaults.json"));
  EXPECT_LT(written.size(), 1000u);
  host::UserDefaults defaults(data.file("defaults.json"));
  EXPECT_FALSE(defaults.hasKey("deep"));
  EXPECT_EQ(defaults.integerForKey("ratingUseCount"), 1) << written;
}

enum class Damage { kEmptied, kCutInHalf, kOneByteShort, kRemoved, kRandom, kBitFlipped, kZeroFilled, kSparseTebibyte };

// Replaces a file by as many bytes from a seeded random source.
void randomise(const std::string& path, uintmax_t size) {
  std::mt19937 random(37);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Flips bit 6 of the byte at `at`.
void flipBit(const std::string& path, uintmax_t at) {
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekg(static_cast<std::streamoff>(at));
  const char byte = static_cast<char>(file.get() ^ 0x40);
  file.seekp(static_cast<std::streamoff>(at));
  file.put(byte);
}

// Copies the built demo content and damages one file of it; a bit flip
// changes the byte at flipAt.
void damagedContent(const std::string& root, const std::string& file, Damage damage,
                    uintmax_t flipAt = 0) {
  fs::remove_all(root);
  fs::copy(ZARN_CONTENT_DIR, root, fs::copy_options::recursive);
  const std::string path = root + "/" + file;
  const auto size = fs::file_size(path);
  switch (damage) {
    case Damage::kEmptied: fs::resize_file(path, 0); break;
    case Damage::kCutInHalf: fs::resize_file(path, size / 2); break;
    case Damage::kOneByteShort: fs::resize_file(path, size - 1); break;
    case Damage::kRemoved: fs::remove(path); break;
    case Damage::kRandom: randomise(path, size); break;
    case Damage::kBitFlipped: flipBit(path, flipAt); break;
    case Damage::kZeroFilled: std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(size, '\0'); break;
    case Damage::kSparseTebibyte:
      fs::resize_file(path, 0);
      fs::resize_file(path, uintmax_t{1} << 40);
      break;
  }
}

// How often needle occurs in text.
int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

zarntest::ProgramRun runOn(const std::string& root, const std::string& data,
                          const std::string& language = "en") {
  return zarntest::runCommand(zarntest::hangGuard() + zarn() + " --headless --frames 5 --language " +
                              language + " --resources " + root + " --data " + data + " 2>&1");
}

// A pack the title cannot be played from stops the run naming the file,
// like a missing "res.bin", instead of showing a title without START (a
// damaged "resUI.bin") or a level without the HUD's bars (a damaged
// "resDataSets.bin"). The bit flips land on the first count of each file:
// group 0's image count, data set 0's record count.
TEST(DamagedFilesProgram, ACutEmptyOrMissingPackExitsOneNamingIt) {
  struct Case {
    const char* file;
    Damage damage;
    uintmax_t flipAt;
  } cases[] = {
      {"res.bin", Damage::kEmptied, 0},          {"res.bin", Damage::kCutInHalf, 0},
      {"res.bin", Damage::kOneByteShort, 0},     {"resFrame.bin", Damage::kRemoved, 0},
      {"resFrame.bin", Damage::kCutInHalf, 0},   {"resUI.bin", Damage::kRemoved, 0},
      {"resUI.bin", Damage::kEmptied, 0},        {"resUI.bin", Damage::kCutInHalf, 0},
      {"resUI.bin", Damage::kRandom, 0},         {"resUI.bin", Damage::kBitFlipped, 0},
      {"resDataSets.bin", Damage::kRemoved, 0},  {"resDataSets.bin", Damage::kEmptied, 0},
      {"resDataSets.bin", Damage::kCutInHalf, 0}, {"resDataSets.bin", Damage::kRandom, 0},
      {"resDataSets.bin", Damage::kBitFlipped, 2},
  };
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(static_cast<int>(c.damage)));
    damagedContent(root, std::string("res_En/") + c.file, c.damage, c.flipAt);
    const zarntest::ProgramRun run = runOn(root, data.path());
    EXPECT_EQ(run.exitCode, 1);
    const std::string line = "zarn: damaged resource pack in " + root + "/res_En/: " + c.file + " ";
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output.substr(0, 4000);
  }
  fs::remove_all(root);
  fs::copy(ZARN_CONTENT_DIR, root, fs::copy_options::recursive);
  for (const char* language : {"en", "zh"}) {
    const zarntest::ProgramRun whole = runOn(root, data.path(), language);
    EXPECT_EQ(whole.exitCode, 0) << language << "\n" << whole.output.substr(0, 4000);
    EXPECT_EQ(whole.output.find("damaged resource pack"), std::string::npos) << language;
  }
}

// A pack of its own size but all zeros reads as a pack of empty items: it
// stops the run naming the pack, as a cut one does, instead of a title
// without START (or, for the data sets, a black level after Continue). So
// does a "resUI.bin" or "resDataSets.bin", read in parts, that is a 1 TiB
// sparse file: past the content cap that refuses a sparse "res.bin".
TEST(DamagedFilesProgram, AZeroFilledOrHugePackExitsOneNamingIt) {
  struct Case {
    const char* file;
    Damage damage;
    const char* language;
    const char* folder;
    const char* said;  // after the file's name
  } cases[] = {
      {"res.bin", Damage::kZeroFilled, "en", "res_En", "gives no UI group 4 (the title)"},
      {"resFrame.bin", Damage::kZeroFilled, "en", "res_En", "gives frame "},  // the number is the pack's
      {"resUI.bin", Damage::kZeroFilled, "en", "res_En", "gives UI group 4 (the title) no frames, 3 needed"},
      {"resUI.bin", Damage::kZeroFilled, "zh", "res_Chs", "gives UI group 4 (the title) no frames, 3 needed"},
      {"resDataSets.bin", Damage::kZeroFilled, "en", "res_En", "gives data set 0 (a level reads data sets 0 to 13) no columns"},
      {"resDataSets.bin", Damage::kZeroFilled, "zh", "res_Chs", "gives data set 0 (a level reads data sets 0 to 13) no columns"},
      {"res.bin", Damage::kSparseTebibyte, "en", "res_En", "cannot be read (larger than the content cap of 256 MiB)"},
      {"resUI.bin", Damage::kSparseTebibyte, "en", "res_En", "cannot be read (larger than the content cap of 256 MiB)"},
      {"resDataSets.bin", Damage::kSparseTebibyte, "en", "res_En", "cannot be read (larger than the content cap of 256 MiB)"},
  };
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " damage " + std::to_string(static_cast<int>(c.damage)) + " " + c.language);
    damagedContent(root, std::string(c.folder) + "/" + c.file, c.damage);
    const zarntest::ProgramRun run = runOn(root, data.path(), c.language);
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 4000);
    const std::string line =
        "zarn: damaged resource pack in " + root + "/" + c.folder + "/: " + c.file + " " + c.said;
    EXPECT_NE(run.output.find(line), std::string::npos) << run.output.substr(0, 4000);
  }
  fs::remove_all(root);
}

// A file's bytes, read and written big-endian at offsets.
struct FileBytes {
  explicit FileBytes(std::string file) : path(std::move(file)), bytes(zarntest::readFile(path)) {}
  int u8(size_t at) const { return static_cast<unsigned char>(bytes.at(at)); }
  int u16(size_t at) const { return (u8(at) << 8) | u8(at + 1); }
  // A count: signed 16 bits, none below 1.
  int count(size_t at) const { return std::max(0, static_cast<int>(static_cast<int16_t>(u16(at)))); }
  uint32_t u32(size_t at) const { return static_cast<uint32_t>(u16(at)) << 16 | static_cast<uint32_t>(u16(at + 2)); }
  void put16(size_t at, int v) {
    bytes.at(at) = static_cast<char>(v >> 8);
    bytes.at(at + 1) = static_cast<char>(v);
  }
  void put32(size_t at, uint32_t v) {
    put16(at, static_cast<int>(v >> 16));
    put16(at + 2, static_cast<int>(v & 0xFFFF));
  }
  void save() const { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; }

  std::string path, bytes;
};

// Where offset table t of "res.bin" starts (at its count).
size_t offsetTableAt(const FileBytes& res, int t) {
  size_t at = 4;
  for (int i = 0; i < t; ++i) at += 2 + 4 * static_cast<size_t>(res.count(at));
  return at;
}

// Where the words of module m of "res.bin" start: past the offset tables,
// the note, the texts, the script words, the frame data and the short
// table, and the module count.
size_t moduleAt(const FileBytes& res, int m) {
  size_t at = offsetTableAt(res, static_cast<int8_t>(res.u8(0)));
  at += 2 + static_cast<size_t>(res.u16(at));
  const int texts = res.count(at);
  at += 2;
  for (int i = 0; i < texts; ++i) at += 2 + static_cast<size_t>(res.u16(at));
  at += 2 + 4 * static_cast<size_t>(res.count(at));
  at += 2 + 4 * static_cast<size_t>(res.count(at));
  at += 2 + 2 * static_cast<size_t>(res.count(at));
  return at + 2 + 16 * static_cast<size_t>(m);
}

// A frame, module or picture named by the title's first frame that the
// packs do not hold stops the run, naming the pack that names it.
TEST(DamagedFilesProgram, ATitleFrameModuleOrPictureOutsideThePacksExitsOneNamingThePack) {
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  fs::copy(ZARN_CONTENT_DIR, root, fs::copy_options::recursive);
  const std::string folder = root + "/res_En/";
  FileBytes res(folder + "res.bin"), ui(folder + "resUI.bin"), frames(folder + "resFrame.bin");
  // The title's group 4: its image ids, its variant ids, then its frame ids.
  size_t idsAt = res.u32(offsetTableAt(res, 4) + 2 + 4 * 4);
  for (int list = 0; list < 2; ++list) idsAt += 2 + 2 * static_cast<size_t>(ui.count(idsAt));
  idsAt += 2;
  const int frame = ui.u16(idsAt);
  size_t recordAt = res.u32(offsetTableAt(res, 6) + 2);
  for (int id = 0; id < frame; ++id) recordAt += 2 + 4 * static_cast<size_t>(frames.count(recordAt));
  const int module = static_cast<int>(frames.u32(recordAt + 2 + 4));  // part 0's module
  struct Case {
    FileBytes* file;
    size_t at;
    uint32_t value;  // 16 bits unless more are needed
    std::string said;
  } cases[] = {
      {&ui, idsAt, 30000, "resUI.bin names frame 30000 in UI group 4 (the title), past the "},
      {&frames, recordAt + 2 + 4, 30000, "resFrame.bin gives frame " + std::to_string(frame) +
                                             " module 30000, past the "},
      {&res, moduleAt(res, module), (res.u32(moduleAt(res, module)) & 0x3FFFFF) | (1000u << 22),
       "res.bin gives module " + std::to_string(module) + " picture 1000, past its "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    const std::string whole = c.file->bytes;
    if (c.file == &ui) {
      c.file->put16(c.at, static_cast<int>(c.value));
    } else {
      c.file->put32(c.at, c.value);
    }
    c.file->save();
    const zarntest::ProgramRun run = runOn(root, data.path());
    c.file->bytes = whole;
    c.file->save();
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("zarn: damaged resource pack in " + folder + ": " + c.said), std::string::npos)
        << run.output.substr(0, 4000);
  }
}

// Where the arrays of UI group g of "resUI.bin" start: its image ids,
// variant ids and frame ids, each at its count.
struct GroupArrays {
  size_t images, variants, frames, end;
};
GroupArrays groupArrays(const FileBytes& res, const FileBytes& ui, int g) {
  GroupArrays a{};
  a.images = res.u32(offsetTableAt(res, 4) + 2 + 4 * static_cast<size_t>(g));
  a.variants = a.images + 2 + 2 * static_cast<size_t>(ui.count(a.images));
  a.frames = a.variants + 2 + 2 * static_cast<size_t>(ui.count(a.variants));
  a.end = a.frames + 2 + 2 * static_cast<size_t>(ui.count(a.frames));
  return a;
}

// The title's exit question and a new game's first talk place their boxes,
// buttons and touch zones at numbered parts of UI group 1: a group 1 that
// one flipped bit, zeros or a cut leave short stops the run naming
// "resUI.bin", instead of a question and a talk that no touch can answer.
// An offset of "res.bin" that one flipped bit moves past the end of the
// pack it places stops the run naming "res.bin", not the pack; so does one
// that a flipped sign bit takes away from a group the game draws, instead
// of a game without pictures or a screen that no touch can close. One
// moved close to the end of its pack, so that the pack ends inside the
// item, names the pack and the offset, entry and table of "res.bin", as
// either may be wrong: for resUI.bin, resDataSets.bin and resFrame.bin. A
// "res.bin" of 200 pictures, whose hit boxes use the never-drawn picture
// 207, starts, and so does one without group 26, which nothing draws.
TEST(DamagedFilesProgram, APackIsRefusedNamingTheFileThatFallsShortAndAValidOneStarts) {
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  fs::copy(ZARN_CONTENT_DIR, root, fs::copy_options::recursive);
  const std::string folder = root + "/res_En/";
  FileBytes res(folder + "res.bin"), ui(folder + "resUI.bin");
  const std::string sets = folder + "resDataSets.bin";
  const std::string frameFile = folder + "resFrame.bin";
  const GroupArrays group1 = groupArrays(res, ui, 1);
  const std::string dialogue = "UI group 1 (the exit question and the dialogue box)";
  const size_t lastFrame = group1.end - 2;
  const int flippedFrame = ui.u16(lastFrame) ^ 0x4000;
  const size_t set7 = offsetTableAt(res, 1) + 2 + 4 * 7;
  const size_t group1Offset = offsetTableAt(res, 4) + 2 + 4 * 1;
  const size_t group24Offset = offsetTableAt(res, 4) + 2 + 4 * 24;
  const size_t frameTable = offsetTableAt(res, 6);
  const uint32_t flip = 0x40000000;
  const size_t pictures = offsetTableAt(res, 3);
  // Flips bit 6 of a byte, as flipBit does in a file.
  const auto flipAt = [](size_t at) {
    return [at](std::string& b) { b[at] = static_cast<char>(b[at] ^ 0x40); };
  };
  // Makes group g's offset negative: its top bit flipped, "res.bin" gives
  // the group no offset.
  const auto noOffset = [&res](int g) {
    const size_t at = offsetTableAt(res, 4) + 2 + 4 * static_cast<size_t>(g);
    return [at](std::string& b) { b[at] = static_cast<char>(b[at] ^ 0x80); };
  };
  // Moves the offset at `at` to `left` bytes before the end of the pack of
  // `length` bytes; movedTo is the offset it writes.
  const auto nearTheEnd = [](size_t at, uintmax_t length, uintmax_t left) {
    return [at, offset = static_cast<uint32_t>(length - left)](std::string& b) {
      for (int i = 0; i < 4; ++i) b.at(at + static_cast<size_t>(i)) = static_cast<char>(offset >> (24 - 8 * i));
    };
  };
  const auto movedTo = [](uintmax_t length, uintmax_t left) { return std::to_string(length - left); };
  struct Case {
    std::string what;
    FileBytes* file;
    std::function<void(std::string&)> damage;
    int exitCode;
    std::string said;  // after "damaged resource pack in <folder>: "; none for a start
  } cases[] = {
      {"one bit of group 1's last frame id", &ui, flipAt(lastFrame), 1,
       "resUI.bin names frame " + std::to_string(flippedFrame) + " in " + dialogue + ", past the " +
           std::to_string(res.count(offsetTableAt(res, 6))) + " frames of res.bin"},
      {"group 1 zeroed", &ui,
       [&](std::string& b) {
         const size_t n = group1.end - group1.images;
         b.replace(group1.images, n, n, '\0');
       },
       1, "resUI.bin gives " + dialogue + " no frames, 14 needed"},
      {"group 1 cut to one frame", &ui, [&](std::string& b) { b[group1.frames] = 0; b[group1.frames + 1] = 1; }, 1,
       "resUI.bin gives " + dialogue + " 1 frames, 14 needed"},
      {"one bit of data set 7's offset", &res, flipAt(set7), 1,
       "res.bin gives data set 7 the offset " + std::to_string(res.u32(set7) ^ flip) +
           " at entry 7 of its table 1, past the end of resDataSets.bin (" + std::to_string(fs::file_size(sets)) +
           " bytes)"},
      {"one bit of group 1's offset", &res, flipAt(group1Offset), 1,
       "res.bin gives UI group 1 the offset " + std::to_string(res.u32(group1Offset) ^ flip) +
           " at entry 1 of its table 4, past the end of resUI.bin (" + std::to_string(ui.bytes.size()) + " bytes)"},
      {"group 24's offset 3 bytes before the end of resUI.bin", &res,
       nearTheEnd(group24Offset, ui.bytes.size(), 3), 1,
       "resUI.bin ends inside UI group 24: res.bin gives it the offset " + movedTo(ui.bytes.size(), 3) +
           " at entry 24 of its table 4, 3 bytes before the end of resUI.bin (" + std::to_string(ui.bytes.size()) +
           " bytes)"},
      {"data set 7's offset 1 byte before the end of resDataSets.bin", &res,
       nearTheEnd(set7, fs::file_size(sets), 1), 1,
       "resDataSets.bin ends inside data set 7: res.bin gives it the offset " + movedTo(fs::file_size(sets), 1) +
           " at entry 7 of its table 1, 1 byte before the end of resDataSets.bin (" +
           std::to_string(fs::file_size(sets)) + " bytes)"},
      {"the frame records' offset 5 bytes before the end of resFrame.bin", &res,
       nearTheEnd(frameTable + 2, fs::file_size(frameFile), 5), 1,
       "resFrame.bin ends before its " + std::to_string(res.count(frameTable)) +
           " frames: res.bin gives the frame records the offset " + movedTo(fs::file_size(frameFile), 5) +
           " at entry 0 of its table 6, 5 bytes before the end of resFrame.bin (" +
           std::to_string(fs::file_size(frameFile)) + " bytes): no frames"},
      {"200 pictures declared", &res,
       [&](std::string& b) {
         b.erase(pictures + 2 + 4 * 200, 4 * (static_cast<size_t>(res.count(pictures)) - 200));
         b[pictures] = 0;
         b[pictures + 1] = static_cast<char>(200);
       },
       0, ""},
      // Group 0 is loaded last and loads the pictures of every group; it
      // names the hero's own: without it no picture is loaded at all.
      {"group 0 without an offset", &res, noOffset(0), 1,
       "res.bin gives no UI group 0 (the hero's pictures and the dialogue box's marks)"},
      // The status screen, opened from the portrait, would have no close
      // button.
      {"group 24 without an offset", &res, noOffset(24), 1,
       "res.bin gives no UI group 24 (the in-level screens' panels)"},
      // A group that a level map loads: the revive offer's.
      {"group 21 without an offset", &res, noOffset(21), 1, "res.bin gives no UI group 21 (the revive offer)"},
      // Loaded with the level's groups, drawn by nothing.
      {"group 26 without an offset", &res, noOffset(26), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string whole = c.file->bytes;
    c.damage(c.file->bytes);
    c.file->save();
    const zarntest::ProgramRun run = runOn(root, data.path());
    c.file->bytes = whole;
    c.file->save();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.substr(0, 4000);
    if (c.said.empty()) {
      EXPECT_EQ(run.output.find("damaged resource pack"), std::string::npos) << run.output.substr(0, 4000);
    } else {
      EXPECT_NE(run.output.find("zarn: damaged resource pack in " + folder + ": " + c.said + "\n"), std::string::npos)
          << run.output.substr(0, 4000);
    }
  }
}

// A "res.bin" that is there but cannot be opened is said to be unreadable,
// and why, not missing.
TEST(DamagedFilesProgram, AnUnreadableResourcePackIsSaidToBeUnreadable) {
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  damagedContent(root, "res_En/res.bin", Damage::kRemoved);
  const std::string pack = root + "/res_En/res.bin";
  fs::create_symlink("res.bin", pack);  // a link to itself
  zarntest::ProgramRun run = runOn(root, data.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("zarn: res.bin in the language's folder cannot be read (Too many levels of "
                            "symbolic links): " + pack),
            std::string::npos)
      << run.output.substr(0, 4000);
  EXPECT_EQ(run.output.find("no res.bin"), std::string::npos);
  fs::remove(pack);
  run = runOn(root, data.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("zarn: no res.bin in the language's folder: " + pack), std::string::npos)
      << run.output.substr(0, 4000);

  // Mode 000, for a user without the right to read past it: a run as root
  // drops to an unprivileged user for it, with a copy of the program where
  // that user may run it (the build's folders may be closed to others).
  fs::copy_file(std::string(ZARN_CONTENT_DIR) + "/res_En/res.bin", pack);
  fs::permissions(pack, fs::perms::none);
  std::string asUser, program = zarn();
  if (geteuid() == 0) {
    if (std::system("command -v setpriv > /dev/null") != 0) return;
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    for (const std::string& folder : {content.path(), root, root + "/res_En"}) {
      fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    }
    fs::permissions(data.path(), fs::perms::all, fs::perm_options::add);
    program = content.file("zarn");
    fs::copy_file(zarn(), program);
    fs::permissions(program, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  }
  run = zarntest::runCommand(asUser + zarntest::hangGuard() + program + " --headless --frames 5 --language en --resources " +
                             root + " --data " + data.path() + " 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("zarn: res.bin in the language's folder cannot be read (Permission denied): " + pack),
            std::string::npos)
      << run.output.substr(0, 4000);
}

// A missing "resDataSets.bin" is said once, not once per data set.
TEST(DamagedFilesProgram, AMissingDataSetPackIsSaidOnce) {
  zarntest::TempDir content, data;
  const std::string root = content.file("root");
  damagedContent(root, "res_En/resDataSets.bin", Damage::kRemoved);
  // Should the run go on, START at frame 120 starts a new game, whose first
  // map loads the sets.
  const zarntest::ProgramRun run = zarntest::runCommand(
      zarntest::hangGuard() + zarn() + " --headless --frames 300 --language en --resources " + root +
      " --data " + data.path() + " --tap 568,550@120 2>&1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(occurrences(run.output, "openinputStream Error ,resDataSets.bin"), 1)
      << run.output.substr(0, 4000);
}

// Counts the log lines that name a file as unreadable: "<kind> file
// <path> cannot be ...", the path ending in "/name" or being the name.
int unreadableLines(const std::string& log, const std::string& name) {
  int lines = 0;
  for (const char* before : {" ", "/"}) {
    const std::string needle = before + name + " cannot be ";
    for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++lines;
  }
  return lines;
}

// A copy of the built content under the content folder, and the "pet"
// slot (on the field) in the data folder; the copy's root.
std::string contentAndPetSlot(const zarntest::TempDir& content, const zarntest::TempDir& data) {
  const std::string root = content.file("root");
  fs::copy(ZARN_CONTENT_DIR, root, fs::copy_options::recursive);
  const std::string saves = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/pet/";
  for (const char* name : {"gameSet", "gameSave1"}) fs::copy_file(saves + name, data.file(name));
  return root;
}

// START, then slot 1 twice (select, open), then play on the field.
zarntest::ProgramRun openPetSlot(const std::string& root, const zarntest::TempDir& data, int frames) {
  return zarntest::runCommand(zarntest::hangGuard() + zarn() + " --headless --frames " + std::to_string(frames) +
                              " --language en --resources " + root + " --data " + data.path() +
                              " --tap 568,550@120 --tap 328,230@160 --tap 328,230@175 2>&1");
}

// Pictures and sounds of the content that are missing or cannot be decoded
// are each named in the log once, while the program plays on: the title,
// then the slot on the field is loaded and played for a while.
TEST(DamagedFilesProgram, MissingOrBrokenPicturesAndSoundsAreLoggedOnceByName) {
  zarntest::TempDir content, data;
  const std::string root = contentAndPetSlot(content, data);
  const char* removed[] = {"res_En/0.png", "res_En/cover.jpg", "0.wav", "m2.mp3", "opening.wav"};
  for (const char* name : removed) ASSERT_TRUE(fs::remove(root + "/" + name)) << name;
  fs::resize_file(root + "/res_En/3.png", fs::file_size(root + "/res_En/3.png") / 2);
  const zarntest::ProgramRun run = openPetSlot(root, data, 450);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("loadGame, shortcut"), std::string::npos) << "the slot was loaded";
  for (const char* name : {"res_En/0.png", "res_En/cover.jpg", "0.wav", "m2.mp3", "opening.wav", "res_En/3.png"}) {
    EXPECT_EQ(unreadableLines(run.output, name), 1) << name;
  }
  EXPECT_EQ(unreadableLines(run.output, "res_En/1.png"), 0);
}

// Under a resource folder given relative to the working folder, the
// pictures that are there are found, not said to be missing.
TEST(DamagedFilesProgram, PicturesUnderARelativeResourceFolderAreFound) {
  zarntest::TempDir content, data;
  fs::copy(ZARN_CONTENT_DIR, content.file("root"), fs::copy_options::recursive);
  const zarntest::ProgramRun run =
      zarntest::runCommand("cd " + content.path() + " && " + zarntest::hangGuard() + zarn() +
                           " --headless --frames 5 --language en --resources root --data " + data.path() + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
  EXPECT_EQ(run.output.find("cannot be found"), std::string::npos) << run.output.substr(0, 4000);
}

// A map whose picture list names an image past the pack's images says so,
// naming the map file, when the slot on it is loaded.
TEST(DamagedFilesProgram, AMapNamingAPicturePastThePackSaysSo) {
  zarntest::TempDir content, data;
  const std::string root = contentAndPetSlot(content, data);
  // The map's name, then the count of its picture list and the first id.
  const std::string name = "res_En/resmap" + std::to_string(zarntest::kDemoFieldMap) + ".bin";
  const std::string map = root + "/" + name;
  std::string bytes = zarntest::readFile(map);
  const size_t list = 2 + ((static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]));
  ASSERT_GT((static_cast<unsigned char>(bytes[list]) << 8) | static_cast<unsigned char>(bytes[list + 1]), 0);
  bytes[list + 2] = 0x75;  // id 30000
  bytes[list + 3] = 0x30;
  std::ofstream(map, std::ios::binary | std::ios::trunc) << bytes;
  const zarntest::ProgramRun run = openPetSlot(root, data, 260);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.output.find("loadGame, shortcut"), std::string::npos) << "the slot was loaded";
  EXPECT_EQ(occurrences(run.output, "e2d: image 30000 named by " + name + " is past the pack's 256 images\n"), 1)
      << run.output.substr(0, 4000);
}

}  // namespace
