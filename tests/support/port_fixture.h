#pragma once
// Fixture for code that draws through the drawing port: the engine GL
// fixture over a surface of width() x height() pixels with a pixel
// projection, the director's window size set to the same, a fresh shared
// port for each test and a target node it draws into. draw() visits the
// target, so the pixels can be read back where the node records say.
#include <vector>

#include "game/runtime/Graphics.h"
#include "tests/support/engine_gl.h"
#include "tests/support/node_tree.h"

namespace e2d {
class CCNode;
class CCTexture2D;
}  // namespace e2d

namespace zarntest {

class PortTest : public EngineGLTest {
 protected:
  int surfaceWidth() const override { return 64; }
  int surfaceHeight() const override { return 64; }
  void SetUp() override;
  void TearDown() override;

  RVX::Graphics* port() const { return port_; }
  e2d::CCNode* target() const { return target_; }
  // The nodes under the target.
  std::vector<NodeRecord> nodes() const { return readNodeTree(target_); }
  // The one node under the target (a failure when there is not exactly one).
  NodeRecord only() const;
  // Clears the surface, visits the target and waits for the pixels.
  void draw();
  // Removes every node under the target.
  void clearTarget();
  // A texture kept until the test ends (the caller's reference is taken).
  e2d::CCTexture2D* keep(e2d::CCTexture2D* texture);
  // The director's window size (the design resolution the port flips by).
  static void setWindowSize(float w, float h);

 private:
  RVX::Graphics* port_ = nullptr;
  e2d::CCNode* target_ = nullptr;
  std::vector<e2d::CCTexture2D*> kept_;
  float savedWidth_ = 0, savedHeight_ = 0;
};

}  // namespace zarntest
