#pragma once
// The level controller: everything about the level being played. It holds
// the loaded map (written by the canvas's map loader), the per-map state
// arrays, the level's object lists, the hero and the pet, the camera and
// view rectangles, the level variables the trigger script reads and
// writes, the task records, the on-screen messages and the small map.
// There is one per canvas, made when the canvas first loads; a new game or
// a loaded save refills it.
//
// Its operations are plain operations with the Game as first argument
// (static members), split by concern over the Game*.cpp files.
//
// Owns: the lists drawList (not its elements), buildings, units,
// eventQueue, extraScreens and messages; the hero, the pet, the map view,
// the path finder, the weather particles, the per-map state arrays, the
// map's arrays and textLines. Arrays are made with the program-wide new[]
// and know their length.
#include <cstdint>
#include <string>
#include <vector>

#include "game/runtime/Vector.h"
#include "game/world/SmallMapPlace.h"

class BattleSystem;
class GameCanvas;
class GameShare;
class Magic;
class MapView;
class PathFinder;
class WeatherParticle;
class XObj;
class XPet;
class XPlayer;
namespace e2d {
class CCTexture2D;
}
namespace RVX {
class Graphics;
}

// One task of the quest log: five signed bytes as the slot file stores them.
struct TaskRecord {
  int8_t state;    // 0 none, 1 active, 2 done
  int8_t kind;     // 1 owned-record count, 3 item count
  int8_t id;
  int8_t needed;   // count needed
  int8_t current;  // count reached
};
static_assert(sizeof(TaskRecord) == 5, "task records keep their stored size");

// Level globals shared by the level's code, zero at program start.
// Bit 0 of flightFlag: the hero is in flight and enters a scene in the
// flight state 12.
extern uint8_t flightFlag;
// The number handed to a screen before it opens.
extern uint8_t screenSourceByte;
// The open in-level menu tab; 255 none.
extern uint8_t menuTab;
// Set while the level update evaluates a task check.
extern uint8_t taskCheckFlag;

// ---- level tick and paint ----
namespace RVX {
class Graphics;
}
class Game;

// One message of `Game::messages`: its text and its vertical position.
struct Notice {
  virtual ~Notice() = default;
  std::string text;
  int32_t y = 0;
  int32_t extra = 0;
};

// How the level tick and paint reach the in-level screen of one level
// state. An entry without `shared` runs and paints nothing.
struct LevelScreen {
  void* (*shared)(Game* game) = nullptr;
  void (*handleTouch)(void* screen, int commandCode, int state, int touchWord) = nullptr;
  void (*paint)(void* screen, RVX::Graphics* graphics, int state) = nullptr;
  int menuTab = -1;            // set by the tick before the call; -1 leaves it
  bool isScreen = false;       // the paint dims the level and paints the screen
  bool paintSetsTab = false;   // the paint sets `menuTab` too
};
// ---- end of level tick and paint ----

class Game {
 public:
  static constexpr int kTaskCount = 70;
  static constexpr int kMapVisitedCount = 80;

  // A controller for a canvas whose map list holds mapCount maps. The
  // canvas may be null (a scratch controller for reading a map file).
  Game(GameCanvas* canvas, int mapCount);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- Level variables and tasks (Game.cpp) ----

