// Save fixtures: the settings record "gameSet" and slot file "gameSave1" of
// prepared games, field by field in the order the save code writes them.
//   "pet":  the hero on the field at level 1 with the pet out and shown,
//           the elder's quest running (one slime of three).
//   "town": the hero in the town at level 3 after the quest, wearing the
//           Iron Sword, with both refine stones, the Ruby, the Flame Scroll,
//           jelly, potions, gold and diamonds.
//   "handin": the hero in the village at level 2, the elder's quest
//           complete (three slimes of three) and not yet handed in.
// Fields that no rule of the game fills for these states keep the values a new
// game gives them. The slot holds no unit records: the map's units keep the
// state the scene load gives them.
#include "tools/content/Saves.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content/MapNumbers.h"
#include "tools/content/Objects.h"

namespace zarncontent {
namespace {

using nlohmann::json;

class Fields {
 public:
  Fields& byte(int v) { return add({{"byte", v}}); }
  Fields& boolean(bool v) { return add({{"bool", v}}); }
  Fields& shortValue(int v) { return add({{"short", v}}); }
  Fields& intValue(std::int64_t v) { return add({{"int", v}}); }
  Fields& utf(const std::string& s) { return add({{"utf", s}}); }
  Fields& shorts(const std::vector<int>& v) { return add({{"array", "int16"}, {"values", v}}); }
  Fields& ints(const std::vector<std::int64_t>& v) { return add({{"array", "int32"}, {"values", v}}); }
  Fields& raw(const std::vector<int>& v) { return v.empty() ? *this : add({{"raw", v}}); }
  Fields& zeros(std::size_t n) { return raw(std::vector<int>(n, 0)); }
  // A byte count, then the bytes.
  Fields& byteList(const std::vector<int>& v) { return byte(static_cast<int>(v.size())).raw(v); }
  const json& list() const { return fields_; }

