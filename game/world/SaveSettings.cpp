// The settings record "gameSet": fields 1-27 without gaps from offset 0.
#include <cstring>
#include <string>

#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/OutputStream.h"
#include "game/world/Game.h"
#include "game/world/SaveFields.h"
#include "game/world/SaveManager.h"

namespace {

constexpr const char* kSettingsName = "gameSet";
constexpr int kSizeHint = 1048576;
// Fixed sizes of the record's arrays and raw tables.
constexpr int kBonusBytes = 8, kSpareBytes = 12, kPotionBytes = 2, kSlots = 3;
constexpr int kSettingsBlockBytes = 40, kDayRecords = 100, kStageRecords = 3, kRewardRecords = 6,
              kRewardCounters = 3;

// What the record holds, read whole before anything is taken over.
struct Settings {
  bool musicOn = false, soundOn = false, soundItem = false, spareFlag = false, rated = false;
  int8_t musicItem = 0, settingsByte = 0;
  std::string labels[3];
  int8_t bonus[kBonusBytes] = {}, spare[kSpareBytes] = {}, potions[kPotionBytes] = {};
  int16_t tallyC = 0, settingsShort = 0;
  int16_t levels[kSlots] = {}, classes[kSlots] = {}, maps[kSlots] = {};
  int32_t diamonds = 0, gold = 0, loginDay = 0, serverDay = 0;
  int8_t block[kSettingsBlockBytes] = {};
  int32_t days[kDayRecords] = {};
  CanvasStageRecord stages[kStageRecords] = {};
  CanvasRewardRecord rewards[kRewardRecords] = {};
  int32_t counters[kRewardCounters] = {};
};

std::string readLabel(RVX::InputStream& in) {
  char* text = in.readUTF();
  std::string label = text ? text : "";
  delete[] text;
  return label;
}

// False when a fixed count differs or the record runs past the block.
bool readSettings(RVX::InputStream& in, Settings& s) {
  s.musicOn = in.readBoolean();
  s.musicItem = static_cast<int8_t>(in.readByte());
  s.soundOn = in.readBoolean();
  s.soundItem = in.readBoolean();
  for (std::string& label : s.labels) label = readLabel(in);
  if (!savefields::readByteList(in, s.bonus, kBonusBytes)) return false;
  if (!savefields::readByteList(in, s.spare, kSpareBytes)) return false;
  s.tallyC = static_cast<int16_t>(in.readShort());
  if (!savefields::readShorts(in, s.levels, kSlots)) return false;
  if (!savefields::readShorts(in, s.classes, kSlots)) return false;
  if (!savefields::readShorts(in, s.maps, kSlots)) return false;
  if (!savefields::readByteList(in, s.potions, kPotionBytes)) return false;
  s.diamonds = in.readInt();
  s.gold = in.readInt();
  s.settingsByte = static_cast<int8_t>(in.readByte());
  s.settingsShort = static_cast<int16_t>(in.readShort());
  s.spareFlag = in.readBoolean();
  s.rated = in.readBoolean();
  s.loginDay = in.readInt();
  s.serverDay = in.readInt();
  in.readBytes(s.block, kSettingsBlockBytes);
  savefields::RawReader days(in, kDayRecords * 4);
  savefields::getWords(days, s.days, kDayRecords);
  savefields::RawReader stages(in, kStageRecords * 16);
  savefields::getStageRecords(stages, s.stages, kStageRecords);
  savefields::RawReader rewards(in, kRewardRecords * 16);
  savefields::getRewardRecords(rewards, s.rewards, kRewardRecords);
  savefields::RawReader counters(in, kRewardCounters * 4);
  savefields::getWords(counters, s.counters, kRewardCounters);
  return !in.failed();
}

void takeSettings(const Settings& s, GameCanvas* c, Game* g) {
  c->bMusicOn = s.musicOn;
  c->nMusicItem = s.musicItem;
  c->bSoundOn = s.soundOn;
  c->nSoundItem = s.soundItem ? 1 : 0;
  for (int i = 0; i < kSlots; ++i) saveSlotLabels[i] = s.labels[i];
  // Fresh arrays of the sizes read (the checks made them the fixed ones).
  delete[] c->bonusFactors;
  c->bonusFactors = new int8_t[kBonusBytes];
  std::memcpy(c->bonusFactors, s.bonus, kBonusBytes);
  delete[] c->spareBytes;
  c->spareBytes = new int8_t[kSpareBytes];
  std::memcpy(c->spareBytes, s.spare, kSpareBytes);
  g->nTallyC = s.tallyC;
  std::memcpy(g->slotLevels, s.levels, sizeof s.levels);
  std::memcpy(g->slotExtra, s.classes, sizeof s.classes);
  std::memcpy(g->slotMaps, s.maps, sizeof s.maps);
  std::memcpy(g->autoPotionPercent, s.potions, kPotionBytes);
  c->nDiamonds = s.diamonds;
  c->nGold = s.gold;
  g->nSettingsByte = static_cast<uint8_t>(s.settingsByte);
  g->nSettingsShort = s.settingsShort;
  c->bSpareFlag = s.spareFlag;
  c->bRated = s.rated;
  c->nLoginDay = s.loginDay;
  c->nStoredServerDay = s.serverDay;
  std::memcpy(c->settingsBlock, s.block, sizeof s.block);
  std::memcpy(c->dayRecords, s.days, sizeof s.days);
  std::copy(s.stages, s.stages + kStageRecords, c->stageRecords);
  std::copy(s.rewards, s.rewards + kRewardRecords, c->rewardRecords);
  std::memcpy(c->rewardCounters, s.counters, sizeof s.counters);
}

}  // namespace

