/*
 * Tests how the pack files are read into the canvas tables: offset tables, images, texts, scripts,
 * modules, frames, animation rows, variant lists and the screen block. It also checks the defaults
 * a canvas has without packs. Other tests cut, patch or remove pack files and check which tables
 * stay absent and how stored row counts of zero or less are widened. Further tests cover the
 * faults construction reports when UI-group or data-set files cannot give an item whole.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tools/formats/FrameWords.h"

namespace {

using e2d::arrayLength;
using zarntest::CanvasTest;
using zarntest::smallPack;
using zarnformats::Bytes;

// Copies any element type into int64 values, using the length arrayLength reports.
template <typename T>
std::vector<int64_t> values(const T* a) {
  std::vector<int64_t> v;
  for (uint32_t i = 0; i < arrayLength(a); ++i) v.push_back(a[i]);
  return v;
}

using Values = std::vector<int64_t>;

// A "res.bin" with the given animation rows (each of kind 0 and no frame
// lists), no screen block and no variant lists, whose stored row count is
// replaced by storedRows.
Bytes resWithRowCount(int rows, int storedRows) {
  // One module and the given number of default rows.
  zarnformats::ResBin r;
  r.modules = {zarnformats::Module{1, 0, 0, 0, 1, 1}};
  r.animRows.assign(static_cast<size_t>(rows), zarnformats::AnimRow{});
  Bytes bytes = zarnformats::writeResBin(r);
  // Each row is a kind word and a zero list count; the variant count ends the file.
  size_t at = bytes.size() - 2 - 5 * static_cast<size_t>(rows) - 2;
  // The count is written big-endian, so -56 becomes the bytes 0xFF and 0xC8.
  bytes[at] = static_cast<uint8_t>(storedRows >> 8);
  bytes[at + 1] = static_cast<uint8_t>(storedRows);
  return bytes;
}

TEST_F(CanvasTest, PackTablesReadBackAsWritten) {
  zarnformats::ContentPack p = smallPack();
  writePack(zarnformats::buildPack(p));
  GameCanvas& c = build();

  // Table 3 has one entry per image, so its 80 entries give the image count and 80 empty image
  // slots.
  ASSERT_EQ(arrayLength(c.pOffsetTables), 7u);
  EXPECT_EQ(values(c.pOffsetTables[0]), (Values{1, 2}));
  EXPECT_EQ(c.pOffsetTables[2], nullptr);  // stored with count 0
  EXPECT_EQ(arrayLength(c.pOffsetTables[3]), 80u);
  EXPECT_EQ(arrayLength(c.pOffsetTables[5]), 3u);
  EXPECT_EQ(c.imageCount(), 80);
  ASSERT_EQ(arrayLength(c.pImages), 80u);
  for (int id = 0; id < 80; ++id) {
    EXPECT_EQ(c.pImages[id], nullptr);
    EXPECT_EQ(c.pImageRefs[id], 0);
  }

  ASSERT_EQ(arrayLength(c.pTexts), 2u);
  EXPECT_STREQ(c.pTexts[0], "page");
  EXPECT_STREQ(c.pTexts[1], "maps");
  EXPECT_EQ(values(c.pScripts), (Values{7, -8}));
  EXPECT_EQ(values(c.pFrameData), (Values{11, 22, 33}));
  EXPECT_EQ(values(c.pShortTable), (Values{-1, 2}));

  ASSERT_EQ(c.moduleCount(), 5);
  for (int m = 0; m < 5; ++m) {
    auto words = zarnformats::encodeModule(p.modules[m]);
    for (int w = 0; w < 4; ++w) EXPECT_EQ(c.pModules[4 * m + w], words[w]) << m << "/" << w;
  }
  ASSERT_EQ(arrayLength(c.pFrames), 3u);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(values(c.pFrames[f]), zarnformats::frameWords(p.frames[f]));

  ASSERT_EQ(arrayLength(c.pAnimKinds), 2u);
  // Kinds read back shifted left by 4, so 1 and 2 become 16 and 32.
  EXPECT_EQ(c.pAnimKinds[0], 1 << 4);
  EXPECT_EQ(c.pAnimKinds[1], 2 << 4);
  ASSERT_EQ(arrayLength(c.pAnimFrameLists[0]), 2u);
  EXPECT_EQ(values(c.pAnimFrameLists[0][0]), (Values{0, 1}));
  EXPECT_EQ(values(c.pAnimFrameLists[0][1]), (Values{2}));
  // A row with no frame lists has an empty list array.
  ASSERT_NE(c.pAnimFrameLists[1], nullptr);
  EXPECT_EQ(arrayLength(c.pAnimFrameLists[1]), 0u);

  ASSERT_EQ(arrayLength(c.pVariantLists), 3u);
  EXPECT_EQ(values(c.pVariantLists[0]), (Values{5, 6, 7}));
  EXPECT_EQ(c.pVariantLists[1], nullptr);
  EXPECT_EQ(values(c.pVariantLists[2]), (Values{9, 8}));
  EXPECT_EQ(values(c.pVariantSel), (Values{0, 0, 0}));

  // The screen block: the pack's size gives way to the window's.
  EXPECT_EQ(c.nPackByte, 3);
  EXPECT_EQ(values(c.pPackBytes), (Values{1, 2, 3, 4}));
  // Both the canvas and base sizes take the window's 568 by 320.
  EXPECT_EQ(c.nCanvasWidth, 568);
  EXPECT_EQ(c.nCanvasHeight, 320);
  EXPECT_EQ(c.nBaseWidth, 568);
  EXPECT_EQ(c.nBaseHeight, 320);

  ASSERT_EQ(arrayLength(c.pSpareLists), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(c.pSpareLists[i]->size(), 0);
}

TEST_F(CanvasTest, ConstructionSetsTheDefaults) {
  // A canvas built with NoPacks reads no files, so these values come from construction alone.
  GameCanvas c{GameCanvas::NoPacks{}};
  struct Case {
    const char* field;
    int value, expected;
  } cases[] = {
      {"nDiamonds", c.nDiamonds, 200},     {"nGold", c.nGold, 0},
      {"nMusicItem", c.nMusicItem, 1},     {"nSaveCounter", c.nSaveCounter, -1},
      {"nSlotByte", c.nSlotByte, -1},      {"settingsBlock[0]", c.settingsBlock[0], 1},
      {"settingsBlock[1]", c.settingsBlock[1], 0}, {"nSoundItem", c.nSoundItem, 1},
      {"nLineHeight", c.nLineHeight, 18},  {"nLoginDay", c.nLoginDay, 0},
      {"bOverlayAnim", c.bOverlayAnim, 0}, {"nCurrentMap", c.nCurrentMap, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(k.value, k.expected) << k.field;
  // 5000 bytes of char16_t is 2500 units.
  EXPECT_EQ(arrayLength(c.pWideBuffer) * sizeof(char16_t), 5000u);
  EXPECT_EQ(arrayLength(c.bonusFactors), 8u);
  EXPECT_EQ(arrayLength(c.spareBytes), 12u);
  EXPECT_EQ(c.unlockList, nullptr);
  for (Vector* list : {c.pUiGroup0, c.pUiGroup2, c.pUiGroup3, c.pUiGroup26, c.pUiGroup22b,
                       c.pOverlayGroup, c.pDataSet0, c.pDataSet13}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), 0);
  }
  EXPECT_FALSE(GameCanvas::imageFlagFor("1.png"));
  EXPECT_STREQ(resFileNames[3], "resFiles.bin");
  EXPECT_STREQ(resFileNames[4], "resimg.png");
  EXPECT_STREQ(resFileNames[5], "resFrame.bin");
}

TEST_F(CanvasTest, AHeaderWithoutTablesGivesNoImagesFramesOrGroups) {
  zarnformats::ResBin r;
  r.modules = {zarnformats::Module{1, 0, 0, 0, 1, 1}};
  r.animRows = {zarnformats::AnimRow{}};
  writeFile("res.bin", zarnformats::writeResBin(r));
  GameCanvas& c = build();
  // Without offset tables no image, frame or group can be found, and the screen fields keep their
  // zero values.
  EXPECT_EQ(c.pOffsetTables, nullptr);
  EXPECT_EQ(c.pFrames, nullptr);
  for (int id = 0; id < c.imageCount(); ++id) EXPECT_EQ(c.pImages[id], nullptr);
  EXPECT_FALSE(c.loadUiGroup(0, c.pUiGroup0, false));
  EXPECT_EQ(c.pUiGroup0->size(), 0);
  // Without the screen block the screen fields stay to the level code.
  EXPECT_EQ(c.nPackByte, 0);
  EXPECT_EQ(c.pPackBytes, nullptr);
  EXPECT_EQ(c.nCanvasWidth, 0);
  EXPECT_EQ(c.nBaseHeight, 0);
}

TEST_F(CanvasTest, AnimationRowCountsOfZeroOrLessGain256) {
  struct Case {
    int rows, stored;
  } cases[] = {{256, 0}, {200, -56}, {3, 3}};
  // A stored count of zero or less gains 256: 0 gives 256 and -56 gives 200, while 3 stays 3.
  for (const Case& k : cases) {
    writeFile("res.bin", resWithRowCount(k.rows, k.stored));
    GameCanvas& c = build();
    EXPECT_EQ(arrayLength(c.pAnimKinds), static_cast<uint32_t>(k.rows)) << k.stored;
    EXPECT_EQ(arrayLength(c.pAnimFrameLists), static_cast<uint32_t>(k.rows)) << k.stored;
  }
}

TEST_F(CanvasTest, AMissingPackLeavesEveryTableAbsent) {
  // Built with no pack files written.
  GameCanvas& c = build();
  EXPECT_EQ(c.pOffsetTables, nullptr);
  EXPECT_EQ(c.pModules, nullptr);
  EXPECT_EQ(c.pTexts, nullptr);
  // No file means no rows: its row count must not turn into 256 rows.
  EXPECT_EQ(c.pAnimKinds, nullptr);
  EXPECT_EQ(c.pAnimFrameLists, nullptr);
  EXPECT_EQ(c.pVariantLists, nullptr);
  EXPECT_EQ(c.pVariantSel, nullptr);
  EXPECT_EQ(c.frameAttributeWord(0), -1);
  EXPECT_EQ(arrayLength(c.pSpareLists), 4u);
}

// A pack cut anywhere keeps the items read whole before the cut and leaves
// the rest absent.
TEST_F(CanvasTest, APackCutShortKeepsOnlyWholeItems) {
  zarnformats::PackFiles files = zarnformats::buildPack(smallPack());
  const Bytes whole = files.res;
  // Each prefix of res.bin is tried. A table read at all must be whole, so modules are all five or
  // none, and texts end with "maps".
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    files.res.assign(whole.begin(), whole.begin() + static_cast<long>(cut));
    writePack(files);
    GameCanvas& c = build();
    EXPECT_LE(arrayLength(c.pAnimKinds), 2u) << cut;
    // The variant lists are the last item: never there in a cut pack.
    EXPECT_EQ(c.pVariantLists, nullptr) << cut;
    EXPECT_EQ(c.pVariantSel, nullptr) << cut;
    if (c.pModules) {
      EXPECT_EQ(c.moduleCount(), 5) << cut;
    }
    if (c.pTexts) {
      EXPECT_STREQ(c.pTexts[1], "maps") << cut;
    }
  }
}

TEST_F(CanvasTest, AMissingOrCutFrameFileLeavesNoFrames) {
  zarnformats::PackFiles files = zarnformats::buildPack(smallPack());
  Bytes frames = files.resFrame;
  // One byte short of the whole frame file is enough to drop every frame.
  files.resFrame.resize(frames.size() - 1);
  writePack(files);
  EXPECT_EQ(build().pFrames, nullptr);

  // Only res.bin is copied into the Chinese folder, so the tables load there but the frames do
  // not.
  writeFile("res.bin", files.res, "res_Chs/");
  gameLanguage = 1;  // the other folder has no resFrame.bin
  GameCanvas& c = build();
  EXPECT_NE(c.pOffsetTables, nullptr);
  EXPECT_EQ(c.pFrames, nullptr);
  EXPECT_EQ(c.framePartCount(0), 0);
}

TEST_F(CanvasTest, ANegativeTableCountGivesNoTables) {
  Bytes bytes = zarnformats::buildPack(smallPack()).res;
  bytes[0] = 0x87;  // -121 tables
  writeFile("res.bin", bytes);
  GameCanvas& c = build();
  EXPECT_EQ(c.pOffsetTables, nullptr);
  // Even with no table there are at least 74 image slots, so index 73 can be read and holds null.
  EXPECT_EQ(c.pImages[73], nullptr);
  EXPECT_EQ(c.imageCount(), 0) << "no table 3: no ids to count";
  EXPECT_GE(c.imageSlots(), 74);
}

TEST_F(CanvasTest, AShortImageTableStillHasTheKeptImageSlot) {
  zarnformats::ContentPack p = smallPack();
  p.imageCount = 10;
  writePack(zarnformats::buildPack(p));
  GameCanvas& c = build();
  EXPECT_EQ(arrayLength(c.pOffsetTables[3]), 10u);
  EXPECT_EQ(c.imageCount(), 10) << "only the declared ids count";
  // Ten declared images still get 74 slots so that image 73 has one; 74 is past the last slot.
  EXPECT_EQ(c.imageSlots(), 74);
  EXPECT_EQ(arrayLength(c.pImages), 74u);
  c.updateImageRefs(nullptr, nullptr, 2, false);  // writes slot 73 when it can
  EXPECT_EQ(c.imageAt(74), nullptr);
}

// The small pack with two data sets.
zarnformats::ContentPack packWithDataSets() {
  using zarnformats::encodeDescriptor;
  zarnformats::ContentPack p = smallPack();
  p.dataSets = {
      zarnformats::buildDataSet({{"level", encodeDescriptor(1, 0, 0, 32)}},
                                {{{"level", int64_t{5}}}, {{"level", int64_t{6}}}}),
      zarnformats::buildDataSet({{"name", encodeDescriptor(0, 0, 0, 0)}},
                                {{{"name", std::string("sword")}}}),
  };
  return p;
}

// "resUI.bin" or "resDataSets.bin" ending inside a UI group or data set
// that "res.bin" names, or missing, makes the packs unplayable, naming the
// file, at construction; whole packs do not.
TEST_F(CanvasTest, AUiOrDataSetPackThatCannotGiveAnItemWholeIsAFault) {
  const zarnformats::PackFiles whole = zarnformats::buildPack(packWithDataSets());
  writePack(whole);
  EXPECT_EQ(build().packFault(), "");
  struct Case {
    std::string file;
    // A member pointer picks which of the pack's byte strings is cut, so one loop covers both
    // files.
    Bytes zarnformats::PackFiles::*bytes;
    std::string item;
  } cases[] = {{"resUI.bin", &zarnformats::PackFiles::resUI, "UI group"},
               {"resDataSets.bin", &zarnformats::PackFiles::resDataSets, "data set"}};
  for (const Case& c : cases) {
    const Bytes& full = whole.*c.bytes;
    for (size_t cut = 0; cut < full.size(); ++cut) {
      zarnformats::PackFiles files = whole;
      (files.*c.bytes).assign(full.begin(), full.begin() + static_cast<long>(cut));
      writePack(files);
      // rfind with position 0 matches only at the start, so this checks that the fault begins with
      // the file and item names.
      EXPECT_EQ(build().packFault().rfind(c.file + " ends inside " + c.item + " ", 0), 0u)
          << c.file << " cut to " << cut << ": " << canvas_->packFault();
    }
    writePack(whole);
    // With the file removed, the fault quotes the system's error text and says there are no items
    // of that kind.
    ASSERT_TRUE(std::filesystem::remove(tmp_.file("bundle/res_En/" + c.file)));
    EXPECT_EQ(build().packFault(), c.file + " cannot be read (No such file or directory): no " + c.item + "s");
  }
}

// Records without strings or without words are whole data sets, not damage.
TEST_F(CanvasTest, DataSetsWithoutStringsOrWordsAreNoFault) {
  zarnformats::ContentPack p = smallPack();
  p.dataSets = {zarnformats::buildDataSet({{"v", zarnformats::encodeDescriptor(1, 0, 0, 32)}}, {})};
  // The built set is replaced in turn by each hand-written encoding, and neither may raise a
  // fault.
  zarnformats::PackFiles files = zarnformats::buildPack(p);  // one set, at offset 0
  const std::string noStrings = zarntest::BigEndian()
                                    .i16(1).i16(2).str("v").i32(0x20000001).i16(0).i16(1)
                                    .i32(5).i32(6).out;
  const std::string noWords = zarntest::BigEndian()
                                  .i16(1).i16(2).str("v").i32(0).i16(1).i16(-1)
                                  .str("a").str("b").out;
  for (const std::string& set : {noStrings, noWords}) {
    files.resDataSets.assign(set.begin(), set.end());
    writePack(files);
    EXPECT_EQ(build().packFault(), "");
  }
}

}  // namespace
