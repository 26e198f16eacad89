#pragma once
// Helpers shared by the fuzz targets: a scratch folder for readers that take
// a file rather than bytes, which also serves as the resource root and the
// data folder, and the autorelease pool drained after each input.
#include <cstddef>
#include <cstdint>
#include <string>

namespace zarnfuzz {

// The process's scratch folder (made on first use, removed at exit), without
// a trailing '/'. On first use the resource root and the data folder are
// pointed at it, so names given to the engine's file utilities and the
// game's streams are found there.
const std::string& scratchDir();

// Writes the input to scratchDir()/name (making the folders the name has)
// and returns the full path.
std::string writeScratch(const std::string& name, const uint8_t* data, size_t size);

// Releases everything the engine handed to the autorelease pool.
void drainAutoreleased();

}  // namespace zarnfuzz