  // Reads or, with write, stores a level variable: 0-3 the bytes of word 1
  // of varBlock, 4 and 6 the low half of word 2, 5 and 7 its high half. A
  // written value is cut to the field's width. Answers the value read, 0
  // for a write or an index outside 0-7.
  static int accessVar(Game* game, int index, int value, bool write);
  // Reads or writes one byte of a per-map array; map < 0 means the current
  // map (variable 2). Answers the byte (signed), 0 for a write, and 7 for a
  // map outside the map list, a map without its array or a position
  // outside it.
  static int accessVarArray(Game* game, int map, int position, int value, bool write);
  // 0 .. n - 1 from the runtime's random source; 0 for n <= 0.
  static int random(Game* game, int n);
  // Level variable 0 is not 4 (free play).
  static bool notInFreePlay(Game* game);
  // Marks an active task done when its count has reached the needed count;
  // nTaskDoneTicks becomes 9 when it was 0.
  static void checkTaskDone(Game* game, int index);
  // A new game: the per-map arrays and variables cleared, level state 16,
  // a new interpreter and combat bookkeeping, a new hero and pet (the old
  // ones released) with the hero's stacks, treasures and kit from the
  // tables, the tasks of data set 7, and the canvas's progress records at
  // their start. Always true.
  static bool startNewGame(Game* game);
  // Marks a milestone of the story; has no effect.
  static void markMilestone(Game* game, int number, bool flag);
  // Line n of textLines; "" when there is no such line.
  const char* textLine(int n) const;

  // Releases the arrays of the loaded map (not the per-map state arrays).
  void releaseMap();
  // Deletes the weather particles and forgets them.
  void releaseParticles();

  // ---- Map geometry (GameGeometry.cpp) ----

  // Fields of a map cell: (cell >> mapHeader[field + 1]) & cellMasks[field].
  enum CellField { kCellTile = 0, kCellBuilding = 1, kCellUnit = 2, kCellValue = 3 };
  // A field of a cell; 0 when the map has no such mask or its shift is not
  // a bit position.
  int cellField(int32_t cell, int field) const;
  // Columns (the length of row 0) and rows of the tile layer.
  int columnCount() const;
  int rowCount() const;
  // The attribute word of a tile id; -1 when the id has none (no tile, or
  // past tileAttributes), which blocks like an empty cell.
  int tileAttribute(int tileId) const;
  // The module drawn for a tile id; -1 when it has none.
  int tileModule(int tileId) const;

  // Map-pixel centre of a tile, into out (two shorts) or, when out is
  // null, into the scratch point viewGeometry[0..1]. Answers the point.
  static int16_t* tileToScreen(Game* game, int col, int row, int16_t* out);
  // The same centre for a map of that header and column count, before it is
  // stored in 16 bits.
  static void projectTile(const int8_t* header, int columns, int col, int row, int* x, int* y);
  // The inverse projection: with tileIndexes the tile (-1 on a negative
  // side), else the position in logic units. A zero divisor answers -1 on
  // that axis.
  static int16_t* screenToTile(Game* game, int x, int y, int16_t* out, bool tileIndexes);
  // A position moved a distance in logic units along a direction through
  // the projection, into the scratch point. A tile height of 0 leaves the
  // position where it is.
  static int16_t* offsetByDirection(Game* game, int x, int y, int distance, int direction);
  // Centres the view on a map-pixel point (a tile with fromTile), clamped
  // to the map; answers whether anything changed.
  static bool placeView(Game* game, int x, int y, bool fromTile, bool force);

  // ---- Scene loading (GameSceneLoad.cpp) ----

  // Loads map `map` and puts the hero on (tileX, tileY) facing direction;
  // tileX < 0 keeps the hero where it is. Unless keepObjects the map's
  // units, trigger cells and buildings replace the old ones. False, with
  // bNoLevel set and the missing-map message logged, for a map that is
  // missing, cut or cannot be played.
  static bool loadScene(Game* game, int map, int tileX, int tileY, int direction,
                        bool keepObjects);
  // Logic units per tile across and down for a map of that header (kind in
  // [0], tile width and height in [10] and [11]), as a scene load sets
  // nTileScaleX and nTileScaleY; each cut to a signed byte.
  static void tileScalesOf(const int8_t* header, int* scaleX, int* scaleY);
  // Says that map `map` cannot be loaded and why: once on standard error,
  // and to the player as the missing-map message in the dialogue box (also
  // logged); sets bNoLevel, so the level reports itself over.
  static void reportUnloadableMap(Game* game, int map, const std::string& why);

