#pragma once
// The one central game object. It owns the tables read from the resource
// packs, the images loaded by id and the UI group lists that count them, the
// data sets, the player's purse and the progress records that survive a
// level, and the level controller. Its code is split by concern over the
// GameCanvas*.cpp files; every field starts zeroed (the program-wide
// allocation) and initFields sets the defaults.
//
// Typed arrays are plain arrays made with the program-wide new[], which
// records their length in front of the first element:
//   type 0  char**   strings, each a new char[] ending in a zero byte
//   type 1  int32_t*
//   type 2  int16_t*
//   type 3  int8_t*  raw bytes
// On a stream a typed array is an int16 count followed by the elements; a
// string element is an unsigned 16-bit length and that many bytes.
//
// A data set is a Vector of typed arrays: element 0 the column names
// (strings), element 1 the column descriptors (int32), then for record r
// element 2r + 2 its strings and element 2r + 3 its integer words.
// Descriptor bits: 0-7 kind (0 string, else integer), 8-15 index (string
// slot or word), 16-23 shift, 24-31 width (32 or more: the whole word).
//
// A UI group list is a Vector of three int16 arrays: element 0 the image
// ids, element 1 the frame ids, element 2 the variant image ids (any may be
// null). A rectangle is four int16 {left, top, right, bottom}, right and
// bottom exclusive.
#include <cstdint>
#include <string>

class BaseMusic;
class Game;
class Image;
class SaveManager;
class Vector;
class XPlayer;
enum class PackRead;  // game/runtime/PackItem.h
struct PackOffset;    // game/runtime/PackItem.h
namespace StartResources {
struct Group;  // game/runtime/StartResources.h
}
namespace RVX {
class Graphics;
class InputStream;
class OutputStream;
}  // namespace RVX

enum TypedArrayType { kArrayStrings = 0, kArrayInt32 = 1, kArrayInt16 = 2, kArrayBytes = 3 };

// Byte sizes of the canvas's fixed records (they are stored raw in the save
// files, so their layout is part of the file format).
// What the level-loading state loads, in GameCanvas::nLoadKind.
enum LoadKind : int {
  kLoadNewGame = 1,
  kLoadSlot = 2,
  kLoadScene = 3,
};

struct CanvasRecordA {  // 12 bytes
  int8_t byte0, byte1;
  int32_t word0, word1;
};
struct CanvasRecordB {  // 36 bytes
  int32_t words[9];
};
struct CanvasStageRecord {  // 16 bytes
  int8_t byte0;
  int32_t word0, word1;
  int8_t byte1, byte2;
};
struct CanvasRewardRecord {  // 16 bytes
  int32_t state, kind, amount;
  int8_t flag0, flag1;
};
static_assert(sizeof(CanvasRecordA) == 12 && sizeof(CanvasRecordB) == 36 &&
                  sizeof(CanvasStageRecord) == 16 && sizeof(CanvasRewardRecord) == 16,
              "canvas records keep their stored sizes");

class GameCanvas {
 public:
  // Builds the canvas: initFields, then "res.bin" and "resFrame.bin", then
  // the fixed pictures. A pack that is missing or ends early is logged and
  // leaves the tables it did not finish absent.
  GameCanvas();
  // A canvas with its defaults set and no pack read, for tools and tests
  // that fill the tables themselves.
  struct NoPacks {};
  explicit GameCanvas(NoPacks);
  ~GameCanvas();
  GameCanvas(const GameCanvas&) = delete;
  GameCanvas& operator=(const GameCanvas&) = delete;

  // Sets every field default and creates the empty lists.
  void initFields();

  // ---- Typed arrays and data sets ----

  // Reads a typed array. A count below 1 means the count comes first on the
  // stream as an int16; a count of 0 or less then gives null, as does an
  // unknown type (nothing read). A string of length 0 becomes "".
  static void* readArray(RVX::InputStream* stream, int count, int type);
  // Writes the int16 element count and the elements; a null array writes the
  // count 0; an unknown type writes nothing. An array longer than 32,767
  // elements cannot be counted: nothing is written, the stream is marked
  // failed and the answer is false.
  static bool writeArray(RVX::OutputStream* stream, const void* array, int type);
  // Releases a typed array made by readArray (strings included).
  static void deleteArray(void* array, int type);

  // The data sets the canvas keeps: 0 to 13.
  static constexpr int kDataSetCount = 14;
  // Replaces the content of list by data set n of "resDataSets.bin", found
  // at entry n of offset table 1, reading only the bytes of that set. The
  // list's old elements are not released. 1 on success, and for a set the
  // file ends inside (the records read whole are kept); 0 (and an empty
  // list) when the offset or the file is missing.
  int loadDataSet(int n, Vector* list);
  // Releases every array of a loaded data set and empties the list.
  static void releaseDataSet(Vector* list);

  // Reads or writes one cell. Integer columns answer their value on read;
  // string columns copy the slot into *text on read or store *text into it
  // on write (nothing without text) and answer 0. A record, column or
  // descriptor index that is out of range reads 0 and writes nothing.
  static int accessDataSetField(Vector* set, int record, int column, int value, std::string* text,
                                bool write);

