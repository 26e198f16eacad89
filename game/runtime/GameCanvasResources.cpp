// Construction and destruction of the canvas, its field defaults, and the
// resource packs "res.bin" and "resFrame.bin".
#include <algorithm>
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "game/runtime/BaseMusic.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Image.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/PackItem.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

// Indexed by the kRes constants here and in the other canvas files, and packOfTable maps table
// numbers onto it.
const char* const resFileNames[6] = {"res.bin",    "resUI.bin",  "resDataSets.bin",
                                     "resFiles.bin", "resimg.png", "resFrame.bin"};

namespace {

// Indices into resFileNames.
constexpr int kResBin = 0;
constexpr int kResUiBin = 1;
constexpr int kResDataSetsBin = 2;
constexpr int kResFrameBin = 5;

// The image that is always kept loaded needs a slot even in a pack that
// declares fewer images.
constexpr int kKeptImage = 73;
// The 16-bit text work buffer: 5000 bytes.
constexpr int kWideBufferUnits = 5000 / 2;
// loadPacks and the NoPacks constructor both create this many spare lists, and deleteLists frees
// them by the array's length.
constexpr int kSpareListCount = 4;
// This header bit says that a screen block follows the animation rows.
constexpr int kHeaderScreenBlock = 1 << 23;

// Frees each row and then the outer array.
template <typename T>
void deleteRows(T** rows) {
  for (uint32_t i = 0; i < e2d::arrayLength(rows); ++i) delete[] rows[i];
  delete[] rows;
}

// Works as deleteRows does, then nulls the pointer so a later release or lookup finds nothing.
template <typename T>
void dropRows(T**& rows) {
  deleteRows(rows);
  rows = nullptr;
}

// Nulls the pointer after freeing, so releasePacks can run after a partial load.
template <typename T>
void dropArray(T*& array) {
  delete[] array;
  array = nullptr;
}

// count counted arrays of a type; null for a count of 0 or less.
template <typename T>
T** readRows(RVX::InputStream& in, int count, int type) {
  if (count <= 0) return nullptr;
  // The outer array is zero-initialised before the rows are read into it.
  T** rows = new T*[count]();
  for (int i = 0; i < count; ++i) rows[i] = static_cast<T*>(GameCanvas::readArray(&in, 0, type));
  return rows;
}

// Releases the frame lists of every animation row.
void deleteAnimRows(int16_t*** rows) {
  // Each animation row is itself an array of frame-id lists.
  for (uint32_t i = 0; i < e2d::arrayLength(rows); ++i) deleteRows(rows[i]);
  delete[] rows;
}

}  // namespace

// Sets the defaults first, then reads every pack; loadPacks also creates the spare lists.
GameCanvas::GameCanvas() {
  initFields();
  loadPacks();
}

// Leaves every pack table null and creates only the spare lists, which loadPacks would otherwise
// create.
GameCanvas::GameCanvas(NoPacks) {
  initFields();
  pSpareLists = new Vector*[kSpareListCount]();
  for (int i = 0; i < kSpareListCount; ++i) pSpareLists[i] = new Vector();
}

// Deletes the game first, then the lists and their arrays, then the pack tables and images. Group
// arrays are freed without touching image counts, because the images themselves are deleted in
// releasePacks.
GameCanvas::~GameCanvas() {
  delete pGame;
  deleteLists();
  releasePacks();
  for (Image* fixed : {imgLogo, imgCover, imgContinue, imgFree}) delete fixed;
  delete[] pWideBuffer;
  delete[] unlockList;
  delete[] bonusFactors;
  delete[] spareBytes;
  // Through the shared instance: the field may be stale when another canvas
  // ended the player first.
  BaseMusic::Shared()->SoundUnloadAll();
  BaseMusic::Destroy();
  pBaseMusic = nullptr;
}