  // ---- Timekeeping of the level tick (GameUpdate.cpp) ----

  // One tick of the slow-motion ramp: the scheduler runs at fTimeScale, which
  // climbs back by 0.3 after 11 ticks below 0.3 and 6 ticks below 0.7, and
  // to 1 after 6 more; at 1 the scheduler runs at full speed and the script
  // control ends.
  static void rampTimeScale(Game* game);
  // Drops not yet past their landing y fall 10 pixels.
  static void ageDrops(Game* game);
  // The level's clock (varBlock word 0) one tick on. Its readers take it
  // modulo a period or a frame count, some as a frame or part number with no
  // floor, and no script reads it: it wraps through unsigned arithmetic
  // from the largest int to 0, so it never stops and never turns negative.
  static void stepClock(Game* game);

  // ---- Objects on the map (GameScene.cpp) ----

  // Whether a per-map array has the byte (map < 0: the current map).
  static bool hasVarArrayByte(Game* game, int map, int position);
  // What blocks the unit (or the effect) at (x, y) in logic units: the unit
  // itself at the map edge or on a blocking tile, another unit, or null.
  // mode bit 0 tests units, buildings and loot, bit 1 the tiles. With
  // touchNpcs the hero touching an object without frames queues its touch
  // event; the hero near a drop is offered it.
  static XObj* findBlocker(Game* game, int x, int y, XObj* unit, bool touchNpcs, Magic* effect,
                           int mode);
  // Puts a unit in view with frames into the draw list by depth key; false
  // for any other.
  static bool insertIntoDrawList(Game* game, XObj* unit);
  // One tick of every unit with frames, stopping at the first that asks.
  static void updateUnits(Game* game, int commandCode, int touchWord);
  // Deletes the extra screens (the list owns them), no menu tab, and
  // clears the scene flags.
  static void clearSceneFlags(Game* game);
  // A tutorial guide ended: the HUD takes commands again, and the objects
  // a finished monster wave froze for it move again.
  static void endGuide(Game* game);
  // A new system interpreter and combat bookkeeping (the old ones are
  // released); the three script bytes cleared.
  static void createScriptSystem(Game* game);
  // Without countItems the count of the hero's stack record id (as a
  // signed byte); with it the bag's records of that item id, plus one when
  // countShortcut is set and the hero wears it.
  static int countOwned(Game* game, int id, bool countItems, bool countShortcut);

  // ---- Stat formulas and item rolls (GameStats.cpp) ----

  // Combat value k (0-12) of a unit: the hero, the pet and other units
  // each by their own formula; 0 for other k. k 9 rolls damage (and keeps
  // the hero's damage range in its attributes 10 and 11).
  static int computeStat(Game* game, int k, XObj* unit);
  // 1 + 2 + ... + n; 0 for n < 1.
  static int sumOneTo(Game* game, int n);
  // The number of affixes of a piece of equipment of that kind.
  static int rollAffixCount(Game* game, int kind);
  // Picks count ids of a '/'-separated list into out (4 shorts, zeroed).
  static void rollEquipAffixes(Game* game, int count, const char* list, int16_t* out);
  // Picks count distinct ids of ids[0 .. length - 1] into out (4 shorts,
  // zeroed first); count >= 5 picks none; count >= length takes them in
  // order. ids is reordered by the picks.
  static void pickDistinct(Game* game, int16_t* ids, int count, int length, int16_t* out);
  // The percentage an item adds (potion healing, socketed gems); 0 for
  // any id without one.
  static int itemEffectValue(Game* game, int itemId);
  static void setSlowMotion(Game* game, float factor);
  // Switches the view's design resolution (show all) when it differs from
  // the size of the previous call (the first call only records its size)
  // and takes the visible size as the canvas's screen size.
  static void setDesignResolution(Game* game, int width, int height);
  // Always 0.
  static int skillBonus(Game* game, int skill, int level, bool flag);
  // The six daily-reward records to their starting kinds and amounts.
  static void resetRewardTable(Game* game);