  // ---- Resource packs ----

  // Whether an image file is drawn with additive blending: never.
  static bool imageFlagFor(const char* fileName);
  // Kept for callers that ask for a repaint after loading images, and for
  // waiting loops; neither has anything to do.
  void requestRepaint() {}
  void sleepMillis(int milliseconds) { (void)milliseconds; }

  // Number of image ids the pack declares (table 3's length): ids at or
  // past it are never counted or loaded.
  int imageCount() const;
  // Number of image slots (and reference counts): the declared ids, and
  // always the slot of the kept image 73.
  int imageSlots() const;
  // The loaded image of an id; null when not loaded or out of range.
  Image* imageAt(int id) const;
  // The offset table i of "res.bin"; null when absent.
  const int32_t* offsetTable(int i) const;
  // The offset tables that place the items of the other packs: the data
  // sets of "resDataSets.bin", the UI groups of "resUI.bin" and (entry 0)
  // the frame records of "resFrame.bin".
  static constexpr int kDataSetTable = 1;
  static constexpr int kUiGroupTable = 4;
  static constexpr int kFrameTable = 6;
  // Why the packs cannot be played from, naming the file: "res.bin" missing
  // or cut, or giving an offset past the end of the pack it places;
  // "resFrame.bin" missing or cut; "resUI.bin" or "resDataSets.bin" missing
  // or ending inside a group or set that "res.bin" names. A pack that ends
  // inside (or before) what it holds is named with the offset, entry and
  // table of "res.bin" that place it, since that offset may be what is
  // wrong. Empty when they were read whole (and for a canvas built without
  // packs).
  const std::string& packFault() const { return packFault_; }
  // Why the packs cannot give what the title, its exit question, the
  // loading screen, the HUD, the dialogue box, a level and its screens read
  // from them (the list of StartResources.h), naming the pack first: a UI
  // group without an offset, or a UI group, frame, module or data set that
  // is missing or empty, as in a pack of zeros. Logged; empty when they
  // give it all.
  std::string startResourceFault();

  // ---- Modules and frames ----

  // The picture of a hit-box part: it marks a box and is never drawn, so a
  // pack need not declare it.
  static constexpr int kHitBoxImage = 207;

  // One module row decoded.
  struct ModuleInfo {
    int image;            // image id, 0..1023
    int srcX, srcY;       // source corner in the picture
    int kind;             // tile kind byte
    int width, height;    // in pixels
    int angle;            // rotation in degrees
    int alpha;            // 255 = use the caller's alpha
    float scaleX, scaleY;  // factors (the stored percent / 100)
  };
  // One part of a frame record.
  struct FramePart {
    int dx, dy;   // offset from the frame's origin, y down
    int module;   // module index as stored
    bool marked;  // top byte 0xFF: bounds and part images skip it
  };

  // A stored source field: field - 1024, plus 2048 when that is negative.
  static int decodeSourceField(int field);
  int moduleCount() const;
  // False (out untouched) when the module is not in the table.
  bool decodeModule(int module, ModuleInfo* out) const;
  // The record of a frame id; null when absent or out of range.
  const int32_t* frameRecord(int frameId) const;
  // Number of (placement, module) pairs of a frame; 0 when absent.
  int framePartCount(int frameId) const;
  // False (out untouched) past the frame's last part.
  bool framePart(int frameId, int part, FramePart* out) const;
  // frameIds[tick mod n]; -1 for a null or empty list.
  static int frameIdAt(const int16_t* frameIds, int tick);
  // A group list's frame ids (element 1); null when it has fewer than two
  // elements.
  static const int16_t* groupFrameIds(const Vector* group);

  // Bounds of a module centred at (x, y) (no swap for tile kinds); out
  // untouched for an unknown module.
  void moduleBounds(int x, int y, int module, int16_t* out) const;
  // Bounds of a frame's parts (all when part is -1) at (x, y), marked parts
  // skipped; out untouched when no part counts.
  void frameBounds(int x, int y, int frameId, int16_t* out, int part) const;
  // Where part `part` of the selected frame lies: frameIds[tick mod n], or
  // the group's frame ids when frameIds is null. False (out untouched) when
  // there is no such part.
  bool framePartPosition(const int16_t* frameIds, const Vector* group, int x, int y, int tick,
                         int part, int16_t* out) const;
  // Whether any part of the selected frame shows the hit-box image.
  bool frameHasHitBox(const int16_t* frameIds, int tick) const;
  // The selected frame's last two parts as two points (x, y, x, y); out
  // untouched when the frame has fewer than two parts.
  void frameHitBox(int x, int y, const int16_t* frameIds, int tick, int16_t* out) const;
  // The attribute word of a frame (the last word of an odd-length record);
  // -1 otherwise.
  int frameAttributeWord(int frameId) const;
  // An entry of the frame-data pool; 0 out of range.
  int frameDataAt(int index) const;
  // The image id of part `part` of frame frameIds[index]; -1 for a marked
  // or missing part.
  int frameElementImage(const int16_t* frameIds, int index, int part) const;

