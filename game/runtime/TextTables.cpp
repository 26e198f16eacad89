// The text tables, byte for byte as the game shows them. Spelling,
// spacing and punctuation (full-width and curly marks included) are part of
// the content. Declared in a fixed order, built in that order before the
// program runs and destroyed in the reverse order at exit.
#include "game/runtime/TextTables.h"

// The loading tips come as separate English and Chinese tables, each with its own title, not as
// two-entry pairs.
const std::string txtTipsTitleEn = "Tips:";
// Line i here is the same tip as line i of tipLinesCn; both hold seven lines, so valid indices run
// 0 to 6.
const std::string tipLinesEn[7] = {
    "Point Fly can cross the map",
    "You can enhance, enchant, enchase Equipments",
    "Be aware to add skill/stauts point after level up",
    "Combine may get high level weapon",
    "Some metirial is get by combining",
    "Early to learn deepest skill of one line",
    "You can set auto hp/mp percent",
};
const std::string tipLinesCn[7] = {
    "按“飞行键”可以躲避怪物和快速穿越地图",
    "装备可以合成、精炼、附魔和宝石镶嵌",
    "每升一级记得加属性点和技能",
    "合成武器有一定机率出现卓越装备",
    "一些戒指和部分高级素材可以通过合成获得",
    "单系最高级技能较强，要尽早习得",
    "可以自由设置喝药百分比",
};
// The Chinese title ends in an ASCII colon, like the English one.
const std::string txtTipsTitleCn = "小贴士:";
// From here on, each two-entry table holds one text per language: index 0 is English and index 1
// is Chinese.
const std::string txtLost[2] = {"Lost", "失去"};
const std::string txtGain[2] = {"Gain", "获得"};
const std::string txtGoldUnit[2] = {"gold", "金币"};
const std::string txtDeleteSave[2] = {"Delete Data?", "是否删除存档？"};
const std::string txtNo[2] = {"No", "否"};
const std::string txtConfirm[2] = {"Confirm", "确定"};
const std::string txtReturn[2] = {"Return", "返回"};
const std::string txtLevel[2] = {"level", "角色等级"};
// The English entry has a space at each end, which the Chinese lacks; the spaces are shown with
// the text.
const std::string txtPurchaseSuccess[2] = {" Purchase success ", "购买成功"};
const std::string txtFail[2] = {"Fail", "失败"};
// Both entries of this caption, like the slot and refine captions below, start with a newline, so
// the caption opens a line of its own.
const std::string txtEnchantsCaption[2] = {"\n Enchants：", "\n附魔："};
const std::string txtSlotCaption[2] = {"\nSlot", "\n孔"};
const std::string txtExcellent[2] = {"Excellent", "卓越的"};
const std::string txtRefineCaption[2] = {"\nRefine:+", "\n精炼:+"};
const std::string txtAttack[2] = {"Attack", "攻击"};
const std::string txtDefence[2] = {"Defence", "防御"};
const std::string txtNoMaterial[2] = {"No material", "没有材料"};
// The three refine outcomes follow: level up by one, level unchanged, level down by one.
const std::string txtRefineUp[2] = {"Refining success，Refine level+1", "精炼成功，精炼等级+1"};
const std::string txtRefineSame[2] = {"Refining fail，Refine Level unchanged", "精炼失败，精炼等级不变"};
const std::string txtRefineDown[2] = {"Refining fail，Refine level-1", "精炼失败，精炼等级-1"};
const std::string txtNoGold[2] = {"Insufficient Gold", "金币不足"};
const std::string txtNoDiamonds[2] = {"Insufficient Diamonds", "钻石不足"};
const std::string txtCost[2] = {"Cost", "价格"};
const std::string txtGold[2] = {"Gold", "金币"};
const std::string txtBought[2] = {"Successful purchase", "成功购买"};
// Both entries start with a comma, so the text reads on directly from whatever is shown before it.
const std::string txtCannotBuy[2] = {",Can't buy", ",不能购买"};
const std::string txtSkillCaption[2] = {"Skill：", "技能："};
const std::string txtSkillNotOpen[2] = {" This skill is not yet open", "该技能尚未开启"};
// The 10000 gold is part of the text itself, not filled in from any number, so it only changes by
// editing these strings; the same holds for the attribute reset below.
const std::string txtResetSkillsAsk[2] = {
    "Cost 10000 gold reset skill points?",
    "是否花费10000金重置技能点数？",
};
const std::string txtResetStatsAsk[2] = {
    "Cost 10000 gold reset attribute points?",
    "是否花费10000金重置属性点数？",
};
const std::string txtNoMission[2] = {"No mission", "无任务"};
const std::string txtReached[2] = {"Reached", "已达成"};
const std::string txtNotReached[2] = {"Not reached", "未达成"};
const std::string txtHpFull[2] = {"HP full,unable to use the HP potion", "满血无法使用药剂"};
const std::string txtMpFull[2] = {"MP full,unable to use the MP potion", "满蓝无法使用药剂"};
const std::string txtHpPotionWait[2] = {"Unable to use HP potion in short time", "短时间内无法继续使用恢复剂"};
const std::string txtMpPotionWait[2] = {"Unable to use MP potion in short time", "短时间内无法继续使用魔力水"};
const std::string txtWrongClass[2] = {"Cannot equip on this character", "当前职业不可装备"};
const std::string txtLevelTooLow[2] = {"Level not enough equip", "等级不够不可装备"};
const std::string txtRefineMaxed[2] = {"Refined has reached the highest level", "精炼已达最高级"};
const std::string txtNone[2] = {"Null", "无"};
const std::string txtConsumeAsk[2] = {"Are you sure want to Consume", "是否消耗"};
// English only: no Chinese text for opening a chest is kept in these tables.
const std::string txtOpenChestEn = "Open Chest";
const std::string txtDiamond[2] = {"Diamond", "钻石"};
const std::string txtNoMana[2] = {"Not enough mana", "魔法不足"};
// English only, like the chest text; the total gold is not part of the string.
const std::string txtSellAskEn = "Are you sure want sell the item?Total available gold";
const std::string txtSold[2] = {"Selling successful, get", "出售成功，获得"};
const std::string txtAlreadyEquipped[2] = {"it is already equiped", "已经装备在身上啦"};
const std::string txtCannotSell[2] = {"you can't sold it！", "身上的装备不可出售哦，亲！"};
const std::string txtEquipped[2] = {"equiped", "装备上了"};
const std::string txtNotOpen[2] = {"Not open yet", "未开启"};
const std::string txtTryTomorrow[2] = {"plz try tomorrow！", "未达成，请明天继续尝试！"};
const std::string txtRewardTaken[2] = {"You've already get the rewards！", "您已领取过该奖励！"};
const std::string txtDailyRewardOk[2] = {"Get daily rewards ok", "每日登陆奖励领取成功"};
const std::string txtQuitAsk[2] = {"Would you like to quit game？", "是否退出游戏？"};
// Seventeen attribute short names; entry i pairs with entry i of attrNamesCn, so valid indices run
// 0 to 16.
const std::string attrNamesEn[17] = {
    "ATK",
    "DEF",
    "STR",
    "AGI",
    "VIT",
    "INT",
    "HP",
    "MP",
    "CRI",
    "DOD",
    "STUN",
    "FREEZE",
    "PAN",
    "DOT",
    "HP DRAIN",
    "SLOW",
    "MF",
};
const std::string attrNamesCn[17] = {
    "攻击",
    "防御",
    "血",
    "蓝",
    "力量",
    "敏捷",
    "血",
    "蓝",
    "暴击",
    "闪避",
    "击晕",
    "冰冻",
    "破甲",
    "流血",
    "吸血",
    "减速",
    "MF",
};
// Each guide is one line per tutorial step, kept as an English and a Chinese table of equal length
// with step i of one matching step i of the other. Equip has 4 steps, enchant 6, refine 5, enchase
// 6, status 6, controls 3 and skill 9.
const std::string guideEquipEn[4] = {
    "please open the menu",
    "please select “item” icon",
    "please select the item",
    "please point at “Equip”",
};
// The Chinese equip guide, four steps matching guideEquipEn.
const std::string guideEquipCn[4] = {"请您打开系统菜单", "请选择“物品”界面", "请选择需要装备的物品", "请按“装备”键"};
const std::string guideEnchantEn[6] = {
    "please open the menu",
    "please select “item” icon",
    "please select the item",
    "please select “enchant”",
    "please select the meterial",
    "please select “enchant”",
};
const std::string guideEnchantCn[6] = {
    "请您打开系统菜单",
    "请选择“物品”界面",
    "请选择需要附魔的武器",
    "请按“附魔”键",
    "请选择附魔卷轴",
    "请按“附魔”键以实现物品附魔",
};
// The English refine and enchase guides keep a trailing space in their third step.
const std::string guideRefineEn[5] = {
    "please open the menu",
    "please select “item” icon",
    "please select the item ",
    "please select “enhance”",
    "please point at “enhance”",
};
const std::string guideRefineCn[5] = {"请您打开系统菜单", "请选择“物品”界面", "请选择需要精炼的物品", "请按“精炼”键", "请按“精炼”"};
const std::string guideEnchaseEn[6] = {
    "please open the menu",
    "please select “item” icon",
    "please select the item ",
    "please select “enchase”",
    "please select a jew",
    "please select “enchase”",
};
const std::string guideEnchaseCn[6] = {
    "请您打开系统菜单",
    "请选择“物品”界面",
    "请选择需要镶嵌的武器",
    "请按“镶嵌”键",
    "请选择附宝石",
    "请按“镶嵌”键以实现物品镶嵌",
};
// Six steps matching guideStatusCn one for one; both end on the reset step.
const std::string guideStatusEn[6] = {
    "please open the menu",
    "you'll get 5 points after upgrade",
    "choose str",
    "choose add point",
    "",
    "use “reset“ to reset status points",
};
const std::string guideStatusCn[6] = {
    "请您打开界面菜单",
    "人物升级后可获得5点可分配配属性点",
    "请选择力量",
    "请选择加点",
    "如果对于加点不满意",
    "可以选择“洗点“以选择重新加点",
};
// The control guide's three steps: move, attack, skill.
const std::string guideControlsEn[3] = {
    "please move the player",
    "please point here to attack",
    "please point here to use skill",
};
const std::string guideControlsCn[3] = {"请触动遥感来移动主角", "请按攻击键进行攻击", "请按技能键释放技能"};
// Nine steps matching guideSkillCn, ending with the reset step.
const std::string guideSkillEn[9] = {
    "please open the menu",
    "please open “skill” menu",
    "please select the skill",
    "you'll have a point after upgrade",
    "please use “add point”",
    "please use “short cut”",
    "please select the shortcut position",
    "",
    "use “reset“ to reset skill points",
};
const std::string guideSkillCn[9] = {
    "请您打开界面菜单",
    "请打开“技能”界面",
    "请选择需要加点的技能",
    "主角每次升级会增加一点技能点",
    "请选择“加点”",
    "请选择“快捷”",
    "请选择需要安放的技能快捷栏",
    "如果对于技能加点不满意",
    "可以选择“洗点“以选择重新加点",
};
// The fly guide is a single step, kept as one string per language.
const std::string guideFlyEn = "please use “fly” to cross map";
const std::string guideFlyCn = "请按“飞行键”穿越地图";
// A second Chinese "refine maxed" text, worded apart from txtRefineMaxed[1] and with no English
// partner here.
const std::string txtRefineMaxedCn = "精炼已达最高等级！";
// Each refusal names its way out: reset the points or level up.
const std::string txtNoStatusPoints[2] = {
    "Status points is null，plz reset or level up",
    "主角属性点不足，请洗点或者升级主角",
};
const std::string txtWeaponOnly[2] = {"only weapon can enchant！", "只有武器可以附魔！"};
const std::string txtCannotRefine[2] = {"This item can't enhanse！", "该部位不可强化！"};
const std::string txtCannotEnchase[2] = {"This item can't enchase！", "该物品不可镶嵌！"};
const std::string txtNoEnchant[2] = {"No Mertirial", "无附魔"};
const std::string txtNoGem[2] = {"No Gem", "无宝石"};
const std::string txtCannotUse[2] = {"It can't use！", "该物品不可使用！"};
const std::string txtNotEnoughItem[2] = {"not enough item！", "道具不足！"};
const std::string txtUseSuccess[2] = {"use success！", "使用成功"};
const std::string txtItem[2] = {"item", "道具"};
const std::string txtPointAdded[2] = {"add point success！", "加点成功！"};
const std::string txtDone[2] = {"handle success！", "操作成功！"};
const std::string txtNoSkillPoints[2] = {"no skill points, upgrade first", "技能点数不够，请升级主角"};
const std::string txtSkillMaxed[2] = {"already max level", "该技能已达最高等级"};
const std::string txtNeedPrevSkill[2] = {"need uper skill max level", "需要前置技能满级,请加满上一层技能"};
const std::string txtSkillNotLearnt[2] = {"not learn this skill！", "该技能并未学会！"};
const std::string txtNoFlyHere[2] = {"this map can't fly！", "该地图不可飞行！"};
const std::string txtEnchaseOk[2] = {"enchase success！", "镶嵌成功！"};
const std::string txtEnchantOk[2] = {"enchant success！", "附魔成功！"};
const std::string txtRefineOk[2] = {"enhance success！", "精炼成功！"};
const std::string txtCombineOk[2] = {"combine success！", "合成成功！"};
// Trial flights are counted out; once they are used up, flying must be unlocked first.
const std::string txtTrialFlightsUsed[2] = {
    "you've consume try fly times, unlock it first",
    "试飞次数已用完，请解锁飞行",
};
const std::string txtNoRefineStone[2] = {"No enchant mertial, plz buy it first", "无精炼石，请去商店购买"};
const std::string txtNoShopHere[2] = {"this map cannot purchase item", "为防止数据异常，当前地图不可购买"};
// The Chinese entry names the phone's setting for cellular data access by its on-screen path.
const std::string txtNeedNetwork[2] = {
    "plz using wifi or allow this app can use net",
    "请连接wifi或者请在“设置－蜂窝移动网络”中允许游戏使用网络",
};
const std::string txtRewards[2] = {"rewoards", "奖励"};
const std::string txtSureRefine[2] = {"always sucess", "精炼必定成功"};

// Value-initialised from {}, so all 220 entries are empty strings, built before the program runs
// like the tables above.
const std::string blankTextTable[220] = {};
