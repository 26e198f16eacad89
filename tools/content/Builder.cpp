/*
 * Keeps the content a generator builds and turns it into the pack's tables. Sheet hands out
 * rectangles on shelves of its picture and records word overlays, which pictureFor paints per
 * language. FramePlan collects numbered parts, trailing parts and a background, and Content::frame
 * flattens a plan into one part list, filling gaps with the hidden module. Content gives one
 * module index per distinct rectangle and writes modules, frames, rows and groups as JSON arrays
 * whose positions are the indexes the frames and groups use.
 */
#include "tools/content/Builder.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace zarncontent {

// Shelf packing: a rectangle that would cross the right edge starts a new shelf one pixel below
// the tallest rectangle of the current one. On a 256-wide sheet with shelfX_ 200, shelfY_ 0 and
// shelfH_ 40, a 60-wide request wraps to (0, 41). A rectangle wider than the sheet, or one running
// off the bottom, throws with the sheet id and size.
std::pair<int, int> Sheet::reserve(int w, int h) {
  const int W = picture_.width(), H = picture_.height();
  if (shelfX_ + w > W) {
    shelfX_ = 0;
    shelfY_ += shelfH_ + 1;
    shelfH_ = 0;
  }
  if (w > W || shelfY_ + h > H) {
    throw std::runtime_error("sheet " + std::to_string(id_) + " is full (" + std::to_string(w) + " x " +
                             std::to_string(h) + ")");
  }
  std::pair<int, int> at{shelfX_, shelfY_};
  shelfX_ += w + 1;
  shelfH_ = std::max(shelfH_, h);
  return at;
}

bool Sheet::fits(int w, int h) const {
  const int W = picture_.width(), H = picture_.height();
  const int y = shelfX_ + w > W ? shelfY_ + shelfH_ + 1 : shelfY_;
  return w <= W && y + h <= H;
}

void Sheet::words(int x, int y, int w, int h, WordsPaint paint) {
  words_.push_back(Overlay{x, y, w, h, std::move(paint)});
}

// The stored picture holds only the language-neutral paint; each call copies it and runs the
// overlays in the order added, each with a pen over its own rectangle.
Picture Sheet::pictureFor(bool english) const {
  Picture out = picture_;
  for (const Overlay& o : words_) {
    Pen pen(out, o.x, o.y, o.w, o.h);
    o.paint(pen, english);
  }
  return out;
}

FramePlan& FramePlan::at(int index, int module, int dx, int dy) {
  parts_[index] = Part{module, dx, dy};
  hiddenAnchor_.erase(index);
  return *this;
}

FramePlan& FramePlan::anchor(int index, int dx, int dy) {
  parts_[index] = Part{-1, dx, dy};
  hiddenAnchor_[index] = true;
  return *this;
}

FramePlan& FramePlan::after(int module, int dx, int dy) {
  after_.push_back(Part{module, dx, dy});
  return *this;
}

FramePlan& FramePlan::background(int filled, int outline, int dx, int dy) {
  background_ = Part{filled, dx, dy};
  backgroundOutline_ = Part{outline, dx, dy};
  return *this;
}

FramePlan& FramePlan::attribute(std::int64_t word) {
  attribute_ = word;
  return *this;
}

// The map is ordered, so the last key is the highest index: parts at 0 and 5 give 6, the four
// between becoming hidden anchors.
int FramePlan::partCount() const { return parts_.empty() ? 0 : parts_.rbegin()->first + 1; }

// Because module() reuses an equal rectangle, every later default-size hidden() returns this same
// index.
Content::Content() {
  // Module 0 is the plain hidden anchor.
  hidden();
}

Sheet& Content::sheet(int id, int width, int height) {
  for (const auto& s : sheets_)
    if (s->id() == id) throw std::runtime_error("sheet " + std::to_string(id) + " made twice");
  sheets_.push_back(std::make_unique<Sheet>(id, width, height));
  return *sheets_.back();
}

int Content::draw(Sheet& s, int w, int h, const std::function<void(Pen&)>& paint, const WordsPaint& words) {
  auto [x, y] = s.reserve(w, h);
  Pen pen(s.picture(), x, y, w, h);
  paint(pen);
  if (words) s.words(x, y, w, h, words);
  return module(s.id(), x, y, w, h);
}

