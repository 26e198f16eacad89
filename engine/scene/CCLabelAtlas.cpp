/*
 * Maps each byte of the text to one cell of the character-map grid and writes one quad per
 * character into the node's texture atlas. setText stores the text, grows the atlas when needed
 * and calls rebuildQuads, which derives texture coordinates from the item size and the texture's
 * pixel size and lays the quads side by side from x = 0.
 */
#include "engine/scene/CCLabelAtlas.h"

#include <cstring>

#include "engine/director/CCDirector.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureAtlas.h"

namespace e2d {

CCLabelAtlas::CCLabelAtlas() : startChar_(0) {}

CCLabelAtlas::~CCLabelAtlas() = default;

bool CCLabelAtlas::initFromText(const char* text, CCTexture2D* texture, uint32_t itemWidth,
                                uint32_t itemHeight, uint32_t startChar) {
  if (text == nullptr) text = "";
  const auto n = static_cast<uint32_t>(std::strlen(text));
  // The atlas is sized for the initial text length; longer texts later grow it in setText.
  if (!initFromTexture(texture, itemWidth, itemHeight, n)) return false;
  // Set before setText, because rebuildQuads reads it.
  startChar_ = startChar;
  setText(text);
  return true;
}

void CCLabelAtlas::setText(const char* text) {
  if (text == nullptr) text = "";
  if (textureAtlas_ == nullptr) return;
  const auto n = static_cast<uint32_t>(std::strlen(text));
  if (n > textureAtlas_->totalQuads() && !textureAtlas_->resizeCapacity(n)) {
    // The atlas lost its quads: keep the text but draw nothing.
    text_ = text;
    setContentSize(CCExtent(0, static_cast<float>(itemHeight_)));
    quadCount_ = 0;
    return;
  }
  text_ = text;
  rebuildQuads();
  // Items of 16x24 and the text "123" give a content size of 48x24.
  setContentSize(CCExtent(static_cast<float>(n * itemWidth_), static_cast<float>(itemHeight_)));
  quadCount_ = n;
}

void CCLabelAtlas::rebuildQuads() {
  CCTexture2D* texture = getTexture();
  if (texture == nullptr || itemsPerRow_ == 0) return;
  const auto n = static_cast<uint32_t>(text_.size());
  const float W = static_cast<float>(texture->pixelWidth());
  const float H = static_cast<float>(texture->pixelHeight());
  // Items are in points and the texture in pixels: at scale 2 a 16-point item covers 32 texture
  // pixels.
  const float scale = ignorePixelScale_ ? 1.0f : CCDirector::shared()->getPixelScale();
  const float itemPixelWidth = static_cast<float>(itemWidth_) * scale;
  const float itemPixelHeight = static_cast<float>(itemHeight_) * scale;
  const CCColorRGBA color{shownColor_.r, shownColor_.g, shownColor_.b, shownOpacity_};
  const float top0 = static_cast<float>(itemHeight_);

  CCTexturedQuad* quads = textureAtlas_->quadsForWriting();
  for (uint32_t i = 0; i < n; ++i) {
    // The subtraction wraps modulo 256: with startChar '0', '7' gives item 7, which with 10 items
    // per row sits in column 7, row 0.
    const auto a = static_cast<uint8_t>(static_cast<uint8_t>(text_[i]) - startChar_);
    const uint32_t column = a % itemsPerRow_;
    const uint32_t row = a / itemsPerRow_;
    // Continuing the example, 32-pixel items in a 320-pixel-wide texture give u from 0.7 to 0.8.
    const float left = static_cast<float>(column) * itemPixelWidth / W;
    const float right = left + itemPixelWidth / W;
    const float top = static_cast<float>(row) * itemPixelHeight / H;
    const float bottom = top + itemPixelHeight / H;
    const float x1 = static_cast<float>(i * itemWidth_);
    const float x2 = static_cast<float>(i * itemWidth_ + itemWidth_);

    CCTexturedQuad& q = quads[i];
    q.tl = CCTexturedVertex{x1, top0, 0, color, left, top};
    q.tr = CCTexturedVertex{x2, top0, 0, color, right, top};
    q.bl = CCTexturedVertex{x1, 0, 0, color, left, bottom};
    q.br = CCTexturedVertex{x2, 0, 0, color, right, bottom};
  }
  // The atlas's quad count is raised to the text length but never lowered here.
  if (n > 0) {
    textureAtlas_->markDirty(true);
    const uint32_t total = textureAtlas_->totalQuads();
    if (n > total) textureAtlas_->addToTotalQuads(n - total);
  }
}

}  // namespace e2d
