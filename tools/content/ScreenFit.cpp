#include "tools/content/ScreenFit.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "tools/content/HudClearance.h"

namespace zarncontent {
namespace {

// The panels' border: marks stay inside it.
constexpr int kPanelBorder = 3;

// The points of parts first..last of a frame, around the screen's centre;
// group -1 stands for the centre itself.
struct Points {
  int group = -1, frame = 0, first = 0, last = 0;
};

// Parts first..last of a frame that a screen draws at each of the points.
struct Mark {
  const char* what;
  int group, frame, first, last;
  Points at;
};

// A frame drawn whole at the screen's centre and the marks drawn with it.
struct Screen {
  const char* what;
  int group, frame;
  std::vector<Mark> marks;
};

const Points kCentre{};

const Screen kScreens[] = {
    {"question box", 1, 0, {}},
    {"choice box", 1, 1, {}},
    {"equipment menu", 1, 3, {}},
    {"skill menu", 1, 5, {}},
    {"item menu", 1, 6, {}},
    {"passive skill menu", 1, 7, {}},
    {"message box", 1, 11, {}},
    {"guide card", 1, 12, {}},
    {"save slots", 4, 1, {}},
    {"in-app shop", 15, 0, {}},
    {"in-app shop", 15, 1, {}},
    {"in-app shop", 15, 2, {}},
    {"in-app shop", 15, 3, {}},
    {"in-app shop", 15, 4, {}},
    {"pack offer", 16, 1, {}},
    {"pack offer", 16, 2, {}},
    {"purchase confirmation", 16, 3, {}},
    {"single-item offer", 20, 0, {{"the item's icon", 11, 0, 0, 63, {20, 0, 4, 4}}}},
    {"seven-day reward",
     20,
     5,
     {{"a day's reward", 20, 6, 0, 6, kCentre},
      {"the claimed mark", 20, 7, 0, 0, {20, 5, 1, 7}},
      {"today's highlight", 20, 7, 1, 1, {20, 5, 1, 7}}}},
    {"revive offer", 21, 0, {}},
    {"revive offer", 21, 2, {}},
    {"status screen",
     24,
     0,
     {{"the selection mark", 3, 1, 6, 6, {24, 0, 7, 10}}, {"an add button", 24, 14, 0, 3, kCentre}}},
    {"goods screen", 24, 1, {}},
    {"skill screen",
     24,
     2,
     {{"a skill's icon", 3, 25, 0, 27, {24, 2, 14, 41}}, {"the selection highlight", 3, 23, 1, 1, {24, 2, 14, 41}}}},
    {"world map", 24, 4, {}},
    {"quest log", 24, 5, {}},
    {"system options", 24, 8, {}},
    {"system text page", 24, 9, {}},
    {"skill button chooser", 24, 15, {}},
    {"item shop",
     24,
     19,
     {{"an item's icon", 11, 0, 0, 63, {24, 19, 5, 25}}, {"the selection mark", 3, 23, 0, 0, {24, 19, 5, 25}}}},
    {"menu bar", 24, 21, {}},
    {"goods menu bar", 24, 22, {}},
    {"skill menu bar", 24, 23, {}},
    {"world map menu bar", 24, 25, {}},
    {"quest log menu bar", 24, 26, {}},
    {"system menu bar", 24, 29, {}},
    {"goods inlay panel", 24, 31, {}},
    {"goods enchant panel", 24, 32, {}},
    {"goods refine panel", 24, 33, {}},
    {"goods description", 24, 34, {}},
    {"skill description", 24, 38, {}},
    {"video reward", 25, 0, {}},
    {"video reward", 25, 1, {}},
    {"video reward", 25, 2, {}},
};

// Boxes here lie around the screen's centre.
using Box = PartBox;

// The pixels of a part drawn at (x, y) that show (alpha above 0): a picture
// may leave a clear margin round what it shows. Empty (l == r) when none
// shows or the picture cannot be read.
Box shownBoxOf(const PlacedPart& p, const PictureOf& picture, int x = 0, int y = 0) {
  const Box whole = partBox(p, x, y);
  const zarnformats::Picture* pic = picture(p.image);
  Box b{whole.r, whole.b, whole.l, whole.t};
  if (pic == nullptr) return {0, 0, 0, 0};
  const zarnformats::Bytes& rgba = pic->rgba();
  for (int j = 0; j < p.h; ++j)
    for (int i = 0; i < p.w; ++i) {
      const int sx = p.x + i, sy = p.y + j;
      if (sx < 0 || sy < 0 || sx >= pic->width() || sy >= pic->height()) continue;
      if (rgba[(static_cast<std::size_t>(sy) * pic->width() + sx) * 4 + 3] == 0) continue;
      b = {std::min(b.l, whole.l + i), std::min(b.t, whole.t + j), std::max(b.r, whole.l + i + 1),
           std::max(b.b, whole.t + j + 1)};
    }
  return b.l < b.r ? b : Box{0, 0, 0, 0};
}

bool empty(const Box& b) { return b.l >= b.r || b.t >= b.b; }

std::string show(const Box& b) {
  return "(" + std::to_string(b.l) + ", " + std::to_string(b.t) + ")-(" + std::to_string(b.r) + ", " +
         std::to_string(b.b) + ")";
}

// The canvas around its centre, as the screens find it (half the size,
// rounded down).
Box canvasBox(const CanvasSize& c) {
  return {-(c.width / 2), -(c.height / 2), c.width - c.width / 2, c.height - c.height / 2};
}

std::string canvasName(const CanvasSize& c) { return std::to_string(c.width) + "x" + std::to_string(c.height); }

// The first canvas a box does not lie on, or nullptr.
const CanvasSize* offCanvas(const Box& b) {
  for (const CanvasSize& c : kLevelCanvases)
    if (!canvasBox(c).holds(b)) return &c;
  return nullptr;
}

class ScreenFit {
 public:
  ScreenFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail)
      : parts_(parts), picture_(picture), fail_(fail) {}

