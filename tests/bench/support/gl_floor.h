#pragma once
// The GL floor of the frame benchmarks: the least a GL program can do to put
// a frame's images on screen. Every image lies in one atlas texture; each
// frame writes all quads into one vertex buffer and draws them with one
// draw call, then finishes GL. Frame times of a renderer are compared
// against this floor for the same quads.
//
// Owns the atlas texture and the vertex and index buffers (made and deleted
// in the GL context current at construction; the same context must be
// current for every call).
#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2d {
class CCGLProgram;
}

namespace benchfloor {

// One vertex as the engine's position-texture-colour shader reads it.
struct Vertex {
  float x, y, z;
  uint8_t rgba[4];
  float u, v;
};

// Where an image lies in the atlas, and its size in pixels.
struct AtlasItem {
  float w, h;
  float u0, v0, u1, v1;
};

// One quad of a frame: an atlas image stretched over a rectangle given by
// its centre and size, in the current projection's units.
struct FloorQuad {
  int item;
  float cx, cy, w, h;
};

class GlFloor {
 public:
  // The atlas is one square page of `side` pixels.
  explicit GlFloor(int side = 512);
  ~GlFloor();
  GlFloor(const GlFloor&) = delete;
  GlFloor& operator=(const GlFloor&) = delete;

  // Packs an RGBA image (premultiplied) into the page and answers its
  // index; a full page ends the program with a message.
  int addImage(int w, int h, const uint8_t* rgba);
  // Sends the packed page to GL; call once after the last addImage.
  void upload();
  const AtlasItem& item(int index) const { return items_[static_cast<std::size_t>(index)]; }

  // One frame: clear, the quads in one draw call, glFinish.
  void frame(const std::vector<FloorQuad>& quads);

 private:
  void ensureIndices(std::size_t quads);

  int side_;
  std::vector<uint8_t> page_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  std::vector<AtlasItem> items_;
  e2d::CCGLProgram* program_ = nullptr;
  GLuint atlas_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t indexedQuads_ = 0;
  std::vector<Vertex> vertices_;  // rewritten every frame
};

}  // namespace benchfloor
