// The program with damaged or unusual save files in its data folder: what
// the title's START and the slot screen make of them, read back from the
// frames it draws and the files it leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/CCImage.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr size_t kBlock = 409600;

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }
std::string fixture(const std::string& name, const std::string& file) {
  return zarntest::readFile(std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + name + "/" + file);
}

struct Rgb {
  int r, g, b;
};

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
    image_ = std::make_unique<e2d::CCImage>();
    ASSERT_TRUE(image_->initFromFile(shot, e2d::kCCImageFormatPNG));
  }
  // The colour at (x, y) from the top left, and whether it is within 16 of c.
  Rgb at(int x, int y) const {
    const unsigned char* p = image_->pixelData() + (static_cast<size_t>(y) * image_->width() + x) * 4;
    return {p[0], p[1], p[2]};
  }
  bool near(int x, int y, Rgb c) const {
    const Rgb p = at(x, y);
    return std::abs(p.r - c.r) <= 16 && std::abs(p.g - c.g) <= 16 && std::abs(p.b - c.b) <= 16;
  }
  std::string describe(int x, int y) const {
    const Rgb p = at(x, y);
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
  }
  // The slot screen is up, with slot 1 drawn as used (the hero's picture)
  // and slot 2 as empty.
  void expectSlotScreenWithFirstSlotUsed() {
    EXPECT_TRUE(near(328, 190, kFace)) << "slot 1's hero face " << describe(328, 190) << "\n" << log_;
    EXPECT_TRUE(near(328, 245, kCoat)) << "slot 1's hero coat " << describe(328, 245);
    EXPECT_FALSE(near(568, 190, kFace)) << "slot 2 is empty " << describe(568, 190);
    EXPECT_TRUE(near(568, 300, kEmptySlot)) << "slot 2's panel " << describe(568, 300);
  }

  static constexpr Rgb kFace{240, 200, 150};
  static constexpr Rgb kCoat{60, 110, 200};
  static constexpr Rgb kEmptySlot{50, 58, 100};

  // A fresh data folder.
  void freshData() { data_ = std::make_unique<zarntest::TempDir>(); }

  std::unique_ptr<zarntest::TempDir> data_ = std::make_unique<zarntest::TempDir>();
  zarntest::TempDir shots_;
  std::string log_;
  std::unique_ptr<e2d::CCImage> image_;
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
