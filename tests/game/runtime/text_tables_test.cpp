/*
 * Checks the game's text tables in English and Chinese. kAll lists every table with its string
 * count and whether it is a lone std::string, and the counting test and the glyph tests both walk
 * it. The spot checks read texts the way pairs and parallel arrays are indexed by the global
 * gameLanguage. TextLanguageTest puts that global back to 0 after each test so no language setting
 * carries into the next test. The glyph tests turn each UTF-8 text into 16-bit units through the
 * local wide helper and compare those units with cjkGlyphTable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "game/runtime/GameLanguage.h"
#include "game/runtime/TextTables.h"
#include "game/runtime/WideText.h"

namespace {

// One registry row: the identifier as text, a pointer to the first string, how many strings follow
// it, and whether the row is a lone string rather than an array.
struct Entry {
  // Stringized by the macros, so the suffix and prefix checks in AllTablesAndTexts test the real
  // identifier.
  const char* name;
  const std::string* texts;
  size_t count;
  bool single;
};
// The array decays to a pointer to its first element, and std::size takes the count from the
// array's declaration at compile time.
#define TABLE(t) Entry{#t, t, std::size(t), false}
// Takes the address of a lone string and counts it as a one-element table, so the loops over
// e.count treat it like any array.
#define SINGLE(t) Entry{#t, &t, 1, true}

// Every table in its declaration order.
const Entry kAll[] = {
    SINGLE(txtTipsTitleEn),
    TABLE(tipLinesEn),
    TABLE(tipLinesCn),
    SINGLE(txtTipsTitleCn),
    TABLE(txtLost),
    TABLE(txtGain),
    TABLE(txtGoldUnit),
    TABLE(txtDeleteSave),
    TABLE(txtNo),
    TABLE(txtConfirm),
    TABLE(txtReturn),
    TABLE(txtLevel),
    TABLE(txtPurchaseSuccess),
    TABLE(txtFail),
    TABLE(txtEnchantsCaption),
    TABLE(txtSlotCaption),
    TABLE(txtExcellent),
    TABLE(txtRefineCaption),
    TABLE(txtAttack),
    TABLE(txtDefence),
    TABLE(txtNoMaterial),
    TABLE(txtRefineUp),
    TABLE(txtRefineSame),
    TABLE(txtRefineDown),
    TABLE(txtNoGold),
    TABLE(txtNoDiamonds),
    TABLE(txtCost),
    TABLE(txtGold),
    TABLE(txtBought),
    TABLE(txtCannotBuy),
    TABLE(txtSkillCaption),
    TABLE(txtSkillNotOpen),
    TABLE(txtResetSkillsAsk),
    TABLE(txtResetStatsAsk),
    TABLE(txtNoMission),
    TABLE(txtReached),
    TABLE(txtNotReached),
    TABLE(txtHpFull),
    TABLE(txtMpFull),
    TABLE(txtHpPotionWait),
    TABLE(txtMpPotionWait),
    TABLE(txtWrongClass),
    TABLE(txtLevelTooLow),
    TABLE(txtRefineMaxed),
    TABLE(txtNone),
    TABLE(txtConsumeAsk),
    SINGLE(txtOpenChestEn),
    TABLE(txtDiamond),
    TABLE(txtNoMana),
    SINGLE(txtSellAskEn),
    TABLE(txtSold),
    TABLE(txtAlreadyEquipped),
    TABLE(txtCannotSell),
    TABLE(txtEquipped),
    TABLE(txtNotOpen),
    TABLE(txtTryTomorrow),
    TABLE(txtRewardTaken),
    TABLE(txtDailyRewardOk),
    TABLE(txtQuitAsk),
    TABLE(attrNamesEn),
    TABLE(attrNamesCn),
    TABLE(guideEquipEn),
    TABLE(guideEquipCn),
    TABLE(guideEnchantEn),
    TABLE(guideEnchantCn),
    TABLE(guideRefineEn),
    TABLE(guideRefineCn),
    TABLE(guideEnchaseEn),
    TABLE(guideEnchaseCn),
    TABLE(guideStatusEn),
    TABLE(guideStatusCn),
    TABLE(guideControlsEn),
    TABLE(guideControlsCn),
    TABLE(guideSkillEn),
    TABLE(guideSkillCn),
    SINGLE(guideFlyEn),
    SINGLE(guideFlyCn),
    SINGLE(txtRefineMaxedCn),
    TABLE(txtNoStatusPoints),
    TABLE(txtWeaponOnly),
    TABLE(txtCannotRefine),
    TABLE(txtCannotEnchase),
    TABLE(txtNoEnchant),
    TABLE(txtNoGem),
    TABLE(txtCannotUse),
    TABLE(txtNotEnoughItem),
    TABLE(txtUseSuccess),
    TABLE(txtItem),
    TABLE(txtPointAdded),
    TABLE(txtDone),
    TABLE(txtNoSkillPoints),
    TABLE(txtSkillMaxed),
    TABLE(txtNeedPrevSkill),
    TABLE(txtSkillNotLearnt),
    TABLE(txtNoFlyHere),
    TABLE(txtEnchaseOk),
    TABLE(txtEnchantOk),
    TABLE(txtRefineOk),
    TABLE(txtCombineOk),
    TABLE(txtTrialFlightsUsed),
    TABLE(txtNoRefineStone),
    TABLE(txtNoShopHere),
    TABLE(txtNeedNetwork),
    TABLE(txtRewards),
    TABLE(txtSureRefine),
};

// Sorts each row into singles, En/Cn arrays (by name suffix) and two-string pairs. The totals tie
// together: 80 pairs give 160 strings and 7 singles give 7 more, so the 18 arrays must hold the
// remaining 293 - 167 = 126 strings.
TEST(TextTablesTest, AllTablesAndTexts) {
  // Asserted first because, once a row is added or dropped, every count below stops meaning
  // anything.
  ASSERT_EQ(std::size(kAll), 105u);
  size_t texts = 0, pairs = 0, singles = 0, arrays = 0;
  for (const Entry& e : kAll) {
    texts += e.count;
    std::string name = e.name;
    // Singles are sorted out before the suffix test because several of them, such as
    // txtTipsTitleEn and guideFlyCn, also end in En or Cn and would otherwise be counted as
    // arrays.
    if (e.single) {
      ++singles;
    } else if (name.size() > 2 && (name.compare(name.size() - 2, 2, "En") == 0 ||
                                   name.compare(name.size() - 2, 2, "Cn") == 0)) {
      ++arrays;
    } else {
      // Every row that is neither a single nor suffixed must be a txt pair of exactly two strings:
      // English at index 0 and Chinese at index 1.
      ++pairs;
      EXPECT_EQ(e.count, 2u) << name;
      EXPECT_EQ(name.compare(0, 3, "txt"), 0) << name;
    }
  }
  EXPECT_EQ(texts, 293u);
  EXPECT_EQ(pairs, 80u);
  EXPECT_EQ(arrays, 18u);
  EXPECT_EQ(singles, 7u);
  // Each En array has a Cn partner of the same length right after it.
  for (size_t i = 0; i + 1 < std::size(kAll); ++i) {
    std::string name = kAll[i].name;
    // Singles are skipped, so a single English/Chinese pair such as guideFlyEn and guideFlyCn is
    // never compared here.
    if (kAll[i].single || name.compare(name.size() - 2, 2, "En") != 0) continue;
    std::string partner = name.substr(0, name.size() - 2) + "Cn";
    // Only the row directly after an En array is taken as its partner. An En array whose Cn table
    // sits elsewhere in kAll is not checked.
    if (partner == kAll[i + 1].name) {
      EXPECT_EQ(kAll[i].count, kAll[i + 1].count) << name;
    }
  }
}

// gameLanguage is a global read by pick and used as the index into pairs, so TearDown restores it
// to English for later tests.
class TextLanguageTest : public ::testing::Test {
 protected:
  void TearDown() override { gameLanguage = 0; }
};

// The text in force of a table pair or a parallel pair.
const std::string& pick(const std::string* en, const std::string* cn, int i) {
  // Language 0 takes the English array; any other value takes the Chinese one.
  return (gameLanguage == 0 ? en : cn)[i];
}

// A check with a null cn is a pair, indexed directly by the language number. Otherwise pick
// chooses between two parallel arrays at c.index, and lone strings pass themselves as both sides.
TEST_F(TextLanguageTest, SpotChecksInBothLanguages) {
  struct Check {
    const char* what;
    const std::string* en;  // English table (or the pair)
    const std::string* cn;  // Chinese table, null for a pair
    int index;
    const char* english;
    const char* chinese;
  } checks[] = {
      {"txtConfirm", txtConfirm, nullptr, 0, "Confirm", "确定"},
      {"txtDeleteSave", txtDeleteSave, nullptr, 0, "Delete Data?", "是否删除存档？"},
      {"txtPurchaseSuccess", txtPurchaseSuccess, nullptr, 0, " Purchase success ", "购买成功"},
      {"txtEnchantsCaption", txtEnchantsCaption, nullptr, 0, "\n Enchants：", "\n附魔："},
      {"txtSlotCaption", txtSlotCaption, nullptr, 0, "\nSlot", "\n孔"},
      {"txtRefineCaption", txtRefineCaption, nullptr, 0, "\nRefine:+", "\n精炼:+"},
      {"txtRefineUp", txtRefineUp, nullptr, 0, "Refining success，Refine level+1",
       "精炼成功，精炼等级+1"},
      {"txtSkillNotOpen", txtSkillNotOpen, nullptr, 0, " This skill is not yet open",
       "该技能尚未开启"},
      {"txtGoldUnit", txtGoldUnit, nullptr, 0, "gold", "金币"},
      {"txtGold", txtGold, nullptr, 0, "Gold", "金币"},
      {"txtCannotSell", txtCannotSell, nullptr, 0, "you can't sold it！", "身上的装备不可出售哦，亲！"},
      {"txtQuitAsk", txtQuitAsk, nullptr, 0, "Would you like to quit game？", "是否退出游戏？"},
      {"txtNeedNetwork", txtNeedNetwork, nullptr, 0, "plz using wifi or allow this app can use net",
       "请连接wifi或者请在“设置－蜂窝移动网络”中允许游戏使用网络"},
      {"txtRewards", txtRewards, nullptr, 0, "rewoards", "奖励"},
      {"txtSureRefine", txtSureRefine, nullptr, 0, "always sucess", "精炼必定成功"},
      {"tipLines 2", tipLinesEn, tipLinesCn, 2, "Be aware to add skill/stauts point after level up",
       "每升一级记得加属性点和技能"},
      {"tipLines 6", tipLinesEn, tipLinesCn, 6, "You can set auto hp/mp percent",
       "可以自由设置喝药百分比"},
      {"attrNames 2", attrNamesEn, attrNamesCn, 2, "STR", "血"},
      {"attrNames 6", attrNamesEn, attrNamesCn, 6, "HP", "血"},
      {"attrNames 7", attrNamesEn, attrNamesCn, 7, "MP", "蓝"},
      {"attrNames 16", attrNamesEn, attrNamesCn, 16, "MF", "MF"},
      {"guideEquip 1", guideEquipEn, guideEquipCn, 1, "please select “item” icon",
       "请选择“物品”界面"},
      {"guideRefine 2", guideRefineEn, guideRefineCn, 2, "please select the item ",
       "请选择需要精炼的物品"},
      {"guideEnchase 2", guideEnchaseEn, guideEnchaseCn, 2, "please select the item ",
       "请选择需要镶嵌的武器"},
      {"guideStatus 4", guideStatusEn, guideStatusCn, 4, "", "如果对于加点不满意"},
      {"guideStatus 5", guideStatusEn, guideStatusCn, 5, "use “reset“ to reset status points",
       "可以选择“洗点“以选择重新加点"},
      {"guideSkill 7", guideSkillEn, guideSkillCn, 7, "", "如果对于技能加点不满意"},
      {"guideControls 2", guideControlsEn, guideControlsCn, 2, "please point here to use skill",
       "请按技能键释放技能"},
      {"txtTipsTitle", &txtTipsTitleEn, &txtTipsTitleCn, 0, "Tips:", "小贴士:"},
      {"guideFly", &guideFlyEn, &guideFlyCn, 0, "please use “fly” to cross map",
       "请按“飞行键”穿越地图"},
      // Texts of one language read the same in both.
      {"txtRefineMaxedCn", &txtRefineMaxedCn, &txtRefineMaxedCn, 0, "精炼已达最高等级！",
       "精炼已达最高等级！"},
      {"txtOpenChestEn", &txtOpenChestEn, &txtOpenChestEn, 0, "Open Chest", "Open Chest"},
  };
  // Each check is read under language 0 and then language 1, comparing against english and chinese
  // respectively.
  for (int language : {0, 1}) {
    gameLanguage = language;
    for (const Check& c : checks) {
      // For a pair, c.index is ignored: gameLanguage itself is the index, so 0 gives the English
      // text and 1 the Chinese.
      const std::string& text = c.cn ? pick(c.en, c.cn, c.index) : c.en[gameLanguage];
      EXPECT_EQ(text, language == 0 ? c.english : c.chinese) << c.what << " in " << language;
    }
  }
}

TEST(TextTablesTest, SpecialBytes) {
  // Line feed, blank, eight letters, a three-byte full-width colon.
  EXPECT_EQ(txtEnchantsCaption[0].size(), 13u);
  EXPECT_EQ(txtEnchantsCaption[0][0], '\n');
  // The same six bytes that Utf8RoundTrips decodes to the two characters of the Chinese confirm
  // text, written as raw bytes so the check does not depend on how the source file is encoded.
  EXPECT_EQ(txtConfirm[1], "\xe7\xa1\xae\xe5\xae\x9a");
  EXPECT_EQ(std::size(guideSkillEn), std::size(guideSkillCn));
  // guideSkill arrays must stay parallel at 9 lines each. guideStatusEn has no count check here;
  // only the adjacency check in AllTablesAndTexts ties it to guideStatusCn.
  EXPECT_EQ(std::size(guideSkillEn), 9u);
  EXPECT_EQ(std::size(guideStatusCn), 6u);
  EXPECT_EQ(std::size(attrNamesEn), 17u);
  EXPECT_EQ(std::size(tipLinesCn), 7u);
  EXPECT_EQ(txtSellAskEn, "Are you sure want sell the item?Total available gold");
}

// The 16-bit units of a UTF-8 text, without the terminating zero.
std::u16string wide(const std::string& text) {
  // utf8CharCount counts the terminator too (an empty text gives 1), so the buffer has room for
  // the zero that utf8ToWide writes. The u16string constructor stops at that zero. For example, a
  // text of one ideograph and "a" gives a count of 3 and a result of 2 units.
  std::vector<char16_t> units(static_cast<size_t>(utf8CharCount(text.c_str())));
  utf8ToWide(text.c_str(), units.data(), units.size());
  return std::u16string(units.data());
}

// The CJK Unified Ideographs block. The glyph table's quotes, ellipsis, brackets and full-width
// marks all fall outside it.
bool isIdeograph(char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FFF; }

TEST(TextTablesTest, BlankTableHoldsEmptyTexts) {
  // The table must hold exactly 220 entries, and every one of them must be an empty string.
  ASSERT_EQ(std::size(blankTextTable), 220u);
  for (const std::string& text : blankTextTable) EXPECT_TRUE(text.empty());
}

// Every entry must decode to exactly one 16-bit unit. The 1384 units split into 7 marks, then 1372
// ideographs running from U+4E00 to U+9F99, then 5 full-width marks (7 + 1372 + 5 = 1384).
TEST(TextTablesTest, GlyphTableHoldsMarksThenIdeographsInOrderThenFullWidthMarks) {
  ASSERT_EQ(std::size(cjkGlyphTable), 1384u);
  std::u16string glyphs;
  for (const std::string& text : cjkGlyphTable) {
    const std::u16string units = wide(text);
    ASSERT_EQ(units.size(), 1u) << text;
    glyphs += units;
  }
  EXPECT_EQ(glyphs.substr(0, 7), u"“”…、。【】");
  EXPECT_EQ(glyphs.substr(1379), u"！％，：？");
  const std::u16string ideographs = glyphs.substr(7, 1372);
  EXPECT_EQ(ideographs.front(), u'\u4E00');
  EXPECT_EQ(ideographs.back(), u'\u9F99');
  // The whole table rises (so its ideographs are distinct and between the
  // two ends); the marks sort below and above the ideographs.
  for (size_t i = 1; i < glyphs.size(); ++i) EXPECT_LT(glyphs[i - 1], glyphs[i]) << "at " << i;
}

TEST(TextTablesTest, GlyphTableHasEveryIdeographOfTheTextsAndFillsUpFromTheLowest) {
  // Builds the concatenated units once. The previous test's strictly rising check already rules
  // out duplicates in it.
  const std::u16string table = [] {
    std::u16string all;
    for (const std::string& text : cjkGlyphTable) all += wide(text);
    return all;
  }();
  const std::set<char16_t> inTable(table.begin(), table.end());
  std::set<char16_t> used;
  // Every string of every registered table, singles included through their one-element view, is
  // scanned for ideographs.
  for (const Entry& e : kAll) {
    for (size_t i = 0; i < e.count; ++i) {
      for (char16_t unit : wide(e.texts[i])) {
        if (isIdeograph(unit)) used.insert(unit);
      }
    }
  }
  // Guards against the scan silently finding nothing, for example if decoding failed: the texts
  // must use more than 200 distinct ideographs.
  EXPECT_GT(used.size(), 200u);
  for (char16_t unit : used) EXPECT_EQ(inTable.count(unit), 1u) << "U+" << std::hex << unit;
  // The others are the lowest ideographs the texts leave unused.
  char16_t highestFiller = 0;
  for (char16_t unit : inTable) {
    // A filler is a table ideograph that no text uses. U+9F99 is left out because it is the
    // table's last ideograph, already pinned by the previous test.
    if (isIdeograph(unit) && used.count(unit) == 0 && unit != u'\u9F99') {
      highestFiller = std::max(highestFiller, unit);
    }
  }
  // Every code point from U+4E00 up to the highest filler must be in the table, used or not. If
  // the fillers top out at U+4F10, all of U+4E00 to U+4F10 are required. With no fillers,
  // highestFiller stays 0 and the loop never runs.
  for (char16_t unit = 0x4E00; unit <= highestFiller; ++unit) {
    EXPECT_EQ(inTable.count(unit), 1u) << "U+" << std::hex << unit;
  }
}

}  // namespace
