/*
 * Matrix and vector arithmetic on column-major CCMat4 values, plus three process-wide matrix
 * stacks used like the GL fixed-function stacks. Every stack operation acts on whichever stack
 * matrixStackSelect last made current. Most of them first call matrixStacksLazyInit, which
 * allocates the three stacks and seeds each with an identity. Push copies the top, multiply and
 * translate post-multiply the top, and matrixStacksFree releases the storage and clears the made
 * flag so that the next operation rebuilds fresh stacks.
 */
#include "engine/base/CCMatrix.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace e2d {

namespace {

constexpr int32_t kStackInitialCapacity = 30;
constexpr int32_t kStackGrowth = 50;

// Element (row r, column c) of a column-major matrix.
inline float& at(CCMat4& m, int r, int c) { return m.m[c * 4 + r]; }

// Matrix storage comes from the C allocator. Running out of memory for the
// matrix stacks leaves no way to draw, so it ends the process loudly rather
// than writing through a null pointer.
CCMat4* allocMatrices(int32_t count) {
  void* p = std::malloc(sizeof(CCMat4) * static_cast<size_t>(count));
  if (!p) {
    std::fprintf(stderr, "e2d: out of memory for %d matrices\n", count);
    std::abort();
  }
  return static_cast<CCMat4*>(p);
}

// The process-wide GL stacks.
CCMatrixStack modelviewStack;
CCMatrixStack projectionStack;
CCMatrixStack textureStack;
// Null until matrixStacksLazyInit and again after matrixStacksFree; matrixStackPop and
// matrixStackTranslate test it instead of initialising.
CCMatrixStack* currentStack = nullptr;
bool stacksMade = false;

}  // namespace

CCMat4* mat4Identity(CCMat4* out) {
  std::memset(out->m, 0, sizeof(out->m));
  out->m[0] = out->m[5] = out->m[10] = out->m[15] = 1.0f;
  return out;
}

CCMat4* mat4Assign(CCMat4* out, const CCMat4* in) {
  // Skipping a self-copy avoids memcpy on overlapping memory, which is undefined.
  if (out != in) std::memcpy(out->m, in->m, sizeof(out->m));
  return out;
}

CCMat4* mat4Multiply(CCMat4* out, const CCMat4* a, const CCMat4* b) {
  const float* x = a->m;
  const float* y = b->m;
  // The product is built in a local array, so out may be a or b; matrixStackMultiply passes the
  // top as both out and a.
  float r[16];
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      r[c * 4 + row] = x[row] * y[c * 4] + x[4 + row] * y[c * 4 + 1] +
                       x[8 + row] * y[c * 4 + 2] + x[12 + row] * y[c * 4 + 3];
    }
  }
  std::memcpy(out->m, r, sizeof(r));
  return out;
}