  // ---- Image references and UI groups ----

  // d = +1 with mode bit 0, else -1, on every id of imageIds (or, with
  // fromMap and mode bit 1, of the level map's filtered list); mode bit 1
  // then unloads the unreferenced images and loads the referenced ones.
  // Image 73 is always kept loaded. variantIds is not used.
  void updateImageRefs(const int16_t* imageIds, const int16_t* variantIds, int mode, bool fromMap);
  // Replaces the content of list by UI group n of "resUI.bin" and adds its
  // references (loading them only with loadNow). False, with an empty list,
  // when the group or the file is missing or cut.
  bool loadUiGroup(int n, Vector* list, bool loadNow);
  // Drops the references of a group list's images with the given mode and
  // empties it, releasing its arrays.
  void releaseResourceGroup(Vector* list, int mode);
  // Logs the first id of a list that is past the pack's images, naming the
  // file or group that names it: such an id is never counted or loaded.
  void notePicturesPastPack(const int16_t* imageIds, const std::string& namedBy) const;
  // The fixed groups, then every image they use.
  void loadUiGroups();
  // The shared groups and data sets that are not loaded yet.
  void ensureSharedResources();
  // The data sets that are not loaded yet.
  void ensureDataSets();
  // Moves variant list i's reference from its selected image to variant k.
  void switchImageVariant(int listIndex, int variant);
  // Loads UI group n into the overlay list and restarts the overlay.
  void startOverlayAnimation(int n);

  // ---- Level maps ----

  // Drops the current map and reads map n into the game. False for a map
  // number out of range or a map file that is missing or cut (the game's
  // map fields then stay as they were).
  bool loadMap(int n, Game* game, bool loadNow);
  // Why the last loadMap failed, naming the map file or "res.bin"'s map
  // table; set by each failure.
  const std::string& mapProblem() const { return mapProblem_; }
  // The file of map n: "resmap" + n + ".bin".
  static std::string mapFileName(int n);
  // What map n's file says of the map before it is loaded: its size in
  // tiles, its header (kind, tile size, projection) and its unit rows.
  struct MapMeasure {
    int columns = 0, rows = 0;
    int8_t header[12] = {};
    int unitRows = 0;       // entries of its unit placement list
    int heroRow = -1;       // the entry of the hero's class, -1 none
  };
  // Reads map n's file without changing anything; false when loadMap would
  // refuse it (out of range, missing or cut). heroClass picks heroRow.
  bool measureMap(int n, int heroClass, MapMeasure* out) const;
  // Empties the draw list, deletes the buildings and units and drops the
  // map's image references (nothing is unloaded here).
  void unloadMap(Game* game);
  // With reset: every map gets its per-map state array, all 1.
  void initMapStates(bool reset);
  // The level's current map is one where flying is refused (5, 11, 16, 22,
  // 30, 32, 34); false without a level.
  bool isSafeMap() const;
  // The level's current map is one the slot save skips (34).
  bool isNoSaveMap() const;
  // The autosave: the current slot (unless the map forbids it) and the
  // settings record; a written slot takes the used-slot caption. Answers
  // whether everything asked for was written. Defined with the save manager.
  bool saveProgress();

  // Words 3-6 of item entry n from its words and data set 8's row n
  // (defined with the level's stat formulas).
  void recalcItemEntry(int n);

  // ---- Resource tables (from "res.bin" and "resFrame.bin") ----
  Image** pImages = nullptr;          // one slot per image id; null while not loaded
  int32_t* pImageRefs = nullptr;      // reference count per image id (may go below 0)
  int32_t** pOffsetTables = nullptr;  // offset tables (1 data sets, 3 images, 4 UI groups, 5 maps, 6 frames)
  int32_t* pFrameData = nullptr;      // values that frame attribute words point at
  Vector** pSpareLists = nullptr;     // four empty lists nothing else uses
  int16_t** pVariantLists = nullptr;  // image variant lists (entries may be null)
  int16_t* pVariantSel = nullptr;     // selected variant per variant list
  int16_t* pShortTable = nullptr;     // kept from the pack; nothing reads it
  int32_t* pModules = nullptr;        // four words per module
  int32_t** pFrames = nullptr;        // frame records by frame id (entries may be null)
  int16_t*** pAnimFrameLists = nullptr;  // per animation row: its frame-id lists
  int32_t* pAnimKinds = nullptr;      // packed kind word per animation row (bits 4-9 the kind)
  char** pTexts = nullptr;            // the pack's texts (pages, map names)
  int32_t* pScripts = nullptr;        // the global trigger set's script words

  // ---- Screen ----
  int16_t nCanvasWidth = 0, nCanvasHeight = 0;  // current screen size in design units
  int8_t nPackByte = 0;                         // byte of the pack's screen block
  int8_t* pPackBytes = nullptr;                 // raw bytes of the screen block
  int32_t nBaseWidth = 0, nBaseHeight = 0;      // the screen size taken at construction

