#pragma once
// 4x4 float matrices, 3- and 4-component vectors, and the three process-wide
// GL matrix stacks (model-view, projection, texture) that stand in for the
// fixed-function stacks OpenGL ES 2.0 lacks.
//
// Matrix and vector functions take their output first and also return it; an
// output may be the same object as an input unless a function says otherwise.
#include <cstdint>

// The GL matrix modes. OpenGL ES 2.0 headers do not define them; a desktop or
// ES 1 header that does gives the same values.
#ifndef GL_MODELVIEW
#define GL_MODELVIEW 0x1700
#endif
#ifndef GL_PROJECTION
#define GL_PROJECTION 0x1701
#endif
#ifndef GL_TEXTURE
#define GL_TEXTURE 0x1702
#endif

namespace e2d {

// 16 floats, column-major: the element in row r and column c is m[c * 4 + r];
// the translation sits at m[12], m[13], m[14].
struct CCMat4 {
  float m[16];
};

struct CCVec3 {
  float x, y, z;
};

struct CCVec4 {
  float x, y, z, w;
};

// A growable stack of matrices in C-allocated storage. `top` points at the
// matrix at index count - 1 (null while the stack is empty).
struct CCMatrixStack {
  int32_t capacity;
  int32_t count;
  CCMat4* top;
  CCMat4* storage;
};


CCMat4* mat4Identity(CCMat4* out);
CCMat4* mat4Assign(CCMat4* out, const CCMat4* in);
// out = a x b; a point is transformed as matrix x column vector, so the
// product applies b first.
CCMat4* mat4Multiply(CCMat4* out, const CCMat4* a, const CCMat4* b);
// Null, with out untouched, when m is singular.
CCMat4* mat4Inverse(CCMat4* out, const CCMat4* m);
CCMat4* mat4Translation(CCMat4* out, float x, float y, float z);
// fovY in degrees. Null, with out untouched, when far == near, the field of
// view gives a zero sine, or aspect is 0.
CCMat4* mat4Perspective(CCMat4* out, float fovY, float aspect, float zNear, float zFar);
CCMat4* mat4Ortho(CCMat4* out, float left, float right, float bottom, float top, float zNear,
                  float zFar);
CCMat4* mat4LookAt(CCMat4* out, const CCVec3* eye, const CCVec3* centre, const CCVec3* up);

CCVec3* vec3Set(CCVec3* out, float x, float y, float z);
float vec3Length(const CCVec3* v);
CCVec3* vec3Normalize(CCVec3* out, const CCVec3* v);
CCVec3* vec3Cross(CCVec3* out, const CCVec3* a, const CCVec3* b);
CCVec3* vec3Subtract(CCVec3* out, const CCVec3* a, const CCVec3* b);
CCVec3* vec3Assign(CCVec3* out, const CCVec3* in);
// (v, 1) transformed by m, then x, y, z divided by the resulting w.
CCVec3* vec3TransformPoint(CCVec3* out, const CCVec3* v, const CCMat4* m);
CCVec4* vec4Set(CCVec4* out, float x, float y, float z, float w);
// out[i] = v.x m[i] + v.y m[i + 4] + v.z m[i + 8] + v.w m[i + 12].
CCVec4* vec4Transform(CCVec4* out, const CCVec4* v, const CCMat4* m);

float squareFloat(float x);
// Degrees to radians as node transforms, particles and drawn arcs turn
// their angles (single precision).
constexpr float kDegreesToRadians = 0.017453292f;
// degrees x 0.017453 (float), the engine's fixed conversion factor.
float degreesToRadians(float degrees);
// The smallest power of two not below x, for x from 1 to 2^32; 0 gives 0.
uint64_t nextPowerOfTwo(uint64_t x);

// A single stack. Init makes room for 30 matrices; a push that fills the
// storage grows it by 50, so there is always a free slot after a push.
void matrixStackInit(CCMatrixStack* stack);
void matrixStackPushCopy(CCMatrixStack* stack, const CCMat4* m);
// Removes the top matrix; an empty stack stays empty.
void matrixStackDrop(CCMatrixStack* stack);
void matrixStackFree(CCMatrixStack* stack);

// The process-wide GL stacks. They are made by the first operation that needs
// them, each with one identity matrix, with model-view current.
void matrixStacksLazyInit();
// GL_MODELVIEW, GL_PROJECTION or GL_TEXTURE makes that stack
// current; any other mode changes nothing.
void matrixStackSelect(uint32_t mode);
void matrixStackPush();
// Drops the current top. The stack's last matrix is never dropped, and
// nothing happens before the stacks are made.
void matrixStackPop();
void matrixStackLoadIdentity();
// top = top x m
void matrixStackMultiply(const CCMat4* m);
// top = top x translation(x, y, z); nothing before the stacks are made.
void matrixStackTranslate(float x, float y, float z);
// Copies the top of the named stack into out; any other mode leaves out as is.
void matrixStackGet(uint32_t mode, CCMat4* out);
void matrixStacksFree();

}  // namespace e2d
