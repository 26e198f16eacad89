#pragma once
// The fixed block every save file is made of, and the names of the save files.
#include <cstdint>

namespace RVX {

// Every save file is exactly this long (400 x 1,024 bytes); reading and
// writing use the same size.
constexpr uint32_t kSaveBlockSize = 409600;

// True for "gameSet", "gameSave1" to "gameSave3" and "gameWarehouse": the only
// names read from the data folder instead of the resource folder.
bool isSaveName(const char* name);

}  // namespace RVX
