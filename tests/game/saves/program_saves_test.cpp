// The program with damaged or unusual save files in its data folder: what
// the title's START and the slot screen make of them, read back from the
// frames it draws and the files it leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/demo_maps.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kBlock = 409600;

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }
// How often needle occurs in text.
int count(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}
std::string fixture(const std::string& name, const std::string& file) {
  return zarntest::readFile(std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + name + "/" + file);
}

using zarntest::Rgb;

class ProgramSavesTest : public testing::Test {
 protected:
  // Runs the program headless at 1136 x 640 on the data folder and reads
  // its last frame back; the log is kept.
  void run(const std::string& flags) {
    const std::string shot = shots_.file("shot.png");
    const zarntest::ProgramRun r = zarntest::runCommand(zarn() + " --headless --data " + data_->path() +
                                                        " --screenshot " + shot + " " + flags + " 2>&1");
    log_ = r.output;
    EXPECT_EQ(r.exitCode, 0) << log_;
    ASSERT_TRUE(image_.read(shot));
  }
  // The colour at (x, y) from the top left, and whether it is within 16 of c.
  Rgb at(int x, int y) const { return image_.at(x, y); }
  bool near(int x, int y, Rgb c) const { return image_.near(x, y, c, 16); }
  std::string describe(int x, int y) const { return image_.describe(x, y); }
  // The slot screen is up, with slot 1 drawn as used (the hero's picture)
  // and slot 2 as empty.
  void expectSlotScreenWithFirstSlotUsed() {
    EXPECT_TRUE(near(328, 190, kFace)) << "slot 1's hero face " << describe(328, 190) << "\n" << log_;
    EXPECT_TRUE(near(328, 245, kCoat)) << "slot 1's hero coat " << describe(328, 245);
    EXPECT_FALSE(near(568, 190, kFace)) << "slot 2 is empty " << describe(568, 190);
    EXPECT_TRUE(near(568, 300, kEmptySlot)) << "slot 2's panel " << describe(568, 300);
  }

