/*
 * Builds a headless level for screen tests and tears it down again. SetUp makes sure a scene is
 * running, then creates a packless 480 x 320 canvas, a Game over it with its battle system, and a
 * hero with empty stack and treasure records. It fills every frame slot with a crafted record,
 * registers the layout and digit id lists, and resets the shared probe screen to serve this level.
 * The helpers swap layout frames, build equipment rows and bag records, and snapshot the hero's
 * values. TearDown frees these objects in reverse dependency order before the base fixture's
 * TearDown.
 */
#include "tests/game/screens/screen_fixture.h"

#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCScene.h"
#include "game/world/DialogBox.h"
#include "tools/formats/FrameWords.h"

namespace zarntest {

namespace {

// Returns a new zero-initialised array of n ids counting up from first. For example, n = 3 and
// first = 100 gives 100, 101, 102; n = 0 gives an empty array.
int16_t* idList(int n, int first) {
  int16_t* ids = new int16_t[n]();
  for (int i = 0; i < n; ++i) ids[i] = static_cast<int16_t>(first + i);
  return ids;
}

// Encodes one part per (x, y) pair, each with a third field of 0 and a false flag, through
// zarnformats::frameWords. Each 64-bit word is then narrowed into a fresh int32 array.
int32_t* frameRecord(const std::vector<std::pair<int, int>>& parts) {
  zarnformats::Frame frame;
  for (const auto& p : parts) frame.parts.push_back({p.first, p.second, 0, false});
  const std::vector<int64_t> words = zarnformats::frameWords(frame);
  // Allocates at least one zeroed element, so an empty frame still gives an array that delete[]
  // can free.
  auto* record = new int32_t[words.size() > 0 ? words.size() : 1]();
  for (size_t k = 0; k < words.size(); ++k) record[k] = static_cast<int32_t>(words[k]);
  return record;
}

// Creates and switches to a new scene only when the director has none, so later SetUps reuse it.
// TearDown relies on getActiveScene() being non-null when it clears children.
void ensureRunningScene() {
  e2d::CCDirector* director = e2d::CCDirector::shared();
  if (director->getActiveScene() == nullptr) {
    director->pushSceneOnStack(e2d::CCScene::createScene());
    director->switchToNextScene();
  }
}

}  // namespace

void ProbeScreen::paint(RVX::Graphics* g, int) {
  // While the fade-in draws, the frame is not counted; paints only counts frames that reached
  // content.
  if (paintFadeIn(g, 0)) return;
  ++paints;
}

void ProbeScreen::handleTouch(int code, int, int touch) {
  // Zones are cleared on every touch before anything else, so an early return during the fade-in
  // leaves none registered.
  pCanvas->clearTouchZones();
  if (fadeInTick()) return;
  // Two zones are registered only for a nonzero touch word: one carrying the close code -7 and one
  // carrying code 5.
  if (touch != 0) {
    pCanvas->setTouchZone(0, 0, 0, 20, 20, -7);
    pCanvas->setTouchZone(1, 100, 100, 40, 40, 5);
  }
  // When resolveTouch returns true the touch is consumed and nothing is recorded or closed.
  if (resolveTouch(touch, true, false, &code)) return;
  if (code != 0) codes.push_back(code);
  // The close code is recorded before the screen closes, so codes also shows -7.
  if (code == -7) closeScreen();
  endTouch();
}

void ScreenTest::SetUp() {
  // The base fixture goes first because the port and runtime files it prepares are used by
  // everything below.
  RuntimeFilesTestOn<PortTest>::SetUp();
  ensureRunningScene();
  canvas = new GameCanvas(GameCanvas::NoPacks{});
  gameCanvas = canvas;
  // Canvas and base sizes are equal, so layout offsets from the centre land 1:1 on screen, e.g. x
  // offset -100 draws at 240 - 100 = 140.
  canvas->nCanvasWidth = kW;
  canvas->nCanvasHeight = kH;
  canvas->nBaseWidth = kW;
  canvas->nBaseHeight = kH;
  // The canvas must exist first because Game takes it. pGame is then set back on the canvas so
  // each points at the other.
  game = new Game(canvas, 4);
  canvas->pGame = game;
  game->battle = new BattleSystem(game);
  canvas->preloadSounds();
  hero = new XPlayer(game);
  game->player = hero;
  // Frames: layout frame i is frame id 100 + i; digit frame i is id i.
  canvas->pFrames = new int32_t*[kFrameCount]();
  // Every one of the 200 slots gets a two-part frame at (0, 0), so any frame id draws;
  // setLayoutFrame later replaces single slots.
  for (int i = 0; i < kFrameCount; ++i) canvas->pFrames[i] = frameRecord({{0, 0}, {0, 0}});
  canvas->pUiGroup24->append(idList(0, 0));
  // The second list of group 24 holds ids 100 to 199 (kFrameCount - kLayoutBase = 100 ids from
  // 100).
  canvas->pUiGroup24->append(idList(kFrameCount - kLayoutBase, kLayoutBase));
  canvas->pUiGroup3->append(idList(0, 0));
  // The second list of group 3 holds ids 0 to 99.
  canvas->pUiGroup3->append(idList(kLayoutBase, 0));
  // Menu bar: nine tabs 70 apart along the top.
  std::vector<std::pair<int, int>> tabs;
  // x runs -280, -210, ..., 280 (i = 8 gives -280 + 560), all at y -130.
  for (int i = 0; i < 9; ++i) tabs.push_back({-280 + 70 * i, -130});
  setLayoutFrame(21, tabs);
  // Stacks: 4 item rows, 2 stuff rows, 2 treasures.
  auto make = [](int n) {
    int16_t** records = new int16_t*[n]();
    for (int i = 0; i < n; ++i) records[i] = new int16_t[kStackRecordLen]();
    return records;
  };
  hero->pStacks = make(6);
  hero->pTreasures = make(2);
  hero->nItemRows = 4;
  hero->nBagCapacity = 40;
  // The requirement tests expect a level-5 requirement to pass against this value.
  hero->sAttr[27] = 5;
  screen = ProbeScreen::shared(game);
  // The probe outlives the level of an earlier test: it serves this one.
  screen->pGame = game;
  screen->pCanvas = canvas;
  screen->bHidden = true;
  screen->bFadeIn = false;
  screen->codes.clear();
  screen->paints = 0;
  itemSource = 0;
  // Both globals are reset so one test's settings cannot reach the next.
  menuTab = 255;
}

void ScreenTest::TearDown() {
  // Clears slot 6's hooks and every menu tab opener before calling bindLevelScreens.
  Game::levelScreens[6].shared = nullptr;
  Game::levelScreens[6].handleTouch = nullptr;
  Game::levelScreens[6].paint = nullptr;
  for (auto& opener : GameUI::menuTabOpeners) opener = nullptr;
  bindLevelScreens();
  DialogBox::destroy();
  // The hero and battle system go before the canvas, and the global pointer is nulled before the
  // canvas is deleted, so it never points at freed memory.
  delete hero;
  game->player = nullptr;
  delete game->battle;
  game->battle = nullptr;
  gameCanvas = nullptr;
  delete canvas;  // deletes the level controller and the tables
  // The scene stays running between tests; only its children are cleared.
  e2d::CCDirector::shared()->getActiveScene()->clearChildren();
  RuntimeFilesTestOn<PortTest>::TearDown();
}

void ScreenTest::setTable(int n, const std::vector<TableRow>& rows, int columns) {
  setCanvasDataSet(canvas, n, rows, columns);
}

void ScreenTest::setLayoutFrame(int frame, const std::vector<std::pair<int, int>>& parts) {
  // Takes a reference to slot kLayoutBase + frame (frame 21 is slot 121), frees its record and
  // stores the new one in place. Only frames below 100 stay inside the 200 slots.
  int32_t*& record = canvas->pFrames[kLayoutBase + frame];
  delete[] record;
  record = frameRecord(parts);
}

TableRow ScreenTest::equipRow(int kind, const std::vector<std::pair<int, TableCell>>& cells) {
  std::vector<std::pair<int, TableCell>> all = cells;
  // Kind always goes to column 1 after the given cells, and the row is 39 columns wide.
  all.push_back({1, static_cast<int64_t>(kind)});
  // Every class may wear it unless the test says otherwise.
  bool mask = false;
  for (const auto& c : cells) mask = mask || c.first == 36;
  // 127 has the low seven bits set, so classes 0 to 6 pass unless a cell supplies column 36.
  if (!mask) all.push_back({36, static_cast<int64_t>(127)});
  return tableRow(39, all);
}

int16_t* ScreenTest::addToBag(int row, int kind, const std::vector<std::pair<int, int>>& fields) {
  // Fields start zeroed: 0 is the row, 2 the count (1) and 3 the kind. The given fields are
  // written last, so they can overwrite any of these.
  auto* record = new int16_t[kEquipRecordLen]();
  record[0] = static_cast<int16_t>(row);
  record[2] = 1;
  record[3] = static_cast<int16_t>(kind);
  for (const auto& f : fields) record[f.first] = static_cast<int16_t>(f.second);
  hero->pBag->append(record);
  ++hero->nBagUsed;
  // The record is returned so a test can edit it in place after it is already in the bag.
  return record;
}

std::vector<int> ScreenTest::heroValues() const {
  std::vector<int> v;
  // Returns 28 attributes, 15 combat values and 3 hit point values, 46 in fixed order, so one
  // EXPECT_EQ compares them all.
  for (int i = 0; i < 28; ++i) v.push_back(hero->sAttr[i]);
  for (int i = 0; i < 15; ++i) v.push_back(hero->sCombat[i]);
  for (int i = 0; i < 3; ++i) v.push_back(hero->nHp[i]);
  return v;
}

}  // namespace zarntest
