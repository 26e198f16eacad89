// Texts and data sets. Every integer column is a whole word (word n for column
// n), every text column a string slot, so negative values survive and every
// descriptor stays inside its record.
#include <map>
#include <set>
#include <variant>

#include "tools/content/Tables.h"

namespace zarncontent {
namespace {

using nlohmann::json;

// Holds one text in both languages, so a single row list builds the data set for either language.
struct Bi {
  const char* en;
  const char* zh;
  // Any language other than kEnglish gets the Chinese text.
  std::string in(Language l) const { return l == kEnglish ? en : zh; }
};

using Cell = std::variant<std::int64_t, Bi>;
using Row = std::map<int, Cell>;

// A data set of `columns` columns; the columns in `text` hold strings.
json table(Language l, int columns, const std::set<int>& text, const std::vector<Row>& rows) {
  // Integer column c is read from word c, while text columns take string slots numbered from 0 in
  // column order. For skills' text columns {0, 7, 10}, column 0 gets slot 0, column 7 slot 1 and
  // column 10 slot 2, while column 1 stays word 1.
  json cols = json::array();
  std::map<int, int> slot;
  for (int c = 0; c < columns; ++c) {
    const std::string name = "c" + std::to_string(c);
    if (text.count(c)) {
      // The slot is counted before the insertion, so it equals the number of text columns to the
      // left of c.
      const int s = static_cast<int>(slot.size());
      slot[c] = s;
      cols.push_back({{"name", name}, {"string", s}});
    } else {
      cols.push_back({{"name", name}, {"int", c}});
    }
  }
  // Each record holds only the columns its row sets; a column the row leaves out is absent from
  // that record, not written as zero.
  json records = json::array();
  for (const Row& r : rows) {
    json rec = json::object();
    for (const auto& [c, v] : r) {
      const std::string name = "c" + std::to_string(c);
      // An integer cell is written as a number; a Bi cell is resolved to the requested language
      // here, so the same rows serve both languages.
      if (const auto* i = std::get_if<std::int64_t>(&v))
        rec[name] = *i;
      else
        rec[name] = std::get<Bi>(v).in(l);
    }
    records.push_back(rec);
  }
  return {{"columns", cols}, {"records", records}};
}

// Name for rows that exist only so later rows keep their indices.
const Bi kFiller{"-/-", "-/-"};

// Skill texts: the screens show the name, ":" and the description, wrapped
// at 180 pixels (200 in the popup) without regard to words, so each
// description breaks its own lines ('$') short enough for both widths.
struct SkillText {
  Bi name, text;
};

// One entry per skill row, in row order. The loop that copies them depends on skills having
// exactly 28 rows: 2 learnable plus 26 others.
const SkillText kSkillTexts[28] = {
    {{"Slash", "斩击"}, {"$A quick slash:$120% damage,$+20% per level.", "$快速斩击：$120%伤害，$每级+20%。"}},
    {{"Whirl", "旋风斩"}, {"$A spinning attack:$150% damage,$+30% per level.", "$旋转攻击：$150%伤害，$每级+30%。"}},
    {{"Fire Bolt", "火球术"}, {"$Hurls a bolt of fire.$Not in the demo.", "$发射一团火焰。$试玩版未开放。"}},
    {{"Ice Shard", "冰锥术"}, {"$Freezes a foe.$Not in the demo.", "$冻住一个敌人。$试玩版未开放。"}},
    {{"Thunder", "雷击"}, {"$Calls down lightning.$Not in the demo.", "$召唤落雷。$试玩版未开放。"}},
    {{"Strength", "力量精通"}, {"$Passive: more attack.$Not in the demo.", "$被动：提高攻击。$试玩版未开放。"}},
    {{"Toughness", "坚韧"}, {"$Passive: tougher.$Not in the demo.", "$被动：提高防御。$试玩版未开放。"}},
    {{"Swiftness", "迅捷"}, {"$Passive: more dodge.$Not in the demo.", "$被动：提高闪避。$试玩版未开放。"}},
    {{"Guard", "守护"}, {"$On or off: blocks$some damage.$Not in the demo.", "$开关技能：$抵挡部分伤害。$试玩版未开放。"}},
    {{"Charge", "冲锋"}, {"$Rushes at a foe.$Not in the demo.", "$冲向敌人。$试玩版未开放。"}},
    {{"Quake", "地震"}, {"$Shakes the ground.$Not in the demo.", "$震动大地。$试玩版未开放。"}},
    {{"Blizzard", "暴风雪"}, {"$A storm of ice.$Not in the demo.", "$冰雪风暴。$试玩版未开放。"}},
    {{"Chain Bolt", "连锁闪电"}, {"$Lightning that jumps$from foe to foe.$Not in the demo.", "$在敌人间跳跃$的闪电。$试玩版未开放。"}},
    {{"Heal", "治疗术"}, {"$Restores health.$Not in the demo.", "$恢复生命。$试玩版未开放。"}},
    {{"Dash", "疾冲"}, {"$A quick step aside.$Not in the demo.", "$快速闪身。$试玩版未开放。"}},
    {{"Keen Eye", "会心"}, {"$Passive: more$critical hits.$Not in the demo.", "$被动：提高暴击。$试玩版未开放。"}},
    {{"Iron Skin", "铁壁"}, {"$Passive: less damage$taken.$Not in the demo.", "$被动：减少受到$的伤害。$试玩版未开放。"}},
    {{"Focus", "专注"}, {"$Passive: more mana.$Not in the demo.", "$被动：提高魔法上限。$试玩版未开放。"}},
    {{"Rage", "狂暴"}, {"$On or off: more$attack, less defence.$Not in the demo.", "$开关技能：提高攻击，$降低防御。$试玩版未开放。"}},
    {{"Meteor", "陨石"}, {"$A falling star.$Not in the demo.", "$召唤陨石。$试玩版未开放。"}},
    {{"Tornado", "龙卷风"}, {"$A whirling wind.$Not in the demo.", "$召唤旋风。$试玩版未开放。"}},
    {{"Blade Rain", "剑雨"}, {"$Swords from the sky.$Not in the demo.", "$天降剑雨。$试玩版未开放。"}},
    {{"Shock Wave", "冲击波"}, {"$A wave of force.$Not in the demo.", "$释放冲击波。$试玩版未开放。"}},
    {{"Holy Light", "圣光"}, {"$Light that heals$and harms.$Not in the demo.", "$治愈并伤害$的圣光。$试玩版未开放。"}},
    {{"Mana Flow", "法力涌动"}, {"$Passive: mana comes$back faster.$Not in the demo.", "$被动：魔法恢复$更快。$试玩版未开放。"}},
    {{"Evasion", "闪避"}, {"$Passive: more dodge.$Not in the demo.", "$被动：提高闪避。$试玩版未开放。"}},
    {{"Vampire", "吸血"}, {"$Passive: hits restore$some health.$Not in the demo.", "$被动：攻击时$恢复生命。$试玩版未开放。"}},
    {{"Shadow", "暗影"}, {"$On or off: harder$to see.$Not in the demo.", "$开关技能：$更难被发现。$试玩版未开放。"}},
};

// Only rows 0 and 1 set levels and numbers. Their column 10 texts "-1/0" and "0/2" differ from the
// "-1/0" that the other 26 rows carry.
json skills(Language l) {
  std::vector<Row> rows = {
      {{1, 0}, {3, 5}, {4, 2}, {9, 5}, {10, Bi{"-1/0", "-1/0"}}, {14, 40}, {30, 120}, {43, 20}},
      {{1, 1}, {3, 10}, {4, 4}, {9, 5}, {10, Bi{"0/2", "0/2"}}, {14, 44}, {30, 150}, {43, 30}},
  };
  // The other skills are named and described but cannot be learnt (maximum
  // level 0).
  for (int i = 2; i < 28; ++i) rows.push_back({{10, Bi{"-1/0", "-1/0"}}});
  // rows.size() is 28 here, matching kSkillTexts, so every skill row gets its name and
  // description.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Column 0 takes the name and column 7 the description; both are in the text set passed to
    // table below, so they become strings.
    rows[i][0] = kSkillTexts[i].name;
    rows[i][7] = kSkillTexts[i].text;
  }
  // 44 columns cover column 43, the highest one the learnable rows set; columns 0, 7 and 10 are
  // strings.
  return table(l, 44, {0, 7, 10}, rows);
}

json units(Language l) {
  // Every person built this way shares the same numbers, with 4000 in column 1, and differs only
  // in the name.
  auto npc = [](Bi name) {
    return Row{{0, name}, {1, 4000}, {2, 1}, {12, 6}, {14, 5}, {17, 5}, {20, 5}, {23, 5}, {40, Bi{"", ""}}};
  };
  // Row order fixes the unit index: 0 hero, 1 pup, 2 elder, 3 slime, 4 shopkeeper, 5 merchant.
  std::vector<Row> rows = {
      {{0, Bi{"Hero", "勇者"}}, {1, 0}, {2, 100}, {3, 50}, {4, 5}, {5, 3}, {6, 3}, {7, 3}, {10, 2}, {12, 4},
       {13, 5}, {14, 1}, {39, 5}, {40, Bi{"", ""}}},
      {{0, Bi{"Pup", "小狗"}}, {1, 11}, {2, 60}, {4, 3}, {8, 3}, {9, 5}, {10, 1}, {11, 6}, {12, 4}, {13, 3},
       {14, 5}, {17, 5}, {20, 5}, {23, 5}, {40, Bi{"", ""}}},
      npc(Bi{"Elder", "村长"}),
      {{0, Bi{"Slime", "史莱姆"}}, {1, 211}, {2, 60}, {8, 8}, {9, 12}, {10, 2}, {11, 5}, {12, 3}, {13, 2},
       {14, 3}, {15, 0}, {16, 30}, {17, 2}, {18, 0}, {19, 50}, {20, 1}, {21, 2}, {22, 10}, {23, 5}, {24, 0},
       {25, 0}, {38, 40}, {40, Bi{"0%1%0%60%1", "0%1%0%60%1"}}, {42, 10}},
      npc(Bi{"Shopkeeper", "店主"}),
      npc(Bi{"Merchant", "行商"}),
  };
  // 43 columns reach column 42, which only the slime row sets; columns 0 and 40 are strings, so
  // the slime's "%"-separated column 40 stays text.
  return table(l, 43, {0, 40}, rows);
}

json actions(Language l) {
  // A single row whose only column is one "%"-separated text, kept identical in both languages.
  return table(l, 1, {0}, {{{0, Bi{"1%0%24%4%10%0%0%0%0%0%0%0%0%0%0%0%0%255%0%0%0%0%0%0%2%0%0",
                                  "1%0%24%4%10%0%0%0%0%0%0%0%0%0%0%0%0%255%0%0%0%0%0%0%2%0%0"}}}});
}

json equipment(Language l) {
  // Each of the 93 rows starts as filler with "0" in text column 38; only the indices assigned
  // below become real pieces.
  std::vector<Row> rows(93, Row{{0, kFiller}, {38, Bi{"0", "0"}}});
  auto piece = [](Bi name, int kind, int atk, int def, int price, int shop, int quality, int icon, int sockets,
                  int level) {
    // Arguments map to columns in order: name 0, kind 1, attack 2, defence 3, price 19, shop 20,
    // quality 21, icon 22, sockets 35, level 37. Column 36 is always 7.
    return Row{{0, name}, {1, kind}, {2, atk}, {3, def}, {19, price}, {20, shop}, {21, quality}, {22, icon},
               {35, sockets}, {36, 7}, {37, level}, {38, Bi{"0", "0"}}};
  };
  // The name text holds three "/"-separated parts, as here a name and two descriptions; the pieces
  // below use "-" for an empty part.
  rows[0] = piece({"Wooden Sword/A practice sword./A finely balanced sword.", "木剑/练习用的剑。/做工精良的练习剑。"}, 1, 5, 0, 40, 0, 1, 1, 0, 1);
  rows[1] = piece({"Iron Sword/A sturdy blade, one socket./A perfect iron blade.", "铁剑/带一个镶孔的结实铁剑。/完美的铁剑。"}, 1, 12, 0, 300, 1, 2, 2, 1, 2);
  rows[2] = piece({"Leather Cap/Light head protection./-", "皮帽/轻便的头部护具。/-"}, 3, 0, 3, 120, 1, 1, 3, 0, 1);
  rows[3] = piece({"Cloth Armour/Simple body armour./-", "布甲/简单的护甲。/-"}, 2, 0, 5, 200, 1, 1, 4, 0, 1);
  rows[4] = piece({"Silver Ring/A travelling merchant's ring./-", "银戒指/行商带来的戒指。/-"}, 6, 3, 1, 0, 0, 3, 5, 0, 1);
  rows[13] = piece({"Traveller's Boots/Seven-day reward./-", "旅行靴/七日奖励。/-"}, 4, 0, 2, 50, 0, 2, 6, 0, 1);
  // Two sets at scattered indices, five and six pieces. Kinds and icons follow position i, so the
  // first set uses icons 7 to 11 and the second 12 to 17.
  const int pack0[5] = {16, 66, 67, 68, 69}, pack1[6] = {20, 74, 75, 76, 77, 92};
  const int packKinds[6] = {1, 2, 3, 4, 5, 6};
  // Only the first five kinds apply here, so this set has no kind-6 piece.
  for (int i = 0; i < 5; ++i)
    rows[static_cast<std::size_t>(pack0[i])] = piece({"Hero Gear/A piece of the hero set./-", "勇者装备/勇者套装的一件。/-"}, packKinds[i], 8, 4, 500, 0, 4, 7 + i, 0, 1);
  for (int i = 0; i < 6; ++i)
    rows[static_cast<std::size_t>(pack1[i])] = piece({"Royal Gear/A piece of the royal set./-", "王者装备/王者套装的一件。/-"}, packKinds[i], 12, 6, 800, 0, 5, 12 + i, 0, 1);
  // 39 columns reach column 38; the name in column 0 and column 38 are the only strings.
  return table(l, 39, {0, 38}, rows);
}

// One row of three integers and no text columns.
json kit(Language l) { return table(l, 3, {}, {{{0, 3}, {1, 0}, {2, 3}}}); }

json stuff(Language l) {
  // The name text has two "/"-separated parts, name and description.
  return table(l, 7, {0}, {{{0, Bi{"Slime Jelly/Sticky. Sells for a little gold.", "史莱姆凝胶/黏糊糊的，能卖点钱。"}}, {2, 13}, {3, 50}, {4, 11}, {5, 0}, {6, 30}}});
}

json items(Language l) {
  // 52 filler rows; only the indices assigned below carry items.
  std::vector<Row> rows(52, Row{{0, kFiller}});
  auto potion = [](Bi name, int kind, int value, int price, int shop, int quality, int icon) {
    // Arguments map to columns: name 0, kind 1, value 3, price 11, shop 12, quality 13, icon 14.
    return Row{{0, name}, {1, kind}, {3, value}, {11, price}, {12, shop}, {13, quality}, {14, icon}};
  };
  rows[0] = potion({"Small HP Potion/Restores 50 HP.", "小生命药水/恢复50点生命。"}, 9, 5, 10, 1, 1, 18);
  // Rows 1 and 2 are identical copies, and so are rows 5 and 6 below.
  rows[1] = rows[2] = potion({"HP Potion/Restores 100 HP.", "生命药水/恢复100点生命。"}, 9, 10, 20, 0, 1, 18);
  rows[3] = potion({"Large HP Potion/Restores 200 HP.", "大生命药水/恢复200点生命。"}, 9, 20, 40, 0, 2, 19);
  rows[4] = potion({"Small MP Potion/Restores 30 MP.", "小魔法药水/恢复30点魔法。"}, 10, 3, 10, 1, 1, 20);
  rows[5] = rows[6] = potion({"MP Potion/Restores 60 MP.", "魔法药水/恢复60点魔法。"}, 10, 6, 20, 0, 1, 20);
  rows[7] = potion({"Large MP Potion/Restores 100 MP.", "大魔法药水/恢复100点魔法。"}, 10, 10, 40, 0, 2, 22);
  rows[8] = {{0, Bi{"Ruby/+2 STR.", "红宝石/力量+2。"}}, {1, 11}, {2, 1}, {3, 2}, {11, 200}, {12, 1}, {13, 2}, {14, 46}};
  // Gem and scroll rows set their columns directly because each uses its own stat column, such as
  // 6, 4 or 8, which potion has no argument for.
  rows[29] = {{0, Bi{"Fire Gem/+5 critical.", "火焰宝石/暴击+5。"}}, {1, 11}, {2, 22}, {6, 5}, {13, 4}, {14, 24}};
  rows[30] = {{0, Bi{"Wind Gem/+5 AGI.", "疾风宝石/敏捷+5。"}}, {1, 11}, {2, 23}, {4, 5}, {13, 4}, {14, 25}};
  rows[31] = {{0, Bi{"Thunder Gem/+5 armour break.", "雷霆宝石/破甲+5。"}}, {1, 11}, {2, 24}, {8, 5}, {13, 4}, {14, 26}};
  rows[35] = {{0, Bi{"Flame Scroll/Enchant a weapon: +10% damage, +3 critical.", "火焰卷轴/附魔武器：伤害+10%，暴击+3。"}},
              {1, 12}, {2, 1}, {3, 55}, {4, 10}, {6, 3}, {11, 300}, {12, 1}, {13, 3}, {14, 49}};
  rows[50] = {{0, Bi{"Refine Stone/Refining material.", "强化石/强化材料。"}}, {1, 13}, {11, 100}, {12, 1}, {13, 1}, {14, 51}};
  rows[51] = {{0, Bi{"Blessed Stone/Refining always succeeds.", "祝福石/强化必定成功。"}}, {1, 13}, {11, 1000}, {13, 4}, {14, 53}};
  // Only column 0 is text; every other column is an integer word.
  return table(l, 15, {0}, rows);
}

json tasks(Language l) { return table(l, 4, {}, {{{0, 2}, {1, 2}, {2, 0}, {3, 3}}}); }

json treasures(Language l) {
  // One treasure whose only text is its two-part name.
  return table(l, 21, {0}, {{{0, Bi{"Old Coin/A coin from an older age.", "古钱币/古老年代的钱币。"}}, {1, 15}, {2, 50}, {10, 31}}});
}

json affixes(Language l) {
  // Row 0 is a "-" placeholder, so the real affix sits at index 1.
  return table(l, 4, {0}, {{{0, Bi{"-", "-"}}}, {{0, Bi{"Might", "力量"}}, {1, 0}, {2, 1}, {3, 3}}});
}

json weaponOffers(Language l) {
  std::vector<Row> rows;
  // Six rows alternating between {1, 30} for even i and {0, 5} for odd i.
  for (int i = 0; i < 6; ++i) rows.push_back(i % 2 == 0 ? Row{{0, 1}, {1, 30}} : Row{{0, 0}, {1, 5}});
  return table(l, 2, {}, rows);
}

json armourOffers(Language l) {
  const int equip[4] = {2, 3, 13, 4}, price[4] = {10, 15, 20, 25};
  std::vector<Row> rows;
  // Eight rows cycling through equipment rows 2, 3, 13 and 4 (cap, armour, boots, ring) with
  // prices 10 to 25. For example, i = 5 gives row 3 at price 15.
  for (int i = 0; i < 8; ++i) rows.push_back({{0, equip[i % 4]}, {1, price[i % 4]}});
  return table(l, 2, {}, rows);
}

// Stage 0 starts on the field at (3, 12), facing east.
json stages(Language l) { return table(l, 15, {}, {{{1, kFieldMap}, {2, 3}, {3, 12}, {14, 1}}}); }

json itemOffers(Language l) {
  // The town's merchant: the Silver Ring for 30 diamonds.
  std::vector<Row> rows = {{{0, kTownMap}, {1, 4}, {2, 30}}};
  // The remaining four offers set only column 0, to -1.
  for (int i = 1; i < 5; ++i) rows.push_back({{0, -1}});
  return table(l, 3, {}, rows);
}

}  // namespace

