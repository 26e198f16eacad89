/*
 * Holds one decoded PNG and answers pixel queries on it. Every query goes through at(), which
 * turns a point off the frame, or a frame never read, into (-1, -1, -1), so near() and count()
 * fail such pixels instead of reading past the buffer.
 */
#include "tests/support/program_frame.h"

#include <cstdlib>

#include "engine/platform/CCImage.h"

namespace zarntest {

ProgramFrame::ProgramFrame() = default;
ProgramFrame::~ProgramFrame() = default;
ProgramFrame::ProgramFrame(ProgramFrame&&) noexcept = default;
ProgramFrame& ProgramFrame::operator=(ProgramFrame&&) noexcept = default;

bool ProgramFrame::read(const std::string& png) {
  image_ = std::make_unique<e2d::CCImage>();
  if (image_->initFromFile(png, e2d::kCCImageFormatPNG)) return true;
  // A failed read leaves no image, so width() and height() answer 0 and pixels() answers null.
  image_.reset();
  return false;
}

int ProgramFrame::width() const { return image_ ? image_->width() : 0; }
int ProgramFrame::height() const { return image_ ? image_->height() : 0; }
const unsigned char* ProgramFrame::pixels() const { return image_ ? image_->pixelData() : nullptr; }

Rgb ProgramFrame::at(int x, int y) const {
  if (!image_ || x < 0 || y < 0 || x >= width() || y >= height()) return {-1, -1, -1};
  // Four bytes per pixel, rows of width() pixels: (3, 2) in a 64-wide frame starts at byte (2 * 64
  // + 3) * 4 = 524. The size_t cast does the multiplication outside int.
  const unsigned char* p = image_->pixelData() + (static_cast<size_t>(y) * image_->width() + x) * 4;
  return {p[0], p[1], p[2]};
}

bool ProgramFrame::near(int x, int y, Rgb c, int tolerance) const {
  const Rgb p = at(x, y);
  // The p.r >= 0 test rejects the -1 answer, so an off-frame point is never near any colour,
  // whatever the tolerance.
  return p.r >= 0 && std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
         std::abs(p.b - c.b) <= tolerance;
}

int ProgramFrame::count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
  return n;
}

std::string ProgramFrame::describe(int x, int y) const {
  const Rgb p = at(x, y);
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace zarntest