// Equal rectangles of one image share an index, which is the row's position in modulesJson.
int Content::module(int image, int x, int y, int w, int h) {
  auto key = std::make_tuple(image, x, y, w, h);
  auto it = moduleIndex_.find(key);
  if (it != moduleIndex_.end()) return it->second;
  modules_.push_back(ModuleRow{image, x, y, w, h});
  const int index = static_cast<int>(modules_.size()) - 1;
  moduleIndex_[key] = index;
  return index;
}

// With background b and outline o: parts {1: m} give [b, m]; parts {0: m, 2: n} give [m, hidden,
// n, after parts..., o]; no numbered parts give [b, after parts...]. Gaps sit at (0, 0), anchors
// keep their offsets, and a plan with nothing yields one hidden part.
int Content::frame(const FramePlan& f) {
  std::vector<Part> parts;
  const int n = f.partCount();
  const bool backFirst = f.background_ && !f.has(0);
  for (int i = 0; i < n; ++i) {
    auto it = f.parts_.find(i);
    if (i == 0 && backFirst) {
      parts.push_back(*f.background_);
    } else if (it == f.parts_.end() || it->second.module < 0) {
      Part p = it == f.parts_.end() ? Part{} : it->second;
      p.module = hidden();
      parts.push_back(p);
    } else {
      parts.push_back(it->second);
    }
  }
  if (n == 0 && f.background_) parts.push_back(*f.background_);
  for (const Part& p : f.after_) parts.push_back(p);
  if (f.background_ && n > 0 && !backFirst) parts.push_back(*f.backgroundOutline_);
  if (parts.empty()) parts.push_back(Part{hidden(), 0, 0});
  frames_.emplace_back(parts, f.attribute_);
  return static_cast<int>(frames_.size()) - 1;
}

int Content::addRow(const AnimRowPlan& r) {
  rows_.push_back(r);
  return static_cast<int>(rows_.size()) - 1;
}

void Content::setGroup(int number, const UiGroupPlan& g) {
  UiGroupPlan plan = g;
  // Every image the frames use, then any the caller named on top.
  std::set<int> images(g.images.begin(), g.images.end());
  for (int f : g.frames)
    for (int im : frameImages(f)) images.insert(im);
  plan.images.assign(images.begin(), images.end());
  groups_[number] = plan;
}

std::vector<int> Content::frameImages(int frameId) const {
  std::set<int> ids;
  for (const Part& p : frames_.at(static_cast<std::size_t>(frameId)).first) {
    const int im = modules_.at(static_cast<std::size_t>(p.module)).image;
    if (im != kHiddenImage) ids.insert(im);
  }
  return {ids.begin(), ids.end()};
}

nlohmann::json Content::modulesJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const ModuleRow& m : modules_)
    out.push_back({{"image", m.image}, {"x", m.x}, {"y", m.y}, {"width", m.w}, {"height", m.h}});
  return out;
}

nlohmann::json Content::framesJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [parts, attr] : frames_) {
    nlohmann::json ps = nlohmann::json::array();
    for (const Part& p : parts) ps.push_back({{"module", p.module}, {"dx", p.dx}, {"dy", p.dy}});
    nlohmann::json f = {{"parts", ps}};
    if (attr) f["attribute"] = *attr;
    out.push_back(f);
  }
  return out;
}

nlohmann::json Content::rowsJson() const {
  nlohmann::json out = nlohmann::json::array();
  for (const AnimRowPlan& r : rows_) out.push_back({{"word", r.word}, {"frameLists", r.lists}});
  return out;
}

// Groups are written by number from 0 to the highest, so an unset number throws rather than
// shifting later groups; each gets an empty variants list.
nlohmann::json Content::groupsJson() const {
  nlohmann::json out = nlohmann::json::array();
  const int last = groups_.empty() ? -1 : groups_.rbegin()->first;
  for (int n = 0; n <= last; ++n) {
    auto it = groups_.find(n);
    if (it == groups_.end()) throw std::runtime_error("UI group " + std::to_string(n) + " was not made");
    out.push_back({{"images", it->second.images}, {"variants", nlohmann::json::array()},
                   {"frames", it->second.frames}});
  }
  return out;
}

}  // namespace zarncontent
