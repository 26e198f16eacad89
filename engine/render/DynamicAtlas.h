#pragma once
// One large texture page that small textures are copied into on the GPU the
// first time they are drawn, so that quads from many different textures can
// be drawn from a single texture in one draw call.
//
// Owns the page texture, the framebuffer that writes into it and the table
// of textures already placed; holds a reference on the program that copies. Each placed
// texture is surrounded by a one-texel border repeating its edge texels, so
// that filtering near its edges reads what clamping to the edge would have
// read in the texture itself. A texture is only placed while its content is
// the one uploaded (its content serial) and when it is small, has no mipmap
// levels and is never drawn into. When the page is full it is emptied and
// filled again; once it has been emptied during a drawing pass, textures that
// no longer fit are drawn from their own texture until the next pass, so a
// working set larger than the page costs no more than drawing without it.
//
// Belongs to the GL context current when it was made; main thread only.
#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace e2d {

class CCGLProgram;
class CCTexture2D;

class DynamicAtlas {
 public:
  // Where a placed texture lies in the page: texture coordinates (s, t) of
  // the texture become (offsetS + s * scaleS, offsetT + t * scaleT).
  struct Region {
    float offsetS, offsetT, scaleS, scaleT;
  };

  // Largest texture side copied into the page, in pixels.
  static constexpr uint32_t kMaxPlacedSide = 256;
  // Page side in pixels, lowered to the GPU's maximum texture size.
  static constexpr uint32_t kPageSide = 2048;

  // Copies with the program (retained): the batcher's textured-and-coloured
  // one, whose texture coordinates are precise enough to land every page
  // pixel on its texel. Null makes an atlas that places nothing.
  explicit DynamicAtlas(CCGLProgram* copyProgram);
  ~DynamicAtlas();
  DynamicAtlas(const DynamicAtlas&) = delete;
  DynamicAtlas& operator=(const DynamicAtlas&) = delete;

  // Whether the texture may be copied into the page at all.
  static bool accepts(const CCTexture2D* texture);

  // The texture's region, copying it into the page first if it is not there
  // (or its content changed since). False when the texture is not accepted,
  // the page cannot be made, or the texture does not fit in what is left of
  // this pass. Copying goes through the GL state cache, so draws pending
  // there are issued first; `pass` is the current drawing pass's serial.
  bool regionFor(CCTexture2D* texture, uint32_t pass, Region* out);

  GLuint pageName() const { return page_; }
  uint32_t pageSide() const { return side_; }
  // Sets the page's filtering for the next draw from it (nearest or linear).
  void useNearestFiltering(bool nearest);
  // How many times the page has been emptied and how many textures copied.
  uint64_t resets() const { return resets_; }
  uint64_t copies() const { return copies_; }

 private:
  struct Placed {
    uint64_t serial;
    Region region;
  };
  struct Shelf {
    uint32_t y, height, used;
  };

  bool makePage();
  // Finds room for w x h pixels; false when the page has none left.
  bool allocate(uint32_t w, uint32_t h, uint32_t* x, uint32_t* y);
  void empty();
  void copyIntoPage(const CCTexture2D* texture, uint32_t x, uint32_t y);

  GLuint page_;
  GLuint framebuffer_;
  CCGLProgram* copyProgram_;
  uint32_t side_;
  bool broken_;
  bool nearest_;
  std::vector<Shelf> shelves_;
  uint32_t nextShelfY_;
  std::unordered_map<const CCTexture2D*, Placed> placed_;
  uint64_t resets_;
  uint64_t copies_;
  uint32_t lastResetPass_;
  bool resetInAnyPass_;
};

}  // namespace e2d