// Buffers are allocated only while null, so a second call keeps them; the scalar fields are reset
// to their starting values on every call.
void GameCanvas::initFields() {
  createLists();
  // A line of text: the port's base font size and two pixels.
  nLineHeight = static_cast<int8_t>(RVX::Graphics::kBaseFontSize + 2);
  if (!pWideBuffer) pWideBuffer = new char16_t[kWideBufferUnits]();
  if (!bonusFactors) bonusFactors = new int8_t[8]();
  if (!spareBytes) spareBytes = new int8_t[12]();
  nDiamonds = 200;
  nGold = 0;
  nMusicItem = 1;
  nSaveCounter = -1;
  nSlotByte = -1;
  settingsBlock[0] = 1;
  nSoundItem = 1;
  pBaseMusic = BaseMusic::Shared();
  bSoundOn = true;
}

// Always returns false, and the name is never looked at.
bool GameCanvas::imageFlagFor(const char* fileName) {
  (void)fileName;
  return false;
}

// Counts the images that table 3 declares, capped by the slot array, which can be larger. A table
// of 50 entries gives 74 slots but a count of 50, so reference counting ignores ids 50-73.
int GameCanvas::imageCount() const {
  return std::min(static_cast<int>(e2d::arrayLength(offsetTable(3))), imageSlots());
}

int GameCanvas::imageSlots() const { return static_cast<int>(e2d::arrayLength(pImages)); }

Image* GameCanvas::imageAt(int id) const {
  if (id < 0 || id >= imageSlots()) return nullptr;
  return pImages[id];
}

// Returns null for a table number outside pOffsetTables.
const int32_t* GameCanvas::offsetTable(int i) const {
  if (i < 0 || static_cast<uint32_t>(i) >= e2d::arrayLength(pOffsetTables)) return nullptr;
  return pOffsetTables[i];
}

// Returns the field's address so callers can create, replace or free the list. Returns null for 5,
// 9, 17, 19 and any number outside 0-26.
Vector** GameCanvas::uiGroupList(int n) {
  switch (n) {
    case 0: return &pUiGroup0;
    case 1: return &pUiGroup1;
    case 2: return &pUiGroup2;
    case 3: return &pUiGroup3;
    case 4: return &pUiGroup4;
    case 6: return &pUiGroup6;
    case 7: return &pUiGroup7;
    case 8: return &pUiGroup8;
    case 10: return &pUiGroup10;
    case 11: return &pUiGroup11;
    case 12: return &pUiGroup12;
    case 13: return &pUiGroup13;
    case 14: return &pUiGroup14;
    case 15: return &pUiGroup15;
    case 16: return &pUiGroup16;
    case 18: return &pUiGroup18;
    case 20: return &pUiGroup20;
    case 21: return &pUiGroup21;
    case 22: return &pUiGroup22;
    case 23: return &pUiGroup23;
    case 24: return &pUiGroup24;
    case 25: return &pUiGroup25;
    case 26: return &pUiGroup26;
    default: return nullptr;
  }
}

// Covers fourteen sets, 0-13, and returns null outside that range.
Vector** GameCanvas::dataSetList(int n) {
  Vector** lists[] = {&pDataSet0, &pDataSet1, &pDataSet2,  &pDataSet3,  &pDataSet4,
                      &pDataSet5, &pDataSet6, &pDataSet7,  &pDataSet8,  &pDataSet9,
                      &pDataSet10, &pDataSet11, &pDataSet12, &pDataSet13};
  if (n < 0 || n >= static_cast<int>(sizeof lists / sizeof lists[0])) return nullptr;
  return lists[n];
}

// Only null lists are created, so existing lists and their contents survive a second call. Numbers
// without a UI group are skipped.
void GameCanvas::createLists() {
  auto make = [](Vector*& list) {
    if (!list) list = new Vector();
  };
  for (int n = 0; n <= 26; ++n) {
    if (Vector** list = uiGroupList(n)) make(*list);
  }
  make(pUiGroup22b);
  make(pOverlayGroup);
  for (int n = 0; n <= 13; ++n) make(*dataSetList(n));
}

