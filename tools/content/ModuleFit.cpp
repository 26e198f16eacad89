/*
 * Checks a module's source rectangle against the picture it names: drawnFromPicture picks the
 * modules worth checking, and fitProblem turns a rectangle that does not fit into a message, or ""
 * when it fits.
 */
#include "tools/content/ModuleFit.h"

#include "tools/formats/FieldRange.h"
#include "tools/formats/FrameWords.h"

namespace zarncontent {
namespace {

std::string size(std::int64_t w, std::int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// Whether [at, at + length) lies within [0, side), without overflow for any values.
bool within(std::int64_t at, std::int64_t length, std::int64_t side) {
  // Testing length <= side first keeps side - length from going below zero; e.g. at 500, length
  // 20, side 512 gives 500 <= 492, which is false, so the rectangle reaches past.
  return at >= 0 && length >= 0 && length <= side && at <= side - length;
}

}  // namespace

bool drawnFromPicture(const ModuleRect& m) {
  return zarnformats::kModuleImageRange.holds(m.image) && m.image != zarnformats::kHitBoxImage;
}

std::string fitProblem(const ModuleRect& m, const zarnformats::Picture& picture) {
  const int W = picture.width(), H = picture.height();
  if (within(m.x, m.width, W) && within(m.y, m.height, H)) return "";
  const std::string image = "its image " + std::to_string(m.image) + " (" + size(W, H) + ")";
  if (m.width > W || m.height > H) return size(m.width, m.height) + " is larger than " + image;
  return size(m.width, m.height) + " at (" + std::to_string(m.x) + ", " + std::to_string(m.y) + ") reaches past " + image;
}

}  // namespace zarncontent
