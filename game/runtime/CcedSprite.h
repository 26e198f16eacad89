#pragma once
// The scene node that shows one ".cedS" sprite animation. It reads the whole
// file when it is made and then draws one frame of one action whenever the
// scene graph draws it, tinted with its colour and opacity. Its owner
// chooses action, frame, colour and opacity each time it paints; the node
// never advances frames by itself and is never scheduled. Owns its actions.
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/CcedParts.h"

class CCED_Sprite : public e2d::CCNode {
 public:
  // Reads "<language folder><fileName>" ("<animation number>.cedS"). The new
  // node holds one reference. A file that is missing, shorter than its
  // counts or that names a patch outside its patch table gives a node
  // without actions, which draws nothing; the reason is logged once.
  explicit CCED_Sprite(const char* fileName);
  // Releases the actions from the last to the first.
  ~CCED_Sprite() override;

  // Selects action n with its frame 0 when 0 <= n < number of actions;
  // otherwise nothing changes.
  void setAction(int n);
  // Sets the frame from k and the frame count c of the current action: k is
  // taken as unsigned, so any k >= c and any negative k give c - 1; an
  // action without frames, or no current action, gives 0.
  void setFrameIndexClamped(int k);
  // Draws the current frame of the current action tinted with color and
  // opacity; nothing when either index is out of range.
  void drawSelf() override;

  int actionIndex = 0;
  int frameIndex = 0;
  std::vector<CCED_Action*> actions;  // owned; file order
  float width = -1.0f;                // of the last patch record; -1 without one
  float height = -1.0f;
  e2d::CCColorRGB color = e2d::makeColorRGB(0, 0, 0);
  int opacity = 0;

 private:
  // Reads the file; false when it is missing or broken.
  bool load(const char* fileName);
  void releaseActions();
};
