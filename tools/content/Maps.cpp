// The three maps (village, town, field, numbered in MapNumbers.h), their
// trigger scripts and the new-game prologue; placeholder maps for the other
// numbers below the map count.
#include <algorithm>

#include "tools/content/Tables.h"

namespace zarncontent {
namespace {

using nlohmann::json;

// Operand fields of the commands, by opcode.
constexpr std::int64_t talk(int text, int kind) { return (text << 14) | (kind << 10); }
constexpr std::int64_t sceneMap(int map) { return map << 10; }
constexpr std::int64_t sceneEnter(int col, int row, int dir) { return (1 << 18) | (col << 10) | (row << 2) | dir; }
constexpr std::int64_t varByte(int map, int pos, int value) { return (map << 12) | (pos << 5) | value; }
constexpr std::int64_t stateOp(int s, int d, int p, int b) { return (s << 17) | (d << 10) | (p << 5) | (b + 15); }
constexpr std::int64_t unitSetup(int group, int level, int row, int dir) {
  return (group << 14) | (level << 13) | (row << 2) | dir;
}
constexpr std::int64_t give(int kind, int id, int n) { return (kind << 18) | (id << 10) | (n + 500); }
constexpr std::int64_t points(int s, int v) { return (s << 17) | v; }
constexpr std::int64_t view(int s, int u, int a, int b) { return (s << 17) | (u << 12) | (a << 6) | b; }
constexpr std::int64_t task(int h, int n, int g, int k) { return (h << 16) | (n << 10) | (g << 2) | k; }

enum Op { kTalk = 0, kScene = 1, kCountdown = 2, kVarByte = 3, kState = 4, kUnitSetup = 5, kGive = 6, kPoints = 7,
          kView = 9, kTask = 10 };
enum Event { kNewGame = 0, kSceneStart = 1, kDeath = 2, kTouch = 4, kBranchYes = 9, kBranchNo = 10, kMapEntry = 12 };
enum TalkKind { kStory = 1, kNotice = 7 };
// The elder's trigger id (his set's number), the task state of a quest whose
// goal is met, and the head-mark column that clears a mark.
constexpr int kElderId = 2, kTaskComplete = 2, kNoMark = 5;
// Weather drawn as nodes (type 1), so the screens drawn later cover it; lines
// (type 2) are drawn at once and would land over every screen.
constexpr int kNodeRain = 1;

constexpr int kGrassTile = 1, kWallTile = 2, kPathTile = 3;
// The east gateways of the village and the field, and the cell two steps
// inside them where the hero arrives from the west.
constexpr int kEastGate = 35, kEastArrival = 33;

constexpr std::int64_t cell(int tile, int building, int unit, int value) {
  return tile | (building << 8) | (unit << 16) | (static_cast<std::int64_t>(value) << 24);
}

struct Bi {
  const char* en;
  const char* zh;
};

struct Set {
  std::vector<Bi> texts;
  std::vector<std::int64_t> commands;
};

struct MapPlan {
  int number;
  const char* name;
  const char* nameZh;
  int columns, rows;
  std::vector<int> unitRows;
  std::vector<int> images;
  std::vector<Set> sets;   // set 0 first
  std::vector<std::pair<std::pair<int, int>, std::int64_t>> cells;   // (column, row) -> cell
};

// Exits stand where the HUD leaves the view free on every canvas (the
// checker's "exits and arrival cells clear of the HUD"): the right-hand
// controls and the pad cover the map's lower corners and most of its east
// edge, so an east exit is a gateway in a wall that closes the map's last
// columns, at rows the controls leave free; a west exit lies on the west
// edge below the small map and above the pad. A path leads to each exit and
// runs through it.

// An east gateway: wall from `column` to the east edge, open on rows
// first..last, whose cells at `column` are the exit's trigger cells.
void eastGate(MapPlan& m, int column, int first, int last, int trigger) {
  for (int y = 1; y < m.rows - 1; ++y)
    for (int x = column; x < m.columns; ++x) {
      const bool gate = y >= first && y <= last;
      m.cells.push_back({{x, y}, gate ? cell(kPathTile, 0, 0, x == column ? trigger : 0) : cell(kWallTile, 0, 0, 0)});
    }
  for (int y = first; y <= last; ++y)
    for (int x = column - 4; x < column; ++x) m.cells.push_back({{x, y}, cell(kPathTile, 0, 0, 0)});
}

// A west exit on the map's edge column 1, rows first..last, with its path.
void westGate(MapPlan& m, int first, int last, int trigger) {
  for (int y = first; y <= last; ++y) {
    m.cells.push_back({{0, y}, cell(kPathTile, 0, 0, 0)});
    m.cells.push_back({{1, y}, cell(kPathTile, 0, 0, trigger)});
    for (int x = 2; x <= 5; ++x) m.cells.push_back({{x, y}, cell(kPathTile, 0, 0, 0)});
  }
}

std::vector<MapPlan> mapPlans() {
  std::vector<MapPlan> m;
  const std::vector<int> baseImages = {kTilesImage, kPetImage, kEffectsImage, kPortraitImage};
  // --- the village -----------------------------------------------------------
  MapPlan v{kVillageMap, "Village", "村庄", 40, 25, {kHeroRow, kPetRow, kElderRow, kPortraitRow, kHeadMarkRow, kOneShotRow, kGlowRow},
            baseImages, {}, {}};
  v.images.push_back(kElderImage);
  v.images.push_back(kHouseImage);
  // Each map's scene start plays its music (track a - 1) and shows the HUD.
  v.sets.push_back({{}, {command(kSceneStart, 0, kView, view(7, 0, kVillageTrack + 1, 0)),
                         command(kSceneStart, 0, kView, view(6, 0, 0, 0))}});
  v.sets.push_back({{{"@0104$3Elder:Ah, you are awake at last!\n@0088$1Hero:Where am I?\n@0104$3Elder:In our village. Come and talk to me.",
                      "@0104$3村长:啊，你终于醒了！\n@0088$1勇者:这是哪里？\n@0104$3村长:这是我们的村子。过来和我说话吧。"}},
                    {command(kMapEntry, 1, kView, view(5, 2, 1, 0)), command(kMapEntry, 1, kTalk, talk(0, kStory)),
                     command(kMapEntry, 1, kView, view(5, 2, 0, 0)), command(kMapEntry, 1, kGive, give(2, 0, 3)),
                     command(kMapEntry, 1, kVarByte, varByte(kVillageMap, 1, 2)),
                     // On every later entry (after the elder's own scene
                     // start marks him): a quest complete and not yet handed
                     // in puts the hand-in mark over the elder.
                     command(kMapEntry, 2, kTask, task(2, 2, kTaskComplete, 0)),
                     command(kBranchYes, 2, kTask, task(0, kElderId, kHandInMark, 0))}});
  v.sets.push_back({{{"@0104$3Elder:Slimes have overrun the field to the east.\n@0104$3Elder:Please defeat three of them for us.",
                      "@0104$3村长:史莱姆占领了东边的原野。\n@0104$3村长:请帮我们打倒三只。"},
                     {"@0104$3Elder:Thank you! Take these potions. Good luck.", "@0104$3村长:谢谢你！带上这些药水，祝你好运。"},
                     {"@0104$3Elder:Come back when you are ready.", "@0104$3村长:准备好了再来找我。"},
                     {"@0104$3Elder:Quest complete: Slime Trouble!\n@0104$3Elder:You did it! Here is your reward.",
                      "@0104$3村长:任务完成：史莱姆之患！\n@0104$3村长:你做到了！这是给你的奖励。"},
                     {"@0104$3Elder:There are still slimes in the field.", "@0104$3村长:原野上还有史莱姆。"},
                     {"@0104$3Elder:Thanks to you the village is safe.", "@0104$3村长:多亏了你，村子安全了。"}},
                    {command(kSceneStart, 0, kUnitSetup, unitSetup(3, 1, 2, 0)),
                     command(kSceneStart, 1, kTask, task(0, kElderId, kOfferMark, 0)),
                     command(kSceneStart, 2, kTask, task(0, kElderId, kBusyMark, 0)),
                     command(kTouch, 1, kTalk, talk(0, kStory)),
                     command(kTouch, 1, kTask, task(1, 2, 1, 0)),
                     command(kTouch, 1, kTask, task(2, 2, 1, 0)),
                     command(kBranchYes, 1, kVarByte, varByte(kVillageMap, 2, 2)),
                     command(kBranchYes, 1, kTask, task(0, kElderId, kBusyMark, 0)),
                     command(kBranchYes, 1, kGive, give(2, 0, 5)),
                     command(kBranchYes, 1, kTalk, talk(1, kStory)),
                     command(kBranchNo, 1, kTalk, talk(2, kStory)),
                     command(kTouch, 2, kTask, task(4, 2, 0, 0)),
                     command(kBranchYes, 2, kTalk, talk(3, kStory)),
                     command(kBranchYes, 2, kGive, give(0, 0, 50)),
                     command(kBranchYes, 2, kPoints, points(0, 200)),
                     command(kBranchYes, 2, kGive, give(1, 1, 1)),
                     // Handed in: the task's record returns to state 0, so it
                     // leaves the log and the world map, and the elder's story
                     // moves on to its last line, which offers nothing.
                     command(kBranchYes, 2, kTask, task(1, 2, 0, 0)),
                     command(kBranchYes, 2, kVarByte, varByte(kVillageMap, 2, 3)),
                     command(kBranchYes, 2, kTask, task(0, kElderId, kNoMark, 0)),
                     command(kBranchYes, 2, kTask, task(5, 1, 1, 0)),
                     command(kBranchNo, 2, kTalk, talk(4, kStory)),
                     command(kTouch, 3, kTalk, talk(5, kStory))}});
  v.sets.push_back({{}, {command(kTouch, 0, kScene, sceneMap(kFieldMap)), command(kTouch, 0, kScene, sceneEnter(3, 12, 1))}});
  for (int x = 19; x <= 21; ++x)
    for (int y = 4; y <= 5; ++y) v.cells.push_back({{x, y}, cell(kWallTile, 0, 0, 0)});
  v.cells.push_back({{20, 5}, cell(kWallTile, 3, 0, 0)});
  v.cells.push_back({{12, 8}, cell(kGrassTile, 0, 3, 2)});
  eastGate(v, kEastGate, 7, 9, 3);
  m.push_back(v);

  // --- the town --------------------------------------------------------------
  // The shopkeeper is unit 3 of the town's rows, the merchant unit 8.
  MapPlan t{kTownMap, "Town", "城镇", 30, 20,
            {kHeroRow, kPetRow, kTraderRow, kPortraitRow, kHeadMarkRow, kOneShotRow, kGlowRow, kMerchantRow},
            baseImages, {}, {}};
  t.images.push_back(kTraderImage);
  t.images.push_back(kMerchantImage);
  t.sets.push_back({{}, {command(kSceneStart, 0, kView, view(7, 0, 2, 0)), command(kSceneStart, 0, kView, view(6, 0, 0, 0))}});
  t.sets.push_back({{{"Town: buy supplies here.", "城镇：在这里购买补给。"}},
                    {command(kMapEntry, 1, kTalk, talk(0, kNotice)), command(kMapEntry, 1, kVarByte, varByte(kTownMap, 1, 2))}});
  t.sets.push_back({{{"@0105$4Shopkeeper:Welcome! Take a look at my wares.", "@0105$4店主:欢迎！看看我的货物吧。"}},
                    {command(kSceneStart, 0, kUnitSetup, unitSetup(4, 1, 4, 0)), command(kTouch, 0, kTalk, talk(0, kStory)),
                     command(kTouch, 0, kState, stateOp(1, 0, 0, -15))}});
  t.sets.push_back({{{"@0106$3Merchant:A rare ring, for diamonds only!", "@0106$3行商:稀有的戒指，只收钻石！"}},
                    {command(kSceneStart, 0, kUnitSetup, unitSetup(3, 1, 5, 0)), command(kTouch, 0, kTalk, talk(0, kStory)),
                     command(kTouch, 0, kState, stateOp(2, 2, 0, -15))}});
  t.sets.push_back({{}, {command(kTouch, 0, kScene, sceneMap(kFieldMap)), command(kTouch, 0, kScene, sceneEnter(kEastArrival, 8, 3))}});
  t.cells.push_back({{8, 6}, cell(kGrassTile, 0, 3, 2)});
  t.cells.push_back({{14, 6}, cell(kGrassTile, 0, 8, 3)});
  // Rows 9-10: the band of the west edge between the small map and the pad
  // on the 448- and 480-wide canvases, which show the whole town's height.
  westGate(t, 9, 10, 4);
  m.push_back(t);

  // --- the field ---------------------------------------------------------------
  MapPlan f{kFieldMap, "Field", "原野", 40, 25, {kHeroRow, kPetRow, kSlimeRow, kPortraitRow, kHeadMarkRow, kOneShotRow, kGlowRow},
            baseImages, {}, {}};
  f.images.push_back(kSlimeImage);
  f.sets.push_back({{}, {command(kSceneStart, 0, kView, view(7, 0, 5, 0)), command(kSceneStart, 0, kView, view(6, 0, 0, 0)),
                         command(kSceneStart, 0, kView, view(7, 1, kNodeRain, 10))}});
  f.sets.push_back({{{"Field: beware of slimes!", "原野：小心史莱姆！"}},
                    {command(kMapEntry, 1, kTalk, talk(0, kNotice)), command(kMapEntry, 1, kVarByte, varByte(kFieldMap, 1, 2))}});
  f.sets.push_back({{}, {command(kSceneStart, 0, kUnitSetup, unitSetup(2, 1, 3, 0)), command(kDeath, 0, kCountdown, 300),
                         // Counted only below the goal: a met goal branches to
                         // type 9, which has no command.
                         command(kDeath, 0, kTask, task(4, 2, 0, 0)),
                         command(kBranchNo, 0, kTask, task(3, 2, 1, 0))}});
  f.sets.push_back({{}, {command(kTouch, 0, kScene, sceneMap(kVillageMap)), command(kTouch, 0, kScene, sceneEnter(kEastArrival, 8, 3))}});
  f.sets.push_back({{}, {command(kTouch, 0, kScene, sceneMap(kTownMap)), command(kTouch, 0, kScene, sceneEnter(3, 8, 1))}});
  for (int x = 10; x <= 12; ++x) f.cells.push_back({{x, 18}, cell(kWallTile, 0, 0, 0)});
  for (int y = 5; y <= 7; ++y) f.cells.push_back({{25, y}, cell(kWallTile, 0, 0, 0)});
  for (auto [x, y] : std::vector<std::pair<int, int>>{{12, 6}, {20, 15}, {28, 9}, {30, 13}})
    f.cells.push_back({{x, y}, cell(kGrassTile, 0, 3, 2)});
  westGate(f, 11, 13, 3);
  eastGate(f, kEastGate, 7, 9, 4);
  m.push_back(f);

  // --- placeholders -------------------------------------------------------------
  // One wall cell: no name, no trigger set (an empty set 0 is written), no
  // unit or building row, no picture.
  for (int number : kPlaceholderMaps) m.push_back(MapPlan{number, "", "", 1, 1, {}, {}, {}, {}});
  std::sort(m.begin(), m.end(), [](const MapPlan& a, const MapPlan& b) { return a.number < b.number; });
  return m;
}

}  // namespace

std::vector<std::int64_t> prologue() {
  return {command(kNewGame, 0, kScene, sceneMap(kVillageMap)), command(kNewGame, 0, kScene, sceneEnter(5, 8, 0))};
}

json maps(Language l, const ObjectContent& objects) {
  json out = json::array();
  for (const MapPlan& s : mapPlans()) {
    const bool place = s.name[0] != '\0';
    std::vector<std::int64_t> tiles(static_cast<std::size_t>(s.columns * s.rows), cell(kGrassTile, 0, 0, 0));
    for (int y = 0; y < s.rows; ++y)
      for (int x = 0; x < s.columns; ++x)
        if (x == 0 || y == 0 || x == s.columns - 1 || y == s.rows - 1)
          tiles[static_cast<std::size_t>(y * s.columns + x)] = cell(kWallTile, 0, 0, 0);
    for (const auto& [at, value] : s.cells) tiles[static_cast<std::size_t>(at.second * s.columns + at.first)] = value;
    json sets = json::array();
    for (const Set& set : s.sets) {
      json texts = json::array();
      for (const Bi& t : set.texts) texts.push_back(l == kEnglish ? t.en : t.zh);
      sets.push_back({{"texts", texts}, {"commands", set.commands}});
    }
    out.push_back({{"type", "map"},
                   {"path", std::string(languageFolder(l)) + "/resmap" + std::to_string(s.number) + ".bin"},
                   {"name", l == kEnglish ? s.name : s.nameZh},
                   {"imageIds", s.images},
                   {"triggerSets", sets},
                   {"header", {0, 0, 8, 16, 24, 0, 16, 0, 16, 0, 16, 16}},
                   {"cellMasks", {0xFF, 0xFF, 0xFF, 0x7F, 0}},
                   {"tileAttributes", {objects.grassModule, 0x7DF0, objects.wallModule, 0x7DFF, objects.pathModule, 0x7DF0}},
                   {"buildingRows", place ? json{kSparkRowA, kSparkRowB, kHouseRow} : json::array()},
                   {"unitRows", s.unitRows},
                   {"columns", s.columns},
                   {"rows", s.rows},
                   {"tiles", tiles}});
  }
  return out;
}

}  // namespace zarncontent
