#pragma once
// Where the level's HUD covers the map on each canvas the program picks, and
// whether a map cell lies under it when the view is scrolled to the cell:
// exits and arrival cells must stay in sight, off the controls. The small
// map stays up over the boxes the dialogue draws at the screen's centre, so
// those must keep clear of it too.
#include <string>
#include <utility>
#include <vector>

namespace zarncontent {

// A screen rectangle; right and bottom lie outside.
struct ScreenBox {
  int left, top, right, bottom;
};

// A part of a HUD frame (UI group 3): its point and the size of its picture,
// 0 x 0 for a part that is never drawn.
struct HudPart {
  int dx = 0, dy = 0, width = 0, height = 0;
};
// The HUD's frames by number; a frame that is missing has no parts.
using HudFrames = std::vector<std::vector<HudPart>>;

struct CanvasSize {
  int width, height;
};
// The canvases the program picks: wide windows give 448 to 620 x 320 (480
// for 960 x 640), 4:3 windows 522 x 392.
extern const CanvasSize kLevelCanvases[5];

// The HUD's touch zones (skill buttons, attack, potions, status on the
// portrait, fly, daily reward) and its pictures drawn at the screen's
// corners and top (the move pad, the panels) and the small map with its
// world-map zone, each with a name, on a canvas, for a map of the given size
// in cells (the small map's size).
std::vector<std::pair<std::string, ScreenBox>> hudCover(const HudFrames& hud, CanvasSize canvas, int columns,
                                                        int rows);

// Cell (column, row) of a map of square tiles on the screen, with the view
// centred on the cell as far as the map's edges let it.
ScreenBox cellOnScreen(CanvasSize canvas, int tile, int columns, int rows, int column, int row);

// "<what> (x, y) lies under <zone> on the WxH canvas" for every canvas and
// piece of the HUD that covers the cell; empty when it stays clear.
std::vector<std::string> cellUnderHud(const HudFrames& hud, int tile, int columns, int rows, int column, int row,
                                      const std::string& what);

// The canvases on which a box drawn at the screen's centre (its pieces given
// around the centre) shares a pixel with the small map of a map of the given
// size in cells; none when it stays clear.
std::vector<CanvasSize> canvasesWhereCentredBoxMeetsSmallMap(const std::vector<ScreenBox>& pieces, int columns,
                                                             int rows);

}  // namespace zarncontent
