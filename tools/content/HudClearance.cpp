#include "tools/content/HudClearance.h"

#include <algorithm>

#include "game/world/SmallMapPlace.h"

namespace zarncontent {
namespace {

// HUD frames and the corners they are placed at.
constexpr int kHudFrame = 0, kTopLeftFrame = 18, kTopRightFrame = 1, kPurseFrame = 21, kDailyFrame = 42;

// The portraits' points of the hero classes 0-2 (placed at the top-left
// corner): the status zone lies on the class's portrait.
constexpr int kPortraitPoint = 25, kHeroClasses = 3;
constexpr int kStatusZoneSize = 68;

// The small map's picture for a map of the given size in cells (one pixel a
// cell): its place, a pixel wider on each side for the sprite's half-pixel
// offset, and its outline, a pixel beyond the last row and column. The
// world-map zone lies inside it.
ScreenBox smallMapBox(int columns, int rows) {
  const SmallMapPlace::Area a = SmallMapPlace::area(columns, rows);
  return {a.left - 1, a.top, a.left + a.width + 2, a.top + a.height + 2};
}

ScreenBox centred(int x, int y, int w, int h) { return {x - w / 2, y - h / 2, x - w / 2 + w, y - h / 2 + h}; }

bool overlaps(const ScreenBox& a, const ScreenBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

const HudPart* partOf(const HudFrames& hud, int frame, int part) {
  if (frame < 0 || frame >= static_cast<int>(hud.size())) return nullptr;
  const auto& parts = hud[static_cast<std::size_t>(frame)];
  return part >= 0 && part < static_cast<int>(parts.size()) ? &parts[static_cast<std::size_t>(part)] : nullptr;
}

// The view's scroll along one axis: the point in the middle of the screen,
// but no map edge inside it (a map narrower than the screen lies against
// its far edge), as the level places its camera.
int scrollFor(int screen, int mapSize, int point) {
  int scroll = screen / 2 - point;
  if (scroll > 0) scroll = 0;
  if (screen - scroll > mapSize) scroll = screen - mapSize;
  return scroll;
}

}  // namespace

const CanvasSize kLevelCanvases[5] = {{448, 320}, {480, 320}, {522, 392}, {568, 320}, {620, 320}};

std::vector<std::pair<std::string, ScreenBox>> hudCover(const HudFrames& hud, CanvasSize canvas, int columns,
                                                        int rows) {
  const int W = canvas.width, H = canvas.height;
  std::vector<std::pair<std::string, ScreenBox>> out;
  // The touch zones, centred on their parts.
  const struct {
    const char* name;
    int frame, part, x, y, size;
  } zones[] = {{"skill button 0", kHudFrame, 4, W, H, 40}, {"skill button 1", kHudFrame, 5, W, H, 40},
               {"skill button 2", kHudFrame, 6, W, H, 40}, {"skill button 3", kHudFrame, 7, W, H, 40},
               {"the attack button", kHudFrame, 10, W, H, 120}, {"the HP potion", kHudFrame, 8, W, H, 80},
               {"the MP potion", kHudFrame, 9, W, H, 80},
               {"the fly button", kHudFrame, 11, W, H, 44},   {"the daily reward", kDailyFrame, 0, W, 0, 80}};
  for (const auto& z : zones)
    if (const HudPart* p = partOf(hud, z.frame, z.part))
      out.push_back({z.name, centred(z.x + p->dx, z.y + p->dy, z.size, z.size)});
  std::vector<ScreenBox> portraits;
  for (int heroClass = 0; heroClass < kHeroClasses; ++heroClass) {
    const HudPart* p = partOf(hud, kHudFrame, kPortraitPoint + heroClass);
    if (p == nullptr) continue;
    const ScreenBox zone = centred(p->dx, p->dy, kStatusZoneSize, kStatusZoneSize);
    const auto same = [&](const ScreenBox& b) {
      return b.left == zone.left && b.top == zone.top && b.right == zone.right && b.bottom == zone.bottom;
    };
    if (std::none_of(portraits.begin(), portraits.end(), same)) portraits.push_back(zone);
  }
  for (const ScreenBox& zone : portraits) out.push_back({"the status zone", zone});
  out.push_back({"the small map", smallMapBox(columns, rows)});
  // The pictures drawn with the frames placed at corners: the pad, the
  // buttons' art, the panels of the top row.
  const struct {
    int frame, x, y;
  } drawn[] = {{kHudFrame, 0, H},  {kHudFrame, W, H},      {kTopLeftFrame, 0, 0},
               {kTopRightFrame, W, 0}, {kPurseFrame, W / 2, 0}, {kDailyFrame, W, 0}};
  for (const auto& d : drawn) {
    if (d.frame >= static_cast<int>(hud.size())) continue;
    const auto& parts = hud[static_cast<std::size_t>(d.frame)];
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const HudPart& p = parts[i];
      if (p.width <= 0 || p.height <= 0) continue;
      out.push_back({"HUD frame " + std::to_string(d.frame) + " part " + std::to_string(i),
                     centred(d.x + p.dx, d.y + p.dy, p.width, p.height)});
    }
  }
  return out;
}

ScreenBox cellOnScreen(CanvasSize canvas, int tile, int columns, int rows, int column, int row) {
  const int sx = scrollFor(canvas.width, columns * tile, column * tile + tile / 2);
  const int sy = scrollFor(canvas.height, rows * tile, row * tile + tile / 2);
  return {column * tile + sx, row * tile + sy, column * tile + sx + tile, row * tile + sy + tile};
}

std::vector<std::string> cellUnderHud(const HudFrames& hud, int tile, int columns, int rows, int column, int row,
                                      const std::string& what) {
  std::vector<std::string> out;
  for (const CanvasSize& c : kLevelCanvases) {
    const ScreenBox cell = cellOnScreen(c, tile, columns, rows, column, row);
    for (const auto& [name, box] : hudCover(hud, c, columns, rows))
      if (overlaps(cell, box))
        out.push_back(what + " (" + std::to_string(column) + ", " + std::to_string(row) + ") lies under " + name +
                      " on the " + std::to_string(c.width) + "x" + std::to_string(c.height) + " canvas");
  }
  return out;
}

std::vector<CanvasSize> canvasesWhereCentredBoxMeetsSmallMap(const std::vector<ScreenBox>& pieces, int columns,
                                                             int rows) {
  std::vector<CanvasSize> out;
  const ScreenBox map = smallMapBox(columns, rows);
  for (const CanvasSize& c : kLevelCanvases) {
    const int cx = c.width / 2, cy = c.height / 2;
    if (std::any_of(pieces.begin(), pieces.end(), [&](const ScreenBox& p) {
          return overlaps(ScreenBox{cx + p.left, cy + p.top, cx + p.right, cy + p.bottom}, map);
        }))
      out.push_back(c);
  }
  return out;
}

}  // namespace zarncontent
