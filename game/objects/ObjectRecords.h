#pragma once
// The small fixed records that objects, the hero and the combat bookkeeping
// keep. Hero records (equipment, stacks, shortcuts, kit, skill slots) are
// int16 arrays made with the program-wide new[], so they know their length;
// their sizes are named here. The byte records below keep their stored size.
#include <cstdint>
#include <string>

// Lengths, in int16, of the hero's records.
constexpr int kEquipRecordLen = 21;     // equipment in the bag or worn
constexpr int kStackRecordLen = 5;      // a stack of items, stuff or treasures
constexpr int kShortcutRecordLen = 7;   // one shortcut (skill) button
constexpr int kKitRecordLen = 7;        // one entry of the new-game kit
constexpr int kDepotRecordLen = 11;     // a depot entry (kept in the save only)
constexpr int kSkillSlotLen = 7;        // one skill slot: its level and cool-down
constexpr int kWaypointRecordLen = 4;   // bytes {map, tile x, tile y, unlocked}

// Counts of the object's fixed tables.
constexpr int kSkillSlotCount = 167;    // skill slots of a full object
constexpr int kActionTimerCount = 10;   // monster action entries a unit keeps
constexpr int kActionEntryBytes = 32;   // one monster action entry
constexpr int kEffectSlotCount = 100;   // hit marks, one per effect slot
constexpr int kGearSlotCount = 8;       // worn gear slots of the hero
constexpr int kShortcutCount = 7;       // shortcut buttons of the hero

// A shortcut button: [0] skill id (-1 empty), [1] icon, [2] cool-down length,
// [3] shortcut table column 3, [4] cool-down progress, [5] skill table
// column 30, [6] unused.
using ShortcutRecord = int16_t;

// Parameters and state of one magic effect (27 signed bytes).
struct EffectRecord {
  int8_t bytes[27];
};
static_assert(sizeof(EffectRecord) == 27, "an effect record is 27 bytes");

// A monster action waiting in a unit's action queue (29 bytes).
struct ActionRecord {
  int8_t bytes[29];
};
static_assert(sizeof(ActionRecord) == 29, "an action record is 29 bytes");

// Loot lying on the map: {value, x, current y, give type, count, landing y}.
struct LootDrop {
  int16_t value;
  int16_t x;
  int16_t y;
  int16_t giveType;
  int16_t count;
  int16_t landingY;
};
static_assert(sizeof(LootDrop) == 12, "a loot drop is 6 shorts");

// A floating number over an object: its value, life (counted down by the
// update) and style (the critical percentage above 100, else 0..99).
struct FloatingText {
  int32_t value;
  int32_t life;
  int32_t style;
};
static_assert(sizeof(FloatingText) == 12, "a floating text is 12 bytes");

// A tile point of an object's walking path.
struct PathPoint {
  int16_t x;
  int16_t y;
};

// A pickup text queued for the HUD with its position record.
struct PickupText {
  std::string text;
  int32_t y;
  int32_t colour;
};
