#pragma once
// Drawing primitives: an untextured line or a filled circular sector in one
// flat colour, drawn with the built-in program "ShaderPosition_uColor" in the
// space of the current model-view and projection matrices. Main thread,
// inside a draw pass; each primitive adds 1 to drawCallCount.
#include <cstdint>

#include "engine/base/CCGeometry.h"

namespace e2d {

// Fetches the program and its colour and point-size locations on first use.
void primitivesLazyInit();
// Releases the program; the next primitive fetches it again.
void primitivesShutdown();
// The colour of the following primitives (bytes, 255 = full).
void setPrimitiveColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void drawLine(const CCPos2& origin, const CCPos2& destination);
// A pie slice of the given radius from the start angle over the sweep (both
// in degrees, counter-clockwise), its arc points on the grid of `segments`
// equal steps around the full circle; x and y scales stretch it into an
// ellipse. Fewer than one segment draws nothing.
void drawFilledSector(const CCPos2& centre, int segments, float radius, float startAngle,
                      float sweep, float scaleX, float scaleY);

}  // namespace e2d
