// Who is who, as a new player sees it: the program loads a prepared slot from
// the title (START, then the slot) and its frame is read back. In the town
// the shopkeeper and the merchant look apart; in the village the elder's
// head mark says when his quest can be handed in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/program_frame.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

using zarntest::Rgb;

class PeopleLooksTest : public testing::Test {
 protected:
  // The fixture's slot played from the title at 1136 x 640 (START at frame
  // 120, the first slot at 170, which opens it); its frame 450 read back.
  void load(const std::string& fixture, const std::string& flags = "", int frames = 450) {
    data_ = std::make_unique<zarntest::TempDir>();
    const std::string from = std::string(ZARN_BINARY_DIR) + "/fixtures/saves/" + fixture + "/";
    for (const char* file : {"gameSet", "gameSave1"}) {
      const std::string bytes = zarntest::readFile(from + file);
      ASSERT_FALSE(bytes.empty()) << from << file;
      ASSERT_TRUE(data_->write(file, bytes));
    }
    const std::string shot = shots_.file("shot.png");
    const zarntest::ProgramRun run = zarntest::runCommand(
        zarn() + " --headless --window 1136x640 --language en-US --data " + data_->path() + " --screenshot " + shot +
        " --frames " + std::to_string(frames) + " --tap 568,550@120 --tap 328,230@170 " + flags + " 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(frame_.read(shot));
  }
  // Pixels of the box [x0, x1) x [y0, y1) within 14 of a colour.
  int count(int x0, int y0, int x1, int y1, Rgb c) const {
    return frame_.count(x0, y0, x1, y1, [c](Rgb p) {
      return std::abs(p.r - c.r) <= 14 && std::abs(p.g - c.g) <= 14 && std::abs(p.b - c.b) <= 14;
    });
  }

  std::unique_ptr<zarntest::TempDir> data_;
  zarntest::TempDir shots_;
  zarntest::ProgramFrame frame_;
};

// The town fixture's view: the shopkeeper (cell (8, 6)) left of the merchant
// (cell (14, 6)), both facing down.
TEST_F(PeopleLooksTest, TheShopkeeperAndTheMerchantLookApart) {
  load("town");
  if (HasFatalFailure()) return;
  constexpr Rgb kShopkeeperCoat{160, 110, 40}, kApron{240, 238, 225};
  constexpr Rgb kMerchantCoat{40, 120, 160}, kHat{150, 40, 50};
  // The shopkeeper: his coat and his apron.
  EXPECT_GT(count(425, 150, 470, 235, kShopkeeperCoat), 50);
  EXPECT_GT(count(425, 150, 470, 235, kApron), 50);
  EXPECT_EQ(count(425, 150, 470, 235, kMerchantCoat), 0);
  // The merchant: a coat of his own colour and a hat, nothing of the
  // shopkeeper's.
  EXPECT_GT(count(610, 150, 670, 235, kMerchantCoat), 100);
  EXPECT_GT(count(610, 150, 670, 235, kHat), 50);
  EXPECT_EQ(count(610, 150, 670, 235, kShopkeeperCoat), 0);
  EXPECT_EQ(count(610, 150, 670, 235, kApron), 0);
}

// The handin fixture's view: the elder (cell (12, 8)) with his head mark
// above him; the quest is complete and not handed in.
TEST_F(PeopleLooksTest, TheEldersHeadMarkShowsTheQuestCanBeHandedIn) {
  load("handin");
  if (HasFatalFailure()) return;
  EXPECT_GT(count(385, 200, 415, 230, {110, 60, 140}), 100) << "the elder's robe";
  // The gold "?" over him, not the white "..." of a quest under way.
  EXPECT_GT(count(380, 70, 420, 120, {255, 220, 40}), 20) << "the hand-in mark";
  EXPECT_EQ(count(380, 70, 420, 120, {255, 255, 255}), 0) << "the under-way mark";
  // Walked up to him on the pad (7 taps right, 6 up) and his talk tapped
  // through, the quest is handed in and the mark is gone.
  std::string taps;
  for (int i = 0; i < 13; ++i)
    taps += std::string(i < 7 ? " --tap 210,490@" : " --tap 150,430@") + std::to_string(300 + 4 * i);
  for (int f = 420; f <= 580; f += 40) taps += " --tap 1068,590@" + std::to_string(f);
  load("handin", taps, 850);
  if (HasFatalFailure()) return;
  EXPECT_EQ(count(380, 70, 420, 170, {255, 220, 40}), 0) << "the hand-in mark after the hand-in";
}

}  // namespace
