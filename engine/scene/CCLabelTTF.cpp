/*
 * makeTextDefinition turns the label's point-based font, box, outline, shadow and fill settings
 * into pixel values, and rebuildTexture asks the shared label text cache for a texture for that
 * text and definition and sizes the sprite to it. setText and enableOutline are the two paths that
 * start a rebuild.
 */
#include "engine/scene/CCLabelTTF.h"

#include "engine/base/CCDictionary.h"
#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCLabelTextCache.h"

namespace e2d {

namespace {
// Nothing fills it; the director empties it with its other cached data.
CCDictionary* bitmapFontConfigs = nullptr;
}  // namespace

// Returns early when the cache was never made or was already dropped; clearing the pointer makes a
// second call do nothing.
void dropBitmapFontConfigs() {
  if (bitmapFontConfigs == nullptr) return;
  bitmapFontConfigs->removeAll();
  bitmapFontConfigs->releaseRef();
  bitmapFontConfigs = nullptr;
}

CCLabelTTF* CCLabelTTF::createFromText(const char* text, const char* fontName, float fontSize) {
  // The factory centres lines horizontally, unlike initFromText, which aligns them left.
  return createFromTextAligned(text, fontName, fontSize, CCExtent(0, 0), 1, 0);
}

CCLabelTTF* CCLabelTTF::createFromTextAligned(const char* text, const char* fontName,
                                              float fontSize, const CCExtent& dimensions,
                                              int32_t horizontal, int32_t vertical) {
  auto* label = new CCLabelTTF();
  if (!label->initFromTextAligned(text, fontName, fontSize, dimensions, horizontal, vertical)) {
    // Failure drops the only reference and the caller gets null.
    label->releaseRef();
    return nullptr;
  }
  label->releaseLater();
  return label;
}

CCLabelTTF::CCLabelTTF()
    : dimensions_(0, 0),
      horizontalAlignment_(1),
      verticalAlignment_(0),
      fontSize_(0),
      shadowEnabled_(false),
      shadowOpacity_(0),
      shadowBlur_(0),
      strokeEnabled_(false),
      strokeColor_{0, 0, 0},
      strokeSize_(0),
      fillColor_{255, 255, 255} {}

CCLabelTTF::~CCLabelTTF() = default;

bool CCLabelTTF::initialise() { return initFromText("", "Helvetica", 12); }

bool CCLabelTTF::initFromText(const char* text, const char* fontName, float fontSize) {
  return initFromTextAligned(text, fontName, fontSize, CCExtent(0, 0), 0, 0);
}

bool CCLabelTTF::initFromTextAligned(const char* text, const char* fontName, float fontSize,
                                     const CCExtent& dimensions, int32_t horizontal,
                                     int32_t vertical) {
  // Starts as a sprite with the placeholder texture and a zero rectangle.
  if (!CCSprite::initialise()) return false;
  dimensions_ = dimensions;
  horizontalAlignment_ = horizontal;
  verticalAlignment_ = vertical;
  fontName_ = fontName != nullptr ? fontName : "";
  fontSize_ = fontSize;
  // With a null or empty text, setText finds it equal to the still-empty text_ and returns, so no
  // texture is rendered and the placeholder stays.
  setText(text);
  return true;
}

void CCLabelTTF::setText(const char* text) {
  if (text == nullptr) text = "";
  if (text_ == text) return;
  text_ = text;
  rebuildTexture();
}

void CCLabelTTF::enableOutline(const CCColorRGB& color, float size, bool updateNow) {
  bool changed = false;
  if (!strokeEnabled_) {
    strokeEnabled_ = true;
    changed = true;
  }
  // Each of the three settings is compared on its own; calling again with the same values renders
  // nothing.
  if (color.r != strokeColor_.r || color.g != strokeColor_.g || color.b != strokeColor_.b) {
    strokeColor_ = color;
    changed = true;
  }
  if (size != strokeSize_) {
    strokeSize_ = size;
    changed = true;
  }
  if (changed && updateNow) rebuildTexture();
}

bool CCLabelTTF::rebuildTexture() {
  const CCTextDefinition definition = makeTextDefinition(true);
  CCTexture2D* texture = CCLabelTextCache::shared()->textureFor(text_.c_str(), definition);
  setTexture(texture);
  // textureFor hands back a reference owned by the caller, given up here once the sprite has the
  // texture.
  texture->releaseRef();
  const CCExtent size = texture->pointSize();
  setTextureRect(CCArea(0, 0, size.width, size.height));
  return true;
}

CCTextDefinition CCLabelTTF::makeTextDefinition(bool inPixels) {
  const float s = inPixels ? CCDirector::shared()->getPixelScale() : 1.0f;
  CCTextDefinition definition;
  // Truncated to whole pixels: 13 points at scale 1.5 is 19.5, stored as 19.
  definition.fontSize = static_cast<int32_t>(fontSize_ * s);
  definition.fontName = fontName_;
  definition.horizontalAlignment = horizontalAlignment_;
  definition.verticalAlignment = verticalAlignment_;
  definition.dimensions = CCExtent(dimensions_.width * s, dimensions_.height * s);
  definition.strokeEnabled = strokeEnabled_;
  if (strokeEnabled_) {
    definition.strokeColor = strokeColor_;
    definition.strokeSize = strokeSize_ * s;
  }
  definition.shadowEnabled = shadowEnabled_;
  if (shadowEnabled_) {
    // Blur and opacity are not scaled; only the offset, like the stroke size and the box, is
    // multiplied by s.
    definition.shadowBlur = shadowBlur_;
    definition.shadowOpacity = shadowOpacity_;
    definition.shadowOffset = CCExtent(shadowOffset_.width * s, shadowOffset_.height * s);
  }
  definition.fillColor = fillColor_;
  return definition;
}

}  // namespace e2d