bool SaveManager::saveSettings() {
  GameCanvas* c = pCanvas;
  Game* g = pGame;
  if (!c || !g) return false;
  RVX::OutputStream out;
  if (!out.open(kSettingsName, kSizeHint)) return false;
  out.writeBoolean(c->bMusicOn);
  out.writeByte(c->nMusicItem);
  out.writeBoolean(c->bSoundOn);
  out.writeBoolean(c->nSoundItem != 0);
  for (const std::string& label : saveSlotLabels) out.writeUTF(label.c_str());
  int8_t bonus[kBonusBytes] = {}, spare[kSpareBytes] = {};
  if (c->bonusFactors) std::memcpy(bonus, c->bonusFactors, kBonusBytes);
  if (c->spareBytes) std::memcpy(spare, c->spareBytes, kSpareBytes);
  savefields::writeByteList(out, bonus, kBonusBytes);
  savefields::writeByteList(out, spare, kSpareBytes);
  out.writeShort(g->nTallyC);
  savefields::writeShorts(out, g->slotLevels, kSlots);
  savefields::writeShorts(out, g->slotExtra, kSlots);
  savefields::writeShorts(out, g->slotMaps, kSlots);
  savefields::writeByteList(out, g->autoPotionPercent, kPotionBytes);
  out.writeInt(c->nDiamonds);
  out.writeInt(c->nGold);
  out.writeByte(g->nSettingsByte);
  out.writeShort(g->nSettingsShort);
  out.writeBoolean(c->bSpareFlag);
  out.writeBoolean(c->bRated);
  out.writeInt(c->nLoginDay);
  out.writeInt(c->nStoredServerDay);
  out.writeBytes(c->settingsBlock, kSettingsBlockBytes);
  savefields::RawWriter raw;
  savefields::putWords(raw, c->dayRecords, kDayRecords);
  savefields::putStageRecords(raw, c->stageRecords, kStageRecords);
  savefields::putRewardRecords(raw, c->rewardRecords, kRewardRecords);
  savefields::putWords(raw, c->rewardCounters, kRewardCounters);
  raw.write(out);
  // A record that was refused goes aside before it is written over, so the
  // purse and the rest of what it held are not lost.
  if (!keepRefusedFile(kSettingsName, refusedSettings_, "the settings are")) return false;
  return noteWrite(out.close(), out.closeFailure());
}

bool SaveManager::loadSettings() {
  if (!pCanvas || !pGame) return false;
  RVX::InputStream in;
  const bool opened = in.open(kSettingsName);
  // A name that holds no regular file, or a file that cannot be read, is a
  // damaged record, like a cut one; only a name that holds nothing is none.
  const bool refused = in.refused();
  const bool damaged = !opened && (refused || nameTaken(kSettingsName));
  if (!opened && !damaged) {
    // No record yet, or none left: the slot files still say which slots
    // hold a game, so no good slot is taken for an empty one.
    refusedSettings_ = RefusedFile::kNone;
    rebuildSlotsFromFiles();
    return false;
  }
  Settings s;
  const bool sound = opened && hasBlockSize(kSettingsName) && readSettings(in, s);
  in.close();
  if (!sound) {
    // The settings in play stay; the file is kept until it can go aside.
    if (refusedSettings_ == RefusedFile::kNone) refusedSettings_ = RefusedFile::kRefused;
    const char* what = opened || refused ? "is damaged" : "cannot be read";
    if (refusedSettings_ == RefusedFile::kNotKept) {
      e2d::engineLog("%s %s: its settings are not taken; it cannot be kept as %s.damaged, so the settings are not "
                     "saved over it",
                     kSettingsName, what, kSettingsName);
    } else {
      e2d::engineLog("%s %s: its settings are not taken; it is kept as %s.damaged before the settings are saved again",
                     kSettingsName, what, kSettingsName);
    }
    rebuildSlotsFromFiles();
    return false;
  }
  takeSettings(s, pCanvas, pGame);
  refusedSettings_ = RefusedFile::kNone;
  forgetRefusedSlots();
  return true;
}