  // ---- Fixed pictures ----
  Image* imgLogo = nullptr;      // "logo_480320.png"
  Image* imgCover = nullptr;     // "cover.jpg"
  Image* imgContinue = nullptr;  // "continue.png"
  Image* imgFree = nullptr;      // "ui_free.png"

  // ---- Text work ----
  int8_t nLineHeight = 0;            // text line height: the measuring font size + 2
  char16_t* pWideBuffer = nullptr;   // 16-bit text work buffer of 5000 bytes (2500 units)

  // ---- Purse ----
  int32_t nDiamonds = 0;  // the player's diamonds
  int32_t nGold = 0;      // the player's gold

  // ---- Progress records that survive a level ----
  int8_t nMusicItem = 0;                  // music choice of the settings screen
  int8_t nSaveCounter = 0, nSlotByte = 0;  // stored in the slot file
  int8_t* unlockList = nullptr;           // owned byte array, cleared by a new game
  int8_t* bonusFactors = nullptr;         // 8 bytes; byte 1 is the experience factor
  int8_t* spareBytes = nullptr;           // 12 bytes kept in the settings record
  bool bNewGameMark = false;              // set by a new game
  CanvasRecordA recordTableA[100] = {};   // {0, 0, 4, 4} after a new game
  int32_t itemEntries[36][17] = {};       // item entries of data set 8
  int64_t twoWords[2] = {};               // -1 each after a new game
  CanvasRecordB recordTableB[30] = {};
  int32_t nLoginDay = 0;                  // the seven-day reward's day, 0-6
  int8_t settingsBlock[40] = {};          // settings bytes, byte 0 is 1 at start
  int32_t dayRecords[100] = {};           // 400 bytes of day records
  int32_t rewardCounters[3] = {};
  bool bScriptMark18 = false, bWaveFlag = false, bWaveCleared = false;
  bool bSlotFlagD = false, bSlotFlagE = false;
  CanvasStageRecord stageRecords[3] = {};
  CanvasRewardRecord rewardRecords[6] = {};
  bool bSpareFlag = false;
  int8_t nSoundItem = 0;  // sound choice of the settings screen
  // Kept in the settings record and the slot files.
  bool bMusicOn = true;            // music on (the title menu switches it)
  bool bRated = false;             // the rating reward has been paid
  int32_t nStoredServerDay = 0;    // last server day of month seen
  int32_t nSaveStamp = 1005;       // stamp written into every slot
  int32_t nSlotWord = 0;           // stored in the slot file as 16 bits
  bool bOffersOn = true;           // video offers enabled; stored in the slot file
  SaveManager* pSaveManager = nullptr;  // the save manager once the autosave ran

  // ---- UI group lists (see the group list layout above) ----
  Vector* pUiGroup0 = nullptr;
  Vector* pUiGroup1 = nullptr;
  Vector* pUiGroup2 = nullptr;  // shared UI frames: panels and dimming
  Vector* pUiGroup3 = nullptr;  // HUD frames, also the digit glyphs
  Vector* pUiGroup4 = nullptr;
  Vector* pUiGroup6 = nullptr;
  Vector* pUiGroup7 = nullptr;
  Vector* pUiGroup8 = nullptr;
  Vector* pUiGroup10 = nullptr;
  Vector* pUiGroup11 = nullptr;
  Vector* pUiGroup12 = nullptr;
  Vector* pUiGroup13 = nullptr;
  Vector* pUiGroup14 = nullptr;
  Vector* pUiGroup15 = nullptr;
  Vector* pUiGroup16 = nullptr;
  Vector* pUiGroup18 = nullptr;
  Vector* pUiGroup20 = nullptr;
  Vector* pUiGroup21 = nullptr;
  Vector* pUiGroup22 = nullptr;
  Vector* pUiGroup23 = nullptr;
  Vector* pUiGroup24 = nullptr;
  Vector* pUiGroup25 = nullptr;
  Vector* pUiGroup26 = nullptr;
  Vector* pUiGroup22b = nullptr;  // second copy of group 22, loaded when a level ends

  // ---- Overlay animation played from a UI group ----
  Vector* pOverlayGroup = nullptr;  // the group shown
  int8_t bOverlayAnim = 0;          // an overlay runs
  int8_t bOverlayRestart = 0;       // start from the first frame at the next draw
  int32_t nOverlayGroup = 0;        // the group number to show
  int32_t nOverlayArg = 0;          // ticks per frame minus one
  int32_t nOverlayFrame = 0;        // frame shown
  int32_t nOverlayTicks = 0;        // ticks counted

  // ---- Data sets 0-13 (Vectors in the data-set layout above) ----
  Vector* pDataSet0 = nullptr;
  Vector* pDataSet1 = nullptr;
  Vector* pDataSet2 = nullptr;
  Vector* pDataSet3 = nullptr;
  Vector* pDataSet4 = nullptr;
  Vector* pDataSet5 = nullptr;
  Vector* pDataSet6 = nullptr;
  Vector* pDataSet7 = nullptr;
  Vector* pDataSet8 = nullptr;
  Vector* pDataSet9 = nullptr;
  Vector* pDataSet10 = nullptr;
  Vector* pDataSet11 = nullptr;
  Vector* pDataSet12 = nullptr;
  Vector* pDataSet13 = nullptr;

