#pragma once
// Safe lookups into the canvas's animation tables and the scene as objects
// use them: an object's frame lists by animation index, the rows of the
// level's row lists, the frame numbers that painting hands to the frame
// drawing, and the tagged scene nodes objects draw into.
// A list that does not exist (null table, index past the table, negative
// index) reads as null, and an empty list counts 0 frames.
#include <cstdint>
#include <initializer_list>

#include "engine/base/ArrayLength.h"

class Game;
class GameCanvas;
class XObj;

namespace e2d {
class CCNode;
}

namespace objframes {

// The list at index of a length-prefixed table of lists; null when missing.
inline const int16_t* listAt(int16_t* const* table, int index) {
  if (table == nullptr || index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(table)) {
    return nullptr;
  }
  return table[index];
}

// Frames in a list (0 for none).
inline int listLength(const int16_t* list) { return static_cast<int>(e2d::arrayLength(list)); }

// A frame counter kept to a list of n frames: past the end the last frame,
// below 0 the first.
inline int clampFrame(int frame, int n) {
  if (frame >= n) frame = n - 1;
  return frame < 0 ? 0 : frame;
}

// The frame lists of animation row `row` of the canvas; null when missing.
int16_t** rowLists(const GameCanvas* canvas, int row);
// Entry `entry` of the level's row list `which` (0 the spark and level-up
// rows, 1 the object rows); -1 when missing.
int rowEntry(const Game* game, int which, int entry);
// The row of the first object-row entry whose packed kind has kind number
// `kind`, else entry 0; -1 without rows.
int rowOfKind(const Game* game, int kind);
// List `list` of a row; null when missing.
const int16_t* rowList(const Game* game, int row, int list);

// The node reached from the running scene through children with these tags
// in turn; null when any of them is missing.
e2d::CCNode* sceneNode(std::initializer_list<int> tags);

}  // namespace objframes
