// Map geometry: cell fields, the projection between tiles and map pixels,
// moves along a direction, and the camera's placement.
#include <algorithm>
#include <cmath>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"

namespace {

// Map kinds 0 and 1 limit the drawn tile range to the view; higher kinds draw every tile.
constexpr int kOrthogonalKinds = 2;  // kinds 0 and 1 walk only the visible range
constexpr int kShiftedKind = 5;      // tiles shifted by half a tile width

// Screen width the view is centred in: the canvas's current one.
int screenWidthOf(const Game* game) {
  return game->canvas ? game->canvas->nCanvasWidth : game->screenRect[2];
}

}  // namespace

// A field is (cell >> shift) & mask, with the shift from mapHeader[field + 1]: shift 8 and mask
// 0xFF turn cell 0x1234 into 0x12. The unsigned shift keeps a negative cell from spreading its
// sign bit. A bad field or a shift outside 0 to 31 gives 0.
int Game::cellField(int32_t cell, int field) const {
  if (field < 0 || static_cast<uint32_t>(field) >= e2d::arrayLength(cellMasks)) return 0;
  int shift = mapHeader[field + 1];
  if (shift < 0 || shift > 31) return 0;
  return static_cast<int>((static_cast<uint32_t>(cell) >> shift) &
                          static_cast<uint32_t>(cellMasks[field]));
}

int Game::columnCount() const {
  // The column count is taken from row 0 alone.
  return rowCount() > 0 ? static_cast<int>(e2d::arrayLength(tileLayer[0])) : 0;
}

int Game::rowCount() const { return static_cast<int>(e2d::arrayLength(tileLayer)); }

// A tile id is a cell field the map file's masks choose: one past half the
// int range is compared with the pair count, never doubled.
int Game::tileAttribute(int tileId) const {
  // Tile id n owns entries 2n - 2 (module) and 2n - 1 (attribute): id 3 reads entries 4 and 5.
  if (tileId < 1 || static_cast<uint32_t>(tileId) > e2d::arrayLength(tileAttributes) / 2) {
    return -1;
  }
  // The cast to uint16_t keeps a valid attribute at 0 to 65535, so -1 only marks an invalid id.
  return static_cast<uint16_t>(tileAttributes[2 * tileId - 1]);
}

int Game::tileModule(int tileId) const {
  if (tileId < 1 || static_cast<uint32_t>(tileId) > e2d::arrayLength(tileAttributes) / 2) {
    return -1;
  }
  return tileAttributes[2 * tileId - 2];
}

// Columns are counted from the right for the h[7] term. Half a tile width and height are added,
// and map kind 5 adds another half width.
void Game::projectTile(const int8_t* h, int columns, int col, int row, int* x, int* y) {
  *x = col * h[6] + row * h[9] + (h[10] >> 1);
  *y = row * h[8] + h[7] * (columns - col - 1) + (h[11] >> 1);
  if (h[0] == kShiftedKind) *x += h[10] >> 1;
}

int16_t* Game::tileToScreen(Game* game, int col, int row, int16_t* out) {
  // Without out, the result goes into viewGeometry[0] and [1], which later geometry calls
  // overwrite.
  if (!out) out = game->viewGeometry;
  int x = 0, y = 0;
  projectTile(game->mapHeader, game->viewGeometry[10], col, row, &x, &y);
  out[0] = static_cast<int16_t>(x);
  out[1] = static_cast<int16_t>(y);
  return out;
}

int16_t* Game::screenToTile(Game* game, int x, int y, int16_t* out, bool tileIndexes) {
  if (!out) out = game->viewGeometry;
  const int8_t* h = game->mapHeader;
  int columns = game->viewGeometry[10];
  // Both axes share one divisor, h6 h8 + h7 h9; a map whose projection
  // makes it 0 has no inverse.
  int divisor = h[7] * h[9] + h[6] * h[8];

  int rowValue = x * h[7] + y * h[6] - columns * h[7] * h[6];
  if (!tileIndexes) rowValue *= game->nTileScaleY;
  int row = -1;
  // C++ division rounds toward zero, so a small negative value would give tile 0; in tile-index
  // mode a negative value gives -1 instead. A zero divisor also gives -1. Without tile indexes the
  // value is scaled by the tile size first.
  if (divisor != 0 && !(tileIndexes && rowValue < 0)) row = rowValue / divisor;

  // The half-width shift of map kind 5 is undone before the column inverse.
  if (h[0] == kShiftedKind) x -= h[10] >> 1;
  int colValue = x * h[8] - y * h[9] + h[9] * h[7] * columns;
  if (!tileIndexes) colValue *= game->nTileScaleX;
  int col = -1;
  if (divisor != 0 && !(tileIndexes && colValue < 0)) col = colValue / divisor;

  out[0] = static_cast<int16_t>(col);
  out[1] = static_cast<int16_t>(row);
  return out;
}

