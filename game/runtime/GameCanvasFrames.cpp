// Module and frame records: decoding and the queries on them.
#include <algorithm>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Vector.h"

namespace {

// A placement word whose top byte equals this marks its part, and such parts are left out of
// frameBounds and frameElementImage.
constexpr uint32_t kMarkedPart = 0xFF;

// Offset fields of a placement word are stored plus 512.
int placementOffset(uint32_t field) { return static_cast<int>(field & 0x3FF) - 512; }

// The four corners of a box centred at (x, y).
void centredBox(int x, int y, int w, int h, int16_t* out) {
  // w >> 1 rounds the half down, so an odd size puts the extra pixel on the right or bottom: x 10
  // and w 5 give left 8 and right 13.
  int left = x - (w >> 1);
  int top = y - (h >> 1);
  out[0] = static_cast<int16_t>(left);
  out[1] = static_cast<int16_t>(top);
  out[2] = static_cast<int16_t>(left + w);
  out[3] = static_cast<int16_t>(top + h);
}

}  // namespace

// Turns the 11-bit field (0-2047) into 0-2047 again by subtracting 1024 and wrapping below zero:
// field 100 gives -924 + 2048 = 1124, and field 1500 gives 476.
int GameCanvas::decodeSourceField(int field) {
  int v = field - 1024;
  return v < 0 ? v + 2048 : v;
}

// Each module takes four 32-bit words of pModules, and a partial group at the end is not counted.
int GameCanvas::moduleCount() const { return static_cast<int>(e2d::arrayLength(pModules) / 4); }

// Word 0 holds the image (top 10 bits) and srcX and srcY (11 bits each). Word 1 holds the kind
// (top byte) and the width and height (12 bits each). Words 2 and 3 are pairs of signed 16-bit
// halves, with the scales in hundredths, so 150 gives 1.5. Returns false, leaving out untouched,
// for a bad index or a null out.
bool GameCanvas::decodeModule(int module, ModuleInfo* out) const {
  if (module < 0 || module >= moduleCount() || !out) return false;
  const uint32_t* w = reinterpret_cast<const uint32_t*>(pModules + 4 * module);
  out->image = static_cast<int>(w[0] >> 22);
  out->srcX = decodeSourceField(static_cast<int>((w[0] >> 11) & 0x7FF));
  out->srcY = decodeSourceField(static_cast<int>(w[0] & 0x7FF));
  out->kind = static_cast<int>(w[1] >> 24);
  out->width = static_cast<int>((w[1] >> 12) & 0xFFF);
  out->height = static_cast<int>(w[1] & 0xFFF);
  out->angle = static_cast<int16_t>(w[2] >> 16);
  out->alpha = static_cast<int16_t>(w[2] & 0xFFFF);
  out->scaleX = static_cast<int16_t>(w[3] >> 16) / 100.0f;
  out->scaleY = static_cast<int16_t>(w[3] & 0xFFFF) / 100.0f;
  return true;
}

// Null for a negative id or one past pFrames, so ids taken from unchecked lists can be passed
// straight in.
const int32_t* GameCanvas::frameRecord(int frameId) const {
  if (frameId < 0 || static_cast<uint32_t>(frameId) >= e2d::arrayLength(pFrames)) return nullptr;
  return pFrames[frameId];
}

// A record is made of pairs of placement word and module index; an odd trailing word is not a
// part, so a length of 5 gives 2 parts.
int GameCanvas::framePartCount(int frameId) const {
  return static_cast<int>(e2d::arrayLength(frameRecord(frameId)) / 2);
}

// dx comes from bits 10-19 and dy from bits 0-9 of the placement word, each stored plus 512 in ten
// bits: a field of 517 gives 5 and a field of 0 gives -512.
bool GameCanvas::framePart(int frameId, int part, FramePart* out) const {
  if (part < 0 || part >= framePartCount(frameId) || !out) return false;
  const int32_t* record = frameRecord(frameId);
  uint32_t placement = static_cast<uint32_t>(record[2 * part]);
  out->dx = placementOffset(placement >> 10);
  out->dy = placementOffset(placement);
  out->module = record[2 * part + 1];
  out->marked = (placement >> 24) == kMarkedPart;
  return true;
}

// Cycles through the id list by tick, and the double modulo keeps negative ticks in range: with n
// 4, tick -1 gives index 3. Returns -1 for an empty list.
int GameCanvas::frameIdAt(const int16_t* frameIds, int tick) {
  int n = static_cast<int>(e2d::arrayLength(frameIds));
  if (n == 0) return -1;
  return frameIds[((tick % n) + n) % n];
}

// Element 1 of a UI group holds the frame ids, because readUiGroupFromPack stores them there;
// returns null for a group with fewer than two elements.
const int16_t* GameCanvas::groupFrameIds(const Vector* group) {
  if (!group || group->size() < 2) return nullptr;
  return static_cast<const int16_t*>(group->at(1));
}

