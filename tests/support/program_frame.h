#pragma once
// The last frame a run of the program wrote (its --screenshot PNG), read
// back for the tests that look at what a player sees.
#include <functional>
#include <memory>
#include <string>

namespace e2d {
class CCImage;
}

namespace zarntest {

struct Rgb {
  int r, g, b;
};

class ProgramFrame {
 public:
  ProgramFrame();
  ~ProgramFrame();
  ProgramFrame(ProgramFrame&&) noexcept;
  ProgramFrame& operator=(ProgramFrame&&) noexcept;

  // Reads the picture (an image is read once, so each read takes a fresh
  // one); false when it cannot be read.
  bool read(const std::string& png);
  int width() const;
  int height() const;
  // The RGBA pixels, row by row from the top left.
  const unsigned char* pixels() const;
  // The colour at (x, y) from the top left.
  Rgb at(int x, int y) const;
  // Whether the colour at (x, y) is within `tolerance` of c in each channel.
  bool near(int x, int y, Rgb c, int tolerance) const;
  // How many pixels of [x0, x1) x [y0, y1) pass the test.
  int count(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const;
  // "(r, g, b)" of the pixel at (x, y), for messages.
  std::string describe(int x, int y) const;

 private:
  std::unique_ptr<e2d::CCImage> image_;
};

}  // namespace zarntest