// English uses "res_En"; any other language uses "res_Chs".
const char* languageFolder(Language l) { return l == kEnglish ? "res_En" : "res_Chs"; }

// Array position is the data set's index, so reordering these calls renumbers every data set.
json dataSets(Language l) {
  // 0 skills (also the shortcut table), 1 units, 2 monster actions, 3 equipment,
  // 4 kit, 5 stuff, 6 items, 7 tasks, 8 treasures, 9 affixes, 10/11 weapon and
  // armour offers, 12 stages, 13 single-item offers.
  return json::array({skills(l), units(l), actions(l), equipment(l), kit(l), stuff(l), items(l), tasks(l),
                      treasures(l), affixes(l), weaponOffers(l), armourOffers(l), stages(l), itemOffers(l)});
}

std::vector<std::string> packTexts(Language l) {
  const bool en = l == kEnglish;
  // 21 texts; indices not assigned below stay empty strings.
  std::vector<std::string> t(21);
  // The help: the title's text page and the system screen's page, which
  // shows nine lines wrapped at 280 pixels; each line here fits that width.
  t[3] = en ? "Slime Trouble (demo)\n"
              "Move with the pad on the left;\n"
              "attack with the ATK button.\n"
              "Walk into people to talk.\n"
              "Tap your portrait: status,\n"
              "bag, skills, map and quests.\n"
              "MORE does nothing in the demo.\n"
              "The game saves by itself.\n"
              "Good luck, hero!"
            : "史莱姆之患（试玩版）\n"
              "用左边的方向盘移动，\n"
              "用攻击按钮攻击。\n"
              "走到人物身边就能交谈。\n"
              "点击头像：查看状态、\n"
              "物品、技能、地图和任务。\n"
              "更多按钮在试玩版中无内容。\n"
              "游戏会自动存档。\n"
              "祝你好运，勇者！";
  t[4] = en ? "-\n-\nThis save could not be loaded." : "-\n-\n无法读取这个存档。";
  // The map names, line n for map n: the world map and the slot screen show
  // them; numbers without a place keep an empty line.
  std::vector<std::string> names(kMapCount);
  names[kVillageMap] = en ? "Village" : "村庄";
  names[kTownMap] = en ? "Town" : "城镇";
  names[kFieldMap] = en ? "Field" : "原野";
  // Joined with "\n" between entries and none at the end, so line n is exactly names[n].
  for (std::size_t i = 0; i < names.size(); ++i) t[7] += (i ? "\n" : "") + names[i];
  // 91 lines preset to "-", so the few real messages keep their line numbers (39, 40, 81–84, 90).
  std::vector<std::string> lines(91, "-");
  lines[39] = en ? "Bag is full!" : "背包已满！";
  lines[40] = en ? "You cannot carry more of that." : "这个东西带不下了。";
  lines[81] = en ? "Empty" : "空";
  lines[82] = en ? "Save 1" : "存档一";
  lines[83] = en ? "Save 2" : "存档二";
  lines[84] = en ? "Save 3" : "存档三";
  lines[90] = en ? "All skill points were returned." : "所有技能点已返还。";
  for (std::size_t i = 0; i < lines.size(); ++i) t[8] += (i ? "\n" : "") + lines[i];
  t[10] = en ? "Map %0 could not be loaded." : "无法读取地图%0。";
  // Both texts get the same two-line quest header.
  t[18] = t[19] = en ? "Quest\n-" : "任务\n-";
  // The quest log wraps the description at 320 pixels without regard to
  // words: '$' breaks it first.
  t[20] = en ? "Slime Trouble\nDefeat 3 slimes in the field$east of the village."
             : "史莱姆之患\n打倒村子东边原野上的3只史莱姆。";
  return t;
}

}  // namespace zarncontent
