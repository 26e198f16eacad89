/*
 * The window-sized root scene: createScene sizes it to the director's window and autoreleases it,
 * releasing it instead when initialisation fails.
 */
#include "engine/scene/CCScene.h"

#include "engine/director/CCDirector.h"

namespace e2d {

CCScene* CCScene::createScene() {
  auto* scene = new CCScene();
  if (!scene->initialise()) {
    scene->releaseRef();
    return nullptr;
  }
  scene->releaseLater();
  return scene;
}

CCScene::CCScene() {
  anchorIgnored_ = true;
  setAnchor(CCPos2(0.5f, 0.5f));
}

bool CCScene::initialise() {
  CCDirector* director = CCDirector::shared();
  setContentSize(director->getWindowSize());
  return director != nullptr;
}

}  // namespace e2d