  // ---- The quit question and the move pad (GameHudServices.cpp) ----

  // The dialogue box asks whether to quit, in the current language.
  static void askQuit(Game* game);
  // The virtual pad at the point, or at the pad centre while it is held.
  static void drawMovePad(Game* game, RVX::Graphics* g, int x, int y);

  // ---- Fields ----

  // References and the loaded map.
  GameCanvas* canvas = nullptr;      // the owning canvas; never changes
  Vector drawList;                   // units in drawing order, by depth key (not owned)
  int16_t* mapImageIds = nullptr;    // image ids of the current map's tiles
  int16_t* mapImageIds2 = nullptr;   // second image-id list of the map file
  std::string mapName;               // the current map's name
  int8_t mapHeader[12] = {};         // kind, cell shifts, projection h6..h9, tile width, height
  int8_t nTileScaleX = 16;           // logic units per tile across
  int8_t nTileScaleY = 16;           // logic units per tile down
  int32_t* cellMasks = nullptr;      // 5 masks applied after the header shifts
  int16_t* tileAttributes = nullptr;  // per tile id t >= 1: [2t-2] module, [2t-1] attribute word
  int16_t* placementRows[2] = {};    // building id - 1 and unit id - 1 -> animation row
  char*** scriptTexts = nullptr;     // per trigger set: its texts
  int32_t** scriptCommands = nullptr;  // per trigger set: its command words
  int32_t** tileLayer = nullptr;     // map cells, row by row
  // [0] [1] scratch point; [2] [3] first visible column, row; [4] [5]
  // column and row bounds; [6] [7] scroll; [8] [9] map size in pixels;
  // [10] [11] columns and rows.
  int16_t viewGeometry[12] = {};
  int8_t nDirtyBits = 127;           // 1 repaint, 2 rebuild the draw list, 4 view entered or left
  int16_t viewRect[4] = {};          // visible map area {left, top, right, bottom}
  int16_t screenRect[4] = {};        // (0, 0, screen width, screen height)
  bool bNoLevel = true;              // no level is running
  int8_t** levelVarArrays = nullptr;  // per map number: one byte per trigger set + 1
  // The states a loaded slot holds of maps past the pack's map list, kept to
  // be saved back unchanged (a new game has none): a pack that lists fewer
  // maps for a while does not drop them from the slot for good.
  std::vector<std::vector<int8_t>> mapStatesPastPack;

  // Tasks, variables and queues.
  TaskRecord taskRecords[kTaskCount] = {};
  int32_t varBlock[3] = {};          // tick counter, byte variables 0-3, 16-bit variables 4-7
  int32_t nTouchCooldown = 0;        // ticks before a screen takes the next touch
  int32_t nRewardCooldown = 0;       // reward and video countdown
  Vector eventQueue;                 // queued event records; state 19 runs the last
  Vector extraScreens;               // screens made on demand by the hero's input