int16_t* Game::offsetByDirection(Game* game, int x, int y, int distance, int direction) {
  int16_t* out = game->viewGeometry;
  float d = static_cast<float>(distance);
  // Directions 4 to 7 are diagonals, cut by the square root of 2: distance 10 becomes about 7.07,
  // then truncated per axis. A direction of -1 wraps to 7.
  if (direction >= 4) d = static_cast<float>(d / std::sqrt(2.0));
  direction = ((direction % 8) + 8) % 8;
  int dx = static_cast<int>(d * game->directions[direction][0]);
  int dy = static_cast<int>(d * game->directions[direction][1]);
  const int8_t* h = game->mapHeader;
  int height = h[11];
  // A header tile height of 0 would divide by zero, so the position is returned unchanged.
  if (height == 0) {
    out[0] = static_cast<int16_t>(x);
    out[1] = static_cast<int16_t>(y);
    return out;
  }
  out[0] = static_cast<int16_t>(x + dx * h[6] / height + dy * h[9] / height);
  out[1] = static_cast<int16_t>(y + dy * h[8] / height + (-dx * h[7]) / height);
  return out;
}

bool Game::placeView(Game* game, int x, int y, bool fromTile, bool force) {
  int16_t* g = game->viewGeometry;
  const int16_t* view = game->viewRect;
  if (fromTile) {
    tileToScreen(game, x, y, nullptr);
    x = g[0];
    y = g[1];
  }
  int oldX = g[6], oldY = g[7];
  int screenWidth = screenWidthOf(game);
  int mapWidth = g[8], mapHeight = g[9];

  // The camera centres x, then clamps so that no space shows past either map edge. Screen 480,
  // view[0] 0: x 100 gives 140, capped to 0. x 1000 on a 1200-wide map gives -760, then -720, so
  // the right edge meets the screen.
  int scrollX = ((screenWidth + view[0]) >> 1) - x;
  if (scrollX > view[0]) scrollX = view[0];
  if (screenWidth - scrollX > mapWidth) scrollX = screenWidth - mapWidth;
  int scrollY = ((view[3] + view[1]) >> 1) - y;
  if (scrollY > view[1]) scrollY = view[1];
  if (view[3] - scrollY > mapHeight) scrollY = view[3] - mapHeight;
  g[6] = static_cast<int16_t>(scrollX);
  g[7] = static_cast<int16_t>(scrollY);
  // An unchanged scroll leaves the tile range and the dirty bit alone unless force is set.
  if (!force && g[6] == oldX && g[7] == oldY) return false;

  int columns = g[10], rows = g[11];
  int tileWidth = game->mapHeader[10], tileHeight = game->mapHeader[11];
  if (game->mapHeader[0] >= kOrthogonalKinds || tileWidth <= 0 || tileHeight <= 0) {
    g[2] = 0;
    g[3] = 0;
    g[4] = static_cast<int16_t>(columns);
    g[5] = static_cast<int16_t>(rows);
  } else {
    // The first tile rounds down and the bound rounds up, so partly visible tiles are drawn; both
    // are clamped to the map.
    int firstCol = (view[0] - scrollX) / tileWidth;
    int colBound = (view[2] - scrollX + tileWidth - 1) / tileWidth;
    int firstRow = (view[1] - scrollY) / tileHeight;
    int rowBound = (view[3] - scrollY + tileHeight - 1) / tileHeight;
    g[2] = static_cast<int16_t>(std::max(0, firstCol));
    g[3] = static_cast<int16_t>(std::max(0, firstRow));
    g[4] = static_cast<int16_t>(std::min(columns, colBound));
    g[5] = static_cast<int16_t>(std::min(rows, rowBound));
  }
  // Bit 0 marks the view as needing a redraw.
  game->nDirtyBits |= 1;
  return true;
}
