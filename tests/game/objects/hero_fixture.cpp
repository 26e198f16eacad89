/*
 * Builds the level that HeroTest needs and the helpers its tests call. SetUp sizes the canvas from
 * screenW and screenH, builds the HUD frames from the layout offsets, and gives every UI group the
 * same pair of frame-id lists. It then writes crafted unit and skill tables, resets the hero from
 * them and sets level state 4. Tests that change the layout must call buildHudFrames again.
 * makeStacks and potions replace the hero's stacks, and potions also sets the item table rows.
 */
#include "tests/game/objects/hero_fixture.h"

#include "engine/base/ArrayLength.h"
#include "game/world/DialogBox.h"
#include "tools/formats/FrameWords.h"

namespace zarntest {

namespace {

// Entry i holds i, so frame id i points at frame i of canvas->pFrames. n = 0 gives an empty array
// that is still allocated.
int16_t* identityIds(int n) {
  int16_t* ids = new int16_t[n]();
  for (int i = 0; i < n; ++i) ids[i] = static_cast<int16_t>(i);
  return ids;
}

// The number of HUD frames built, and the length of the second id list each group gets.
constexpr int kHudFrameCount = 50;

}  // namespace

void HeroTest::SetUp() {
  ObjectsTest::SetUp();
  // These come from members, not from kW and kH, so a subclass constructor (as in
  // HeroHudSectorTest) can change the screen before SetUp runs.
  canvas->nCanvasWidth = static_cast<int16_t>(screenW);
  canvas->nCanvasHeight = static_cast<int16_t>(screenH);
  // Layout points used by the HUD and its zones (offsets from the corner
  // each is placed at).
  layout = {{0, {20, 20}},     {1, {-150, 40}},   {4, {-240, -40}},  {5, {-190, -40}},
            {6, {-140, -40}},  {7, {-90, -40}},   {8, {-230, -120}}, {9, {-150, -120}},
            {10, {-60, -130}}, {11, {-100, -260}}, {12, {100, -100}}, {19, {60, 30}},
            {20, {60, 40}},    {21, {60, 50}},    {25, {30, 30}},    {26, {32, 30}},
            {27, {34, 30}},    {42, {-60, 20}},   {43, {10, 10}}};
  buildHudFrames();
  // Like the groups below, group 11 gets an empty id list followed by a 50-entry identity list.
  canvas->pUiGroup11->append(identityIds(0));
  canvas->pUiGroup11->append(identityIds(kHudFrameCount));
  for (Vector* group : {canvas->pUiGroup8, canvas->pUiGroup10, canvas->pUiGroup12,
                        canvas->pUiGroup13, canvas->pUiGroup14, canvas->pUiGroup23}) {
    group->append(identityIds(0));
    group->append(identityIds(kHudFrameCount));
  }
  // Unit row 0: 100 hit points, 50 mana; skill rows with cost (column 3)
  // and cool-down length (column 4).
  setTable(1, {tableRow(41, {{2, 100}, {3, 50}})}, 41);
  setTable(0,
           {tableRow(31, {{3, 5}, {4, 4}, {30, 9}}), tableRow(31, {{3, 20}, {4, 6}}),
            tableRow(31, {{3, 300}, {4, 2}})},
           31);
  // Reset only after the tables are written, so the hero reads the crafted rows.
  hero()->resetState();
  setLevelState(4);
}

void HeroTest::TearDown() {
  // The box serves one level at a time.
  DialogBox::destroy();
  // Cleared before the base fixture tears down the level.
  game->mapView = nullptr;
  ObjectsTest::TearDown();
}

// Changes only the offset list; the frames keep the old points until buildHudFrames runs again.
void HeroTest::setLayoutPart(int part, int dx, int dy) {
  for (auto& entry : layout) {
    if (entry.first == part) {
      entry.second = {dx, dy};
      return;
    }
  }
  layout.push_back({part, {dx, dy}});
}

void HeroTest::buildHudFrames(const std::vector<int>& missing) {
  // Frees the frames of an earlier build, so this can be called any number of times per test.
  if (canvas->pFrames != nullptr) {
    for (uint32_t i = 0; i < e2d::arrayLength(canvas->pFrames); ++i) delete[] canvas->pFrames[i];
    delete[] canvas->pFrames;
  }
  zarnformats::Frame layoutFrame;
  int highest = 0;
  for (const auto& entry : layout) highest = std::max(highest, entry.first);
  // Frame 0 gets highest + 1 parts; indices with no layout entry stay default-valued parts.
  layoutFrame.parts.resize(highest + 1);
  for (const auto& entry : layout) {
    layoutFrame.parts[entry.first] = {entry.second.first, entry.second.second, 0, false};
  }
  // A missing part: the frame ends before it.
  for (int part : missing) {
    // Resizing cuts the frame at that part, so every later part goes too. For example, missing =
    // {8} leaves only parts 0 to 7.
    if (part < static_cast<int>(layoutFrame.parts.size())) layoutFrame.parts.resize(part);
  }
  canvas->pFrames = new int32_t*[kHudFrameCount]();
  for (int i = 0; i < kHudFrameCount; ++i) {
    zarnformats::Frame frame;
    if (i == 0) {
      frame = layoutFrame;
    } else {
      // Frame 21 (top bar) and 42 (daily button) carry points of their own.
      frame.parts = {{i == 21 ? -30 : 0, i == 21 ? 12 : 0, 0, false},
                     {i == 21 ? 40 : 0, i == 21 ? 12 : 0, 0, false}};
    }
    // Each 64-bit frame word is narrowed to the int32 that canvas frames store.
    const std::vector<int64_t> words = zarnformats::frameWords(frame);
    canvas->pFrames[i] = new int32_t[words.size()];
    for (size_t k = 0; k < words.size(); ++k) canvas->pFrames[i][k] = static_cast<int32_t>(words[k]);
  }
  Vector* hud = canvas->pUiGroup3;
  // Deletes the old id arrays of the HUD group before the same two lists are appended again.
  while (hud->size() > 0) {
    delete[] static_cast<int16_t*>(hud->at(0));
    hud->removeAt(0);
  }
  hud->append(identityIds(0));
  hud->append(identityIds(kHudFrameCount));
}

// Stack records are kStackRecordLen zeroed shorts. Items come first, then stuff, and nItemRows
// marks where the items end.
void HeroTest::makeStacks(int itemRows, int stuffRows, int treasureRows) {
  XPlayer* h = hero();
  auto make = [](int n) {
    int16_t** records = new int16_t*[n]();
    for (int i = 0; i < n; ++i) records[i] = new int16_t[kStackRecordLen]();
    return records;
  };
  // A test may lay out the stacks again: the hero owns the old arrays.
  auto release = [](int16_t** records) {
    for (uint32_t i = 0; i < e2d::arrayLength(records); ++i) delete[] records[i];
    delete[] records;
  };
  // The old arrays are released before the new ones are made, so calling this twice does not leak.
  release(h->pStacks);
  release(h->pTreasures);
  h->pStacks = make(itemRows + stuffRows);
  h->pTreasures = make(treasureRows);
  h->nItemRows = static_cast<int16_t>(itemRows);
}

void HeroTest::potions(const std::vector<int>& counts) {
  std::vector<TableRow> rows;
  // Rows 0 to 3 have column 1 = 9 and rows 4 to 7 have column 1 = 10; all eight have column 3 = 2.
  // Rows past counts.size() keep a count of 0.
  for (int r = 0; r < 8; ++r) rows.push_back(tableRow(15, {{1, r < 4 ? 9 : 10}, {3, 2}}));
  setItemRows(rows);
  makeStacks(8, 0, 0);
  // Field 2 of a stack record is its count.
  for (size_t r = 0; r < counts.size(); ++r) stack(static_cast<int>(r))[2] = static_cast<int16_t>(counts[r]);
}

}  // namespace zarntest
