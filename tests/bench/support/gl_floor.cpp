/*
 * Packs RGBA images into one square CPU-side page with a shelf packer, sends that page to GL as
 * one linear-filtered texture, and draws each frame's quads from it. A frame turns every quad into
 * four vertices, streams them into one vertex buffer and draws them with a single indexed call
 * followed by glFinish. Every addImage must come before upload, and upload before the first frame,
 * because frame binds the atlas handle and reads the UV rectangles that addImage records. The
 * index buffer is kept between frames and rebuilt only when the quad count changes.
 */
#include "tests/bench/support/gl_floor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"

namespace benchfloor {

namespace {

// Appends four opaque white vertices, so the texture shows unchanged. Their order matches the
// index pattern 0,1,2,2,1,3, so the two triangles share the bottom-left to top-right edge.
// Example: cx=10 and w=4 give x0=8 and x1=12. v0 is the image's top row, so it goes with y1, the
// larger y.
void quadVertices(std::vector<Vertex>* out, const AtlasItem& item, const FloorQuad& q) {
  const float x0 = q.cx - q.w / 2, x1 = q.cx + q.w / 2, y0 = q.cy - q.h / 2, y1 = q.cy + q.h / 2;
  // Top-left, bottom-left, top-right, bottom-right (rows of images from the top).
  out->push_back({x0, y1, 0, {255, 255, 255, 255}, item.u0, item.v0});
  out->push_back({x0, y0, 0, {255, 255, 255, 255}, item.u0, item.v1});
  out->push_back({x1, y1, 0, {255, 255, 255, 255}, item.u1, item.v0});
  out->push_back({x1, y0, 0, {255, 255, 255, 255}, item.u1, item.v1});
}

}  // namespace

// The page starts zeroed, which is fully transparent. The cast to size_t comes before the
// multiplication, so the byte count is computed in size_t; side 512 gives 1,048,576 bytes. The
// buffers are generated in whatever context is current now.
GlFloor::GlFloor(int side) : side_(side), page_(static_cast<std::size_t>(side) * side * 4, 0) {
  program_ = e2d::CCShaderCache::shared()->programNamed(e2d::kShaderPositionTextureColor);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
}

// atlas_ stays 0 until upload, so the texture is deleted only if one was made.
GlFloor::~GlFloor() {
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  if (atlas_ != 0) glDeleteTextures(1, &atlas_);
}

int GlFloor::addImage(int w, int h, const uint8_t* rgba) {
  // Shelf packing. Each image carries a one-texel border repeating its edge
  // texels, as clamping would, so that linear filtering at its edges reads
  // what it reads from a texture of its own.
  if (shelfX_ + w + 2 > side_) {
    // The image and its two border columns do not fit in what is left of this shelf. A new shelf
    // therefore opens below the tallest entry of the current one.
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  // This is checked after the possible shelf change: the image is too wide for any shelf, or too
  // tall for the space below the used shelves. With side 512, a 511-wide image needs 513 columns
  // and is refused.
  if (w + 2 > side_ || shelfY_ + h + 2 > side_) {
    std::fprintf(stderr, "the atlas page is full\n");
    std::exit(1);
  }
  // row and col run one past each edge, so (w+2)×(h+2) texels are written. The clamp maps the
  // outer ones onto the nearest edge texel; for w=3, cols -1..3 read 0,0,1,2,2.
  for (int row = -1; row <= h; ++row) {
    for (int col = -1; col <= w; ++col) {
      const int sx = std::clamp(col, 0, w - 1), sy = std::clamp(row, 0, h - 1);
      std::copy_n(rgba + (sy * w + sx) * 4, 4,
                  &page_[static_cast<std::size_t>(((shelfY_ + 1 + row) * side_ + shelfX_ + 1 + col) * 4)]);
    }
  }
  // The UVs frame the inner image and leave out the border. At shelfX_=0 with w=10 and side 512,
  // u0=1/512 and u1=11/512.
  const float side = static_cast<float>(side_);
  items_.push_back({static_cast<float>(w), static_cast<float>(h), float(shelfX_ + 1) / side,
                    float(shelfY_ + 1) / side, float(shelfX_ + 1 + w) / side, float(shelfY_ + 1 + h) / side});
  shelfX_ += w + 2;
  // The shelf height tracks the tallest entry, borders included, so the next shelf starts below
  // it.
  shelfHeight_ = std::max(shelfHeight_, h + 2);
  // The index is the image's position in items_; FloorQuad.item refers to it.
  return static_cast<int>(items_.size()) - 1;
}

void GlFloor::upload() {
  // The texture is generated only once, so a second upload re-sends the page into the same
  // texture.
  if (atlas_ == 0) glGenTextures(1, &atlas_);
  e2d::glStateBindTexture(atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Clamp-to-edge together with the copied borders makes linear filtering at an image's edge read
  // that image's own edge colour.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side_, side_, 0, GL_RGBA, GL_UNSIGNED_BYTE, page_.data());
}

// The index buffer for `quads` quads (two triangles each), remade only when
// the count changes.
void GlFloor::ensureIndices(std::size_t quads) {
  // indexedQuads_ starts at 0, so a frame with no quads builds no index buffer.
  if (quads == indexedQuads_) return;
  std::vector<uint16_t> indices;
  for (std::size_t q = 0; q < quads; ++q) {
    // Indices are 16-bit, so vertex numbers fit only while quads ≤ 16384; the last base is then
    // 65532.
    const auto base = static_cast<uint16_t>(q * 4);
    for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<uint16_t>(base + k));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  // The element buffer is unbound here, which is why frame binds it again before drawing.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  indexedQuads_ = quads;
}

void GlFloor::frame(const std::vector<FloorQuad>& quads) {
  ensureIndices(quads.size());
  vertices_.clear();
  // item(q.item) does no bounds check; every quad must name an index that addImage returned.
  for (const FloorQuad& q : quads) quadVertices(&vertices_, item(q.item), q);
  glClear(GL_COLOR_BUFFER_BIT);
  program_->activate();
  program_->applyBuiltinUniforms();
  // ONE, ONE_MINUS_SRC_ALPHA is the blend for premultiplied colour, which addImage expects.
  e2d::glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  e2d::glStateEnableVertexAttribs(e2d::kVertexAttribFlagPosColorTex);
  e2d::glStateBindTexture(atlas_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The whole vertex store is re-specified every frame with the stream hint.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glVertexAttribPointer(e2d::kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(e2d::kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, u)));
  // The colour is normalised bytes, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(e2d::kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
  // Each quad uses six indices, so 10 quads draw 60.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads.size() * 6), GL_UNSIGNED_SHORT, nullptr);
  // The engine draws from client memory: leave no buffer bound.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  // glFinish waits until GL has executed the frame, so a frame's measured time includes the GPU
  // work.
  glFinish();
}

}  // namespace benchfloor