  // ---- Level events the objects raise ----
  int8_t nScreenReturnState = 0;  // level state an in-level screen returns to
  int8_t cBossRise = 0;           // 1 when a boss unit starts to rise
  int32_t nBossRiseTicks = 0;     // 90 at that moment
  bool bBossBonus = false;        // a dying boss pays 2 diamonds and keeps its reward
  int32_t videoRewardBundle[3] = {};  // {experience, gold, diamonds} of the reward video

  // ---- Touch controls (GameCanvasTouch.cpp) ----
  // One hot zone: an inclusive rectangle in screen pixels and its code
  // (0 = free slot).
  struct TouchZone {
    int32_t x1, y1, x2, y2, id;
  };
  static constexpr int kTouchZoneCount = 100;
  // Frees every slot.
  void clearTouchZones();
  // Slot = (x, y)-(x + w, y + h) with the id; a slot outside 0-99 is ignored.
  void setTouchZone(int slot, int x, int y, int w, int h, int id);
  // The id of the first used slot, in slot order, whose rectangle holds the
  // point (edges included); 0 when none does.
  int hitTouchZone(int x, int y) const;
  static bool pointInRect(const int32_t* rect, int x, int y);
  // The touch is used up: point 1 = (-1, -1), so no poll reports it again.
  void clearTouch();
  // Clears the pending input (the touch).
  void clearInput();

  TouchZone touchZones[kTouchZoneCount] = {};  // the hot zones of what is shown
  int16_t nTouchX1 = 0, nTouchY1 = 0;  // touch point 1; x = -1 none
  int16_t nTouchX2 = 0, nTouchY2 = 0;  // touch point 2; (0, 0) none
  int16_t nTouchCount = 0;             // fingers held, 0 to 2
  int32_t nMovedPoint = 0;             // in free play, the point that moved: 0 none, 1, 2
  int32_t nTouchWord = 0, nTouchWord2 = 0;  // touch words of the tick
  int32_t nCommandCode = 0;            // command handed to the tick's handlers
  float padCentre[2] = {};  // centre of the virtual pad, published by the hero
  int32_t nPadTouchX = 0, nPadTouchY = 0;  // last touch the joystick took (pad drawing)

  // ---- Rewards the game layer credits for platform events ----
  bool bRatingNotice = false;         // the level shows the rating reward's notice once
  int16_t nAdWallPoints = 0;          // offer-wall points last taken
  bool bAdWallNotice = false;         // the level shows the offer-wall notice
  bool bStoredRewardPending = false;  // a reward waits for its video
  int32_t nStoredGold = 0, nStoredDiamonds = 0, nStoredExp = 0;  // that reward

  // ---- Loop counters and the page cursor the dialogue box shares ----
  int32_t nFrameCount = 0;  // tick counter, +1 per tick
  int32_t nPageTop = 0;     // first line shown of a page or dialogue box
  int32_t nPageMax = 0;     // limit of nPageTop: lines that do not fit
  int32_t nDeleteSlot = 0;  // the slot a slot question is about

  // ---- Level ----
  int32_t nStageMode = 0;      // mode of the running stage (0 normal, 1 and 2 harder)
  int32_t nCurrentMap = 0;     // the map last asked for
  bool bLoadingLevel = false;  // a level is being built; the next map load clears it
  Game* pGame = nullptr;       // the level controller

  // ---- Level flags the hero, its controls and its HUD read ----
  int8_t nOpenerState = 0;           // level state the shops and offers go back to
  int8_t nVideoReturnState = 0;      // level state the video rewards go back to
  int32_t nVideoRewardKind = 0;      // what the next rewarded video pays (1-4)
  int32_t packVariant = 0;           // the pack the pack offer shows (0, 1)
  bool bPaymentPending = false;      // a store purchase is under way
  int32_t nPayId = -1;               // the pay id of the last purchase asked for
  bool bStageRevive = false;         // a revive is available in this stage
  bool bRevivePrompt = false;        // set by scripts, cleared by a revive
  bool bSecondTown = false;          // map 19 sends the hero to map 1
  bool bFlagIcon = false;            // the HUD draws the flag icon
  bool bBannerOn = false;            // the HUD draws the banner effect
  int32_t nCountdown = 0;            // level countdown in ticks (30 a second)
  int32_t nWaveNumber = 0;           // single-digit wave counter
  int32_t nWaveShown = 0;            // the HUD shows it while at least 1
  bool bSceneFxDone = false;         // the full-screen effect of scene mode 3 stops
  bool bScreenFx = false;            // the full-screen effect in any mode
  bool bShopOpen = false;            // the shops may open from the HUD
  bool bOfferLock = false;           // offers and videos are held back
  bool bVideoFlag = false;           // the video rewards may open
  int32_t nVideoEntry = -1;          // the video rewards' entry, -1 none
  bool bStagePanel = false;          // the stage panel is up
  bool bHudByte = false;             // cleared by the return-to-town command
  bool bFirstPackBought = false, bSecondPackBought = false;

