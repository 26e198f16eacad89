#pragma once
// A settings record "gameSet" as the save manager writes it, for the save
// files target and its seeds.
#include <cstdint>
#include <functional>
#include <vector>

class GameCanvas;
class Game;

namespace zarnfuzz {

// The whole file the save manager writes for a fresh canvas after `shape`
// has set what it wants (nothing when empty). "gameSet" is written to, and
// left in, the data folder.
std::vector<uint8_t> writtenSettings(const std::function<void(GameCanvas&, Game&)>& shape = {});

}  // namespace zarnfuzz