// UI groups are emptied with clearGroup and data sets with releaseDataSet before each Vector is
// deleted, and every pointer is then nulled.
void GameCanvas::deleteLists() {
  auto drop = [](Vector*& list) {
    if (!list) return;
    clearGroup(list);
    delete list;
    list = nullptr;
  };
  for (int n = 0; n <= 26; ++n) {
    if (Vector** list = uiGroupList(n)) drop(*list);
  }
  drop(pUiGroup22b);
  drop(pOverlayGroup);
  for (int n = 0; n <= 13; ++n) {
    Vector*& set = *dataSetList(n);
    releaseDataSet(set);
    delete set;
    set = nullptr;
  }
  for (uint32_t i = 0; i < e2d::arrayLength(pSpareLists); ++i) delete pSpareLists[i];
  delete[] pSpareLists;
  pSpareLists = nullptr;
}

// Deletes every slot's Image whatever its reference count, and leaves each table pointer null.
void GameCanvas::releasePacks() {
  for (int id = 0; id < imageSlots(); ++id) delete pImages[id];
  dropArray(pImages);
  dropArray(pImageRefs);
  dropRows(pOffsetTables);
  dropArray(pFrameData);
  dropRows(pVariantLists);
  dropArray(pVariantSel);
  dropArray(pShortTable);
  dropArray(pModules);
  dropRows(pFrames);
  deleteAnimRows(pAnimFrameLists);
  pAnimFrameLists = nullptr;
  dropArray(pAnimKinds);
  deleteArray(pTexts, kArrayStrings);
  pTexts = nullptr;
  dropArray(pScripts);
  dropArray(pPackBytes);
}

