/*
 * Draws lines and filled sectors straight from client memory with one flat-colour program kept in
 * a function-local static. Each public primitive calls primitivesLazyInit first, so the program
 * and its locations are fetched on the first draw after start or after primitivesShutdown.
 * drawVertices then activates the program, uploads the matrices and colour, enables only the
 * position array and issues one glDrawArrays.
 */
#include "engine/render/CCDrawingPrimitives.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/CCMatrix.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCGLStateCache.h"
#include "engine/render/CCShaderCache.h"

namespace e2d {

namespace {

// initialised guards the lookup; the colour starts as opaque white.
struct PrimitiveState {
  bool initialised = false;
  CCGLProgram* program = nullptr;
  GLint colorLocation = -1;
  GLint pointSizeLocation = -1;
  GLfloat color[4] = {1, 1, 1, 1};
};

PrimitiveState& state() {
  static PrimitiveState s;
  return s;
}

void drawVertices(GLenum mode, const GLfloat* vertices, GLsizei count) {
  PrimitiveState& s = state();
  s.program->activate();
  s.program->applyBuiltinUniforms();
  // Goes through the program's uniform cache, so drawing again in the same colour costs no GL
  // upload.
  s.program->setUniformVec4Array(s.colorLocation, s.color, 1);
  // This binds vertex array 0, which first issues any pending batched draws, so the client pointer
  // below is read from the default vertex array.
  glStateEnableVertexAttribs(kVertexAttribFlagPosition);
  glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, vertices);
  glDrawArrays(mode, 0, count);
  ++drawCallCount;
}

}  // namespace

void primitivesLazyInit() {
  PrimitiveState& s = state();
  if (s.initialised) return;
  s.program = CCShaderCache::shared()->programNamed(kShaderPositionUColor);
  s.program->retainRef();
  s.colorLocation = glGetUniformLocation(s.program->glHandle(), "u_color");
  s.pointSizeLocation = glGetUniformLocation(s.program->glHandle(), "u_pointSize");
  s.initialised = true;
}

void primitivesShutdown() {
  PrimitiveState& s = state();
  if (s.program) s.program->releaseRef();
  s.program = nullptr;
  s.initialised = false;
}

void setPrimitiveColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  GLfloat* c = state().color;
  // 255 maps to 1.0, and 128 to about 0.502.
  c[0] = r / 255.0f;
  c[1] = g / 255.0f;
  c[2] = b / 255.0f;
  c[3] = a / 255.0f;
}

void drawLine(const CCPos2& origin, const CCPos2& destination) {
  primitivesLazyInit();
  const GLfloat vertices[4] = {origin.x, origin.y, destination.x, destination.y};
  drawVertices(GL_LINES, vertices, 2);
}

void drawFilledSector(const CCPos2& centre, int segments, float radius, float startAngle,
                      float sweep, float scaleX, float scaleY) {
  primitivesLazyInit();
  // Zero segments would make an infinite step; a negative count has no meaning.
  if (segments <= 0) return;
  // A negative sweep is turned around: start 30 with sweep -60 becomes start -30 with sweep 60.
  if (sweep < 0) {
    startAngle = startAngle + sweep;
    sweep = -sweep;
  }
  const float a0 = startAngle * kDegreesToRadians;
  const float a1 = (startAngle + sweep) * kDegreesToRadians;
  // The step divides the whole circle, not the sweep. With 8 segments and a 100-degree sweep from
  // 0, points fall at 0, 45 and 90 degrees; 135 passes the end and stops the loop, so the fan has
  // 4 vertices and the arc ends short of 100.
  const float step = 6.2831855f / float(segments);
  // Room for the centre plus segments + 1 arc points, the most the loop can write.
  auto* vertices = static_cast<GLfloat*>(std::calloc(std::size_t(segments) + 2, 2 * sizeof(GLfloat)));
  if (!vertices) return;
  vertices[0] = centre.x;
  vertices[1] = centre.y;
  GLsizei count = 1;
  for (int i = 0; i <= segments; ++i) {
    const float angle = float(i) * step + a0;
    if (angle > a1) break;
    vertices[count * 2] = centre.x + radius * std::cos(angle) * scaleX;
    vertices[count * 2 + 1] = centre.y + radius * std::sin(angle) * scaleY;
    ++count;
  }
  drawVertices(GL_TRIANGLE_FAN, vertices, count);
  std::free(vertices);
}

}  // namespace e2d
