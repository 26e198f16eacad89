#pragma once
// A sprite whose texture is its text, drawn with the system's fonts into a
// bitmap and uploaded as a texture. Font name, font size, alignments and box
// are fixed when the label is initialised; a new text, or switching the
// outline on, gives the label a new texture. Sizes are in points; the text is
// rendered at the director's pixel scale and the label's content size is the
// rendered size in points.
//
// Rendered texts are shared through the label text cache: a label that shows
// the same text with the same looks as an earlier one takes the texture made
// then instead of rasterising the text again.
#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/render/CCTextDefinition.h"
#include "engine/scene/CCLabelProtocol.h"
#include "engine/scene/CCSprite.h"

namespace e2d {

class CCLabelTTF : public CCSprite, public CCLabelProtocol {
 public:
  // A new autoreleased label, lines centred, at the top; null on failure.
  static CCLabelTTF* createFromText(const char* text, const char* fontName, float fontSize);
  // dimensions in points (0 leaves that side to the text); horizontal 0 left,
  // 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
  static CCLabelTTF* createFromTextAligned(const char* text, const char* fontName, float fontSize,
                                           const CCExtent& dimensions, int32_t horizontal,
                                           int32_t vertical);

  CCLabelTTF();
  ~CCLabelTTF() override;

  // An empty text in "Helvetica" at 12 points.
  bool initialise() override;
  // Lines aligned left, at the top.
  bool initFromText(const char* text, const char* fontName, float fontSize);
  bool initFromTextAligned(const char* text, const char* fontName, float fontSize,
                           const CCExtent& dimensions, int32_t horizontal, int32_t vertical);

  // A text equal to the current one changes nothing; any other is stored and
  // rendered at once. Null counts as empty.
  void setText(const char* text) override;
  const char* getText() override { return text_.c_str(); }

  // Switches the outline on with the colour and size (points); with
  // updateNow and any change the text is rendered again at once, otherwise
  // the outline shows from the next text change. There is no way to switch
  // it off.
  void enableOutline(const CCColorRGB& color, float size, bool updateNow);

  // Renders the text into a new texture (or takes the cached one) and sizes
  // the label to it. Always true: a failed render leaves an empty texture
  // and a content size of (0, 0).
  bool rebuildTexture();
  // The parameters handed to the text renderer; inPixels scales the sizes by
  // the director's pixel scale.
  CCTextDefinition makeTextDefinition(bool inPixels);

  const CCExtent& getDimensions() const { return dimensions_; }
  int32_t getHorizontalAlignment() const { return horizontalAlignment_; }
  int32_t getVerticalAlignment() const { return verticalAlignment_; }
  const char* getFontName() const { return fontName_.c_str(); }
  float getFontSize() const { return fontSize_; }
  bool isOutlineEnabled() const { return strokeEnabled_; }

 protected:
  CCExtent dimensions_;
  int32_t horizontalAlignment_;
  int32_t verticalAlignment_;
  std::string fontName_;
  float fontSize_;
  std::string text_;
  bool shadowEnabled_;
  CCExtent shadowOffset_;
  float shadowOpacity_;
  float shadowBlur_;
  bool strokeEnabled_;
  CCColorRGB strokeColor_;
  float strokeSize_;
  CCColorRGB fillColor_;
};

// Empties and releases the bitmap-font configuration cache, when there is one.
void dropBitmapFontConfigs();

}  // namespace e2d
