// Seeds: the heads of settings records the save manager writes (the target
// lays them over a written record), the head of a slot record, and the demo
// content's slot fixtures.
#include <vector>

#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "game/world/SaveManager.h"
#include "host/paths.h"
#include "tests/fuzz/save_files/settings_record.h"
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/temp_dir.h"
#include "tools/content/Saves.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/SaveBlock.h"

namespace {

// The record without the zeros that end every block.
std::string head(std::vector<uint8_t> bytes) {
  while (!bytes.empty() && bytes.back() == 0) bytes.pop_back();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

ZARN_FUZZ_SEEDS(save_files) {
  const zarntest::TempDir data;
  host::setDataFolder(data.path());
  seeds.add("settings-fresh", head(zarnfuzz::writtenSettings()));
  seeds.add("settings-used-slots", head(zarnfuzz::writtenSettings([](GameCanvas& canvas, Game& game) {
              saveSlotLabels[0] = "Slot 1: Lv 3";
              saveSlotLabels[2] = "Slot 3: Lv 12";
              game.slotLevels[0] = 3;
              game.slotLevels[2] = 12;
              game.slotMaps[0] = 1;
              game.slotMaps[2] = 2;
              game.slotExtra[2] = 1;
              canvas.nDiamonds = 1234;
              canvas.nGold = 56789;
              canvas.bMusicOn = true;
              canvas.nLoginDay = 17;
              canvas.dayRecords[0] = 5;
            })));
  // A record the save manager wrote with its first fixed count one short:
  // refused as damaged, the settings in play kept.
  std::vector<uint8_t> miscounted = zarnfuzz::writtenSettings();
  size_t at = 4;  // the music and sound flags, then three labels
  for (int label = 0; label < 3 && at + 2 <= miscounted.size(); ++label)
    at += 2 + (size_t{miscounted[at]} << 8 | miscounted[at + 1]);
  if (at < miscounted.size()) {
    --miscounted[at];  // the bonus bytes' count
    seeds.add("settings-count-short", head(miscounted));
  }
  for (std::string& label : saveSlotLabels) label.clear();
  host::resetPaths();

  // The head of a record: counts and values the loaders check first. The
  // target pads the slot to a whole block, so only the content is kept.
  zarnformats::ByteWriter w = zarnformats::makeSaveWriter();
  w.writeInt(8);
  for (int i = 0; i < 8; ++i) w.writeByte(i);
  w.writeInt(12);
  for (int i = 0; i < 12; ++i) w.writeByte(1);
  w.writeInt(2);
  w.writeShort(0);
  w.writeShort(-1);
  w.writeInt(200);
  seeds.add("counts", zarnfuzz::text(w.bytes()));
  // The demo content's slot fixtures: whole slots that load a scene.
  for (const zarnformats::BuiltFile& file : zarnformats::buildDescription({{"files", zarncontent::saveFixtures()}}))
    if (file.path.size() > 10 && file.path.compare(file.path.size() - 10, 10, "/gameSave1") == 0)
      seeds.add("slot-" + file.path.substr(0, file.path.size() - 10), head(file.bytes));
  seeds.add("empty", "");
}