// out is left untouched when the module does not decode.
void GameCanvas::moduleBounds(int x, int y, int module, int16_t* out) const {
  ModuleInfo m;
  if (!out || !decodeModule(module, &m)) return;
  centredBox(x, y, m.width, m.height, out);
}

// Unions the centred boxes of the frame's unmarked parts, or of a single part when part is not -1.
// The first usable box seeds out, so out stays untouched when no part qualifies.
void GameCanvas::frameBounds(int x, int y, int frameId, int16_t* out, int part) const {
  if (!out) return;
  bool first = true;
  int parts = framePartCount(frameId);
  for (int i = 0; i < parts; ++i) {
    FramePart p;
    if ((part != -1 && i != part) || !framePart(frameId, i, &p) || p.marked) continue;
    ModuleInfo m;
    if (!decodeModule(p.module, &m)) continue;
    int16_t box[4];
    centredBox(x + p.dx, y + p.dy, m.width, m.height, box);
    if (first) {
      std::copy(box, box + 4, out);
      first = false;
    } else {
      out[0] = std::min(out[0], box[0]);
      out[1] = std::min(out[1], box[1]);
      out[2] = std::max(out[2], box[2]);
      out[3] = std::max(out[3], box[3]);
    }
  }
}

// Clips b to a in place and reports whether the result has area. The x edges are written before
// the y test, so b can be changed even when the result is false.
bool intersectRect(const int16_t* a, int16_t* b) {
  b[0] = std::max(a[0], b[0]);
  b[2] = std::min(a[2], b[2]);
  if (b[0] >= b[2]) return false;
  b[1] = std::max(a[1], b[1]);
  b[3] = std::min(a[3], b[3]);
  return b[1] < b[3];
}

// Without an explicit id list, the group's frame ids are used. The frame is picked by tick as in
// frameIdAt, and out gets the part's offset added to (x, y).
bool GameCanvas::framePartPosition(const int16_t* frameIds, const Vector* group, int x, int y,
                                   int tick, int part, int16_t* out) const {
  if (!frameIds) frameIds = groupFrameIds(group);
  FramePart p;
  if (!out || !framePart(frameIdAt(frameIds, tick), part, &p)) return false;
  out[0] = static_cast<int16_t>(x + p.dx);
  out[1] = static_cast<int16_t>(y + p.dy);
  return true;
}

// True as soon as any part, marked or not, uses a module whose image is kHitBoxImage.
bool GameCanvas::frameHasHitBox(const int16_t* frameIds, int tick) const {
  int frameId = frameIdAt(frameIds, tick);
  int parts = framePartCount(frameId);
  for (int i = 0; i < parts; ++i) {
    FramePart p;
    ModuleInfo m;
    if (framePart(frameId, i, &p) && decodeModule(p.module, &m) && m.image == kHitBoxImage) {
      return true;
    }
  }
  return false;
}

// The last two parts give the first and second corners as offsets from (x, y); out is untouched
// when the frame has fewer than two parts.
void GameCanvas::frameHitBox(int x, int y, const int16_t* frameIds, int tick, int16_t* out) const {
  int frameId = frameIdAt(frameIds, tick);
  int parts = framePartCount(frameId);
  FramePart a, b;
  if (!out || parts < 2 || !framePart(frameId, parts - 2, &a) || !framePart(frameId, parts - 1, &b)) {
    return;
  }
  out[0] = static_cast<int16_t>(x + a.dx);
  out[1] = static_cast<int16_t>(y + a.dy);
  out[2] = static_cast<int16_t>(x + b.dx);
  out[3] = static_cast<int16_t>(y + b.dy);
}

// An odd-length record carries one extra word after its part pairs, and -1 is returned when there
// is none.
int GameCanvas::frameAttributeWord(int frameId) const {
  const int32_t* record = frameRecord(frameId);
  uint32_t n = e2d::arrayLength(record);
  return n % 2 == 1 ? record[n - 1] : -1;
}

// Returns 0 for an index outside pFrameData.
int GameCanvas::frameDataAt(int index) const {
  if (index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(pFrameData)) return 0;
  return pFrameData[index];
}

// Returns -1 when the index is past the list, the part cannot be read, the part is marked or its
// module does not decode.
int GameCanvas::frameElementImage(const int16_t* frameIds, int index, int part) const {
  if (index < 0 || static_cast<uint32_t>(index) >= e2d::arrayLength(frameIds)) return -1;
  FramePart p;
  ModuleInfo m;
  if (!framePart(frameIds[index], part, &p) || p.marked || !decodeModule(p.module, &m)) return -1;
  return m.image;
}
