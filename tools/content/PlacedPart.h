#pragma once
// What the checker's picture rules read of a frame: its parts as drawn, the
// box each covers, and how a frame is named in their messages.
#include <functional>
#include <string>
#include <vector>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

// Image id of the never-drawn picture: hidden anchors and hit-box corners.
constexpr int kHiddenImage = 207;

// One part of a frame: the source rectangle of its module on its image, and
// the point (around the frame's origin) its centre is drawn at. The caller
// gives only modules that fit their pictures (ModuleFit.h) and points within
// the placement word's -512..511, so the boxes the rules cover stay small.
struct PlacedPart {
  int image = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
};

// The parts of frame f of a group, by part number; empty when there is none.
using FramePartsOf = std::function<std::vector<PlacedPart>(int group, int frame)>;
// A picture by image id; nullptr when it cannot be read.
using PictureOf = std::function<const zarnformats::Picture*(int image)>;
// Reports a problem: the place ("uiGroups[g] frame f (...)") and what is wrong.
using PanelProblem = std::function<void(const std::string& where, const std::string& what)>;

// Left, top, right, bottom; right and bottom outside.
struct PartBox {
  int l, t, r, b;
  bool holds(const PartBox& o) const { return l <= o.l && t <= o.t && o.r <= r && o.b <= b; }
  bool holdsPoint(int x, int y) const { return l <= x && x < r && t <= y && y < b; }
  int area() const { return (r - l) * (b - t); }
};

// Where a part's module lies when the frame is drawn at (x, y): centred on
// the part's point.
inline PartBox partBox(const PlacedPart& p, int x = 0, int y = 0) {
  const int l = x + p.dx - p.w / 2, t = y + p.dy - p.h / 2;
  return {l, t, l + p.w, t + p.h};
}

// Whether a part puts anything on the screen.
inline bool drawnPart(const PlacedPart& p) { return p.image != kHiddenImage && p.w > 0 && p.h > 0; }

// "uiGroups[g] frame f", as the rules' messages name a frame.
inline std::string uiFrameName(int group, int frame) {
  return "uiGroups[" + std::to_string(group) + "] frame " + std::to_string(frame);
}

}  // namespace zarncontent