  // Services of the loop and the shell the level calls (GameCanvasServices.cpp,
  // the day checks with the loop in game/app).
  // Marks the canvas waiting for the store, keeps the pay id (0-17) and asks
  // the store for that product.
  void startPayment(int payId);
  // Hook before the canvas enters the stage transition.
  void beforeStateReset() {}
  // Fetches the server's date; whether its day of month is known (neither
  // 0, never fetched, nor 11111, no answer).
  bool isServerDayKnown();
  // Fetches the server's date; true, once, when its day of month differs
  // from nStoredServerDay: the day is stored, the settings record written,
  // nVideosToday cleared and bNewDay set. False without a level controller
  // (the settings record is not read yet).
  bool checkNewServerDay();

  // ---- The loop: tick, input, music and paint ----------------------------
  // These need the level and the screens, so they live with the shell
  // (game/app): GameCanvasLoop.cpp, GameCanvasInput.cpp, GameCanvasPaint.cpp.
  // One canvas tick (every 0.033 s while no platform event is pending).
  void tick();
  // Draws the canvas for one frame through the drawing port: the screen of
  // the state, then (except while paused or asking to exit) the dialogue box.
  // Changes no state and registers no hot zone.
  void paint(RVX::Graphics* graphics);
  // The cover's menu: start animation, music switch, page and extra buttons.
  void paintTitleMenu(RVX::Graphics* graphics);
  // The tutorial guides' panels over the level (GameCanvasGuide.cpp).
  void paintGuide(RVX::Graphics* graphics);
  // Touch points from the game layer, in design units.
  void touchDown(int x, int y);
  void touchMove(int x, int y);
  void touchUp(int x, int y);
  // The platform's back key (Escape here).
  void onBackKey();
  // Plays music track `track` through `pBaseMusic`; -1 stops the music.
  void playMusic(int track);
  // A completed purchase or restore; nothing is granted here.
  void onPurchaseEvent(int kind, bool restored);

  // The state machine's two passes: the handler of the state with the
  // tick's input, then the steps that need none (leaving pages, the level
  // loading).
  void updateState();
  void runStateSteps();
  // The handlers of the states, each with the tick's command code and
  // touch word.
  void loadingStep();
  void titleMenuStep(int commandCode, int touchWord);
  void textPageStep(int limit, int commandCode, int touchWord);
  void slotScreenStep(int commandCode, int touchWord);
  void pauseStep(int commandCode, int touchWord);
  void exitQuestionStep(int commandCode, int touchWord);
  // The title menu's commands: 0 start, 2 text page, 4 extra page. Always 0.
  int menuCommand(int item, int argument);
  // The touch words of points 1 and 2 for this tick (0 = none); point 1 is
  // used up once its finger has been lifted.
  int pollTouchPoint();
  int pollSecondTouch();
  // Touch count, both points and the moved marker all 0: the touch state
  // dropped by platform events and the return to the foreground.
  void resetTouchState();
  // The return to the foreground as the canvas sees it: the day checks,
  // the touches dropped, and a running game parked in the pause (102) with
  // the state to go back to kept in nResumeState.
  void enterForeground();
  // The level state (101): the guides' hot zones, then the level's tick;
  // a level that reports its end leads back to the title menu.
  void levelStep();
  // The tutorial guides' hot zone of this tick (slot 0) and its step.
  void guideInputStep();
  // One tick of the level loading (state 104).
  void levelLoadingStep();

  // ---- Canvas states, pages and the slot screen ----
  static constexpr int kPageLineCapacity = 250;
  int8_t nReturnState = 0;       // state a text page returns to
  int8_t nResumeState = 0;       // state the pause and the exit question return to
  bool bLeavePage = false;       // a page or state asks to be left (second pass)
  bool bFirstEntry = false;      // the first entry into the title menu prepares the page
  bool bExtraButton = true;      // the title menu shows its fourth button
  std::string pageLines[kPageLineCapacity];  // the text page, wrapped once
  int32_t nPageLines = 0;
  int32_t nSlotMode = 0;         // sub-mode of the slot screen (0 the list)
  int32_t nSelectedSlot = 0;     // the save slot selected, 0-2
  int32_t nMusicTrack = -1;      // the music track playing; -1 none
  // ---- Video offers and the server day ----
  int32_t nTrips = 0;            // scene changes finished while offers are on
  bool bVideoOffer = false;      // a rewarded-video bonus is offered
  int32_t nVideoOfferKind = -1;  // its kind 0-2; -1 none
  bool bNewDay = false;          // a new server day began (the daily reward reads it)
  int32_t nVideosToday = 0;      // rewarded videos watched since the last new day
  int32_t nVideoRequests = 0;    // rewarded videos the revive offer asked for

