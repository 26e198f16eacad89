/*
 * Serialises a CedsFile in a fixed order: the patch table, the name, two values, the base delay,
 * then each action with its frames. Each frame carries two box lists and its patch references.
 * Every field gets a label naming its path, such as "action 0 frame 1 firstBoxes[2] x", so a
 * FormatError points at the field that failed. The writer has no limit.
 */
#include "tools/formats/CedsFile.h"

namespace zarnformats {

// For example, 7 gives "7.cedS".
std::string cedsFileName(int n) { return std::to_string(n) + ".cedS"; }

static void writeBoxes(ByteWriter& w, const std::vector<CedsBox>& boxes, const std::string& what) {
  // The box count is a single byte, so it is held to 0..255 here, because writeByte alone would
  // also accept negative values.
  checkRange(static_cast<std::int64_t>(boxes.size()), 0, 255, what + " count");
  w.writeByte(static_cast<std::int64_t>(boxes.size()));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    std::string b = what + "[" + std::to_string(i) + "]";
    w.writeShort(boxes[i].x, b + " x");
    w.writeShort(boxes[i].y, b + " y");
    w.writeShort(boxes[i].width, b + " width");
    w.writeShort(boxes[i].height, b + " height");
  }
}

Bytes writeCeds(const CedsFile& c) {
  ByteWriter w;
  w.writeCount(static_cast<std::int64_t>(c.patches.size()), "patch count");
  for (std::size_t i = 0; i < c.patches.size(); ++i) {
    const auto& p = c.patches[i];
    std::string what = "patch " + std::to_string(i);
    w.writeShort(p.image, what + " image");
    w.writeShort(p.x, what + " x");
    w.writeShort(p.y, what + " y");
    w.writeShort(p.width, what + " width");
    w.writeShort(p.height, what + " height");
    w.writeShort(p.rotation, what + " rotation");
    w.writeFloat(p.scaleX, what + " scaleX");
    w.writeFloat(p.scaleY, what + " scaleY");
    w.writeShort(p.opacity, what + " opacity");
  }
  w.writeUTF(c.name, "name");
  w.writeShort(c.value1, "values[0]");
  w.writeShort(c.value2, "values[1]");
  // Narrows the base delay to the signed-byte range, which writeByte by itself does not enforce.
  checkRange(c.baseDelay, kSignedByteRange, "baseDelay");
  w.writeByte(c.baseDelay);
  w.writeCount(static_cast<std::int64_t>(c.actions.size()), "action count");
  for (std::size_t a = 0; a < c.actions.size(); ++a) {
    const auto& act = c.actions[a];
    std::string what = "action " + std::to_string(a);
    w.writeUTF(act.name, what + " name");
    w.writeCount(static_cast<std::int64_t>(act.frames.size()), what + " frame count");
    for (std::size_t f = 0; f < act.frames.size(); ++f) {
      const auto& fr = act.frames[f];
      std::string fw = what + " frame " + std::to_string(f);
      // The frame delay is held to the unsigned-byte range.
      checkRange(fr.delay, kUnsignedByteRange, fw + " delay");
      w.writeByte(fr.delay);
      writeBoxes(w, fr.firstBoxes, fw + " firstBoxes");
      writeBoxes(w, fr.secondBoxes, fw + " secondBoxes");
      w.writeCount(static_cast<std::int64_t>(fr.patches.size()), fw + " patch reference count");
      for (std::size_t k = 0; k < fr.patches.size(); ++k) {
        const auto& ref = fr.patches[k];
        std::string rw = fw + " patch reference " + std::to_string(k);
        // A reference must be an index into the patch table. With 3 patches, a reference to patch
        // 3 throws "no patch 3 (there are 3)".
        if (ref.patch < 0 || static_cast<std::size_t>(ref.patch) >= c.patches.size()) {
          throw FormatError(rw + ": no patch " + std::to_string(ref.patch) + " (there are " +
                            std::to_string(c.patches.size()) + ")");
        }
        // The default label is enough here, since the index was already checked above.
        w.writeShort(ref.patch);
        w.writeFloat(ref.x, rw + " x");
        w.writeFloat(ref.y, rw + " y");
      }
    }
  }
  return w.take();
}

}  // namespace zarnformats
