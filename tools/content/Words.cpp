#include "tools/content/Words.h"

namespace zarncontent {
namespace {

// Names that the game's Chinese texts also use are written the same here:
// the places of the map names, the stats of the stat lists and the status
// help, the goods screen ("物品") of the guides.
constexpr PictureWord kWords[] = {
    // Title, title menu, save slots, pause.
    {"SLIME TROUBLE", "史莱姆之患"},
    {"START", "开始"},
    {"MUSIC ON", "音乐开"},
    {"MUSIC OFF", "音乐关"},
    {"HELP", "帮助"},
    {"MORE", "更多"},
    {"DEMO", "试玩版"},
    {"DELETE", "删除"},
    {"EMPTY", "空"},
    {"SAVED", "已存档"},
    {"TAP TO CONTINUE", "点击继续"},
    // Dialogue and common buttons.
    {"YES", "是"},
    {"NO", "否"},
    {"OK", "确定"},
    {"CANCEL", "取消"},
    {"SKIP", "跳过"},
    {"BUY", "购买"},
    {"GET", "领取"},
    {"INFO", "说明"},
    {"RESET", "重置"},
    {"RST", "重置"},
    {"SPECIAL", "特惠"},
    // The menu bar's tabs.
    {"STAT", "状态"},
    {"BAG", "物品"},
    {"SKILL", "技能"},
    {"MAP", "地图"},
    {"QUEST", "任务"},
    {"SYS", "系统"},
    // Stats and bars.
    {"ATK", "攻击"},
    {"DEF", "防御"},
    {"CRI", "暴击"},
    {"DOD", "闪避"},
    {"BRK", "破甲"},
    {"HIT", "命中"},
    {"STN", "击晕"},
    {"FRZ", "冰冻"},
    {"BLD", "流血"},
    {"STR", "力量"},
    {"VIT", "体力"},
    {"AGI", "敏捷"},
    {"SPI", "精神"},
    {"HP", "血"},
    {"MP", "蓝"},
    {"EXP", "经验"},
    {"LV", "等级"},
    {"POINTS", "点数"},
    // The bag's equipment slots.
    {"WEAPON", "武器"},
    {"ARMOUR", "护甲"},
    {"HEAD", "头盔"},
    {"BOOTS", "靴子"},
    {"SHIELD", "盾牌"},
    {"RING", "戒指"},
    {"ITEMS", "道具"},
    // System screen.
    {"OPTIONS", "选项"},
    {"QUIT", "退出"},
    {"AUTO HP", "自动补血"},
    {"AUTO MP", "自动补蓝"},
    {"MUSIC", "音乐"},
    {"ON", "开"},
    {"OFF", "关"},
    // HUD.
    {"FLY", "飞行"},
    {"GIFT", "礼包"},
    {"WAVE", "波次"},
    {"DAY1", "第1天"},
    {"DAY2", "第2天"},
    {"DAY3", "第3天"},
    {"DAY4", "第4天"},
    {"DAY5", "第5天"},
    {"DAY6", "第6天"},
    {"DAY7", "第7天"},
    // Revive offer.
    {"YOU HAVE FALLEN", "你已阵亡"},
    {"REVIVE", "复活"},
    {"GIVE UP", "放弃"},
    {"VIDEO", "视频"},
    // World map: the places of the map names.
    {"VILLAGE", "村庄"},
    {"TOWN", "城镇"},
    {"FIELD", "原野"},
};

}  // namespace

const PictureWord* pictureWords(int* count) {
  *count = static_cast<int>(sizeof kWords / sizeof kWords[0]);
  return kWords;
}

std::string pictureWord(const std::string& english, bool englishPictures) {
  if (englishPictures) return english;
  for (const PictureWord& w : kWords)
    if (english == w.english) return w.chinese;
  return english;
}

}  // namespace zarncontent
