// The launch's check of the packs: what the title, its exit question, the
// loading screen, the HUD, the dialogue box and a level read from them, and
// which file a fault is laid to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "game/runtime/StartResources.h"
#include "game/runtime/UiGroups.h"
#include "tests/game/runtime/canvas_fixture.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/FrameWords.h"

namespace {

using zarntest::CanvasTest;
using zarnformats::Bytes;

constexpr int kPictures = 200;
// The offset tables of "res.bin" that place the data sets, the UI groups
// and the frame records.
constexpr int kDataSetTable = 1;
constexpr int kUiGroupTable = 4;
constexpr int kFrameTable = 6;

// A pack of 200 pictures that gives every group, frame and data set of the
// list and no more: each frame holds the parts asked of it, on a drawn
// picture, and then a hit box, on the hit-box picture (past the 200).
struct StartPack {
  StartPack() {
    p.imageCount = kPictures;
    p.modules = {zarnformats::Module{5, 0, 0, 0, 10, 10},
                 zarnformats::Module{zarnformats::kHitBoxImage, 0, 0, 0, 1, 1}};
    p.animRows = {{zarnformats::animKindWord(1), {}}};
    for (const StartResources::Group& g : StartResources::kGroups) {
      if (p.uiGroups.size() <= static_cast<size_t>(g.number)) p.uiGroups.resize(static_cast<size_t>(g.number) + 1);
      for (int i = 0; i < g.frames; ++i) {
        frameOf[{g.number, i}] = static_cast<int>(p.frames.size());
        p.uiGroups[static_cast<size_t>(g.number)].frames.push_back(static_cast<int64_t>(p.frames.size()));
        p.frames.push_back(frame(StartResources::partsNeeded(g, i)));
      }
    }
    // Every group the game loads has an offset, group 26, which nothing
    // draws, among them (an empty group).
    p.uiGroups.resize(std::max(p.uiGroups.size(), static_cast<size_t>(UiGroups::kFixedGroupCount)));
    for (int n = 0; n < GameCanvas::kDataSetCount; ++n) {
      p.dataSets.push_back(zarnformats::buildDataSet({{"v", zarnformats::encodeDescriptor(1, 0, 0, 32)}},
                                                     {{{"v", int64_t{n}}}}));
    }
  }
  // `parts` parts on module 0, then the hit box.
  static zarnformats::Frame frame(int parts) {
    zarnformats::Frame f;
    for (int i = 0; i < parts; ++i) f.parts.push_back({i, 0, 0});
    f.parts.push_back({0, 0, 1});
    return f;
  }

