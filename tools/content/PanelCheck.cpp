/*
 * Checks that each panel in kOpaquePanels hides what lies under it. checkPanel treats a frame's
 * largest drawn part as the panel and adds the boxes of the listed parts of earlier frames it must
 * hide. Cover marks, on a grid spanning all those boxes, each pixel where a drawn part of the
 * panel's own frame is fully opaque. firstGap then reports, through fail, the first unmarked pixel
 * of each box.
 */
#include "tools/content/PanelCheck.h"

#include <algorithm>
#include <cstdint>

namespace zarncontent {
namespace {

// Parts first..last of a frame that is drawn before a panel, under it.
struct Under {
  // group and frame pick the frame; first..last are part numbers, inclusive, and any past the
  // frame's last part are skipped.
  int group, frame, first, last;
};

// what names the panel in messages; under lists earlier frames whose parts it must also hide.
struct OpaquePanel {
  const char* what;
  int group, frame;
  std::vector<Under> under;
};

// The menu bar's tabs as the goods screen draws them, under its panels.
const Under kGoodsTabs{24, 22, 0, 8};

const OpaquePanel kOpaquePanels[] = {
    {"question box", 1, 0, {}},
    {"choice box", 1, 1, {}},
    {"equipment menu", 1, 3, {}},
    {"skill menu", 1, 5, {}},
    {"item menu", 1, 6, {}},
    {"passive skill menu", 1, 7, {}},
    {"message box", 1, 11, {}},
    {"guide card", 1, 12, {}},
    {"talk panel", 3, 2, {}},
    {"talk panel", 3, 3, {}},
    {"loading tip", 3, 35, {}},
    {"save slots", 4, 1, {}},
    {"pack offer", 16, 1, {}},
    {"pack offer", 16, 2, {}},
    {"purchase confirmation", 16, 3, {}},
    {"single-item offer", 20, 0, {}},
    {"seven-day reward", 20, 5, {}},
    {"revive offer", 21, 0, {}},
    {"revive offer", 21, 2, {}},
    {"status screen", 24, 0, {}},
    {"goods screen", 24, 1, {}},
    {"skill screen", 24, 2, {}},
    {"world map", 24, 4, {}},
    {"quest log", 24, 5, {}},
    {"skill button chooser", 24, 15, {}},
    {"item shop", 24, 19, {}},
    {"system screen", 24, 29, {}},
    {"goods inlay panel", 24, 31, {kGoodsTabs}},
    {"goods enchant panel", 24, 32, {kGoodsTabs}},
    {"goods refine panel", 24, 33, {kGoodsTabs}},
    {"goods description", 24, 34, {}},
    {"skill description", 24, 38, {}},
    {"video reward", 25, 0, {}},
    {"video reward", 25, 1, {}},
    {"video reward", 25, 2, {}},
};

// Widened to 64 bits so multiplying the sides cannot overflow int.
std::int64_t area(const PlacedPart& p) { return static_cast<std::int64_t>(p.w) * p.h; }

std::string point(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Which pixels of `area` the opaque pixels of the parts cover, row by row.
class Cover {
 public:
  // One flag per pixel of area, row by row, all uncovered at first.
  explicit Cover(const PartBox& area)
      : area_(area), covered_(static_cast<std::size_t>(area.r - area.l) * (area.b - area.t), false) {}
  void add(const PlacedPart& p, const zarnformats::Picture& picture) {
    const PartBox b = partBox(p);
    const zarnformats::Bytes& rgba = picture.rgba();
    // Only the overlap of the part's box with the grid is visited. sx, sy map a screen pixel back
    // into the module. For example, with p.x 10 and b.l -20, screen x -20 reads picture column 10.
    for (int y = std::max(b.t, area_.t); y < std::min(b.b, area_.b); ++y)
      for (int x = std::max(b.l, area_.l); x < std::min(b.r, area_.r); ++x) {
        const int sx = p.x + x - b.l, sy = p.y + y - b.t;
        // Pixels outside the picture cover nothing.
        if (sx < 0 || sy < 0 || sx >= picture.width() || sy >= picture.height()) continue;
        // Four bytes a pixel with alpha last; only alpha 255 counts, so half-transparent pixels
        // leave a gap.
        if (rgba[(static_cast<std::size_t>(sy) * picture.width() + sx) * 4 + 3] == 255) covered_[index(x, y)] = true;
      }
  }
  // The first pixel of the box that nothing covers, if any.
  bool firstGap(const PartBox& box, int* gx, int* gy) const {
    // The scan is row-major, so the gap reported is the topmost, then leftmost. box must lie
    // inside the grid, because index does no bounds check.
    for (int y = box.t; y < box.b; ++y)
      for (int x = box.l; x < box.r; ++x)
        if (!covered_[index(x, y)]) {
          *gx = x;
          *gy = y;
          return true;
        }
    return false;
  }

 private:
  // For example, with area l -10, t -5, r 90 (100 wide), pixel (0, 0) maps to 5 * 100 + 10 = 510.
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - area_.t) * (area_.r - area_.l) + (x - area_.l);
  }
  PartBox area_;
  std::vector<bool> covered_;
};

void checkPanel(const OpaquePanel& panel, const FramePartsOf& partsOf, const PictureOf& picture,
                const PanelProblem& fail) {
  const std::vector<PlacedPart> parts = partsOf(panel.group, panel.frame);
  if (parts.empty()) return;   // a missing frame is reported by the part rules
  const std::string where = "uiGroups[" + std::to_string(panel.group) + "] frame " + std::to_string(panel.frame) +
                            " (" + panel.what + ")";
  // The strict > keeps the first of several parts of equal area.
  const PlacedPart* largest = nullptr;
  for (const PlacedPart& p : parts)
    if (drawnPart(p) && (!largest || area(p) > area(*largest))) largest = &p;
  if (!largest) {
    fail(where, "draws no panel");
    return;
  }
  struct Need {
    std::string name;
    PartBox box;
  };
  // The empty name marks the panel's own box in the messages below.
  std::vector<Need> needs = {{"", partBox(*largest)}};
  for (const Under& u : panel.under) {
    const std::vector<PlacedPart> below = partsOf(u.group, u.frame);
    for (int k = u.first; k <= u.last && k < static_cast<int>(below.size()); ++k)
      if (drawnPart(below[static_cast<std::size_t>(k)]))
        needs.push_back({std::to_string(u.group) + ":" + std::to_string(u.frame) + ":" + std::to_string(k),
                         partBox(below[static_cast<std::size_t>(k)])});
  }
  // The union of all needed boxes, so each lies inside Cover's grid as firstGap requires.
  PartBox area = needs.front().box;
  for (const Need& n : needs)
    area = {std::min(area.l, n.box.l), std::min(area.t, n.box.t), std::max(area.r, n.box.r), std::max(area.b, n.box.b)};
  Cover cover(area);
  // Only the panel frame's own drawn parts cover; a part whose picture cannot be read covers
  // nothing.
  for (const PlacedPart& p : parts)
    if (drawnPart(p))
      if (const zarnformats::Picture* pic = picture(p.image)) cover.add(p, *pic);
  // Each needed box yields at most one message, at its first gap.
  for (const Need& n : needs) {
    int x = 0, y = 0;
    if (!cover.firstGap(n.box, &x, &y)) continue;
    if (n.name.empty())
      fail(where, "lets what lies under it show at " + point(x, y));
    else
      fail(where, "does not hide " + n.name + " under it at " + point(x, y));
  }
}

}  // namespace

void checkOpaquePanels(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail) {
  for (const OpaquePanel& panel : kOpaquePanels) checkPanel(panel, parts, picture, fail);
}

}  // namespace zarncontent