// Reads res.bin in a fixed order: header and offset tables, texts and small tables, modules,
// animation rows, an optional screen block, then the variant lists. Once a section is cut, done is
// set and later stream sections are skipped. The image slots, spare lists and frames are still set
// up.
void GameCanvas::loadPacks() {
  RVX::InputStream in;
  // A pack that cannot be read is a pack that ends at once: every table is
  // then absent, never read as zeros.
  if (!in.open(resFileNames[kResBin])) {
    notePackFault(unreadablePack(resFileNames[kResBin]) + ": no resource tables");
  }
  // True once the pack ran out; the item being read is dropped and nothing
  // after it is read.
  auto cut = [this, &in](const char* item) {
    if (!in.failed()) return false;
    notePackFault(std::string(resFileNames[kResBin]) + " ends early in " + item + ": the rest is left out");
    return true;
  };

  // Header and offset tables.
  bool done = false;
  int header = in.readInt();
  // The table count is the header's top byte read as signed, and a negative byte gives no tables:
  // a top byte of 0x81 reads as -127 and so gives 0.
  int tableCount = std::max(0, static_cast<int>(static_cast<int8_t>(static_cast<uint32_t>(header) >> 24)));
  if (cut("the header")) {
    done = true;
  } else {
    pOffsetTables = readRows<int32_t>(in, tableCount, kArrayInt32);
    if (cut("the offset tables")) {
      dropRows(pOffsetTables);
      done = true;
    }
  }

  // Image slots: one per entry of table 3, and always one for the kept image.
  int declared = static_cast<int>(e2d::arrayLength(offsetTable(3)));
  e2d::engineLog("drawImg len %d", declared);
  // Creates at least kKeptImage + 1 slots, whatever table 3 declares, and one zeroed reference
  // count per slot.
  int slots = std::max(declared, kKeptImage + 1);
  pImages = new Image*[slots]();
  e2d::engineLog("nImgCount len %d", static_cast<int>(e2d::arrayLength(pImages)));
  pImageRefs = new int32_t[slots]();

  if (!done) {
    delete[] in.readUTF();  // the pack's note, which nothing uses
    pTexts = static_cast<char**>(readArray(&in, 0, kArrayStrings));
    pScripts = static_cast<int32_t*>(readArray(&in, 0, kArrayInt32));
    pFrameData = static_cast<int32_t*>(readArray(&in, 0, kArrayInt32));
    pShortTable = static_cast<int16_t*>(readArray(&in, 0, kArrayInt16));
    if (cut("the texts and small tables")) {
      deleteArray(pTexts, kArrayStrings);
      pTexts = nullptr;
      dropArray(pScripts);
      dropArray(pFrameData);
      dropArray(pShortTable);
      done = true;
    }
  }

  // Created even after a cut, as the NoPacks constructor does.
  pSpareLists = new Vector*[kSpareListCount]();
  for (int i = 0; i < kSpareListCount; ++i) pSpareLists[i] = new Vector();

  if (!done) {
    // Reads four words per module, matching moduleCount and decodeModule. A count of 0 or less
    // reads nothing and leaves pModules null.
    int modules = in.readShort();
    if (modules > 0) pModules = static_cast<int32_t*>(readArray(&in, 4 * modules, kArrayInt32));
    if (cut("the module table")) {
      dropArray(pModules);
      done = true;
    }
  }

  // Frames come from resFrame.bin and depend only on the frame offset table, so they are read even
  // after a cut in res.bin.
  loadFrames();

  if (!done) {
    int rows = in.readShort();
    // The row count is a signed short raised by 256 when it is not positive: 0 gives 256 and -56
    // gives 200. A result that is still not positive reads no rows.
    if (rows <= 0) rows += 256;
    if (rows > 0 && !in.failed()) {
      pAnimKinds = new int32_t[rows]();
      pAnimFrameLists = new int16_t**[rows]();
      for (int r = 0; r < rows && !in.failed(); ++r) {
        pAnimKinds[r] = in.readInt();
        // A negative list count gives an empty row.
        int lists = std::max(0, in.readByte());
        pAnimFrameLists[r] = new int16_t*[lists]();
        for (int k = 0; k < lists; ++k) {
          pAnimFrameLists[r][k] = static_cast<int16_t*>(readArray(&in, 0, kArrayInt16));
        }
      }
    }
    if (cut("the animation rows")) {
      deleteAnimRows(pAnimFrameLists);
      pAnimFrameLists = nullptr;
      dropArray(pAnimKinds);
      done = true;
    }
  }

  // Runs only when header bit 23 is set. The width and height must still be read to keep the
  // stream in step, even though the window's size replaces them.
  if (!done && (header & kHeaderScreenBlock)) {
    int packByte = in.readByte();
    int width = in.readShort();
    int height = in.readShort();
    int pairs = in.readByte();
    if (pairs > 0) pPackBytes = static_cast<int8_t*>(readArray(&in, 2 * pairs, kArrayBytes));
    if (cut("the screen block")) {
      dropArray(pPackBytes);
      done = true;
    } else {
      nPackByte = static_cast<int8_t>(packByte);
      nCanvasWidth = static_cast<int16_t>(width);
      nCanvasHeight = static_cast<int16_t>(height);
      // The pack's size gives way to the window's.
      e2d::CCExtent window = e2d::CCDirector::shared()->getViewSizeInPixels();
      nCanvasWidth = static_cast<int16_t>(window.width);
      nCanvasHeight = static_cast<int16_t>(window.height);
      nBaseWidth = nCanvasWidth;
      nBaseHeight = nCanvasHeight;
    }
  }

  // Creates one selection per list, each starting at 0. After a cut, or when there are no lists,
  // pVariantSel stays null.
  if (!done) {
    int lists = in.readShort();
    pVariantLists = readRows<int16_t>(in, lists, kArrayInt16);
    if (cut("the variant lists")) {
      dropRows(pVariantLists);
    } else if (lists > 0) {
      pVariantSel = new int16_t[lists]();
    }
  }
  in.close();
  // The UI groups and data sets are read when the game needs them; a pack
  // that cannot give every one that "res.bin" names is found out here, at
  // once.
  checkPack(kUiGroupTable, static_cast<int>(e2d::arrayLength(offsetTable(kUiGroupTable))), "UI group",
            &GameCanvas::readUiGroupFromPack, &GameCanvas::clearGroup);
  // Only the first kDataSetCount entries of the data set table are checked.
  checkPack(kDataSetTable, std::min(kDataSetCount, static_cast<int>(e2d::arrayLength(offsetTable(kDataSetTable)))),
            "data set", &GameCanvas::readDataSetFromPack, &GameCanvas::releaseDataSet);

  // These images are loaded whatever happened to the packs.
  imgCover = Image::create("cover.jpg");
  imgLogo = Image::create("logo_480320.png");
  imgContinue = Image::create("continue.png");
  imgFree = Image::create("ui_free.png");
}