  // The dialogue box's gold frame is up at both of its sides.
  void expectMessageBox() {
    for (int x : {150, 986}) {
      const Rgb p = at(x, 320);
      EXPECT_TRUE(p.r > 150 && p.g > 130 && p.b < 170) << "the box's frame at x " << x << " " << describe(x, 320);
    }
  }
  // The title under its sky, with a line of light text above START.
  void expectTitleWithNotice() {
    expectTitle();
    expectNotice();
  }
  void expectTitle() { EXPECT_TRUE(near(300, 300, {70, 130, 200})) << "the title's sky " << describe(300, 300); }
  // A line of light text where the slot's notice stands, above START.
  void expectNotice() {
    int light = 0;
    for (int y = 480; y < 498; ++y) {
      for (int x = 440; x < 700; ++x) {
        const Rgb p = at(x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
      }
    }
    EXPECT_GT(light, 40) << "the notice's text";
  }

  static constexpr Rgb kFace{240, 200, 150};
  static constexpr Rgb kCoat{60, 110, 200};
  static constexpr Rgb kEmptySlot{50, 58, 100};

  // A fresh data folder.
  void freshData() { data_ = std::make_unique<zarntest::TempDir>(); }

  std::unique_ptr<zarntest::TempDir> data_ = std::make_unique<zarntest::TempDir>();
  zarntest::TempDir shots_;
  std::string log_;
  zarntest::ProgramFrame image_;
};

// The ways a settings record can be damaged or gone, each beside a good
// slot file: the slot stays used and START shows it on the slot screen, so
// no new game is started over it.
TEST_F(ProgramSavesTest, ADamagedOrMissingSettingsRecordKeepsAGoodSlotInUse) {
  const std::string slot = fixture("town", "gameSave1");
  const std::string settings = fixture("town", "gameSet");
  ASSERT_EQ(slot.size(), kBlock);
  ASSERT_EQ(settings.size(), kBlock);
  struct Case {
    const char* what;
    void (*make)(const zarntest::TempDir& data, const std::string& good);
  };
  const Case cases[] = {
      {"cut short", [](const zarntest::TempDir& d, const std::string& g) { d.write("gameSet", g.substr(0, 4000)); }},
      {"grown", [](const zarntest::TempDir& d, const std::string& g) { d.write("gameSet", g + std::string(100, 'x')); }},
      {"emptied", [](const zarntest::TempDir& d, const std::string&) { d.write("gameSet", ""); }},
      {"missing", [](const zarntest::TempDir&, const std::string&) {}},
      {"a folder", [](const zarntest::TempDir& d, const std::string&) { mkdir(d.file("gameSet").c_str(), 0755); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshData();
    ASSERT_TRUE(data_->write("gameSave1", slot));
    c.make(*data_, settings);
    run("--frames 200 --tap 568,550@120");
    expectSlotScreenWithFirstSlotUsed();
    EXPECT_EQ(zarntest::readFile(data_->file("gameSave1")), slot) << "the slot's bytes";
  }
}

}  // namespace

namespace {

// A copy of the built content, for damaging one of its files.
class ContentCopy {
 public:
  ContentCopy() {
    const std::string command = "cp -R '" + std::string(ZARN_CONTENT_DIR) + "/.' '" + dir_.path() + "'";
    ok_ = std::system(command.c_str()) == 0;
  }
  bool ok() const { return ok_; }
  const zarntest::TempDir& dir() const { return dir_; }

 private:
  zarntest::TempDir dir_;
  bool ok_ = false;
};

// A new game and a slot's load read the states of every map below the map
// count: each number has its map file, so neither says one cannot be opened.
TEST_F(ProgramSavesTest, ANewGameAndASlotLoadFindEveryMapBelowTheCount) {
  // START in a fresh data folder: a new game, whose prologue enters the
  // village (the map view says its size when a scene is set up).
  run("--frames 300 --tap 568,550@120");
  EXPECT_EQ(count(log_, "title_h "), 1) << "the village was entered\n" << log_;
  EXPECT_EQ(count(log_, "openinputStream Error"), 0) << log_;

  freshData();
  ASSERT_TRUE(data_->write("gameSave1", fixture("pet", "gameSave1")));
  ASSERT_TRUE(data_->write("gameSet", fixture("pet", "gameSet")));
  // START, then slot 1 (selected in a fresh run, so one touch opens it).
  run("--frames 300 --tap 568,550@120 --tap 328,230@130");
  EXPECT_NE(log_.find("loadGame, shortcut"), std::string::npos) << "the slot was loaded\n" << log_;
  EXPECT_EQ(count(log_, "title_h "), 1) << "the field was entered\n" << log_;
  EXPECT_EQ(count(log_, "openinputStream Error"), 0) << log_;
}

// The "pet" slot lives on the field: with that map missing, cut short or
// without a level for the hero's class (the content's placeholder map in its
// place, as a slot of an older build may name one) the loading still runs
// to its end, the map's message is shown and standard error says why, the
// level ends at once and the title shows the slot's notice; the slot file
// stays.
TEST_F(ProgramSavesTest, ASlotWhoseMapCannotBeLoadedShowsWhyAndReturnsToTheTitle) {
  const std::string slot = fixture("pet", "gameSave1");
  ASSERT_EQ(slot.size(), kBlock);
  const std::string folder = "res_En/";
  const std::string name = "resmap" + std::to_string(zarntest::kDemoFieldMap) + ".bin";
  const std::string placeholder = "resmap" + std::to_string(zarntest::kDemoPlaceholderMaps[0]) + ".bin";
  struct Case {
    const char* damage;
    std::string (*make)(const std::string& map, const std::string& placeholder);  // the map file's new bytes
    std::string why;
  };
  const Case cases[] = {
      {"missing", nullptr, folder + name + " cannot be read (No such file or directory)"},
      {"cut short", [](const std::string& map, const std::string&) { return map.substr(0, 60); },
       folder + name + " ends early"},
      {"without a level", [](const std::string&, const std::string& empty) { return empty; },
       "gameSave1's hero of class 0 has no pictures on it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ContentCopy content;
    ASSERT_TRUE(content.ok());
    const std::string map = content.dir().file(folder + name);
    const std::string bytes = zarntest::readFile(map);
    ASSERT_GT(bytes.size(), 100u);
    const std::string empty = zarntest::readFile(content.dir().file(folder + placeholder));
    ASSERT_FALSE(empty.empty());
    std::remove(map.c_str());
    if (c.make != nullptr) {
      ASSERT_TRUE(content.dir().write(folder + name, c.make(bytes, empty)));
    }
    freshData();
    ASSERT_TRUE(data_->write("gameSave1", slot));
    ASSERT_TRUE(data_->write("gameSet", fixture("pet", "gameSet")));
    const std::string resources = " --language en --resources " + content.dir().path();
    // START, then slot 1 (selected in a fresh run, so one touch opens it).
    const std::string open = " --tap 568,550@120 --tap 328,230@130";
    run("--frames 215" + resources + open);
    const std::string field = std::to_string(zarntest::kDemoFieldMap);
    EXPECT_NE(log_.find("Map " + field + " could not be loaded."), std::string::npos) << log_;
    // Standard error says it once, naming the map and what is wrong with it.
    const std::string said = "zarn: map " + field + " cannot be loaded: " + c.why + "\n";
    EXPECT_EQ(count(log_, said), 1) << log_;
    expectMessageBox();
    // The box closed: the level ends and the title shows the slot's notice.
    run("--frames 260" + resources + open + " --tap 568,600@220");
    expectTitleWithNotice();
    EXPECT_EQ(zarntest::readFile(data_->file("gameSave1")), slot);
  }
}

}  // namespace

namespace {

// A big-endian string record: two length bytes, then the bytes.
std::string utf(const std::string& s) {
  return std::string{static_cast<char>(s.size() >> 8), static_cast<char>(s.size() & 0xFF)} + s;
}

// The "town" settings record with other slot labels: the three labels
// follow the four switch bytes.
std::string withLabels(const std::string& settings, const std::string (&labels)[3]) {
  size_t at = 4;
  for (int i = 0; i < 3; ++i) at += 2 + ((static_cast<unsigned char>(settings[at]) << 8) | static_cast<unsigned char>(settings[at + 1]));
  std::string out = settings.substr(0, 4);
  for (const std::string& label : labels) out += utf(label);
  out += settings.substr(at);
  out.resize(kBlock, '\0');
  return out;
}

// Slot labels are stored as text in the language of the run that wrote
// them: a slot labelled empty in either language is empty, so the slot
// screen draws it empty and opening it starts a new game there.
TEST_F(ProgramSavesTest, ASlotLabelledEmptyInTheOtherLanguageIsEmpty) {
  const std::string settings = fixture("town", "gameSet");
  ASSERT_EQ(settings.size(), kBlock);
  struct Case {
    const char* language;
    std::string labels[3];  // as the other language's run wrote them
  };
  const Case cases[] = {
      {"zh-Hans-CN", {"Save 1", "Empty", "Empty"}},
      {"en-US", {"存档一", "空", "空"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    freshData();
    ASSERT_TRUE(data_->write("gameSave1", fixture("town", "gameSave1")));
    ASSERT_TRUE(data_->write("gameSet", withLabels(settings, c.labels)));
    const std::string flags = std::string(" --language ") + c.language + " --tap 568,550@120";
    run("--frames 160" + flags);
    expectSlotScreenWithFirstSlotUsed();
    // Slot 2 selected, then opened: a new game, no slot file read.
    run("--frames 175" + flags + " --tap 568,230@130 --tap 568,230@140");
    EXPECT_EQ(log_.find("load old game setting and game saving"), std::string::npos) << log_;
    EXPECT_FALSE(near(568, 190, kFace)) << "the slot screen is left " << describe(568, 190);
  }
}

}  // namespace

namespace {

// The offset of the one place a byte pattern has in a file; fails the test
// (and answers 0) when it has none or more than one.
size_t onlyPlaceOf(const std::string& file, const std::string& pattern) {
  const size_t at = file.find(pattern);
  EXPECT_NE(at, std::string::npos) << "pattern not found";
  EXPECT_EQ(file.find(pattern, at + 1), std::string::npos) << "pattern found twice";
  return at == std::string::npos ? 0 : at;
}
void putInt(std::string& f, size_t at, int32_t v) { zarntest::putBigEndian32(f, at, static_cast<uint32_t>(v)); }
int32_t intAt(const std::string& f, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(f[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}
// Where a slot keeps its slot number (field 2) and its tick counter (word 0
// of the variable block); its play ticks follow the save stamp, 1005.
constexpr size_t kSlotNumber = 4, kTickCounter = 10;
const std::string kSaveStamp("\x00\x00\x03\xED", 4);

// START, then slot 1 (selected in a fresh run, so one touch opens it); the
// first autosave comes 500 level ticks (two frames each) into the level.
const char kOpenSlot1[] = " --tap 568,550@120 --tap 328,230@130";
// START, then slot 2 selected and opened.
const char kOpenSlot2[] = " --tap 568,550@120 --tap 568,230@130 --tap 568,230@140";
constexpr int kPastFirstAutosave = 1300;

// A loaded game saves to the slot it was opened from, whatever slot number
// its file stores: a slot 1 file whose number reads 2 (slot 3's) and a slot 1
// file copied to slot 2's name each write their own file at the first
// autosave, and the other slot's game stays as it was.
TEST_F(ProgramSavesTest, ALoadedSlotSavesToTheFileItWasOpenedFrom) {
  const std::string town = fixture("town", "gameSave1");
  const std::string other = fixture("pet", "gameSave1");
  const std::string settings = fixture("town", "gameSet");
  ASSERT_EQ(town.size(), kBlock);
  ASSERT_EQ(other.size(), kBlock);
  struct Case {
    const char* what;
    const char* opened;  // the file the town game is put in and opened from
    const char* kept;    // another slot's game
    int storedSlot;      // what the town file's field 2 reads
    std::string labels[3];
    const char* taps;
    int slot;            // what the autosave writes as field 2
  };
  const Case cases[] = {
      {"a number that reads slot 3", "gameSave1", "gameSave3", 2, {"Save 1", "Empty", "Save 3"}, kOpenSlot1, 0},
      {"a copy under slot 2's name", "gameSave2", "gameSave1", 0, {"Save 1", "Save 2", "Empty"}, kOpenSlot2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshData();
    std::string opened = town;
    putInt(opened, kSlotNumber, c.storedSlot);
    ASSERT_TRUE(data_->write(c.opened, opened));
    ASSERT_TRUE(data_->write(c.kept, other));
    ASSERT_TRUE(data_->write("gameSet", withLabels(settings, c.labels)));
    run("--frames " + std::to_string(kPastFirstAutosave) + c.taps);
    EXPECT_NE(log_.find("loadGame, shortcut"), std::string::npos) << "the slot was loaded\n" << log_;
    EXPECT_TRUE(zarntest::readFile(data_->file(c.kept)) == other) << "the other slot's game was written over";
    const std::string saved = zarntest::readFile(data_->file(c.opened));
    ASSERT_EQ(saved.size(), kBlock);
    EXPECT_TRUE(saved != opened) << "the autosave did not write the file it was opened from";
    EXPECT_EQ(intAt(saved, kSlotNumber), c.slot);
  }
}

// A slot whose hero stands off its map or whose worn weapon is past the
// equipment table is refused as other slots out of shape are: the notice
// that the save could not be loaded is shown, a tap on it leads back to the
// title, and the file stays as it was past the time a loaded game would
// have saved it.
TEST_F(ProgramSavesTest, ASlotThatDoesNotFitTheContentIsRefusedOnTheTitle) {
  const std::string town = fixture("town", "gameSave1");
  ASSERT_EQ(town.size(), kBlock);
  // The hero's 28 attributes, x 168 and y 200 first; the weapon's record
  // after the gear count, 21 values, the Iron Sword worn as row 1 + 1.
  const size_t heroX = onlyPlaceOf(town, std::string("\x00\x1C\x00\xA8\x00\xC8", 6)) + 2;
  const size_t weapon = onlyPlaceOf(town, std::string("\x08\x00\x15\x00\x02", 5)) + 3;
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;  // written over the file there
    std::string said;
  };
  const Case cases[] = {
      {"the hero at x -32600", heroX, std::string("\x80", 1), "its hero stands at (-32600, 200), outside map"},
      // The town is 30 x 20 tiles of 16 units; a hit box lets a hero stand
      // up to 128 units outside its edge, and no further.
      {"the hero at x -200", heroX, std::string("\xFF\x38", 2),
       "its hero stands at (-200, 200), outside map " + std::to_string(zarntest::kDemoTownMap) +
           " of 480 x 320 and the 128 units past its edge that a hit box can reach (-128..607 x -128..447), and "
           "outside 0..4096 x 0..4096, where a scene can put it: not loaded"},
      {"the worn weapon id 32767", weapon, std::string("\x7F\xFF", 2), "worn gear slot 0 holds 32767"},
      // What the table allows is said, whichever side of it the id lies.
      {"the worn weapon id -1", weapon, std::string("\xFF\xFF", 2),
       "worn gear slot 0 holds -1, which is no id of the "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshData();
    std::string slot = town;
    slot.replace(c.at, c.bytes.size(), c.bytes);
    ASSERT_TRUE(data_->write("gameSave1", slot));
    ASSERT_TRUE(data_->write("gameSet", fixture("town", "gameSet")));
    run("--frames " + std::to_string(kPastFirstAutosave) + kOpenSlot1);
    const size_t said = log_.find(std::string("gameSave1: ") + c.said);
    EXPECT_NE(said, std::string::npos) << log_;
    if (c.at == weapon && said != std::string::npos) {
      EXPECT_NE(log_.find("-row equipment table (1 to ", said), std::string::npos) << log_;
      EXPECT_NE(log_.find(", or 0 for none): not loaded", said), std::string::npos) << log_;
    }
    expectNotice();
    EXPECT_TRUE(zarntest::readFile(data_->file("gameSave1")) == slot) << "the slot was written";
    run(std::string("--frames 400") + kOpenSlot1 + " --tap 568,600@300");
    expectTitle();
    EXPECT_TRUE(zarntest::readFile(data_->file("gameSave1")) == slot) << "the slot was written";
  }
}

// The tick counter and the play ticks of a slot at the largest int: the
// loaded level runs past its first autosave with no undefined arithmetic.
// The tick counter, which the level reads modulo its periods, wraps to 0 and
// steps on; the play ticks, whose negative value means not counting, stay
// at the largest int.
TEST_F(ProgramSavesTest, CountersOfASlotAtTheLargestIntStepWithoutOverflow) {
  const std::string town = fixture("town", "gameSave1");
  ASSERT_EQ(town.size(), kBlock);
  std::string slot = town;
  // The fixture's play ticks: 3000.
  const size_t playTicks = onlyPlaceOf(town, kSaveStamp + std::string("\x00\x00\x0B\xB8", 4)) + 4;
  putInt(slot, kTickCounter, INT32_MAX);
  putInt(slot, playTicks, INT32_MAX);
  ASSERT_TRUE(data_->write("gameSave1", slot));
  ASSERT_TRUE(data_->write("gameSet", fixture("town", "gameSet")));
  run("--frames " + std::to_string(kPastFirstAutosave) + kOpenSlot1);
  EXPECT_EQ(log_.find("runtime error"), std::string::npos) << log_;
  const std::string saved = zarntest::readFile(data_->file("gameSave1"));
  ASSERT_EQ(saved.size(), kBlock);
  ASSERT_TRUE(saved != slot) << "the autosave did not run";
  EXPECT_GE(intAt(saved, kTickCounter), 0);
  EXPECT_LT(intAt(saved, kTickCounter), kPastFirstAutosave);
  // The saved slot holds the map's units, so its play ticks lie elsewhere.
  const size_t stamp = onlyPlaceOf(saved, kSaveStamp);
  EXPECT_EQ(intAt(saved, stamp + 4), INT32_MAX);
}

}  // namespace

namespace {

// A data folder that cannot be made is said once at start, with the
// system's reason; the game still runs.
TEST(ProgramDataFolder, AFolderThatCannotBeMadeIsReportedOnceAtStart) {
  zarntest::TempDir dir;
  ASSERT_TRUE(dir.write("file", "x"));
  const zarntest::ProgramRun run = zarntest::runCommand(zarn() + " --headless --frames 3 --data " +
                                                        dir.file("file/saves") + " 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::string said = "zarn: the data folder " + dir.file("file/saves") +
                           " cannot be made: Not a directory; nothing will be saved";
  const size_t at = run.output.find(said);
  EXPECT_NE(at, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << "said once";
}

// A file-size limit below one save block makes each save fail and say why;
// the run goes on to its end instead of being killed by the first save.
TEST(ProgramDataFolder, AFileSizeLimitFailsTheSaveWithItsReason) {
  zarntest::TempDir dir;
  const std::string slot = fixture("town", "gameSave1");
  ASSERT_TRUE(dir.write("gameSave1", slot));
  ASSERT_TRUE(dir.write("gameSet", fixture("town", "gameSet")));
  // START, then slot 1 opens; the first autosave comes 500 level ticks (two
  // frames each) into the level.
  const zarntest::ProgramRun run = zarntest::runCommand(
      "ulimit -f 100; " + zarn() + " --headless --frames 1250 --data " + dir.path() +
      " --tap 568,550@120 --tap 328,230@130 2>&1");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("save not written: " + dir.file("gameSave1") + ": File too large"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(zarntest::readFile(dir.file("gameSave1")), slot);
}

// Field 4 of a slot: per map, its trigger-set states. It follows the hero
// class, the slot number and the variable block (a count, three ints).
std::vector<std::string> mapStates(const std::string& slot) {
  size_t at = 4 + 4 + 2 + 3 * 4;
  const int maps = (static_cast<uint8_t>(slot[at]) << 8) | static_cast<uint8_t>(slot[at + 1]);
  at += 2;
  std::vector<std::string> states;
  for (int m = 0; m < maps; ++m) {
    const size_t n = static_cast<uint8_t>(slot[at]);
    states.push_back(slot.substr(at + 1, n));
    at += 1 + n;
  }
  return states;
}

// res.bin with its map table (offset table 5) one entry shorter: the last
// map is no longer in the pack. The tables lead the file: a header word
// whose top byte counts them, then each table as a short count and ints.
std::string withOneMapFewer(const std::string& res) {
  size_t at = 4;
  for (int table = 0; table < 5; ++table) {
    at += 2 + 4 * static_cast<size_t>((static_cast<uint8_t>(res[at]) << 8) | static_cast<uint8_t>(res[at + 1]));
  }
  const int maps = (static_cast<uint8_t>(res[at]) << 8) | static_cast<uint8_t>(res[at + 1]);
  std::string out = res;
  out[at] = static_cast<char>((maps - 1) >> 8);
  out[at + 1] = static_cast<char>((maps - 1) & 0xFF);
  out.erase(at + 2 + 4 * static_cast<size_t>(maps - 1), 4);
  return out;
}

// Over a pack that lists one map fewer (the village, the last, is left out):
// a slot on another map loads and keeps the village's states through its
// saves, so they are there again once the pack is put right; a slot on the
// village is refused saying the map is not in the pack, and stays as it was.
TEST_F(ProgramSavesTest, APackThatListsFewerMapsKeepsTheirStatesAndRefusesASlotOnOne) {
  ContentCopy content;
  ASSERT_TRUE(content.ok());
  const std::string res = "res_En/res.bin";
  ASSERT_TRUE(content.dir().write(res, withOneMapFewer(zarntest::readFile(content.dir().file(res)))));
  const std::string resources = " --language en --resources " + content.dir().path();
  const int village = zarntest::kDemoVillageMap;
  ASSERT_EQ(village, zarncontent::kMapCount - 1);

  const std::string town = fixture("town", "gameSave1");
  ASSERT_EQ(town.size(), kBlock);
  const std::vector<std::string> before = mapStates(town);
  ASSERT_EQ(before.size(), static_cast<size_t>(zarncontent::kMapCount));
  ASSERT_EQ(before[village], std::string("\x01\x02\x03\x01", 4));
  ASSERT_TRUE(data_->write("gameSave1", town));
  ASSERT_TRUE(data_->write("gameSet", fixture("town", "gameSet")));
  run("--frames " + std::to_string(kPastFirstAutosave) + resources + kOpenSlot1);
  EXPECT_NE(log_.find("loadGame, shortcut"), std::string::npos) << "the slot was loaded\n" << log_;
  const std::string saved = zarntest::readFile(data_->file("gameSave1"));
  ASSERT_EQ(saved.size(), kBlock);
  ASSERT_TRUE(saved != town) << "the autosave did not run";
  const std::vector<std::string> after = mapStates(saved);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[village], before[village]);

  freshData();
  const std::string onVillage = fixture("handin", "gameSave1");
  ASSERT_EQ(onVillage.size(), kBlock);
  ASSERT_TRUE(data_->write("gameSave1", onVillage));
  ASSERT_TRUE(data_->write("gameSet", fixture("handin", "gameSet")));
  run("--frames " + std::to_string(kPastFirstAutosave) + resources + kOpenSlot1);
  EXPECT_NE(log_.find("gameSave1: map " + std::to_string(village) + " is not in res.bin: not loaded"),
            std::string::npos)
      << log_;
  EXPECT_EQ(log_.find("gameSave1 is damaged"), std::string::npos) << log_;
  expectNotice();
  EXPECT_TRUE(zarntest::readFile(data_->file("gameSave1")) == onVillage) << "the slot was written";
}

}  // namespace
