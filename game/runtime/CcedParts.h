#pragma once
// The parts of a sprite animation read from a ".cedS" file: the decoded
// patch records (alive only while a file loads), the placed patches, the
// frames that list them and the actions that list the frames. A CCED_Sprite
// owns its actions; an action owns its frames, a frame its patches, a patch
// one reference to the engine sprite that shows it. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/scene/CCNode.h"

namespace e2d {
class CCSprite;
}  // namespace e2d
namespace RVX {
class InputStream;
}  // namespace RVX

// One patch record of a file: a rectangle of a numbered picture with its
// scale, rotation and opacity.
class Patch_Data : public e2d::CCObject {
 public:
  // A new record handed to the autorelease pool; the loader deletes it
  // directly when the file is read (which takes it out of the pool).
  static Patch_Data* create(const std::string& fileName, int x, int y, int width, int height, int rotation,
                            int opacity, float scaleX, float scaleY);
  ~Patch_Data() override = default;

  e2d::CCArea rect;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  int16_t rotation = 0;
  int16_t opacity = 0;
  std::string fileName;  // "<image id>.png"
};

// The patch table of a file being read, indexed in file order.
using PatchTable = std::vector<Patch_Data*>;

// One placed patch of one frame. Never in the scene graph: its frame draws
// it inside the animation node's own drawing.
class CCED_Patchs : public e2d::CCNode {
 public:
  // A new patch owned by the caller (one reference). Its sprite shows the
  // rectangle of the picture "<language folder><fileName>" with the scales,
  // the rotation (degrees) and opacity & 0xFF; it is centred on its
  // position. Sets the engine's default texture format to RGBA8888 and
  // leaves it so. When the picture cannot be loaded the patch has no sprite
  // and is never drawn.
  static CCED_Patchs* create(const std::string& fileName, const e2d::CCArea& rect, int rotation, int opacity,
                             float scaleX, float scaleY);
  static CCED_Patchs* createFromData(const Patch_Data* data);
  ~CCED_Patchs() override;

  // Visits the sprite in the transform current at that moment.
  void drawSelf() override;

  float scaleX = 1.0f;
  float scaleY = 1.0f;
  e2d::CCSprite* sprite = nullptr;  // one reference held; null without a picture
};

// One frame of an action. Never in the scene graph.
class CCED_Frame : public e2d::CCNode {
 public:
  ~CCED_Frame() override;

  // Reads one frame. False when the file ends early or a patch index lies
  // outside the table.
  bool load(RVX::InputStream* stream, const PatchTable& table);
  // Draws the patches in list order tinted with the colour. Opacity 255
  // draws each patch at its own opacity, any other value draws every patch
  // at that value; either way only for this draw. Patches whose own opacity
  // is 0 are never drawn. The sprites are left white at their own opacity.
  void drawTinted(const e2d::CCColorRGB& color, int opacity);

  int delayCount = 0;
  std::vector<e2d::CCArea> firstBoxes;   // kept as read; nothing reads them
  std::vector<e2d::CCArea> secondBoxes;  // likewise
  std::vector<CCED_Patchs*> patches;     // owned; drawing order
};

// One action: a list of frames.
class CCED_Action : public e2d::CCObject {
 public:
  ~CCED_Action() override;

  // Reads the action's name (dropped) and frames. False when the file ends
  // early or a patch index lies outside the table.
  bool load(RVX::InputStream* stream, const PatchTable& table);

  int baseDelay = 0;
  std::vector<CCED_Frame*> frames;  // owned; file order
};
