#pragma once
// Where a point of the game's canvas lands in the program's window: the
// canvas is shown whole, scaled to fit and centred (the show-all policy).
#include <algorithm>

namespace zarntest {

struct ShownCanvas {
  int W, H;                    // the canvas's size
  double scale, left, top;     // its scale and its top-left corner in the window
  int x(double canvasX) const { return static_cast<int>(left + canvasX * scale); }
  int y(double canvasY) const { return static_cast<int>(top + canvasY * scale); }
};

inline ShownCanvas shownCanvas(int windowW, int windowH, int canvasW, int canvasH) {
  const double s = std::min(static_cast<double>(windowW) / canvasW, static_cast<double>(windowH) / canvasH);
  return {canvasW, canvasH, s, (windowW - canvasW * s) / 2, (windowH - canvasH * s) / 2};
}

}  // namespace zarntest