  void check(const Screen& s) {
    const std::vector<PlacedPart> frame = parts_(s.group, s.frame);
    const std::string where = uiFrameName(s.group, s.frame) + " (" + s.what + ")";
    const PlacedPart* panel = nullptr;
    for (std::size_t k = 0; k < frame.size(); ++k) {
      const PlacedPart& p = frame[k];
      if (!drawnPart(p)) continue;
      if (!panel || p.w * p.h > panel->w * panel->h) panel = &p;
      const Box b = shownOf(p, 0, 0);
      if (empty(b)) continue;
      if (const CanvasSize* c = offCanvas(b))
        fail_(where, "part " + std::to_string(k) + " at " + show(b) + " around the centre reaches past the " +
                         canvasName(*c) + " canvas");
    }
    if (!panel) return;   // a frame without pictures is the part rules' to report
    const Box outer = partBox(*panel, 0, 0);
    const Box inner{outer.l + kPanelBorder, outer.t + kPanelBorder, outer.r - kPanelBorder, outer.b - kPanelBorder};
    for (const Mark& m : s.marks) checkMark(where, m, inner);
  }

 private:
  void checkMark(const std::string& where, const Mark& m, const Box& inner) {
    const std::vector<PlacedPart> mark = parts_(m.group, m.frame);
    std::vector<std::pair<std::string, PlacedPart>> points;
    if (m.at.group < 0) {
      points.push_back({"the centre", PlacedPart{}});
    } else {
      const std::vector<PlacedPart> at = parts_(m.at.group, m.at.frame);
      for (int k = m.at.first; k <= m.at.last && k < static_cast<int>(at.size()); ++k)
        points.push_back({"part " + std::to_string(k) + " of " + uiFrameName(m.at.group, m.at.frame),
                          at[static_cast<std::size_t>(k)]});
    }
    for (int k = m.first; k <= m.last && k < static_cast<int>(mark.size()); ++k) {
      const PlacedPart& p = mark[static_cast<std::size_t>(k)];
      if (!drawnPart(p)) continue;
      for (const auto& [name, point] : points) {
        const Box b = shownOf(p, point.dx, point.dy);
        if (empty(b)) continue;
        const std::string what = std::string(m.what) + " (" + uiFrameName(m.group, m.frame) + " part " +
                                 std::to_string(k) + ") at " + name + ", " + show(b) + " around the centre,";
        if (const CanvasSize* c = offCanvas(b)) {
          fail_(where, what + " reaches past the " + canvasName(*c) + " canvas");
        } else if (!inner.holds(b)) {
          fail_(where, what + " reaches past the panel's border (inside " + show(inner) + ")");
        }
      }
    }
  }

  // What a part shows, drawn at (x, y); each picture is read once.
  Box shownOf(const PlacedPart& p, int x, int y) {
    const std::tuple<int, int, int, int, int, int, int> key{p.image, p.x, p.y, p.w, p.h, p.dx, p.dy};
    auto it = shown_.find(key);
    if (it == shown_.end()) it = shown_.emplace(key, shownBoxOf(p, picture_)).first;
    const Box& b = it->second;
    return empty(b) ? b : Box{b.l + x, b.t + y, b.r + x, b.b + y};
  }

  const FramePartsOf& parts_;
  const PictureOf& picture_;
  const PanelProblem& fail_;
  std::map<std::tuple<int, int, int, int, int, int, int>, Box> shown_;
};

}  // namespace

void checkScreensFit(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail) {
  ScreenFit fit(parts, picture, fail);
  for (const Screen& s : kScreens) fit.check(s);
}

}  // namespace zarncontent
