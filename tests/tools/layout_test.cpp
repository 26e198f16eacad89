// Each writer's output for a small case, against bytes worked out by hand from
// the file layouts.
#include <gtest/gtest.h>

#include "tests/tools/bytes_helper.h"
#include "tools/formats/CedsFile.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/FrameWords.h"
#include "tools/formats/MapFile.h"
#include "tools/formats/ResourcePack.h"

using namespace zarnformats;
using zarntest::bytesOf;
using zarntest::hex;

namespace {

// Its fields reach each encoding's edges: y is 1030, past 1024, so its source field wraps to 6;
// the angle is negative, so its 16-bit half reads 0xFFA6; and the two scales differ, so their
// halves can be told apart.
Module sampleModule() {
  Module m;
  m.image = 3;
  m.x = 5;
  m.y = 1030;
  m.kind = 1;
  m.width = 16;
  m.height = 8;
  m.angle = -90;
  m.alpha = 255;
  m.scaleX = 100;
  m.scaleY = 50;
  return m;
}

TEST(FrameWordsTest, ModuleWords) {
  auto w = encodeModule(sampleModule());
  // image 3 << 22 | (5 + 1024) << 11 | (1030 + 1024) mod 2048
  EXPECT_EQ(static_cast<std::uint32_t>(w[0]), 0x00E02806u);
  // Width 16 sits at bit 12 (0x10000) under the kind byte, and height fills the low 12 bits. That
  // 12-bit width field is why width 4096 is refused further down.
  EXPECT_EQ(static_cast<std::uint32_t>(w[1]), 0x01010008u);   // kind 1, width 16, height 8
  EXPECT_EQ(static_cast<std::uint32_t>(w[2]), 0xFFA600FFu);   // angle -90, alpha 255
  EXPECT_EQ(static_cast<std::uint32_t>(w[3]), 0x00640032u);   // 100 %, 50 %
}

// Worked: 0 maps to (0 + 1024) mod 2048 = 1024, which reads back as 1024 - 1024 + 2048 = 0 after
// the negative fix. 1023 maps to 2047 and 2047 to 1023, so the encoder takes exactly 0 to 2047.
TEST(FrameWordsTest, SourceFieldsDecodeBackToTheCoordinate) {
  // field f reads as f - 1024, plus 2048 when negative
  const std::pair<int, std::uint32_t> cases[] = {{1024, 0}, {0, 1024}, {1023, 2047}, {2047, 1023}};
  for (auto [coordinate, field] : cases) EXPECT_EQ(encodeSourceField(coordinate), field) << coordinate;
  EXPECT_THROW(encodeSourceField(2048), FormatError);
  EXPECT_THROW(encodeSourceField(-1), FormatError);
}

TEST(FrameWordsTest, PlacementWordsAndRecords) {
  // x + 512 goes to bits 10 to 19 and y + 512 to the low 10 bits, so (0, 0) gives 512 << 10 | 512
  // = 0x80200. The flag fills the top byte, and each side is held to -512..511.
  EXPECT_EQ(encodePlacement(0, 0, false), 0x80200);
  EXPECT_EQ(static_cast<std::uint32_t>(encodePlacement(-512, 511, true)), 0xFF0003FFu);
  EXPECT_EQ(encodePlacement(511, -512, false), 1023 << 10);
  EXPECT_THROW(encodePlacement(512, 0, false), FormatError);
  EXPECT_THROW(encodePlacement(0, -513, false), FormatError);

  // Each part gives its placement word and then its third field, and the attribute closes the
  // record. The part at (-1, 2) gives (511 << 10) | (2 + 512) = (511 << 10) | 514.
  Frame f;
  f.parts = {{0, 0, 4, false}, {-1, 2, 0, false}};
  f.attribute = 9;
  EXPECT_EQ(frameWords(f), (std::vector<std::int64_t>{0x80200, 4, (511 << 10) | 514, 0, 9}));

  // An image of 1024 no longer fits the 10 bits above bit 22 in the first word.
  Module bad = sampleModule();
  bad.image = 1024;
  EXPECT_THROW(encodeModule(bad), FormatError);
  bad = sampleModule();
  bad.width = 4096;
  EXPECT_THROW(encodeModule(bad), FormatError);
}

TEST(ResourcePackTest, ResBinLayout) {
  // Each block is filled once so that every length prefix is checked: one present and one absent
  // offset table, a one-character note, a script of -1 written as four 0xFF bytes, and a row with
  // one filled and one empty frame list.
  ResBin r;
  r.offsetTables = {std::vector<std::int64_t>{0x10}, std::nullopt};
  r.note = "N";
  r.texts = {"ab"};
  r.scripts = {-1};
  r.shortTable = {2};
  r.modules = {sampleModule()};
  r.animRows = {{animKindWord(1), {{0, 1}, {}}}};
  r.screen = ScreenBlock{1, 480, 320, bytesOf({0xAA, 0xBB})};
  r.variantLists = {{7, 8}};
  Bytes expected = bytesOf({
      0x02, 0x80, 0x00, 0x00,                          // 2 tables, screen block bit
      0x00, 0x01, 0x00, 0x00, 0x00, 0x10,              // table 0
      0x00, 0x00,                                      // table 1 absent
      0x00, 0x01, 0x4E,                                // note
      0x00, 0x01, 0x00, 0x02, 0x61, 0x62,              // texts
      0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,              // scripts
      0x00, 0x00,                                      // frame data
      0x00, 0x01, 0x00, 0x02,                          // short table
      0x00, 0x01,                                      // one module
      0x00, 0xE0, 0x28, 0x06, 0x01, 0x01, 0x00, 0x08, 0xFF, 0xA6, 0x00, 0xFF, 0x00, 0x64, 0x00, 0x32,
      0x00, 0x01,                                      // one animation row
      0x00, 0x00, 0x00, 0x10, 0x02,                    // kind word, two frame lists
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
      0x01, 0x01, 0xE0, 0x01, 0x40, 0x01, 0xAA, 0xBB,  // screen block
      0x00, 0x01, 0x00, 0x02, 0x00, 0x07, 0x00, 0x08,  // one variant list
  });
  EXPECT_EQ(hex(writeResBin(r)), hex(expected));

  // Without the screen block its 8 bytes go and the flag bit in byte 1 clears; nothing else
  // changes.
  r.screen.reset();
  Bytes plain = writeResBin(r);
  EXPECT_EQ(plain[1], 0x00);   // no screen block bit
  EXPECT_EQ(plain.size(), expected.size() - 8);
}

TEST(ResourcePackTest, ResBinRefusesWhatTheReaderWouldMisread) {
  // One module and one row make a pack the writer accepts; each copy below breaks a single rule
  // and must be refused rather than written.
  ResBin r;
  r.modules = {sampleModule()};
  r.animRows = {{0, {}}};
  EXPECT_NO_THROW(writeResBin(r));
  ResBin noModules = r;
  noModules.modules.clear();
  EXPECT_THROW(writeResBin(noModules), FormatError);
  ResBin noRows = r;   // a stored row count of 0 reads as 256
  noRows.animRows.clear();
  EXPECT_THROW(writeResBin(noRows), FormatError);
  ResBin tables = r;
  tables.offsetTables.resize(128);
  EXPECT_THROW(writeResBin(tables), FormatError);
  ResBin oddScreen = r;
  oddScreen.screen = ScreenBlock{0, 1, 1, bytesOf({1})};
  EXPECT_THROW(writeResBin(oddScreen), FormatError);
}

TEST(ResourcePackTest, FrameAndUiPacksWithTheirOffsets) {
  Frame a, b;
  a.parts = {{0, 0, 0, false}};
  b.parts = {{-512, 511, 2, true}};
  b.attribute = 7;
  std::vector<std::int64_t> offsets;
  // The second argument gives two leading bytes, so frame 0 starts at offset 2 and, taking 10
  // bytes, puts frame 1 at 12. The offsets reported are these starts.
  Bytes frames = writeResFrame({frameWords(a), frameWords(b)}, 2, &offsets);
  EXPECT_EQ(hex(frames), hex(bytesOf({0, 0,                                   // leading bytes
                                      0, 2, 0, 0x08, 0x02, 0, 0, 0, 0, 0,     // frame 0
                                      0, 3, 0xFF, 0, 0x03, 0xFF, 0, 0, 0, 2, 0, 0, 0, 7})));
  EXPECT_EQ(offsets, (std::vector<std::int64_t>{2, 12}));

  offsets.clear();
  // Each group is three lists, each a 2-byte count then 2-byte entries. Group 0 takes (2 + 4) + 2
  // + (2 + 2) = 12 bytes, so group 1 starts at 12.
  Bytes ui = writeResUI({{{1, 2}, {}, {0}}, {{}, {5}, {}}}, &offsets);
  EXPECT_EQ(hex(ui), hex(bytesOf({0, 2, 0, 1, 0, 2, 0, 0, 0, 1, 0, 0,   // group 0
                                  0, 0, 0, 1, 0, 5, 0, 0})));           // group 1
  EXPECT_EQ(offsets, (std::vector<std::int64_t>{0, 12}));
}

TEST(ResourcePackTest, BuildPackDerivesTheOffsetTables) {
  ContentPack p;
  p.imageCount = 2;
  p.mapCount = 1;
  p.modules = {sampleModule()};
  Frame f;
  f.parts = {{0, 0, 0, false}};
  p.frames = {f, f};
  p.animRows = {{0, {{1}}}};
  p.uiGroups = {{{1}, {}, {0, 1}}};
  p.dataSets = {buildDataSet({{"a", encodeDescriptor(1, 0, 0, 32)}}, {{{"a", std::int64_t{4}}}})};
  PackFiles files = buildPack(p);
  // tables 0..6: empty, {0}, empty, {0, 0}, {0}, {0}, {0, 10}; then the note
  Bytes head(files.res.begin(), files.res.begin() + 40);
  EXPECT_EQ(hex(head), hex(bytesOf({0x07, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 0})));
  // The 40-byte cut falls inside table 6's first entry; these 8 bytes hold its rest, the entry 10,
  // and the note's empty length.
  EXPECT_EQ(hex(Bytes(files.res.begin() + 40, files.res.begin() + 48)), "00 00 00 00 00 0A 00 00");
  // Two identical one-part frames take 10 bytes each, as in the test above, so 20 in all. The UI
  // file is group 0's lists {1}, {} and {0, 1}.
  EXPECT_EQ(files.resFrame.size(), 20u);
  EXPECT_EQ(files.resUI.size(), 2u + 2u + 2u + 2u + 4u);

  // Each copy points past what the pack has: frame 2 of two, module 1 of one, and frame -1.
  ContentPack dangling = p;
  dangling.uiGroups[0].frames = {2};
  EXPECT_THROW(buildPack(dangling), FormatError);
  dangling = p;
  dangling.frames[1].parts[0].module = 1;
  EXPECT_THROW(buildPack(dangling), FormatError);
  dangling = p;
  dangling.animRows[0].frameLists = {{-1}};
  EXPECT_THROW(buildPack(dangling), FormatError);
}

TEST(DataSetTest, Layout) {
  std::vector<DataSetColumn> cols = {
      {"id", encodeDescriptor(1, 0, 0, 32)},
      {"lv", encodeDescriptor(1, 1, 5, 3)},
      {"nm", encodeDescriptor(0, 0, 0, 0)},
  };
  // By these two values, encodeDescriptor(a, b, s, w) packs w << 24 | s << 16 | b << 8 | a. So (1,
  // 1, 5, 3) gives 0x03050101.
  EXPECT_EQ(cols[0].descriptor, 0x20000001);
  EXPECT_EQ(cols[1].descriptor, 0x03050101);
  DataSet ds = buildDataSet(cols, {{{"id", std::int64_t{-2}}, {"lv", std::int64_t{5}}, {"nm", std::string("A")}},
                                   {{"id", std::int64_t{7}}}});
  ByteWriter w;
  writeDataSet(w, ds);
  EXPECT_EQ(hex(w.bytes()),
            hex(bytesOf({0, 3, 0, 2,                                   // C, R
                         0, 2, 0x69, 0x64, 0, 2, 0x6C, 0x76, 0, 2, 0x6E, 0x6D,
                         0x20, 0, 0, 1, 0x03, 0x05, 0x01, 0x01, 0, 0, 0, 0,
                         0, 1, 0, 2,                                   // S, I
                         0, 1, 0x41, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0xA0,
                         0, 0, 0, 0, 0, 7, 0, 0, 0, 0})));
}

TEST(DataSetTest, CountsAreNeverBelowOne) {
  // Only integer columns: S is still 1 (one empty string per record); only a
  // string column: I is still 1.
  ByteWriter ints;
  writeDataSet(ints, buildDataSet({{"n", encodeDescriptor(1, 0, 0, 32)}}, {{{"n", std::int64_t{1}}}}));
  EXPECT_EQ(hex(ints.bytes()), hex(bytesOf({0, 1, 0, 1, 0, 1, 0x6E, 0x20, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1})));
  ByteWriter strs;
  writeDataSet(strs, buildDataSet({{"s", 0}}, {}));
  EXPECT_EQ(hex(strs.bytes()), hex(bytesOf({0, 1, 0, 0, 0, 1, 0x73, 0, 0, 0, 0, 0, 1, 0, 1})));

  // An empty set and one with more names than descriptors are both refused.
  DataSet none;
  ByteWriter w;
  EXPECT_THROW(writeDataSet(w, none), FormatError);
  DataSet mismatch;
  mismatch.columnNames = {"a", "b"};
  mismatch.descriptors = {0};
  EXPECT_THROW(writeDataSet(w, mismatch), FormatError);
}

TEST(DataSetTest, StoreFieldFollowsTheAccessorAndRefusesWhatWouldNotReadBack) {
  struct Case {
    std::uint32_t word;
    std::int64_t descriptor;
    std::int64_t value;
    bool ok;
    std::uint32_t expected;
  };
  // First case: bits 5 to 7 of an all-ones word are cleared and 1 << 5 is set, so 0xFFFFFF1F |
  // 0x20 = 0xFFFFFF3F.
  const Case cases[] = {
      {0xFFFFFFFFu, encodeDescriptor(1, 0, 5, 3), 1, true, 0xFFFFFF3Fu},   // other bits kept
      {0, encodeDescriptor(1, 0, 5, 3), 9, false, 0},                      // 9 needs 4 bits
      {0, encodeDescriptor(1, 0, 5, 3), -1, false, 0},                     // narrow fields read unsigned
      {0, encodeDescriptor(1, 0, 0, 32), -5, true, 0xFFFFFFFBu},
      {7, encodeDescriptor(1, 0, 0, 40), 0x12345678, true, 0x12345678u},
      {0, encodeDescriptor(1, 0, 1, 32), 1, false, 0},                     // whole word at a shift
      {0, encodeDescriptor(1, 0, 30, 3), 1, false, 0},                     // past bit 31
      {0, encodeDescriptor(1, 0, 1, 31), 0x7FFFFFFF, true, 0xFFFFFFFEu},
      {5, encodeDescriptor(1, 0, 0, 0), 0, true, 5},                       // width 0 stores nothing
      {5, encodeDescriptor(1, 0, 0, 0), 1, false, 0},
      {0, encodeDescriptor(0, 0, 0, 0), 1, false, 0},                      // string column
  };
  // A width of 40 replaces the whole word, so the 7 is lost. A 31-bit field at shift 1 holding
  // 0x7FFFFFFF gives 0xFFFFFFFE.
  for (const auto& c : cases) {
    if (c.ok) {
      EXPECT_EQ(storeField(c.word, c.descriptor, c.value), c.expected) << std::hex << c.descriptor;
    } else {
      EXPECT_THROW(storeField(c.word, c.descriptor, c.value), FormatError) << std::hex << c.descriptor;
    }
  }
  // Refused: a record naming an absent column, an integer for a string column, and a column named
  // twice.
  EXPECT_THROW(buildDataSet({{"a", 0}}, {{{"b", std::string("x")}}}), FormatError);
  EXPECT_THROW(buildDataSet({{"a", 0}}, {{{"a", std::int64_t{1}}}}), FormatError);
  EXPECT_THROW(buildDataSet({{"a", 0}, {"a", 0}}, {}), FormatError);
}

TEST(MapFileTest, Layout) {
  // Header values are single bytes, so -16 is 0xF0 and 256 is refused below. Cell masks and tiles
  // take 4 bytes each, tile attributes are 2-byte pairs after a pair count, and columns and rows
  // take one byte each.
  MapFile m;
  m.name = "M";
  m.imageIds = {3};
  // The first trigger set is written before the header and the second after the row lists. Each is
  // a string list followed by a list of 4-byte integers.
  m.triggerSets = {{{"t"}, {9}}, {{}, {1, 2}}};
  m.header = {0, 0, 0, 0, 0, 0, 32, -16, 16, 32, 0, 0};
  m.cellMasks = {1, 2, 3, 4, 5};
  m.tileAttributes = {6, 7};
  m.buildingRows = {0};
  m.columns = 2;
  m.rows = 1;
  m.tiles = {0x0A, -1};
  EXPECT_EQ(hex(writeMapFile(m)),
            hex(bytesOf({0, 1, 0x4D,                                    // name
                         0, 1, 0, 3, 0, 0,                              // image id lists
                         0, 1, 0, 1, 0x74, 0, 1, 0, 0, 0, 9,            // trigger set 0
                         0, 0, 0, 0, 0, 0, 0x20, 0xF0, 0x10, 0x20, 0, 0,  // header
                         0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5,
                         0, 1, 0, 6, 0, 7,                              // one tile attribute pair
                         0, 1, 0, 0, 0, 0,                              // building rows, unit rows
                         0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2,      // one further trigger set
                         2, 1,                                          // columns, rows
                         0, 0, 0, 0x0A, 0xFF, 0xFF, 0xFF, 0xFF})));
  EXPECT_EQ(mapFileName(12), "resmap12.bin");
}

TEST(MapFileTest, WideMapsAndRefusals) {
  MapFile m;
  m.columns = 144;   // stored as the byte 0x90
  m.rows = 1;
  m.tiles.assign(144, 0);
  Bytes b = writeMapFile(m);
  // name, 2 lists, set 0 (2 counts), header, masks, t, 2 row lists, u
  std::size_t at = 2 + 4 + 4 + 12 + 20 + 2 + 4 + 2;
  // With an empty name and empty lists, each count is 2 bytes, so the columns byte sits at 2 + 4 +
  // 4 + 12 + 20 + 2 + 4 + 2 = 50.
  EXPECT_EQ(b[at], 0x90);
  EXPECT_EQ(b[at + 1], 1);
  EXPECT_EQ(b.size(), at + 2 + 144 * 4);

  // Refused: one tile short of 144 x 1, 256 columns past a byte, an odd count of tile attributes,
  // and a header value past a byte.
  MapFile bad = m;
  bad.tiles.pop_back();
  EXPECT_THROW(writeMapFile(bad), FormatError);
  bad = m;
  bad.columns = 256;
  EXPECT_THROW(writeMapFile(bad), FormatError);
  bad = m;
  bad.tileAttributes = {1, 2, 3};
  EXPECT_THROW(writeMapFile(bad), FormatError);
  bad = m;
  bad.header[6] = 256;
  EXPECT_THROW(writeMapFile(bad), FormatError);
}

TEST(CedsFileTest, Layout) {
  CedsFile c;
  // The patch's position, size and rotation are 2-byte values (-1 as 0xFFFF). Its scales are
  // 32-bit floats (1.0 as 0x3F800000, 0.5 as 0x3F000000), and opacity 300 is 0x012C. The base
  // delay is a signed byte, so -2 is 0xFE.
  c.patches = {{207, 1, 2, 3, 4, -1, 1.0, 0.5, 300}};
  c.name = "an";
  c.value1 = 5;
  c.value2 = 6;
  c.baseDelay = -2;
  // The frame's delay and box counts are single bytes, and each box is four 2-byte values. Each
  // patch entry is a 2-byte patch index and two floats, 10.0 as 0x41200000.
  CedsFrame f;
  f.delay = 3;
  f.firstBoxes = {{1, 2, 3, 4}};
  f.patches = {{0, 10.0, 20.0}};
  c.actions = {{"w", {f}}};
  EXPECT_EQ(hex(writeCeds(c)),
            hex(bytesOf({0, 1,                                                   // patch count
                         0, 0xCF, 0, 1, 0, 2, 0, 3, 0, 4, 0xFF, 0xFF,           // id, x, y, w, h, rotation
                         0x3F, 0x80, 0, 0, 0x3F, 0, 0, 0, 0x01, 0x2C,           // scales, opacity
                         0, 2, 0x61, 0x6E, 0, 5, 0, 6, 0xFE,                    // name, two values, delay
                         0, 1, 0, 1, 0x77, 0, 1,                                // one action "w", one frame
                         3, 1, 0, 1, 0, 2, 0, 3, 0, 4, 0,                       // delay, boxes
                         0, 1, 0, 0, 0x41, 0x20, 0, 0, 0x41, 0xA0, 0, 0})));   // patch 0 at (10, 20)
  EXPECT_EQ(cedsFileName(7), "7.cedS");

  // Refused: a frame naming patch 1 of one, a base delay of 128 past a signed byte, and a frame
  // delay of 256 and 256 second boxes, both past a byte.
  CedsFile bad = c;
  bad.actions[0].frames[0].patches[0].patch = 1;
  EXPECT_THROW(writeCeds(bad), FormatError);
  bad = c;
  bad.baseDelay = 128;
  EXPECT_THROW(writeCeds(bad), FormatError);
  bad = c;
  bad.actions[0].frames[0].delay = 256;
  EXPECT_THROW(writeCeds(bad), FormatError);
  bad = c;
  bad.actions[0].frames[0].secondBoxes.assign(256, CedsBox{});
  EXPECT_THROW(writeCeds(bad), FormatError);
}

}  // namespace