  zarnformats::ContentPack p;
  std::map<std::pair<int, int>, int> frameOf;  // (group, frame) -> frame id
};

// Big-endian words of a pack.
uint32_t word(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(b.at(at)) << 24 | static_cast<uint32_t>(b.at(at + 1)) << 16 |
         static_cast<uint32_t>(b.at(at + 2)) << 8 | b.at(at + 3);
}
void putWord(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Where entry n of offset table t of a "res.bin" lies.
size_t offsetEntryAt(const Bytes& res, int t, int n) {
  size_t at = 4;
  for (int i = 0; i < t; ++i) at += 2 + 4 * static_cast<size_t>((res.at(at) << 8) | res.at(at + 1));
  return at + 2 + 4 * static_cast<size_t>(n);
}

// A message with each of its marks ("%o") replaced by its number.
std::string filledIn(std::string said, std::initializer_list<std::pair<const char*, uint64_t>> numbers) {
  for (const auto& [mark, number] : numbers) {
    if (const size_t at = said.find(mark); at != std::string::npos) said.replace(at, 2, std::to_string(number));
  }
  return said;
}

// A hit box's picture is never drawn: a pack need not declare it. Every
// other picture a module names must be one of the pack's.
TEST_F(CanvasTest, HitBoxesNeedNoDeclaredPicture) {
  StartPack pack;
  writePack(zarnformats::buildPack(pack.p));
  EXPECT_EQ(build().packFault(), "");
  EXPECT_EQ(canvas_->startResourceFault(), "");

  pack.p.modules[0].image = kPictures;
  writePack(zarnformats::buildPack(pack.p));
  EXPECT_EQ(build().startResourceFault(),
            "res.bin gives module 0 picture 200, past its 200 pictures (frame " +
                std::to_string(pack.frameOf.at({4, 0})) + ", frame 0 of UI group 4, the title)");
}

// The exit question and the dialogue box place their boxes, texts, buttons
// and touch zones at numbered parts of UI group 1, a new game's first talk
// at once: a group 1 of fewer frames, or a frame of fewer parts, is
// refused, naming the file, like those of the title; and so is each other
// frame that the title, the questions, the talk and the HUD read by number,
// the dialogue box's marks, and each frame on whose parts an in-level
// screen places its touch zones (a screen that opened without them could
// not be closed by touch).
TEST_F(CanvasTest, FramesTheQuestionsTheTalkAndTheHudReadByNumberAreRequired) {
  const std::string dialogue = "the exit question and the dialogue box";
  const std::string marks = "the hero's pictures and the dialogue box's marks";
  const std::string screens = "the in-level screens' panels";
  struct GroupCase {
    int group, frames;
    std::string said;
  } groupCases[] = {
      {1, 1, "resUI.bin gives UI group 1 (" + dialogue + ") 1 frames, 14 needed"},
      {1, 0, "resUI.bin gives UI group 1 (" + dialogue + ") no frames, 14 needed"},
      {1, 13, "resUI.bin gives UI group 1 (" + dialogue + ") 13 frames, 14 needed"},
      {0, 10, "resUI.bin gives UI group 0 (" + marks + ") 10 frames, 11 needed"},
      {24, 38, "resUI.bin gives UI group 24 (" + screens + ") 38 frames, 39 needed"},
      {15, 4, "resUI.bin gives UI group 15 (the in-app shops) 4 frames, 5 needed"},
      {16, 3, "resUI.bin gives UI group 16 (the pack offer and the purchase confirmation) 3 frames, 4 needed"},
      {20, 5, "resUI.bin gives UI group 20 (the seven-day reward and the single-item offer) 5 frames, 6 needed"},
      {21, 2, "resUI.bin gives UI group 21 (the revive offer) 2 frames, 3 needed"},
      {25, 2, "resUI.bin gives UI group 25 (the video rewards) 2 frames, 3 needed"},
  };
  for (const GroupCase& c : groupCases) {
    SCOPED_TRACE(c.said);
    StartPack pack;
    pack.p.uiGroups[static_cast<size_t>(c.group)].frames.resize(static_cast<size_t>(c.frames));
    writePack(zarnformats::buildPack(pack.p));
    EXPECT_EQ(build().startResourceFault(), c.said);
  }

  const std::string questions = "the loading screen and the questions";
  const std::string hud = "the loading screen, the HUD and the talk";
  const std::string shops = "the in-app shops";
  const std::string packs = "the pack offer and the purchase confirmation";
  const std::string panels = "the seven-day reward and the single-item offer";
  const std::string revive = "the revive offer";
  const std::string videos = "the video rewards";
  struct FrameCase {
    int group, frame, parts;
    std::string drawnBy;
  } frameCases[] = {
      {1, 0, 4, dialogue},  {1, 1, 6, dialogue}, {1, 11, 2, dialogue}, {1, 13, 2, dialogue},
      {2, 0, 4, questions}, {3, 2, 3, hud},      {3, 3, 3, hud},       {3, 6, 10, hud},
      {3, 10, 1, hud},      {3, 20, 2, hud},     {3, 21, 2, hud},      {3, 30, 10, hud},
      {3, 33, 10, hud},     {3, 42, 1, hud},
      // The dialogue box's skip mark and next arrow.
      {0, 4, 11, marks},    {0, 10, 1, marks},
      // The in-level screens' touch zones, their closing ones among them.
      {1, 3, 8, dialogue},  {1, 5, 8, dialogue}, {1, 6, 7, dialogue},  {1, 7, 4, dialogue},
      {24, 0, 23, screens}, {24, 1, 48, screens}, {24, 2, 49, screens}, {24, 4, 63, screens},
      {24, 5, 11, screens}, {24, 8, 22, screens}, {24, 14, 4, screens}, {24, 15, 10, screens},
      {24, 16, 10, screens}, {24, 17, 2, screens}, {24, 18, 2, screens}, {24, 19, 27, screens},
      {24, 20, 9, screens}, {24, 21, 12, screens}, {24, 31, 18, screens}, {24, 32, 22, screens},
      {24, 33, 15, screens}, {24, 34, 2, screens}, {24, 35, 3, screens}, {24, 36, 3, screens},
      {24, 37, 3, screens}, {24, 38, 2, screens},
      {15, 0, 46, shops},   {15, 1, 55, shops},  {15, 2, 108, shops},  {15, 3, 27, shops},
      {15, 4, 27, shops},   {16, 1, 11, packs},  {16, 2, 10, packs},   {16, 3, 6, packs},
      {20, 0, 4, panels},   {20, 5, 9, panels},  {21, 0, 3, revive},   {21, 2, 4, revive},
      {25, 0, 5, videos},   {25, 2, 9, videos},
  };
  for (const FrameCase& c : frameCases) {
    SCOPED_TRACE("frame " + std::to_string(c.frame) + " of UI group " + std::to_string(c.group));
    StartPack pack;
    const auto listed = pack.frameOf.find({c.group, c.frame});
    ASSERT_NE(listed, pack.frameOf.end()) << "the list asks nothing of the frame";
    const int id = listed->second;
    // One part short: the hit box stays last and counts as a part.
    pack.p.frames[static_cast<size_t>(id)] = StartPack::frame(c.parts - 2);
    if (c.parts == 1) pack.p.frames[static_cast<size_t>(id)].parts.clear();
    writePack(zarnformats::buildPack(pack.p));
    const int left = c.parts - 1;
    EXPECT_EQ(build().startResourceFault(),
              "resFrame.bin gives frame " + std::to_string(id) + " " + (left == 0 ? "no" : std::to_string(left)) +
                  " parts, " + std::to_string(c.parts) + " needed (frame " + std::to_string(c.frame) +
                  " of UI group " + std::to_string(c.group) + ", " + c.drawnBy + ")");
  }
}


// A group the game loads and draws by number whose offset "res.bin" does
// not give (one flipped sign bit) would leave the game without its pictures
// (group 0 is loaded last and loads every group's pictures; it names the
// hero's own) or open a screen whose close button lies nowhere: it is
// refused naming "res.bin" and the group, for every group loaded at the
// first tick and every group a level map loads and some code draws. Group
// 26 is loaded with the level's groups but drawn by nothing: a pack without
// it passes.
TEST_F(CanvasTest, AGroupTheGameDrawsWithoutAnOffsetIsRefused) {
  struct Case {
    int group;
    std::string said;  // none: the pack passes
  } cases[] = {
      {0, "res.bin gives no UI group 0 (the hero's pictures and the dialogue box's marks)"},
      {1, "res.bin gives no UI group 1 (the exit question and the dialogue box)"},
      {2, "res.bin gives no UI group 2 (the loading screen and the questions)"},
      {3, "res.bin gives no UI group 3 (the loading screen, the HUD and the talk)"},
      {4, "res.bin gives no UI group 4 (the title)"},
      {6, "res.bin gives no UI group 6 (the hit numbers)"},
      {7, "res.bin gives no UI group 7 (the critical hits' numbers)"},
      {8, "res.bin gives no UI group 8 (the level's banner)"},
      {10, "res.bin gives no UI group 10 (the level's centre effect)"},
      {11, "res.bin gives no UI group 11 (the HUD)"},
      {12, "res.bin gives no UI group 12 (the hero's corner flash)"},
      {13, "res.bin gives no UI group 13 (the hero's centre flash)"},
      {14, "res.bin gives no UI group 14 (the bag warning)"},
      {22, "res.bin gives no UI group 22 (the title)"},
      {23, "res.bin gives no UI group 23 (the level's screen effect)"},
      {24, "res.bin gives no UI group 24 (the in-level screens' panels)"},
      {15, "res.bin gives no UI group 15 (the in-app shops)"},
      {16, "res.bin gives no UI group 16 (the pack offer and the purchase confirmation)"},
      {18, "res.bin gives no UI group 18 (the guides' pointing hand)"},
      {20, "res.bin gives no UI group 20 (the seven-day reward and the single-item offer)"},
      {21, "res.bin gives no UI group 21 (the revive offer)"},
      {25, "res.bin gives no UI group 25 (the video rewards)"},
      {26, ""},
  };
  const zarnformats::PackFiles whole = zarnformats::buildPack(StartPack().p);
  writePack(whole);
  EXPECT_EQ(build().startResourceFault(), "");
  for (const Case& c : cases) {
    SCOPED_TRACE("UI group " + std::to_string(c.group));
    zarnformats::PackFiles files = whole;
    const size_t at = offsetEntryAt(files.res, kUiGroupTable, c.group);
    putWord(files.res, at, word(files.res, at) | 0x80000000u);  // the sign bit: no offset
    writePack(files);
    EXPECT_EQ(build().packFault(), "");
    EXPECT_EQ(canvas_->startResourceFault(), c.said);
  }
}

// An offset of "res.bin" past the end of the pack it places is the fault
// of "res.bin": the message names it, the offset, the entry and table that
// give it and the pack's length, for the UI groups, the data sets and the
// frame records alike. An item that starts where its pack ends is said to
// be cut by the pack, naming the offset too.
TEST_F(CanvasTest, AnOffsetOutsideItsPackIsLaidToResBin) {
  const zarnformats::PackFiles whole = zarnformats::buildPack(StartPack().p);
  constexpr uint32_t kFlip = 0x40000000;  // one bit of the offset
  struct Case {
    int table, entry;
    std::function<uint32_t(uint32_t offset, const zarnformats::PackFiles&)> offset;
    std::string said;
  } cases[] = {
      {kDataSetTable, 7, [](uint32_t o, const auto&) { return o ^ kFlip; },
       "res.bin gives data set 7 the offset %o at entry 7 of its table 1, past the end of resDataSets.bin (%n bytes)"},
      {kUiGroupTable, 1, [](uint32_t o, const auto&) { return o ^ kFlip; },
       "res.bin gives UI group 1 the offset %o at entry 1 of its table 4, past the end of resUI.bin (%n bytes)"},
      {kUiGroupTable, 3, [](uint32_t, const auto& f) { return static_cast<uint32_t>(f.resUI.size() + 1); },
       "res.bin gives UI group 3 the offset %o at entry 3 of its table 4, past the end of resUI.bin (%n bytes)"},
      {kFrameTable, 0, [](uint32_t o, const auto&) { return o ^ kFlip; },
       "res.bin gives the frame records the offset %o at entry 0 of its table 6, past the end of resFrame.bin (%n "
       "bytes): no frames"},
      {kFrameTable, 0, [](uint32_t, const auto&) { return static_cast<uint32_t>(-4); },
       "res.bin gives the frame records the offset -4 at entry 0 of its table 6, before the start of resFrame.bin "
       "(%n bytes): no frames"},
      {kDataSetTable, 13,
       [](uint32_t, const auto& f) { return static_cast<uint32_t>(f.resDataSets.size()); },
       "resDataSets.bin ends inside data set 13: res.bin gives it the offset %o at entry 13 of its table 1, at the "
       "end of resDataSets.bin (%n bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    zarnformats::PackFiles files = whole;
    const size_t at = offsetEntryAt(files.res, c.table, c.entry);
    const uint32_t offset = c.offset(word(files.res, at), files);
    putWord(files.res, at, offset);
    writePack(files);
    const size_t length = c.table == kDataSetTable ? files.resDataSets.size()
                          : c.table == kUiGroupTable ? files.resUI.size()
                                                                 : files.resFrame.size();
    EXPECT_EQ(build().packFault(), filledIn(c.said, {{"%o", offset}, {"%n", length}}));
  }

  // The check of what the title reads lays it to "res.bin" too.
  zarnformats::PackFiles files = whole;
  const size_t at = offsetEntryAt(files.res, kUiGroupTable, 1);
  const uint32_t offset = word(files.res, at) ^ kFlip;
  putWord(files.res, at, offset);
  writePack(files);
  EXPECT_EQ(build().startResourceFault(),
            "res.bin gives UI group 1 (the exit question and the dialogue box) the offset " + std::to_string(offset) +
                " at entry 1 of its table 4, past the end of resUI.bin (" + std::to_string(files.resUI.size()) +
                " bytes)");
}

// A pack that ends inside an item may be short, or the offset "res.bin"
// gives the item may be too far on: an offset moved close to the end of
// its pack is refused naming the pack and the item first, then the offset
// and the entry and table of "res.bin" that give it, for the UI groups,
// the data sets and the frame records alike; and the check of what the
// game draws and reads says the same of the item as it names it.
TEST_F(CanvasTest, AnItemItsPackEndsInsideIsRefusedNamingTheOffsetResBinGives) {
  const StartPack pack;
  const zarnformats::PackFiles whole = zarnformats::buildPack(pack.p);
  struct Case {
    int table, entry;
    size_t left;  // bytes of the pack from the moved offset on
    std::string said, checked;  // checked: the start check's words; none when it stops at another fault
  } cases[] = {
      {kUiGroupTable, 24, 3,
       "resUI.bin ends inside UI group 24: res.bin gives it the offset %o at entry 24 of its table 4, 3 bytes "
       "before the end of resUI.bin (%n bytes)",
       "resUI.bin ends inside UI group 24 (the in-level screens' panels): res.bin gives it the offset %o at entry "
       "24 of its table 4, 3 bytes before the end of resUI.bin (%n bytes)"},
      {kDataSetTable, 7, 1,
       "resDataSets.bin ends inside data set 7: res.bin gives it the offset %o at entry 7 of its table 1, 1 byte "
       "before the end of resDataSets.bin (%n bytes)",
       "resDataSets.bin ends inside data set 7 (a level reads data sets 0 to 13): res.bin gives it the offset %o "
       "at entry 7 of its table 1, 1 byte before the end of resDataSets.bin (%n bytes)"},
      // Without frames the check stops at the title's first frame.
      {kFrameTable, 0, 5,
       "resFrame.bin ends before its %f frames: res.bin gives the frame records the offset %o at entry 0 of its "
       "table 6, 5 bytes before the end of resFrame.bin (%n bytes): no frames",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    zarnformats::PackFiles files = whole;
    const Bytes& into = c.table == kDataSetTable ? files.resDataSets
                        : c.table == kUiGroupTable ? files.resUI
                                                   : files.resFrame;
    const uint32_t offset = static_cast<uint32_t>(into.size() - c.left);
    putWord(files.res, offsetEntryAt(files.res, c.table, c.entry), offset);
    writePack(files);
    const auto filled = [&](const std::string& said) {
      return filledIn(said, {{"%o", offset}, {"%n", into.size()}, {"%f", pack.p.frames.size()}});
    };
    EXPECT_EQ(build().packFault(), filled(c.said));
    if (!c.checked.empty()) {
      EXPECT_EQ(canvas_->startResourceFault(), filled(c.checked));
    }
  }
}

}  // namespace
