/*
 * Tells save-file names from other resource names by an exact, case-sensitive match against a
 * fixed list; a null name matches none.
 */
#include "game/runtime/SaveBlock.h"

#include <cstring>

namespace RVX {

bool isSaveName(const char* name) {
  static const char* const kNames[] = {"gameSet", "gameSave1", "gameSave2", "gameSave3",
                                       "gameWarehouse"};
  if (!name) return false;
  for (const char* n : kNames) {
    if (std::strcmp(n, name) == 0) return true;
  }
  return false;
}

}  // namespace RVX