// Gauss-Jordan elimination with full pivoting, in place on a working copy.
CCMat4* mat4Inverse(CCMat4* out, const CCMat4* m) {
  // Working on a copy leaves out untouched when the matrix turns out singular partway through.
  CCMat4 w = *m;
  int pivotMark[4] = {0, 0, 0, 0};
  int rowOfStep[4] = {0, 0, 0, 0};
  int colOfStep[4] = {0, 0, 0, 0};

  for (int step = 0; step < 4; ++step) {
    float biggest = 0.0f;
    int row = 0;
    int col = 0;
    for (int j = 0; j < 4; ++j) {
      // pivotMark marks the column index of each pivot already used; marked rows and columns are
      // skipped, so each step takes the largest remaining element.
      if (pivotMark[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (pivotMark[k] != 0) continue;
        float magnitude = std::fabs(at(w, j, k));
        if (magnitude >= biggest) {  // on a tie the later element wins
          biggest = magnitude;
          row = j;
          col = k;
        }
      }
    }
    ++pivotMark[col];
    if (row != col) {
      // The row swap moves the pivot onto the diagonal at (col, col) and is recorded so it can be
      // undone at the end.
      for (int k = 0; k < 4; ++k) std::swap(at(w, row, k), at(w, col, k));
    }
    rowOfStep[step] = row;
    colOfStep[step] = col;
    if (at(w, col, col) == 0.0f) return nullptr;  // singular

    float p = 1.0f / at(w, col, col);
    // Setting the pivot slot to 1 before scaling leaves 1/pivot there, which builds the inverse in
    // the same storage; the elimination loop zeroes each column entry before subtracting for the
    // same reason.
    at(w, col, col) = 1.0f;
    for (int k = 0; k < 4; ++k) at(w, col, k) *= p;
    for (int j = 0; j < 4; ++j) {
      if (j == col) continue;
      float f = at(w, j, col);
      at(w, j, col) = 0.0f;
      for (int k = 0; k < 4; ++k) at(w, j, k) -= at(w, col, k) * f;
    }
  }

  for (int step = 3; step >= 0; --step) {
    // Row swaps on the input become column swaps on the inverse and are undone in reverse step
    // order.
    if (rowOfStep[step] == colOfStep[step]) continue;
    for (int k = 0; k < 4; ++k) std::swap(at(w, k, rowOfStep[step]), at(w, k, colOfStep[step]));
  }
  *out = w;
  return out;
}

CCMat4* mat4Translation(CCMat4* out, float x, float y, float z) {
  mat4Identity(out);
  out->m[12] = x;
  out->m[13] = y;
  out->m[14] = z;
  return out;
}

CCMat4* mat4Perspective(CCMat4* out, float fovY, float aspect, float zNear, float zFar) {
  // Half the field of view is the angle up to the top plane: fovY 60 gives 30 degrees, about
  // 0.5236 radians, and cot about 1.732.
  float r = degreesToRadians(fovY / 2);
  float deltaZ = zFar - zNear;
  float s = static_cast<float>(std::sin(static_cast<double>(r)));
  if (deltaZ == 0.0f || s == 0.0f || aspect == 0.0f) return nullptr;
  float cot = static_cast<float>(std::cos(static_cast<double>(r)) / s);
  mat4Identity(out);
  out->m[0] = cot / aspect;
  out->m[5] = cot;
  out->m[10] = -(zFar + zNear) / deltaZ;
  // m[11] of -1 together with m[15] of 0 makes clip w equal to minus eye-space z, which sets up
  // the perspective divide.
  out->m[11] = -1.0f;
  out->m[14] = -2 * zNear * zFar / deltaZ;
  out->m[15] = 0.0f;
  return out;
}

CCMat4* mat4Ortho(CCMat4* out, float left, float right, float bottom, float top, float zNear,
                  float zFar) {
  mat4Identity(out);
  // This maps left..right to -1..1: with left 0 and right 480, m[0] is 2/480 and m[12] is -1, so x
  // 480 lands on 1.
  out->m[0] = 2 / (right - left);
  out->m[5] = 2 / (top - bottom);
  out->m[10] = -2 / (zFar - zNear);
  out->m[12] = -((right + left) / (right - left));
  out->m[13] = -((top + bottom) / (top - bottom));
  out->m[14] = -((zFar + zNear) / (zFar - zNear));
  return out;
}

CCMat4* mat4LookAt(CCMat4* out, const CCVec3* eye, const CCVec3* centre, const CCVec3* up) {
  CCVec3 f, u0, s, u;
  vec3Subtract(&f, centre, eye);
  vec3Normalize(&f, &f);
  vec3Assign(&u0, up);
  vec3Normalize(&u0, &u0);
  // s = f x up and u = s x f give a basis with the camera looking down -z, written as rows of the
  // rotation; the later post-multiplied translation by -eye moves points before they are rotated.
  vec3Cross(&s, &f, &u0);
  vec3Normalize(&s, &s);
  vec3Cross(&u, &s, &f);

  mat4Identity(out);
  out->m[0] = s.x;
  out->m[4] = s.y;
  out->m[8] = s.z;
  out->m[1] = u.x;
  out->m[5] = u.y;
  out->m[9] = u.z;
  out->m[2] = -f.x;
  out->m[6] = -f.y;
  out->m[10] = -f.z;

  CCMat4 t;
  mat4Translation(&t, -eye->x, -eye->y, -eye->z);
  return mat4Multiply(out, out, &t);
}

CCVec3* vec3Set(CCVec3* out, float x, float y, float z) {
  out->x = x;
  out->y = y;
  out->z = z;
  return out;
}

float vec3Length(const CCVec3* v) { return std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z); }

CCVec3* vec3Normalize(CCVec3* out, const CCVec3* v) {
  float k = 1.0f / vec3Length(v);
  return vec3Set(out, v->x * k, v->y * k, v->z * k);
}

CCVec3* vec3Cross(CCVec3* out, const CCVec3* a, const CCVec3* b) {
  return vec3Set(out, a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                 a->x * b->y - a->y * b->x);
}

CCVec3* vec3Subtract(CCVec3* out, const CCVec3* a, const CCVec3* b) {
  return vec3Set(out, a->x - b->x, a->y - b->y, a->z - b->z);
}

CCVec3* vec3Assign(CCVec3* out, const CCVec3* in) {
  if (out != in) *out = *in;
  return out;
}

CCVec3* vec3TransformPoint(CCVec3* out, const CCVec3* v, const CCMat4* m) {
  CCVec4 in{v->x, v->y, v->z, 1.0f};
  CCVec4 r;
  vec4Transform(&r, &in, m);
  // Dividing by w turns the homogeneous result back into a point, which is needed after a
  // perspective matrix.
  return vec3Set(out, r.x / r.w, r.y / r.w, r.z / r.w);
}

CCVec4* vec4Set(CCVec4* out, float x, float y, float z, float w) {
  out->x = x;
  out->y = y;
  out->z = z;
  out->w = w;
  return out;
}

CCVec4* vec4Transform(CCVec4* out, const CCVec4* v, const CCMat4* m) {
  float r[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = v->x * m->m[i] + v->y * m->m[i + 4] + v->z * m->m[i + 8] + v->w * m->m[i + 12];
  }
  return vec4Set(out, r[0], r[1], r[2], r[3]);
}

