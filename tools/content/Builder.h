#pragma once
// The content under construction: picture sheets, the pack's module and frame
// tables, animation rows and UI groups. Generators add to it; the pack
// description is then written from it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/content/Paint.h"
#include "tools/content/PlacedPart.h"

namespace zarncontent {

// Paint of the words on a picture, for the English (true) or the Chinese
// pictures.
using WordsPaint = std::function<void(Pen&, bool english)>;

// A picture that many modules cut their rectangles from. Rectangles are placed
// on shelves, left to right, in the order they are added.
class Sheet {
 public:
  Sheet(int id, int width, int height) : id_(id), picture_(width, height, rgba(0, 0, 0, 0)) {}
  int id() const { return id_; }
  Picture& picture() { return picture_; }
  // Reserves a w x h rectangle (with a one-pixel gap) and returns its corner.
  std::pair<int, int> reserve(int w, int h);
  // Whether a w x h rectangle still fits.
  bool fits(int w, int h) const;
  // Paint on the rectangle (x, y, w, h) that differs by language: the words.
  void words(int x, int y, int w, int h, WordsPaint paint);
  // The picture as one language's folder holds it.
  Picture pictureFor(bool english) const;

 private:
  struct Overlay {
    int x, y, w, h;
    WordsPaint paint;
  };
  int id_;
  Picture picture_;
  std::vector<Overlay> words_;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

struct Part {
  int module = 0;
  int dx = 0, dy = 0;
};

// One frame, its parts by number. Numbers left out below the highest become
// hidden anchors at the origin, so every part up to the highest exists.
class FramePlan {
 public:
  FramePlan& at(int index, int module, int dx = 0, int dy = 0);
  FramePlan& anchor(int index, int dx, int dy);
  // Drawn after the numbered parts (they stay at their numbers).
  FramePlan& after(int module, int dx = 0, int dy = 0);
  // Art under the numbered parts: part 0 when that number is free, else drawn
  // last as the given outline so that it covers nothing.
  FramePlan& background(int filled, int outline, int dx = 0, int dy = 0);
  FramePlan& attribute(std::int64_t word);
  bool has(int index) const { return parts_.count(index) != 0; }
  int partCount() const;

 private:
  friend class Content;
  std::map<int, Part> parts_;
  std::map<int, bool> hiddenAnchor_;
  std::vector<Part> after_;
  std::optional<Part> background_, backgroundOutline_;
  std::optional<std::int64_t> attribute_;
};

struct AnimRowPlan {
  std::int64_t word = 0;
  std::vector<std::vector<int>> lists;
};

struct UiGroupPlan {
  std::vector<int> images;
  std::vector<int> frames;
};

class Content {
 public:
  Content();
  // A new sheet; ids must be unique.
  Sheet& sheet(int id, int width, int height);
  // A module over a rectangle drawn by paint on the sheet, then by words in
  // each language's pictures.
  int draw(Sheet& s, int w, int h, const std::function<void(Pen&)>& paint, const WordsPaint& words = {});
  // A module over an existing rectangle of an image.
  int module(int image, int x, int y, int w, int h);
  // A hidden module (image 207) of the given size.
  int hidden(int w = 2, int h = 2) { return module(kHiddenImage, 0, 0, w, h); }
  int frame(const FramePlan& f);
  int addRow(const AnimRowPlan& r);
  void setGroup(int number, const UiGroupPlan& g);
  // Image ids that the modules of a frame use (hidden image left out).
  std::vector<int> frameImages(int frameId) const;

  nlohmann::json modulesJson() const;
  nlohmann::json framesJson() const;
  nlohmann::json rowsJson() const;
  nlohmann::json groupsJson() const;
  const std::vector<std::unique_ptr<Sheet>>& sheets() const { return sheets_; }
  std::size_t frameCount() const { return frames_.size(); }

 private:
  struct ModuleRow {
    int image, x, y, w, h;
  };
  std::vector<std::unique_ptr<Sheet>> sheets_;
  std::vector<ModuleRow> modules_;
  std::map<std::tuple<int, int, int, int, int>, int> moduleIndex_;
  std::vector<std::pair<std::vector<Part>, std::optional<std::int64_t>>> frames_;
  std::vector<AnimRowPlan> rows_;
  std::map<int, UiGroupPlan> groups_;
};

}  // namespace zarncontent