// Only the first offset is used: records are read back to back from there, one per entry of the
// frame table. Any failure drops every frame, so pFrames is either whole or null.
void GameCanvas::loadFrames() {
  const int32_t* table = offsetTable(kFrameTable);
  int frames = static_cast<int>(e2d::arrayLength(table));
  if (frames == 0) return;
  const char* name = resFileNames[kResFrameBin];
  RVX::InputStream in;
  if (!in.open(name)) {
    notePackFault(unreadablePack(name) + ": no frames");
    return;
  }
  // An offset outside the file is the fault of "res.bin", which gives it.
  const std::string records = "the frame records";
  const PackOffset at = packOffset(kFrameTable, 0, in.length());
  // An offset exactly at the file's length passes this check; reading from there then fails, and
  // the frames are dropped below.
  if (table[0] < 0 || static_cast<uint64_t>(table[0]) > in.length()) {
    notePackFault(offsetGiven(at, records) + ": no frames");
    return;
  }
  pFrames = new int32_t*[frames]();
  in.skip(static_cast<uint32_t>(table[0]));
  for (int id = 0; id < frames && !in.failed(); ++id) {
    pFrames[id] = static_cast<int32_t*>(readArray(&in, 0, kArrayInt32));
  }
  if (in.failed()) {
    // The file may be short, or the offset "res.bin" gives wrong.
    notePackFault(packEndsAt(at, "before its " + std::to_string(frames) + " frames", records) + ": no frames");
    dropRows(pFrames);
  }
  in.close();
}

// Reads each item into a throwaway list and frees it at once. The first missing file, cut or
// past-end read stops the loop with one message; items without an offset are not reported.
void GameCanvas::checkPack(int table, int items, const char* item, PackRead (GameCanvas::*read)(int, Vector*),
                           void (*release)(Vector*)) {
  for (int n = 0; n < items; ++n) {
    Vector list;
    const PackRead got = (this->*read)(n, &list);
    release(&list);
    if (got == PackRead::kNoFile) {
      notePackFault(unreadablePack(packOfTable(table)) + ": no " + item + "s");
      return;
    }
    if (got == PackRead::kCut || got == PackRead::kPastEnd) {
      notePackFault(packItemFault(got, table, n, item + (" " + std::to_string(n))));
      return;
    }
  }
}

// Any table other than the UI group and frame tables is taken to live in the data set pack.
const char* GameCanvas::packOfTable(int table) {
  return resFileNames[table == kUiGroupTable ? kResUiBin : table == kFrameTable ? kResFrameBin : kResDataSetsBin];
}

// The offset is 0 when n is outside the table.
PackOffset GameCanvas::packOffset(int table, int n, uint64_t packLength) const {
  const int32_t* offsets = offsetTable(table);
  const int32_t offset = n >= 0 && static_cast<uint32_t>(n) < e2d::arrayLength(offsets) ? offsets[n] : 0;
  return PackOffset{resFileNames[kResBin], table, n, offset, packOfTable(table), packLength};
}

// Returns an empty string for kWhole. For a cut or past-end read, the pack's current length is
// looked up, and a negative length is taken as 0.
std::string GameCanvas::packItemFault(PackRead got, int table, int n, const std::string& item) const {
  const char* pack = packOfTable(table);
  switch (got) {
    case PackRead::kWhole: break;
    case PackRead::kNoOffset: return std::string(resFileNames[kResBin]) + " gives no " + item;
    case PackRead::kNoFile: return unreadablePack(pack) + ": no " + item;
    case PackRead::kCut:
    case PackRead::kPastEnd: {
      // Only an item with an offset is read at all. The pack may end inside
      // it, or the offset "res.bin" gives be wrong: both are named.
      const int64_t length = RVX::InputStream::resourceLength(pack);
      const PackOffset at = packOffset(table, n, static_cast<uint64_t>(std::max<int64_t>(length, 0)));
      return got == PackRead::kCut ? packEndsAt(at, "inside " + item, "it") : offsetGiven(at, item);
    }
  }
  return "";
}

// Every fault is logged, but only the first is kept in packFault_.
void GameCanvas::notePackFault(const std::string& text) {
  e2d::engineLog("%s", text.c_str());
  if (packFault_.empty()) packFault_ = text;
}
