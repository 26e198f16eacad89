#pragma once
// Small readers the item screens share between their files: pieces of
// '/'-separated table texts, the hero's records by index, and the fixed
// rows and kinds of the goods rules.
#include <cstdint>
#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"

namespace goods {

constexpr int kGemKind = 11;     // item use kind of a gem
constexpr int kScrollKind = 12;  // item use kind of an enchant scroll
// Item rows (and stack indices) of the rolling and the sure refine material.
constexpr int kRefineMaterialRow[2] = {50, 51};

// Piece n of a '/'-separated text; "" past the last.
inline std::string piece(const std::string& text, int n) {
  const auto pieces = tables::split(text, '/');
  return n >= 0 && static_cast<size_t>(n) < pieces.size() ? pieces[static_cast<size_t>(n)] : std::string();
}

// A record long enough to hold every field of an equipment record.
inline bool isEquipRecord(const int16_t* record) {
  return record != nullptr && e2d::arrayLength(record) >= static_cast<uint32_t>(kEquipRecordLen);
}

// A socket count of the table kept to the three sockets a record holds.
inline int clampSockets(int sockets) { return sockets < 0 ? 0 : (sockets > 3 ? 3 : sockets); }

// A stack record of one of the hero's containers (item and stuff stacks,
// or treasures); null when the index is not one of its records.
inline int16_t* stackAt(int16_t** records, int index) {
  if (records == nullptr || index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(records)) {
    return nullptr;
  }
  int16_t* stack = records[index];
  return stack != nullptr && e2d::arrayLength(stack) >= static_cast<uint32_t>(kStackRecordLen) ? stack : nullptr;
}

// The hero's item or stuff stack at an index; null outside the stacks.
inline int16_t* stackAt(const XPlayer* hero, int index) {
  return hero != nullptr ? stackAt(hero->pStacks, index) : nullptr;
}

}  // namespace goods
