#pragma once
// One picture of the language's resource folder, held as an engine texture.
// The texture belongs to the engine's texture cache; the image keeps a
// reference to it while it lives, and deleting the image leaves the texture
// in the cache. Only removeTexture takes it out.
#include <string>

namespace e2d {
class CCTexture2D;
}  // namespace e2d

class Image {
 public:
  // The picture "res_Chs/" + fileName (when gameLanguage is non-zero) or
  // "res_En/" + fileName, through the texture cache. Sets the engine's
  // default texture format to RGBA8888 first and leaves it so. Null when no
  // texture results.
  static Image* create(const char* fileName);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The texture's content size in pixels, truncated.
  int width() const;
  int height() const;
  e2d::CCTexture2D* texture() const { return texture_; }
  // Takes this image's texture out of the engine texture cache.
  void removeTexture();

  bool additive = false;  // drawn with additive blending

 private:
  Image(e2d::CCTexture2D* texture, std::string path);

  e2d::CCTexture2D* texture_;
  std::string path_;  // the path the texture was loaded from
};