  // Stage state the objects read and keep.
  bool bFlyUnlocked = false;   // flying costs no free try
  int32_t nRisingUnits = 0;    // units of map 3 sent rising that have not finished
  bool bTutorialA = false;     // tutorial progress flags; saved
  bool bTutorialB = false;
  // A stage played screen by screen (scene mode 3): the 1-based screen the
  // hero is on, the number of screens, and whether the hero is held inside
  // the current one.
  int32_t nSceneMode = 0;
  int32_t nCurScreen = 0;
  int32_t nScreenCount = 0;
  bool bScreenLocked = false;
  // A scene change through the loading screen: the state and load kind
  // that start it (104, 3) and the entry the level loading hands on.
  int8_t nCanvasState = 0;     // the canvas's state byte
  int8_t nLoadKind = 0;        // a LoadKind
  int32_t nLoadProgress = 0;   // loading steps done
  // A slot asked for from the title failed while the box showed the load's
  // own message (a missing map): its notice shows when the level ends.
  bool bSlotFailNotice = false;
  int32_t nEntryMap = 0, nEntryCol = 0, nEntryRow = 0, nEntryDir = 0;
  int8_t nTipIndex = 0;        // loading tip shown, 0-6
  int32_t nWokenUnits = 0;     // units woken by the screen camera on map 3
  bool bHudSceneFlag = false;  // cleared by every scene entry
  bool bHideLevel = false;     // the script hides the level
  bool bHudHint = false;       // set by the script's HUD hint
  bool bHudOff = false;        // the level paints the empty HUD in place of the HUD

  // ---- drawing and text ------------------------------------------------
  // Texts (GameCanvasText.cpp). Texts are UTF-8; outputs go into the
  // caller's array, at most capacity entries.

  // Fills placeholders: '%' and a digit d give args[d] (nothing when d is
  // not below argCount), '%' and any other character give that character;
  // a '%' at the very end is dropped.
  static std::string formatText(const char* text, const char* const* args, int argCount);
  // Line n (from 0) of a text split at '\n'; "" past the last line. A
  // trailing '\n' adds no line.
  static std::string getLine(const char* text, int n);
  // Wraps a text to a pixel width measured with the port's measuring font;
  // '\n' and '$' break and are dropped. With skipMarks colour marks take no
  // room; measureWhole measures each candidate line, else each character
  // counts on its own. At most 2,499 characters are wrapped and a line
  // breaks at 249. Answers the number of lines stored (at least one when
  // capacity allows).
  int wrapText(const char* text, int width, bool skipMarks, int firstOffset, bool measureWhole,
               std::string* outLines, int capacity);
  // Cuts a text at each separator; the rest (maybe empty) is the last
  // piece. Answers the number of pieces stored.
  static int splitString(const char* text, char separator, std::string* outPieces, int capacity);
  // A text at opacity 255.
  static void drawString(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                         int anchor);
  // The text over four diagonal copies in the outline colour.
  static void drawStringOutlinedDiagonal(const char* text, int x, int y, RVX::Graphics* graphics,
                                         int colour, int outlineColour, int anchor);

  // Frames and modules (GameCanvasDraw.cpp). A clip is a rectangle
  // {left, top, right, bottom} or null; a side of -1 is open.

  // Frame `frame` of a group's frame ids at (x, y): every part (part -1) or
  // one; alpha clamped to 0-255. A group of fewer than two elements draws
  // nothing.
  void drawFrame(RVX::Graphics* graphics, const Vector* group, int x, int y, int frame, int part,
                 const int16_t* clip, int alpha);
  // The same from a frame-id list; applyLook shows the hero's equipment
  // look. side and extra are accepted from object painting and not used.
  void drawFrameModules(RVX::Graphics* graphics, const int16_t* frameIds, int x, int y, int frame,
                        int part, const int16_t* clip, int alpha, bool applyLook, int side = -1,
                        int extra = 10);
  // One module centred at (x, y), cut by the clip (the level's viewRect only
  // culls) and drawn only where it starts before the limits.
  void drawModule(RVX::Graphics* graphics, int module, int x, int y, const int16_t* clip,
                  int rightLimit, int bottomLimit, bool applyLook, int alpha);
  // A number string from the digit glyphs of frame `frame` of pUiGroup3;
  // x advances by `advance` per character, drawn or not ('$' is a gap).
  void drawDigits(RVX::Graphics* graphics, int x, int y, const char* text, bool centre,
                  const int16_t* clip, int frame, int advance);
  // The characters of a text as digit glyphs placed by the parts of the
  // group's frame (tick mod frames).
  void drawTextAlongFrame(RVX::Graphics* graphics, const Vector* group, int x, int y, int tick,
                          const char* text, const int16_t* clip);
  // A framed panel from pUiGroup2: background 0 a fill, 1 tiles of
  // backgroundFrame; the border from borderFrame (none below 0). Tile sizes
  // or edge steps of 0 or less leave that background or border out.
  void drawPanel(RVX::Graphics* graphics, int x, int y, int w, int h, int colour, int edgeStepX,
                 int edgeStepY, int background, int backgroundFrame, int borderFrame);
  // One tick of the overlay animation: draws its frame into scene node 9,
  // then steps it every nOverlayArg + 1 ticks (a negative delay counts as
  // 0); after the last frame it starts over, ending the overlay only with
  // clearFlagAtEnd.
  void drawOverlayAnimation(RVX::Graphics* graphics, bool clearFlagAtEnd);

