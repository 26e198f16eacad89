/*
 * Draws the game's 2D output through the engine's scene nodes, taking y from the top of the window
 * and flipping it to the engine's upward y on each call. One shared port, made on first use by
 * shared() and dropped by destroyShared(), holds a window-sized render texture. Most drawing
 * builds a label, sprite or colour layer and adds it as a child of drawTarget, warning once per
 * kind when that target or an image is missing. The Immediate variants visit their node at once
 * instead, and lines go straight to the drawing primitives. The anchor and transform tables at the
 * end turn codes into pin positions, rotations and mirroring.
 */
#include "game/runtime/Graphics.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/CCLog.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCDrawingPrimitives.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCBlendProtocol.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCRenderTexture.h"
#include "engine/scene/CCSprite.h"
#include "game/runtime/Image.h"
#include "game/runtime/RuntimeUtils.h"
#include "game/runtime/WideText.h"

namespace RVX {

namespace {

// Made by shared() and set back to null by destroyShared().
Graphics* sharedPort = nullptr;

// kMeasureFont goes to initFromText in attachCanvas, while drawTextAtPoint makes its labels in
// kDrawFont.
constexpr const char* kMeasureFont = "Helvetica";
constexpr const char* kDrawFont = "Arial";

// The kinds of missing things warned about once each.
enum Warning : unsigned { kNoTarget = 1, kNoImage = 2, kNoDimPath = 4 };

e2d::CCExtent windowPixels() { return e2d::CCDirector::shared()->getViewSizeInPixels(); }

// Transforms that turn a region a quarter, so its width and height swap.
bool transformSwaps(int transform) {
  // Only for these four transform codes does anchoredPosition swap the width and height.
  return transform == 256 || transform == 768 || transform == 1280 || transform == 1792;
}

e2d::CCColorRGBA colourWithAlpha(int colour, uint8_t alpha) {
  const e2d::CCColorRGB c = rgbToColor3(colour);
  return e2d::CCColorRGBA{c.r, c.g, c.b, alpha};
}

// A colour layer whose top-left corner is at port (x, y).
e2d::CCLayerColor* makeFill(int x, int y, int w, int h, int colour, int alpha) {
  // The layer is returned holding the reference from new; both callers release it once it has been
  // added or visited.
  auto* layer = new e2d::CCLayerColor();
  const uint8_t a = static_cast<uint8_t>(alpha);
  layer->initWithColorAndSize(colourWithAlpha(colour, a), static_cast<float>(w),
                              static_cast<float>(h));
  layer->setOpacity(a);
  // Engine y counts up from the bottom, so the bottom edge y + h is flipped: a 480 high window
  // with y 10 and h 20 gives 450.
  layer->setPosition(e2d::CCPos2(static_cast<float>(x), Graphics::flipHeight() - (y + h)));
  return layer;
}

}  // namespace

// Truncates to 32 bits and keeps the low 8, so 255.9 gives 255 and 300 gives 44. Zero, negatives,
// NaN and values from 2 to the 32nd upward give 0.
uint8_t opacityByte(float opacity) {
  if (!(opacity > 0)) return 0;  // negative and NaN
  if (opacity >= 4294967296.0f) return 0;
  return static_cast<uint8_t>(static_cast<uint32_t>(opacity));
}

// The port is built on the first call and the same one is returned afterward. If the render
// texture cannot be made, the port is attached to no canvas.
Graphics* Graphics::shared() {
  if (sharedPort == nullptr) {
    sharedPort = new Graphics();
    const e2d::CCExtent size = windowPixels();
    // The render target the port is attached to: window sized, centred.
    e2d::CCRenderTexture* canvas = e2d::CCRenderTexture::createSizedFormatted(
        static_cast<int>(size.width), static_cast<int>(size.height), e2d::kCCPixelFormatRGBA8888);
    if (canvas != nullptr) canvas->setPosition(e2d::CCPos2(size.width / 2, size.height / 2));
    sharedPort->attachCanvas(canvas);
  }
  return sharedPort;
}

// The global is cleared before the release, so a later shared() call builds a new port rather than
// returning this one.
void Graphics::destroyShared() {
  if (sharedPort == nullptr) return;
  Graphics* port = sharedPort;
  sharedPort = nullptr;
  port->releaseRef();
}

// The screen size comes from the window in pixels, narrowed to 16 bits.
Graphics::Graphics() {
  const e2d::CCExtent size = windowPixels();
  screenWidth = static_cast<int16_t>(static_cast<int>(size.width));
  screenHeight = static_cast<int16_t>(static_cast<int>(size.height));
}

Graphics::~Graphics() {
  if (canvasNode != nullptr) canvasNode->releaseRef();
}

// The new target is retained before the old one is released, so attaching the same target again
// keeps it alive. The content size is set only when the target has a sprite with a texture.
void Graphics::attachCanvas(e2d::CCRenderTexture* renderTarget) {
  if (renderTarget != nullptr) renderTarget->retainRef();
  if (canvasNode != nullptr) canvasNode->releaseRef();
  canvasNode = renderTarget;
  if (canvasNode != nullptr && canvasNode->sprite() != nullptr &&
      canvasNode->sprite()->getTexture() != nullptr) {
    canvasNode->setContentSize(canvasNode->sprite()->getTexture()->pixelContentSize());
  }
  initFromText("", kMeasureFont, textSize);
}

void Graphics::translate(float, float) {}

float Graphics::flipHeight() { return windowPixels().height; }

// warned_ holds one bit per kind, and a kind is logged only the first time its bit is set.
void Graphics::warnOnce(int kind, const char* what) {
  if ((warned_ & static_cast<unsigned>(kind)) != 0) return;
  warned_ |= static_cast<unsigned>(kind);
  e2d::engineLog("Graphics: %s", what);
}

// Returns drawTarget even when it is null, warning once in that case; the callers then add
// nothing.
e2d::CCNode* Graphics::targetFor(const char* what) {
  if (drawTarget == nullptr) warnOnce(kNoTarget, what);
  return drawTarget;
}

// --- measuring

int Graphics::measureString(const char* text) {
  // The width is that of a label rendered in the port's own font and size, or 0 when the label or
  // its texture cannot be made.
  e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText(text, getFontName(), getFontSize());
  if (label == nullptr || label->getTexture() == nullptr) return 0;
  return static_cast<int>(label->getTexture()->pixelContentSize().width);
}

// Measures through UTF-8, and a failed conversion is measured as an empty string.
int Graphics::measureWideText(const char16_t* text) {
  char* utf8 = wideToUtf8(text);
  const int width = measureString(utf8 != nullptr ? utf8 : "");
  std::free(utf8);
  return width;
}

// --- texts and placed sprites

e2d::CCLabelTTF* Graphics::drawTextAtPoint(const char* text, const e2d::CCPos2& point, int colour,
                                           int anchor, int opacity) {
  // The observer, when set, hears of each text before the label is made, even if making the label
  // then fails.
  if (drawObserver_ != nullptr) {
    drawObserver_->textDrawn(
        TextDraw{text != nullptr ? text : "", point.x, point.y, colour, anchor, opacity, textSize});
  }
  e2d::CCLabelTTF* label = e2d::CCLabelTTF::createFromText(text, kDrawFont, textSize);
  if (label == nullptr) return nullptr;
  label->setColor(rgbToColor3(colour));
  label->setAnchor(anchorToPoint(anchor));
  label->setPosition(e2d::CCPos2(point.x, flipHeight() - point.y));
  label->setOpacity(static_cast<uint8_t>(opacity));
  // With no target the label is still returned but is added to no node.
  if (e2d::CCNode* target = targetFor("a text drawn without a target node")) {
    target->addChild(label);
  }
  return label;
}

void Graphics::drawText(const char* text, int x, int y, int colour, int anchor, int opacity) {
  drawTextAtPoint(text, e2d::CCPos2(static_cast<float>(x), static_cast<float>(y)), colour, anchor,
                  opacity);
}

void Graphics::drawString(const char* text, int x, int y, int colour, int anchor, int opacity) {
  drawText(text, x, y, colour, anchor, opacity);
}

void Graphics::placeSprite(e2d::CCSprite* sprite, const e2d::CCPos2& point, int colour,
                           int anchor) {
  if (sprite == nullptr) return;
  sprite->setColor(rgbToColor3(colour));
  sprite->setAnchor(anchorToPoint(anchor));
  sprite->setPosition(e2d::CCPos2(point.x, flipHeight() - point.y));
  if (e2d::CCNode* target = targetFor("a sprite placed without a target node")) {
    target->addChild(sprite);
  }
}

// --- images

void Graphics::drawImage(e2d::CCTexture2D* texture, int x, int y, int anchor, float opacity) {
  if (texture == nullptr) {
    warnOnce(kNoImage, "an image that is not loaded");
    return;
  }
  e2d::CCNode* target = targetFor("an image drawn without a target node");
  if (target == nullptr) return;
  const e2d::CCExtent size = texture->pixelContentSize();
  const int w = static_cast<int>(size.width);
  const int h = static_cast<int>(size.height);
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTextureRect(
      texture, e2d::CCArea(0, 0, static_cast<float>(w), static_cast<float>(h)));
  if (sprite == nullptr) return;
  // The sprite is pinned by its top-left corner, and anchoredPosition moves that corner to honour
  // anchor: anchor 4097 at x 100 with a 40 wide texture puts the corner at x 60.
  sprite->setAnchor(e2d::CCPos2(0, 1));
  sprite->setPosition(
      anchoredPosition(anchor, static_cast<float>(x), std::trunc(flipHeight() - y), w, h, 0, 1, 1));
  // Here opacity is a float turned into a byte by opacityByte, while drawRegion casts an int.
  sprite->setOpacity(opacityByte(opacity));
  target->addChild(sprite);
}

void Graphics::drawRegion(e2d::CCTexture2D* texture, bool additive, int x, int y, int srcX,
                          int srcY, int srcW, int srcH, int clipW, int clipH, int transform,
                          int anchor, int opacity, float scaleX, float scaleY, float angle) {
  e2d::CCNode* target = targetFor("a region drawn without a target node");
  if (target == nullptr) return;
  if (texture == nullptr) {
    warnOnce(kNoImage, "an image that is not loaded");
    return;
  }
  // A non-zero angle draws the full source size, rotated about the sprite's centre at (x, y), and
  // ignores anchor and the transform's rotation. Otherwise the clip size is shown, pinned at its
  // top-left and placed through the anchor table. Mirroring applies in both cases.
  const bool turned = angle != 0;
  const int shownW = turned ? srcW : clipW;
  const int shownH = turned ? srcH : clipH;
  e2d::CCSprite* sprite = e2d::CCSprite::createFromTextureRect(
      texture, e2d::CCArea(static_cast<float>(srcX), static_cast<float>(srcY),
                           static_cast<float>(shownW), static_cast<float>(shownH)));
  if (sprite == nullptr) return;
  const float engineY = std::trunc(flipHeight() - y);
  sprite->setOpacity(static_cast<uint8_t>(opacity));
  sprite->setScaleX(scaleX);
  sprite->setScaleY(scaleY);
  if (turned) {
    sprite->setAnchor(e2d::CCPos2(0.5f, 0.5f));
    sprite->setRotation(angle);
    sprite->setPosition(e2d::CCPos2(static_cast<float>(x), engineY));
  } else {
    sprite->setAnchor(e2d::CCPos2(0, 1));
    sprite->setRotation(transformRotation(transform));
    sprite->setPosition(anchoredPosition(anchor, static_cast<float>(x), engineY, shownW, shownH,
                                         transform, scaleX, scaleY));
  }
  sprite->setMirrorX(transformFlipsX(transform));
  sprite->setMirrorY(transformFlipsY(transform));
  // Additive images blend with GL_ONE, GL_ONE, so their colour is added to what lies below.
  if (additive) sprite->setBlendFunc(e2d::CCBlendPair{GL_ONE, GL_ONE});
  target->addChild(sprite);
}

// A null image forwards a null texture, which the texture overload warns about once.
void Graphics::drawImage(Image* image, int x, int y, int anchor, float opacity) {
  drawImage(image != nullptr ? image->texture() : nullptr, x, y, anchor, opacity);
}

void Graphics::drawRegion(Image* image, int x, int y, int srcX, int srcY, int srcW, int srcH,
                          int clipW, int clipH, int transform, int anchor, int opacity,
                          float scaleX, float scaleY, float angle) {
  drawRegion(image != nullptr ? image->texture() : nullptr, image != nullptr && image->additive, x,
             y, srcX, srcY, srcW, srcH, clipW, clipH, transform, anchor, opacity, scaleX, scaleY,
             angle);
}

void Graphics::drawRegionImmediate(Image* image, float x, float y, float srcX, float srcY,
                                   float srcW, float srcH, int transform, int anchor) {
  drawRegionImmediate(image != nullptr ? image->texture() : nullptr, x, y, srcX, srcY, srcW, srcH,
                      transform, anchor);
}

// Draws at once by visiting the sprite instead of adding it to the target. Here x and y are used
// as given, without the window flip the other drawing calls apply.
void Graphics::drawRegionImmediate(e2d::CCTexture2D* texture, float x, float y, float srcX,
                                   float srcY, float srcW, float srcH, int transform, int anchor) {
  if (texture == nullptr) {
    warnOnce(kNoImage, "an image that is not loaded");
    return;
  }
  e2d::CCSprite* sprite =
      e2d::CCSprite::createFromTextureRect(texture, e2d::CCArea(srcX, srcY, srcW, srcH));
  if (sprite == nullptr) return;
  sprite->setPosition(anchoredPosition(anchor, std::trunc(x), std::trunc(y), static_cast<int>(srcW),
                                       static_cast<int>(srcH), transform, 1, 1));
  sprite->setAnchor(e2d::CCPos2(0, 1));
  sprite->setRotation(transformRotation(transform));
  sprite->setMirrorX(transformFlipsX(transform));
  sprite->setMirrorY(transformFlipsY(transform));
  sprite->visitTree();
}

// --- the anchor and transform tables

e2d::CCPos2 Graphics::anchoredPosition(int anchor, float x, float y, int w, int h, int transform,
                                       float scaleX, float scaleY) {
  // For the quarter-turn transforms the shown width and height swap before the pin offsets below
  // use them.
  if (transformSwaps(transform)) std::swap(w, h);
  // Each turned or mirrored transform moves the top-left pin by a width or height so the drawn
  // region stays over its box: transform 512 with a 40 by 20 region moves the pin to x + 40, y -
  // 20.
  switch (transform) {
    case 256:
    case 1280:
      x += w;
      break;
    case 512:
      x += w;
      y -= h;
      break;
    case 768:
    case 1792:
      y -= h;
      break;
    default:
      break;
  }
  // The halves round toward zero, so a 41 wide region gives 20.
  const int halfW = w / 2;
  const int halfH = h / 2;
  switch (anchor) {
    case 17:
      // Only anchor 17 uses the scales. It shifts the pin by half the growth so a scaled sprite
      // stays centred on its unscaled box: scale 2 on a 40 wide region moves x left by 20.
      return e2d::CCPos2(x - (scaleX - 1) * halfW, y + (scaleY - 1) * halfH);
    case 272:
      return e2d::CCPos2(x, y + h);
    case 4097:
      return e2d::CCPos2(x - w, y);
    case 4352:
      return e2d::CCPos2(x - w, y + h);
    case 65537:
      return e2d::CCPos2(x - halfW, y);
    case 65792:
      return e2d::CCPos2(x - halfW, y + h);
    case 1048592:
      return e2d::CCPos2(x, y + halfH);
    case 1052672:
      return e2d::CCPos2(x - w, y + halfH);
    case 1114112:
      return e2d::CCPos2(x - halfW, y + halfH);
    // Unlisted anchors leave the pin where it is.
    default:
      return e2d::CCPos2(x, y);
  }
}

// Turns the same anchor codes into the engine's unit anchor point for labels and placed sprites,
// with y 1 at the top. Unlisted codes give (1, 0), unlike anchoredPosition, which leaves them
// unmoved.
e2d::CCPos2 Graphics::anchorToPoint(int anchor) {
  switch (anchor) {
    case 17:
      return e2d::CCPos2(0, 1);
    case 272:
      return e2d::CCPos2(0, 0);
    case 4097:
      return e2d::CCPos2(1, 1);
    case 4352:
      return e2d::CCPos2(1, 0);
    case 65537:
      return e2d::CCPos2(0.5f, 1);
    case 65792:
      return e2d::CCPos2(0.5f, 0);
    case 1048592:
      return e2d::CCPos2(0, 0.5f);
    case 1052672:
      return e2d::CCPos2(1, 0.5f);
    case 1114112:
      return e2d::CCPos2(0.5f, 0.5f);
    default:
      return e2d::CCPos2(1, 0);
  }
}

// Codes 256 and 1280, and likewise 768 and 1792, share a rotation and differ only in the mirroring
// from transformFlipsX.
float Graphics::transformRotation(int transform) {
  switch (transform) {
    case 256:
    case 1280:
      return 90;
    case 512:
      return 180;
    case 768:
    case 1792:
      return 270;
    default:
      return 0;
  }
}

bool Graphics::transformFlipsX(int transform) {
  return transform == 1024 || transform == 1280 || transform == 1792;
}

// Code 1536 mirrors vertically only, with no rotation.
bool Graphics::transformFlipsY(int transform) { return transform == 1536; }

// --- lines and rectangles

void Graphics::drawLineBetween(const e2d::CCPos2& from, const e2d::CCPos2& to, int colour,
                               float alpha, float lineWidth) {
  // Lines go to the primitives at once instead of the target, with both ends flipped. alpha passes
  // through opacityByte, so it is read on the 0 to 255 scale.
  const float h = flipHeight();
  const e2d::CCColorRGB c = rgbToColor3(colour);
  // glLineWidth is global GL state and stays set for later lines.
  glLineWidth(lineWidth);
  e2d::setPrimitiveColor(c.r, c.g, c.b, opacityByte(alpha));
  e2d::drawLine(e2d::CCPos2(from.x, h - from.y), e2d::CCPos2(to.x, h - to.y));
}

void Graphics::drawLine(int x1, int y1, int x2, int y2, int colour, float alpha, float lineWidth) {
  drawLineBetween(e2d::CCPos2(static_cast<float>(x1), static_cast<float>(y1)),
                  e2d::CCPos2(static_cast<float>(x2), static_cast<float>(y2)), colour, alpha,
                  lineWidth);
}

// Outlines the box with four lines, from (x, y) around to the start.
void Graphics::drawRect(int x, int y, int w, int h, int colour, float alpha, float lineWidth) {
  drawLine(x, y, x + w, y, colour, alpha, lineWidth);
  drawLine(x + w, y, x + w, y + h, colour, alpha, lineWidth);
  drawLine(x + w, y + h, x, y + h, colour, alpha, lineWidth);
  drawLine(x, y + h, x, y, colour, alpha, lineWidth);
}

void Graphics::fillRect(int x, int y, int w, int h, int colour, int alpha) {
  e2d::CCNode* target = targetFor("a fill drawn without a target node");
  if (target == nullptr) return;
  e2d::CCLayerColor* layer = makeFill(x, y, w, h, colour, alpha);
  target->addChild(layer);
  // Drops the reference from new once the target holds the layer.
  layer->releaseRef();  // the target owns it now
}

void Graphics::fillRectImmediate(int x, int y, int w, int h, int colour, int alpha) {
  e2d::CCLayerColor* layer = makeFill(x, y, w, h, colour, alpha);
  layer->visitTree();
  layer->releaseRef();
}

// --- dimming

void Graphics::addDimLayer() {
  // Follows child tags 2, 3 and then 11 from the running scene, stopping as soon as one is
  // missing, and warns once if the path breaks.
  e2d::CCNode* node = e2d::CCDirector::shared()->getActiveScene();
  for (int tag : {2, 3, 11}) {
    if (node == nullptr) break;
    node = node->findChildByTag(tag);
  }
  if (node == nullptr) {
    warnOnce(kNoDimPath, "no scene layer for the dim layer");
    return;
  }
  const e2d::CCExtent size = windowPixels();
  auto* layer = new e2d::CCLayerColor();
  // The layer is black at opacity 150 of 255 and reaches 100 pixels past the window each way.
  layer->initWithColorAndSize(e2d::CCColorRGBA{0, 0, 0, 255}, size.width + 100, size.height + 100);
  layer->setOpacity(150);
  layer->setPosition(e2d::CCPos2(0, 0));
  node->addChildAt(layer, 1, 1);
  // Added hidden, so it dims nothing until made visible; after the release the node holds the only
  // reference.
  layer->setVisible(false);
  layer->releaseRef();
}

}  // namespace RVX
