// Stat formulas and item rolls the objects, combat and screens share, and
// the small level operations beside them.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/world/Game.h"

namespace {

constexpr int kAffixSlots = 4;
// Pieces an affix list is split into at most.
constexpr int kMaxAffixIds = 64;

struct EffectRow {
  int value;
  std::vector<int> ids;
};

// Percentages of potions and socketed gems by item id.
const std::vector<EffectRow>& effectRows() {
  static const std::vector<EffectRow> rows = {
      {1, {125, 129, 133, 136}},
      {2, {126, 130, 137}},
      {3, {134, 140, 143, 146}},
      {4, {147}},
      {5, {113, 116, 119, 122, 127, 131, 138, 141}},
      {6, {135, 144}},
      {7, {128, 132, 139, 150}},
      {8, {93, 97, 101}},
      {10, {114, 117, 120, 123, 142, 145}},
      {12, {151}},
      {15, {94, 98, 102}},
      {20, {148}},
      {28, {95, 99, 103}},
      {30, {115, 118, 121, 124}},
      {40, {149}},
      {50, {105, 109}},
      {70, {96, 100, 104}},
      {100, {106, 110}},
      {150, {107, 111}},
      {350, {112}},
      {500, {108}},
  };
  return rows;
}

}  // namespace

int Game::sumOneTo(Game* game, int n) {
  (void)game;
  return n < 1 ? 0 : n * (n + 1) / 2;
}

int Game::rollAffixCount(Game* game, int kind) {
  int a = random(game, 100);
  switch (kind) {
    case 1:
      return a >= 70 ? 1 : 0;
    case 2:
      return a < 50 ? 0 : (a < 80 ? 1 : 2);
    case 3:
      return a < 25 ? 1 : (a < 50 ? 2 : (a < 75 ? 3 : 4));
    case 4:
    case 5:
      return 4;
    default:
      return 0;
  }
}

void Game::rollEquipAffixes(Game* game, int count, const char* list, int16_t* out) {
  if (!out) return;
  for (int i = 0; i < kAffixSlots; ++i) out[i] = 0;
  if (!list) return;
  if (std::string(list) == "0") {
    e2d::engineLog("equipment radom is zero. \n");
    return;
  }
  std::vector<std::string> pieces(kMaxAffixIds);
  int n = GameCanvas::splitString(list, '/', pieces.data(), kMaxAffixIds);
  if (n <= 0) return;
  std::vector<int16_t> ids(n);
  for (int i = 0; i < n; ++i) ids[i] = static_cast<int16_t>(std::atoi(pieces[i].c_str()));
  pickDistinct(game, ids.data(), count, n, out);
}

void Game::pickDistinct(Game* game, int16_t* ids, int count, int length, int16_t* out) {
  (void)game;
  if (!out) return;
  for (int i = 0; i < kAffixSlots; ++i) out[i] = 0;
  if (count >= 5 || !ids || length <= 0) return;
  if (count < length) {
    for (int i = 0; i < count; ++i) {
      int remaining = length - i;
      int j = std::abs(randomInt() % remaining);
      out[i] = ids[j];
      for (int k = j; k < remaining - 1; ++k) ids[k] = ids[k + 1];
    }
    return;
  }
  for (int i = 0; i < length && i < kAffixSlots; ++i) out[i] = ids[i];
}

int Game::itemEffectValue(Game* game, int itemId) {
  (void)game;
  for (const EffectRow& row : effectRows()) {
    for (int id : row.ids) {
      if (id == itemId) return row.value;
    }
  }
  return 0;
}

void Game::setSlowMotion(Game* game, float factor) { game->fTimeScale = factor; }

int Game::skillBonus(Game* game, int skill, int level, bool flag) {
  (void)game;
  (void)skill;
  (void)level;
  (void)flag;
  return 0;
}

void Game::resetRewardTable(Game* game) {
  GameCanvas* canvas = game->canvas;
  if (!canvas) return;
  static constexpr int kStart[6][2] = {{0, 500}, {2, 1}, {3, 2}, {0, 1000}, {2, 2}, {3, 3}};
  for (int i = 0; i < 6; ++i) {
    CanvasRewardRecord& r = canvas->rewardRecords[i];
    r.state = 0;
    r.flag0 = r.flag1 = 0;
    r.kind = kStart[i][0];
    r.amount = kStart[i][1];
  }
  for (int32_t& counter : canvas->rewardCounters) counter = 0;
}