  // The item id in one of the hero's equipment slots (0 = empty), read by
  // the equipment look. The object model supplies the reader; without one
  // the look hides nothing.
  using EquipmentSlotReader = int (*)(const XPlayer* hero, int slot);
  EquipmentSlotReader equipmentSlotReader = nullptr;
  // ---- end of drawing and text -----------------------------------------

  // ---- sound ------------------------------------------------------------
  // Sound choices (GameCanvasSound.cpp): the game's sound numbers turned
  // into file names through the sound tables (SoundTables.h).

  // Loads every effect name, then every music cue, into the player's slots.
  void preloadSounds();
  // While sound is on: effects volume 1, then music cue row 0-20; other
  // rows play nothing.
  void playMSound(int row);
  // Remembers and preloads track 0-7; any other value changes nothing, so
  // the music remembered before stays.
  void selectMusicTrack(int track);
  // Effects volume 1; then, while sound is on, the effect of sound id
  // 21-62; other ids play nothing.
  void playSound(int id);
  // Sound 38 unless the cool-down runs; then 20 ticks of cool-down.
  void playSwordSound();

  BaseMusic* pBaseMusic = nullptr;  // the one music player, made by initFields
  bool bSoundOn = false;            // sound effects on; set by initFields
  int32_t nSoundCooldown = 0;       // ticks until the sword sound may play again
  // ---- end of sound -----------------------------------------------------

 private:
  // Reads "res.bin" and "resFrame.bin" (construction steps 2-9).
  void loadPacks();
  // Reads the frame records of "resFrame.bin".
  void loadFrames();
  // Reads items 0 .. items - 1 of the pack whose offsets are table `table`
  // of "res.bin" (4: UI groups of "resUI.bin", 1: data sets of
  // "resDataSets.bin") with its reader and drops them again: the first that
  // cannot be had whole is a pack fault. Items without an offset are
  // skipped.
  void checkPack(int table, int items, const char* item, PackRead (GameCanvas::*read)(int, Vector*),
                 void (*release)(Vector*));
  // The pack whose items offset table `table` of "res.bin" places.
  static const char* packOfTable(int table);
  // Where entry n of offset table `table` places its item in that pack,
  // which is `packLength` bytes long.
  PackOffset packOffset(int table, int n, uint64_t packLength) const;
  // Why item n of that pack was not read whole, naming the file to blame
  // and the item as `item` says ("UI group 4 (the title)"): "res.bin" for
  // an offset that is missing or past the pack's end; for an item the pack
  // ends inside, the pack and the offset "res.bin" gives, either of which
  // may be wrong. Empty for an item read whole.
  std::string packItemFault(PackRead got, int table, int n, const std::string& item) const;
  // UI group n into the list as [image ids, frame ids, variant ids]; the
  // list is left as it was unless the group is read whole.
  PackRead readUiGroupFromPack(int n, Vector* list);
  // Entry n of offset table 1; null when absent or negative.
  const int32_t* dataSetOffset(int n) const;
  // Data set n into the emptied list, reading the set's bytes only.
  PackRead readDataSetFromPack(int n, Vector* list);
  // The same, logging a set that was not read whole (packItemFault).
  PackRead loadDataSetLogged(int n, Vector* list);
  // startResourceFault for one UI group of the list, and for one data set.
  std::string startGroupFault(const StartResources::Group& group);
  std::string startDataSetFault(int n);
  // Logs a fault of the packs; the first one is kept as packFault().
  void notePackFault(const std::string& text);
  // Releases every table read from the packs.
  void releasePacks();
  // Creates and releases the lists initFields makes.
  void createLists();
  void deleteLists();
  // The level map's picture list with the pictures of kind-1 unit rows
  // taken out.
  void filterMapImages(Game* game);
  // Releases a group list's arrays and empties it, without counting.
  static void clearGroup(Vector* list);
  // Every group list and every data-set list, for walks over them all.
  Vector** uiGroupList(int n);
  Vector** dataSetList(int n);

  std::string packFault_;  // the first fault of the packs, see packFault()
  std::string mapProblem_;  // see mapProblem()
};

// The pack file names: "res.bin", "resUI.bin", "resDataSets.bin",
// "resFiles.bin", "resimg.png" (those two are never opened), "resFrame.bin".
extern const char* const resFileNames[6];

// Clips b to a in place: left and right first (false, top and bottom
// untouched, when nothing is left), then top and bottom. True when the
// overlap is not empty.
bool intersectRect(const int16_t* a, int16_t* b);

// The one canvas, published by the game layer when it creates it; null
// before that.
extern GameCanvas* gameCanvas;
