#pragma once
// The game's drawing port. Game code draws in an immediate style, in pixels
// with the origin at the top left and y down; every text or image call
// becomes a new engine node (label, sprite or colour layer) added under the
// current target node, which the game layer empties and repaints every
// frame. Lines and outlines are drawn at once with the engine's primitives;
// the two immediate variants draw a node at once (painting into a render
// target) instead of adding it.
//
// The port is itself a label: its label part is the measuring font
// ("Helvetica" 16), while drawn texts use "Arial" at textSize.
//
// Owns: the render target it was attached to (one reference). The nodes it
// makes belong to the target node they were added to. There is one shared
// port; main thread only.
#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/scene/CCLabelTTF.h"

namespace e2d {
class CCNode;
class CCRenderTexture;
class CCSprite;
class CCTexture2D;
}  // namespace e2d
class Image;
class Vector;

namespace RVX {

// Anchor codes most texts and frames use: centred both ways, and the left
// edge at the middle height.
constexpr int kCentred = 0x110000;
constexpr int kLeftMiddle = 0x100010;
// Colours (0xRRGGBB) of most texts, and the menus' caption with its outline.
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kCaptionColour = 0x67E7FF;
constexpr int kCaptionOutline = 0x3B4284;

// What a drawn frame or text was, for tools that watch the port (the drawn
// nodes do not say which frame or part they came from). Frames are reported
// by the canvas's frame drawing, texts by the port.
struct FrameDraw {
  const Vector* group;      // the group drawn from, null for a bare id list
  const int16_t* frameIds;  // the frame-id list
  int frame, part;          // part -1: every part
  int x, y;
  bool clipped;
  int16_t clip[4];  // left, top, right, bottom (when clipped)
  int alpha;
  bool applyLook;
};
struct TextDraw {
  std::string text;
  float x, y;
  int colour, anchor, opacity;
  int fontSize;
};
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void frameDrawn(const FrameDraw& draw) = 0;
  virtual void textDrawn(const TextDraw& draw) = 0;
};

class Graphics : public e2d::CCLabelTTF {
 public:
  // The size texts start at, which the measuring font takes when the port
  // is attached: the width of one wide character and the base of line
  // heights.
  static constexpr int16_t kBaseFontSize = 16;

  // The one port, made on first use and attached to a render target of the
  // window size.
  static Graphics* shared();
  // Ends the shared port (program end; tests).
  static void destroyShared();

  Graphics();
  ~Graphics() override;

  // Keeps the render target (one reference), sizes it to its sprite's
  // texture and sets up the measuring font with the current textSize.
  void attachCanvas(e2d::CCRenderTexture* renderTarget);

  void setTargetNode(e2d::CCNode* node) { drawTarget = node; }
  e2d::CCNode* targetNode() const { return drawTarget; }
  void setFontSize(int16_t size) { textSize = size; }
  void resetFontSize() { textSize = kBaseFontSize; }
  int16_t fontSize() const { return textSize; }
  // The measuring font's size: the width of one wide character and the
  // base of line heights.
  float baseFontSize() const { return getFontSize(); }
  // Callers pass camera and shake offsets; drawing positions never move.
  void translate(float dx, float dy);

  // Widths of a text drawn with the measuring font, truncated.
  int measureWideText(const char16_t* text);
  int measureString(const char* text);

  // Texts: a new label in "Arial" at textSize, coloured (0xRRGGBB), anchored
  // by the anchor code, at (x, H - y), added to the target. The label is
  // answered even when there is no target (then it is not added).
  e2d::CCLabelTTF* drawTextAtPoint(const char* text, const e2d::CCPos2& point, int colour,
                                   int anchor, int opacity);
  void drawText(const char* text, int x, int y, int colour, int anchor, int opacity);
  void drawString(const char* text, int x, int y, int colour, int anchor, int opacity);
  // Colours, anchors, positions and adds a sprite made elsewhere.
  void placeSprite(e2d::CCSprite* sprite, const e2d::CCPos2& point, int colour, int anchor);

  // Images. A null image (or texture) draws nothing, as does a missing target.
  void drawImage(Image* image, int x, int y, int anchor, float opacity);
  void drawImage(e2d::CCTexture2D* texture, int x, int y, int anchor, float opacity);
  void drawRegion(Image* image, int x, int y, int srcX, int srcY, int srcW, int srcH, int clipW,
                  int clipH, int transform, int anchor, int opacity, float scaleX, float scaleY,
                  float angle);
  void drawRegion(e2d::CCTexture2D* texture, bool additive, int x, int y, int srcX, int srcY,
                  int srcW, int srcH, int clipW, int clipH, int transform, int anchor, int opacity,
                  float scaleX, float scaleY, float angle);
  // Drawn at once in the current drawing space, without flipping y.
  void drawRegionImmediate(Image* image, float x, float y, float srcX, float srcY, float srcW,
                           float srcH, int transform, int anchor);
  void drawRegionImmediate(e2d::CCTexture2D* texture, float x, float y, float srcX, float srcY,
                           float srcW, float srcH, int transform, int anchor);

  // Where the top-left corner of a w x h region goes so that the anchored
  // point lies at (x, y) (engine coordinates), after the transform's swap
  // and offset. Scales count only for the top-left anchor (17).
  static e2d::CCPos2 anchoredPosition(int anchor, float x, float y, int w, int h, int transform,
                                      float scaleX, float scaleY);
  // The anchor point of labels and placed sprites; unknown codes (1, 0).
  static e2d::CCPos2 anchorToPoint(int anchor);
  static float transformRotation(int transform);
  static bool transformFlipsX(int transform);
  static bool transformFlipsY(int transform);

  // Lines and outlines, drawn at once (alpha and width as floats).
  void drawLine(int x1, int y1, int x2, int y2, int colour, float alpha, float lineWidth);
  void drawLineBetween(const e2d::CCPos2& from, const e2d::CCPos2& to, int colour, float alpha,
                       float lineWidth);
  void drawRect(int x, int y, int w, int h, int colour, float alpha, float lineWidth);
  // A colour layer whose top-left corner is at (x, y): added to the target,
  // or drawn at once.
  void fillRect(int x, int y, int w, int h, int colour, int alpha);
  void fillRectImmediate(int x, int y, int w, int h, int colour, int alpha);

  // Darkens the whole screen with the shared dimming frame at the alpha;
  // the rectangle and colour are not used.
  void dimScreen(int x, int y, int w, int h, int colour, float alpha);
  // Puts the hidden dim layer under the running scene's node 2 > 3 > 11.
  void addDimLayer();

  // Tools that watch the drawing (null: none).
  void setDrawObserver(DrawObserver* observer) { drawObserver_ = observer; }
  DrawObserver* drawObserver() const { return drawObserver_; }

  // Height that port y is flipped against: the window height in pixels now.
  static float flipHeight();
  // Reports a call that found no target or no image, once per kind.
  void warnOnce(int kind, const char* what);

  e2d::CCRenderTexture* canvasNode = nullptr;
  int16_t screenWidth = 0;
  int16_t screenHeight = 0;
  int16_t textSize = kBaseFontSize;
  e2d::CCNode* drawTarget = nullptr;

 private:
  // The target for a new node; null (warned once) without one.
  e2d::CCNode* targetFor(const char* what);

  DrawObserver* drawObserver_ = nullptr;
  unsigned warned_ = 0;
};

// The opacity byte of an opacity argument: truncated, low 8 bits; negative
// and not-a-number values give 0.
uint8_t opacityByte(float opacity);

}  // namespace RVX