float squareFloat(float x) { return x * x; }

float degreesToRadians(float degrees) { return degrees * 0.017453f; }

uint64_t nextPowerOfTwo(uint64_t x) {
  // Subtracting 1 keeps exact powers in place, and the shifts then copy the top set bit into every
  // lower bit: 5 gives 4, then 7, and adding 1 gives 8; 8 gives 7 and back to 8.
  uint64_t y = x - 1;
  y |= y >> 1;
  y |= y >> 2;
  y |= y >> 4;
  y |= y >> 8;
  y |= y >> 16;
  return y + 1;
}

void matrixStackInit(CCMatrixStack* stack) {
  stack->storage = allocMatrices(kStackInitialCapacity);
  stack->capacity = kStackInitialCapacity;
  stack->count = 0;
  stack->top = nullptr;
}

void matrixStackPushCopy(CCMatrixStack* stack, const CCMat4* m) {
  // Slot count is the first free one, and it exists because the storage always keeps a free slot
  // after a push.
  stack->top = &stack->storage[stack->count];
  mat4Assign(stack->top, m);
  ++stack->count;
  // Growing as soon as the last slot is filled keeps that free slot; top is recomputed because it
  // pointed into the freed storage.
  if (stack->count >= stack->capacity) {
    int32_t oldCapacity = stack->capacity;
    CCMat4* grown = allocMatrices(oldCapacity + kStackGrowth);
    std::memcpy(grown, stack->storage, sizeof(CCMat4) * static_cast<size_t>(oldCapacity));
    std::free(stack->storage);
    stack->storage = grown;
    stack->capacity = oldCapacity + kStackGrowth;
    stack->top = &stack->storage[stack->count - 1];
  }
}

void matrixStackDrop(CCMatrixStack* stack) {
  if (stack->count <= 0) return;
  --stack->count;
  // When the last matrix goes, top becomes null rather than pointing before the storage.
  stack->top = stack->count > 0 ? &stack->storage[stack->count - 1] : nullptr;
}

void matrixStackFree(CCMatrixStack* stack) {
  std::free(stack->storage);
  stack->storage = nullptr;
  stack->capacity = 0;
  stack->count = 0;
  stack->top = nullptr;
}

void matrixStacksLazyInit() {
  // The flag guards creation, so repeated calls never allocate again until matrixStacksFree clears
  // it.
  if (stacksMade) return;
  matrixStackInit(&modelviewStack);
  matrixStackInit(&projectionStack);
  matrixStackInit(&textureStack);
  currentStack = &modelviewStack;
  stacksMade = true;
  CCMat4 identity;
  mat4Identity(&identity);
  // These identities are the base matrices that matrixStackPop never drops.
  matrixStackPushCopy(&modelviewStack, &identity);
  matrixStackPushCopy(&projectionStack, &identity);
  matrixStackPushCopy(&textureStack, &identity);
}

void matrixStackSelect(uint32_t mode) {
  matrixStacksLazyInit();
  switch (mode) {
    case GL_MODELVIEW:
      currentStack = &modelviewStack;
      break;
    case GL_PROJECTION:
      currentStack = &projectionStack;
      break;
    case GL_TEXTURE:
      currentStack = &textureStack;
      break;
    default:
      break;
  }
}

void matrixStackPush() {
  matrixStacksLazyInit();
  // The copy is made before the storage may grow, so the old top is still valid.
  matrixStackPushCopy(currentStack, currentStack->top);
}

void matrixStackPop() {
  // Every GL stack keeps its base matrix, so the top stays readable even
  // after an unbalanced pop.
  if (!currentStack || currentStack->count <= 1) return;
  matrixStackDrop(currentStack);
}

void matrixStackLoadIdentity() {
  matrixStacksLazyInit();
  mat4Identity(currentStack->top);
}

void matrixStackMultiply(const CCMat4* m) {
  matrixStacksLazyInit();
  mat4Multiply(currentStack->top, currentStack->top, m);
}

void matrixStackTranslate(float x, float y, float z) {
  if (!currentStack) return;
  CCMat4 t;
  mat4Translation(&t, x, y, z);
  // Post-multiplying applies the translation to points before the existing top transform.
  mat4Multiply(currentStack->top, currentStack->top, &t);
}

void matrixStackGet(uint32_t mode, CCMat4* out) {
  matrixStacksLazyInit();
  switch (mode) {
    case GL_MODELVIEW:
      // This reads the named stack directly, so getting a matrix never changes which stack is
      // current.
      mat4Assign(out, modelviewStack.top);
      break;
    case GL_PROJECTION:
      mat4Assign(out, projectionStack.top);
      break;
    case GL_TEXTURE:
      mat4Assign(out, textureStack.top);
      break;
    default:
      break;
  }
}

void matrixStacksFree() {
  matrixStackFree(&modelviewStack);
  matrixStackFree(&projectionStack);
  matrixStackFree(&textureStack);
  currentStack = nullptr;
  stacksMade = false;
}

}  // namespace e2d