  // The level's objects.
  XPlayer* player = nullptr;         // the hero (owned)
  XPet* pet = nullptr;               // the hero's companion (owned)
  XObj* lastTarget = nullptr;        // unit last hit by the hero
  MapView* mapView = nullptr;        // map drawing and camera (owned)
  GameShare* script = nullptr;       // the system trigger interpreter (owned)
  BattleSystem* battle = nullptr;    // live effects and loot drops (owned)
  PathFinder* pathFinder = nullptr;  // path finder over the current map (owned)
  Vector buildings;                  // static objects of the map (owned)
  Vector units;                      // NPCs and monsters of the map (owned)
  int16_t directions[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0},
                              {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // (dx, dy); 4-7 diagonal

  // Camera and script state.
  int16_t nViewX = 0, nViewY = 0;    // camera position in map pixels
  int16_t nScrollTargetX = 0, nScrollTargetY = 0;  // target of a scripted scroll
  XObj* scriptActor = nullptr;       // unit a script command moves
  bool bActorWaitArmed = false;      // wait state of a scripted unit action
  int32_t nActorWaitState = 0;
  int32_t scriptScratchA = 0, scriptScratchB = 0;  // interpreter operands between commands
  uint8_t scriptScratchByte = 0;
  int32_t nTaskIndex = 0;            // task record that wait code 12 evaluates
  int32_t nTextIndex = 0;            // text number within the event's text set
  int32_t nTextKind = 0;             // dialogue kind 0-7
  int32_t nTextLine = 0;             // current line
  int32_t textArgA = 0, textArgB = 0;  // further operands of the show-text command
  char** textLines = nullptr;        // canvas text 8 split at line breaks
  int16_t nMapId = -1;               // current map number; -1 before the first
  uint8_t sceneByte = 0;             // set by the scripted scroll and the hero's input
  uint8_t nShopKind = 0, nShopList = 0;  // shop parameters written by the script
  bool bScriptControl = false;       // the hero's input is held by a script or cut scene
  bool bCameraHeld = false;          // the camera does not follow the hero
  int8_t statusDurations[3] = {40, 15, 20};  // freeze, unused, stun ticks
  int8_t nTaskDoneTicks = 0;         // 9 when a task completes and it was 0
  int8_t nChoiceResult = -1;         // -1 until a choice is answered
  int8_t choiceSlot = -1;            // kept by the interpreter
  uint8_t scriptBytes[3] = {};       // cleared by createScriptSystem
  bool bStorySkipped = false;        // the running story text was skipped
  bool bStorySkipAllowed = false;    // a story text may be skipped
  bool bScreenOpen = false;          // an in-level screen is open
  bool bWalkThroughNpcs = false;     // the hero in states 11, 12 passes NPCs (fly probe)
  bool bActorMoving = false;         // a scripted unit move runs (wait code 11)
  int16_t nScriptCompare = 0;        // value the script compares

  // Saved bytes and tallies.
  uint8_t savedBytes50[50] = {};
  uint8_t mapVisited[kMapVisitedCount] = {};  // 1 once a scene of the map was loaded
  uint8_t newGameBytes8[8] = {};
  int16_t nTallyA = 0, nTallyB = 0, nTallyC = 0, nTallyD = 0;
  int16_t nTallyE = 0, nTallyF = 0;  // uses of the two potion kinds
  int16_t slotLevels[3] = {-1, -1, -1};  // per save slot: hero level
  int16_t slotExtra[3] = {-1, -1, -1};   // per save slot: hero class
  int16_t slotMaps[3] = {-1, -1, -1};    // per save slot: map number

  // Weather.
  WeatherParticle** particles = nullptr;  // owned particles, length-prefixed
  uint8_t nParticleCount = 0;
  bool bParticlesOn = true;
  uint8_t nParticleType = 0;

  // Script, messages, small map.
  int8_t autoPotionPercent[2] = {50, 50};  // hit points, mana: automatic potion thresholds
  uint8_t scriptCounters[31] = {};
  bool bScriptFlag = false;
  int32_t nScriptTimer = 0;          // countdown of the script; the level clock
  bool bScriptTimerShown = false;    // the HUD shows the script timer
  Vector messages;                   // pairs (text, y) shown one at a time
  bool bBoxShown = false;            // a dialogue box opened in this scene
  bool bBoxShownHud = false;         // the HUD hands no queued text to the toast
  int32_t nSmallMapMode = 0;
  int32_t nSmallMapLeft = 0, nSmallMapTop = 0;
  int32_t nSmallMapWidth = 0, nSmallMapHeight = 0;
  int32_t nSmallMapCols = 0, nSmallMapRows = 0;
  int32_t nSmallMapPixelsPerTile = 2;
  int32_t nSmallMapZoom = 1;
  int32_t lastEntryMap = 0, lastEntryX = 0, lastEntryY = 0, lastEntryDirection = 0;
  GameShare* lastEntryScript = nullptr;  // recorded by the scene entry
  e2d::CCTexture2D* smallMapTexture = nullptr;
  int32_t nHeroClass = 0;            // the hero's row in placementRows[1]; equipment class
  int32_t nSaveSlot = 0;             // current save slot 0-2
  int16_t nSettingsShort = 1;
  uint8_t nSettingsByte = 0;
  uint8_t nItemTextFlag = 0;
  bool bHudLocked = false;           // a tutorial runs: the HUD takes no commands
  int32_t nPlayTicks = 0;            // free-play ticks while not negative; stops at the largest int
  float fTimeScale = 1.0f;           // slow-motion factor
  bool bSmallMapBuilt = false;
  int32_t nScriptMarker = 0;
  int32_t nNextMarkerTag = 0;        // next node tag of small-map markers

  // Combat and object state the objects keep on the level.
  bool bHeroDown = false;            // the revive offer is open after the hero died
  // A boss died: no drops, no experience, no AI, no input for the hero;
  // over when a scene entry clears the scene flags.
  bool bFightOver = false;
  // No object is updated; over when the guide that asked for it ends, and
  // at the next scene entry.
  bool bFreezeObjects = false;
  bool bHoldAnims = false;           // animations stop on their last frame
  bool bFollowCamera = false;        // walking units with a camera flag move the camera
  bool bCritShake = false;           // a critical hit asks for a shake
  bool bPetHidden = false;           // the pet is not drawn
  int8_t cSkillCue = 0;              // cue of the last skill cast
  XObj* pEffectTarget = nullptr;     // scratch target of effect placement
  int16_t nKills = 0;                // units killed in the level
  bool bCentreFx = false;            // a centre effect drawn by the HUD
  int32_t nCentreFxTick = 0;

  // ---- level tick and paint (GameUpdate.cpp, GamePaint.cpp) ----
  static constexpr int kLevelStateCount = 37;  // level states 0-36
  // The in-level screens by level state; screen work fills the functions.
  static LevelScreen levelScreens[kLevelStateCount];
  // One level tick; true = the level is over (only while `bNoLevel`).
  static bool update(Game* game, int commandCode, int touchWord);
  // Runs the last queued event record by its wait code (state 19).
  static void runQueuedEvents(Game* game);
  // One tick of free play (GameFreePlay.cpp): the hero's timers, the
  // autosave, the automatic potions, the objects, the weather and the
  // camera. True when the hero's update ends the tick.
  static bool freePlay(Game* game, int commandCode, int touchWord);
  // Below its threshold the hero drinks the first potion held of rows 3
  // down to 0 (hit points) and 7 down to 4 (mana); at no hit points it
  // starts dying.
  static void useAutoPotions(Game* game);
  // One tick of every live effect of the combat bookkeeping.
  static void updateEffects(Game* game);
  // Appends a message below those already waiting.
  static void addNotice(Game* game, const char* text);
  // One frame of the level: map, loot, objects, message, small map, weather,
  // HUD, target bar, cinematic bars, then the open screen over the dimmed
  // level. Nothing while the canvas builds a level.
  static void paint(Game* game, RVX::Graphics* g);
  // The oldest message's banner and text.
  static void paintMessages(Game* game, RVX::Graphics* g);
  // Shows or hides the small map and places the hero's marker on it.
  static void paintSmallMap(Game* game, RVX::Graphics* g);
  static void paintParticles(Game* game, RVX::Graphics* g);
  // The small map of the loaded map into layer 10 (GameSmallMap.cpp).
  static void buildSmallMap(Game* game);
  // The zoom of the small map mode: 1 for mode 1, 2 for any other but 0.
  static void applySmallMapMode(Game* game);
  // Where the small map of the loaded map lies on the screen; the picture
  // and the touch zone that opens the world map both take it from here.
  static SmallMapPlace::Area smallMapArea(const Game* game);
  // ---- end of level tick and paint ----
};
