/*
 * Bounds-checked reads of the canvas's animation tables, the level's row lists and the running
 * scene's node tree. rowList goes from the game's canvas to one animation row through rowLists,
 * then to one list through listAt. At each step a missing table or an index outside the length
 * prefix gives null. rowOfKind scans the object row list for a packed kind whose kind field
 * matches. sceneNode descends by tags from the director's active scene.
 */
#include "game/objects/ObjectFrames.h"

#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

namespace objframes {

int16_t** rowLists(const GameCanvas* canvas, int row) {
  if (canvas == nullptr || canvas->pAnimFrameLists == nullptr || row < 0 ||
      static_cast<uint32_t>(row) >= e2d::arrayLength(canvas->pAnimFrameLists)) {
    return nullptr;
  }
  return canvas->pAnimFrameLists[row];
}

int rowEntry(const Game* game, int which, int entry) {
  if (game == nullptr || which < 0 || which > 1) return -1;
  const int16_t* rows = game->placementRows[which];
  if (rows == nullptr || entry < 0 || static_cast<uint32_t>(entry) >= e2d::arrayLength(rows)) {
    return -1;
  }
  return rows[entry];
}

int rowOfKind(const Game* game, int kind) {
  if (game == nullptr || game->canvas == nullptr) return -1;
  const int16_t* rows = game->placementRows[1];
  const int32_t* kinds = game->canvas->pAnimKinds;
  const uint32_t n = e2d::arrayLength(rows);
  for (uint32_t i = 0; i < n; ++i) {
    const int row = rows[i];
    if (row >= 0 && static_cast<uint32_t>(row) < e2d::arrayLength(kinds) &&
        ((kinds[row] >> 4) & 0x3F) == kind) {
      return row;
    }
  }
  // If no row matches, the first object row is used; that read is -1 when the list is empty.
  return rowEntry(game, 1, 0);
}

const int16_t* rowList(const Game* game, int row, int list) {
  if (game == nullptr) return nullptr;
  return listAt(rowLists(game->canvas, row), list);
}

e2d::CCNode* sceneNode(std::initializer_list<int> tags) {
  e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
  for (int tag : tags) {
    if (node == nullptr) return nullptr;
    // Each tag descends one level, so an empty tag list returns the active scene itself.
    node = node->findChildByTag(tag);
  }
  return node;
}

}  // namespace objframes
