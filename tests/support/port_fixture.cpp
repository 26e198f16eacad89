/*
 * Sets up a GL test in which the shared drawing port renders into a fresh target node sized to the
 * surface. SetUp resizes the director's window to the surface and rebuilds the port; TearDown
 * undoes each step and restores the saved window size. draw clears the surface and renders the
 * target's tree, and keep holds textures until they are released at teardown.
 */
#include "tests/support/port_fixture.h"

#include <GLES2/gl2.h>

#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCNode.h"
#include "tests/support/gl_draw.h"

namespace zarntest {

void PortTest::SetUp() {
  EngineGLTest::SetUp();
  usePixelProjection(surfaceWidth(), surfaceHeight());
  const e2d::CCExtent saved = e2d::CCDirector::shared()->getWindowSize();
  savedWidth_ = saved.width;
  savedHeight_ = saved.height;
  setWindowSize(static_cast<float>(surfaceWidth()), static_cast<float>(surfaceHeight()));
  // Destroying first makes shared() build a new port after the resize rather than return one left
  // from an earlier test.
  RVX::Graphics::destroyShared();
  port_ = RVX::Graphics::shared();
  target_ = e2d::CCNode::createNode();
  // The retain keeps the target alive until TearDown releases it.
  target_->retainRef();
  port_->setTargetNode(target_);
}

void PortTest::TearDown() {
  RVX::Graphics::destroyShared();
  port_ = nullptr;
  if (target_ != nullptr) target_->releaseRef();
  target_ = nullptr;
  for (e2d::CCTexture2D* t : kept_) t->releaseRef();
  kept_.clear();
  setWindowSize(savedWidth_, savedHeight_);
  EngineGLTest::TearDown();
}

NodeRecord PortTest::only() const {
  const std::vector<NodeRecord> all = nodes();
  // Fails the test unless nodes() gives exactly one record; with none, a default record is
  // returned.
  EXPECT_EQ(all.size(), 1u);
  return all.empty() ? NodeRecord{} : all[0];
}

void PortTest::draw() {
  clear(0, 0, 0, 0);
  target_->visitTree();
  // Flushing the batched quads and waiting on glFinish means the frame is complete when draw
  // returns.
  e2d::QuadBatcher::shared()->flush();
  glFinish();
}

void PortTest::clearTarget() { target_->clearChildrenWithCleanup(true); }

e2d::CCTexture2D* PortTest::keep(e2d::CCTexture2D* texture) {
  if (texture != nullptr) kept_.push_back(texture);
  return texture;
}

void PortTest::setWindowSize(float w, float h) {
  e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(w, h));
}

}  // namespace zarntest
