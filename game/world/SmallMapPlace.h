#pragma once
// Where the level shows its small map: the top-left corner of the picture on
// the screen (origin top-left, y down), the same on every canvas. The picture,
// the hero's marker on it and the touch zone that opens the world map are all
// placed from this corner, and the content checker keeps exits out from under
// the picture. Header only: the content tools read it too.

namespace SmallMapPlace {

constexpr int kLeft = 6;
constexpr int kTop = 108;

// The picture's rectangle for a small map of the given size: its left and
// top edges, width and height.
struct Area {
  int left, top, width, height;
};
constexpr Area area(int width, int height) { return Area{kLeft, kTop, width, height}; }

}  // namespace SmallMapPlace