 private:
  Fields& add(const json& f) {
    fields_.push_back(f);
    return *this;
  }
  json fields_ = json::array();
};

struct Goods {
  int itemRow;
  int count;
};

struct Fixture {
  const char* name;
  int map, column, row, level;
  int weaponRow;                 // equipment row worn in gear slot 0
  std::int64_t gold, diamonds;
  bool petOut;
  std::vector<Goods> items;      // itemTable stacks
  int jelly;                     // stuffTable row 0
  std::vector<int> bagEquipment; // equipment rows in the bag
  // Per place: its trigger-set bytes (byte 1 is 2 once the map was entered);
  // a placeholder map has its one byte, 1, as a new game gives it.
  std::map<int, std::vector<int>> mapVars;
  std::vector<int> task2;        // state, kind, id, needed, current
  std::int64_t exp, nextExp;
};

// Item rows: use kind (column 1) and icon (column 14), as the stacks cache them.
struct ItemFacts {
  int row, kind, icon;
};
const ItemFacts kItems[] = {{0, 9, 18}, {1, 9, 18}, {2, 9, 18}, {3, 9, 19}, {4, 10, 20}, {5, 10, 20}, {6, 10, 20},
                            {7, 10, 22}, {8, 11, 46}, {29, 11, 24}, {30, 11, 25}, {31, 11, 26}, {35, 12, 49},
                            {50, 13, 51}, {51, 13, 53}};
constexpr int kItemRows = 52, kStuffRows = 1, kEquipRows = 93, kSkillSlots = 167;
// A new game's bag capacity: the fixtures fill no bag limit of their own.
constexpr int kNewGameBagCapacity = 32000;

// Equipment facts: kind (column 1), icon (22), class mask (36), level (37), attack (2).
struct EquipFacts {
  int kind, icon, classMask, level, attack;
};
EquipFacts equipFacts(int row) {
  switch (row) {
    case 0: return {1, 1, 7, 1, 5};
    case 1: return {1, 2, 7, 2, 12};
    case 2: return {3, 3, 7, 1, 0};
    case 3: return {2, 4, 7, 1, 0};
    default: return {6, 5, 7, 1, 3};
  }
}

// A bag record holds the equipment row; a worn record holds row + 1, as
// wearing a piece writes it (0 marks an empty gear slot), the same number as
// the hero's worn-id attribute.
std::vector<int> equipRecord(int row, bool worn) {
  std::vector<int> r(21, 0);
  const EquipFacts f = equipFacts(row);
  r[0] = worn ? row + 1 : row;
  r[2] = 1;
  r[3] = f.kind;
  r[10] = f.icon;
  r[11] = f.classMask;
  r[12] = f.level;
  return r;
}

// One object record: the full attribute set of the hero or the pet.
void objectRecord(Fields& f, int tableRow, std::int64_t kindWord, int column, int row, int level, int hp, int mana,
                  int side, int frameW, int frameH, const std::vector<int>& attributes, int critBonus,
                  const std::vector<std::vector<int>>& skillSlots) {
  f.boolean(true);
  f.ints({hp, hp, 0});
  std::vector<int> attr(28, 0);
  attr[0] = column * 16 + 8;
  attr[1] = row * 16 + 8;
  attr[4] = mana;
  attr[6] = mana;
  for (std::size_t i = 0; i < attributes.size(); i += 2) attr[static_cast<std::size_t>(attributes[i])] = attributes[i + 1];
  attr[27] = level;
  f.shorts(attr);
  f.shorts({});   // no head mark
  std::vector<int> state(101, 0);
  state[0] = state[2] = column;
  state[1] = state[3] = row;
  state[13] = side;
  state[24] = state[34] = 5;
  state[29] = state[30] = 255;
  state[33] = state[75] = 4;
  state[43] = 255;
  state[79] = 255;
  f.byteList(state);
  f.shorts({0, 0, 0, 0});
  f.byteList({256 - 6, 256 - 6, 6, 6});
  f.shortValue(frameH).shortValue(frameW).intValue(tableRow).intValue(kindWord);
  f.shortValue(tableRow);
  f.shorts(std::vector<int>(15, 0));
  f.intValue(kSkillSlots);
  for (int s = 0; s < kSkillSlots; ++s) {
    std::vector<int> slot = s < static_cast<int>(skillSlots.size()) ? skillSlots[static_cast<std::size_t>(s)]
                                                                      : std::vector<int>(7, 0);
    f.byte(7);
    std::vector<int> bytes;
    for (int v : slot) {   // the slots are copied as they lie in memory: little-endian
      bytes.push_back(v & 0xFF);
      bytes.push_back((v >> 8) & 0xFF);
    }
    f.raw(bytes);
  }
  f.byte(0);   // no monster actions
  f.byte(critBonus).boolean(false).byte(0).boolean(false);
  f.shortValue(0).shortValue(0).shortValue(0);
  f.boolean(false).boolean(false);
  for (int i = 0; i < 7; ++i) f.shortValue(0);
  f.byte(0).boolean(false);
}

json slotFile(const Fixture& x) {
  Fields f;
  f.intValue(0).intValue(0);   // hero class, slot
  // Tick counter; level state 4 (free play), sub id 0, the map; 16-bit variables.
  f.ints({3000, 4 | (x.map << 16), 0});
  f.shortValue(kMapCount);
  for (int m = 0; m < kMapCount; ++m) f.byteList(x.mapVars.count(m) ? x.mapVars.at(m) : std::vector<int>{1});
  f.byte(70);
  for (int t = 0; t < 70; ++t) f.raw(t == 2 ? x.task2 : std::vector<int>(5, 0));
  // The hero: skill 0 at level 1, skill 1 learnable.
  const EquipFacts weapon = equipFacts(x.weaponRow);
  const std::vector<std::vector<int>> heroSkills = {{0, 1, 2, 0, 2, 0, 0}, {0, 0, 4, 1, 4, 0, 0}};
  objectRecord(f, kHeroRow, 0x11, x.column, x.row, x.level, 100 + 10 * (x.level - 1), 50, 1, 24, 32,
               {7, 5, 8, 3, 9, 3, 10, weapon.attack, 11, weapon.attack + 4, 12, 2, 15, x.weaponRow + 1, 25,
                weapon.attack, 26, 3},
               5, heroSkills);
  // The pet beside the hero.
  objectRecord(f, kPetRow, 0x2F1, x.column - 1, x.row, 1, 60, 0, 47, 20, 16, {7, 3, 10, 3, 11, 5, 12, 1}, 0, {});
  f.boolean(x.petOut).boolean(x.petOut);
  f.shortValue(0);   // no unit records
  // Shortcut buttons: skill 0 on the first.
  f.byte(7);
  for (int s = 0; s < 7; ++s) f.shorts(s == 0 ? std::vector<int>{0, 0, 2, 5, 2, 120, 0} : std::vector<int>{-1, 0, 0, 0, 0, 0, 0});
  // Worn gear.
  f.byte(8);
  for (int s = 0; s < 8; ++s) f.shorts(s == 0 ? equipRecord(x.weaponRow, true) : std::vector<int>(21, 0));
  f.shortValue(static_cast<int>(x.bagEquipment.size()));
  for (int row : x.bagEquipment) f.shorts(equipRecord(row, false));
  f.shortValue(0);   // depot
  // Stacks: every item row, then the stuff row.
  f.shortValue(kItemRows + kStuffRows);
  int placesUsed = static_cast<int>(x.bagEquipment.size());
  for (int r = 0; r < kItemRows; ++r) {
    int kind = 0, icon = 0, count = 0;
    for (const ItemFacts& i : kItems)
      if (i.row == r) kind = i.kind, icon = i.icon;
    for (const Goods& g : x.items)
      if (g.itemRow == r) count = g.count;
    if (count > 0) ++placesUsed;
    f.shorts({r, 1, count, kind, icon});
  }
  if (x.jelly > 0) ++placesUsed;
  f.shorts({kItemRows, 2, x.jelly, 13, 30});
  f.shortValue(1);
  f.shorts({0, 3, 0, 15, 31});   // the treasure stack
  f.shortValue(1);
  f.shorts({3, 0, 3, 9, 18, 0, 0});   // the kit (never given)
  f.shortValue(kItemRows).shortValue(kEquipRows);
  f.ints({x.exp, x.nextExp});
  f.intValue(0).intValue(50);
  f.shortValue(x.level - 1).shortValue(5 * (x.level - 1));
  f.shorts({5, 3, 3, 3}).shortValue(5 * (x.level - 1)).shorts({0, 0, 0, 0});
  std::vector<int> visited(80, 0);
  for (const auto& [m, vars] : x.mapVars)
    if (vars.size() > 1 && vars[1] == 2) visited[static_cast<std::size_t>(m)] = 1;
  f.byteList(visited).byteList(std::vector<int>(50, 0));
  for (int i = 0; i < 6; ++i) f.shortValue(0);
  f.shortValue(kNewGameBagCapacity).byte(placesUsed).intValue(0).byte(0).byte(x.map);
  f.byte(2).raw({22, 17, 15, 1, 167, 17, 14, 1}).byte(0);   // two waypoint records, the current one
  f.byte(1).byte(0).byte(0).byteList({});
  f.intValue(4).byte(0).boolean(false).shortValue(0);
  f.byteList(std::vector<int>(31, 0));
  f.intValue(0).boolean(false).intValue(0).byte(0).boolean(false);
  f.intValue(1005).intValue(3000).shortValue(0);
  f.zeros(20).zeros(1200).zeros(2448).zeros(1080).zeros(2448).zeros(16);
  for (int i = 0; i < 6; ++i) f.boolean(false);
  f.zeros(8);
  return f.list();
}

json settingsFile(const Fixture& x) {
  Fields f;
  f.boolean(true).byte(1).boolean(true).boolean(true);
  f.utf("Save 1").utf("Empty").utf("Empty");   // text lines 82 and 81 of the English pack
  f.byteList(std::vector<int>(8, 0)).byteList(std::vector<int>(12, 0));
  f.shortValue(0);
  f.shorts({x.level, -1, -1}).shorts({0, -1, -1}).shorts({x.map, -1, -1});
  f.byteList({50, 50});
  f.intValue(x.diamonds).intValue(x.gold);
  f.byte(0).shortValue(1).boolean(false).boolean(false).intValue(0).intValue(0);
  std::vector<int> block(40, 0);
  block[0] = 1;
  f.raw(block).zeros(400).zeros(48).zeros(96).zeros(12);
  return f.list();
}

}  // namespace

json saveFixtures() {
  const std::vector<Fixture> fixtures = {
      {"pet", kFieldMap, 5, 12, 1, 0, 30, 200, true, {{0, 6}}, 2, {},
       {{kVillageMap, {1, 2, 2, 1}}, {kTownMap, {1, 1, 1, 1, 1}}, {kFieldMap, {1, 2, 1, 1, 1}}}, {1, 2, 0, 3, 1}, 40, 100},
      {"town", kTownMap, 10, 12, 3, 1, 520, 200, false, {{0, 4}, {4, 3}, {8, 1}, {35, 1}, {50, 2}, {51, 1}}, 5, {2},
       {{kVillageMap, {1, 2, 3, 1}}, {kTownMap, {1, 2, 1, 1, 1}}, {kFieldMap, {1, 2, 1, 1, 1}}}, {0, 2, 0, 3, 3}, 60, 304},
      {"handin", kVillageMap, 8, 11, 2, 0, 60, 200, false, {{0, 6}}, 2, {},
       {{kVillageMap, {1, 2, 2, 1}}, {kTownMap, {1, 1, 1, 1, 1}}, {kFieldMap, {1, 2, 1, 1, 1}}}, {2, 2, 0, 3, 3}, 40, 152},
  };
  json out = json::array();
  for (const Fixture& x : fixtures) {
    const std::string name = x.name;
    out.push_back({{"type", "save"}, {"path", name + "/gameSet"}, {"fields", settingsFile(x)}});
    out.push_back({{"type", "save"}, {"path", name + "/gameSave1"}, {"fields", slotFile(x)}});
  }
  return out;
}

}  // namespace zarncontent
