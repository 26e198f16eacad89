// The object's save record. Numbers are big-endian, except the skill slots,
// which the record keeps as they lie in memory on the devices that wrote the
// first saves: every short low byte first, whatever the host.
//
// Loading reads the whole record before it changes anything, so a record
// that is cut short or whose counts do not fit its attribute set leaves the
// object as it was.
#include <memory>
#include <vector>

#include "engine/base/ArrayLength.h"
#include "game/objects/XObj.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"

namespace {

// One signed count byte, then the bytes.
void writeByteList(RVX::OutputStream& out, const int8_t* bytes) {
  const uint32_t n = e2d::arrayLength(bytes);
  out.writeByte(static_cast<int>(n));
  out.writeBytes(bytes, n);
}

// The arrays of a record read from a stream, owned until they are handed to
// the object.
struct ParsedRecord {
  template <typename T>
  struct ArrayDeleter {
    void operator()(T* p) const { delete[] p; }
  };
  template <typename T>
  using Array = std::unique_ptr<T[], ArrayDeleter<T>>;

  bool full = false;
  Array<int32_t> hp;
  Array<int16_t> attr, headMark, frameBoxes, combat;
  Array<int8_t> state, hitBox;
  int16_t frameHeight = 0, frameWidth = 0;
  int32_t tableId = 0, kind = 0;
  // Full set only.
  int16_t tableRow = 0;
  std::vector<Array<int16_t>> slots;
  std::vector<Array<int8_t>> actions;
  int8_t critBonus = 0, reservedC = 0, reservedByte = 0;
  bool reservedD = false, petAssist = false, reservedA = false;
  int16_t shorts[10] = {};  // heal cool-down, two countdowns, reserved B, boosts, potion delays
  bool solid = false;
};

template <typename T>
ParsedRecord::Array<T> readTyped(RVX::InputStream& in, int type) {
  return ParsedRecord::Array<T>(static_cast<T*>(GameCanvas::readArray(&in, 0, type)));
}

// A byte list of exactly `expected` bytes; null when the count differs.
ParsedRecord::Array<int8_t> readByteList(RVX::InputStream& in, int expectedA, int expectedB) {
  const int n = in.readByte();
  if (n != expectedA && n != expectedB) return nullptr;
  ParsedRecord::Array<int8_t> bytes(new int8_t[n]());
  in.readBytes(bytes.get(), static_cast<uint32_t>(n));
  return bytes;
}

uint32_t lengthOf(const void* array, uint32_t elementSize) {
  return e2d::arrayByteLength(array) / elementSize;
}

// Reads and checks one record; false when it is cut short or its counts do
// not fit the set that its state-byte count gives.
bool parseRecord(RVX::InputStream& in, ParsedRecord& r) {
  r.full = in.readBoolean();
  r.hp = readTyped<int32_t>(in, kArrayInt32);
  r.attr = readTyped<int16_t>(in, kArrayInt16);
  r.headMark = readTyped<int16_t>(in, kArrayInt16);
  r.state = readByteList(in, kLightStateBytes, 101);
  if (!r.state) return false;
  const bool fullSet = lengthOf(r.state.get(), 1) > kLightStateBytes;
  if (lengthOf(r.hp.get(), 4) != (fullSet ? 3u : 0u)) return false;
  if (lengthOf(r.attr.get(), 2) != (fullSet ? 28u : 3u)) return false;
  r.frameBoxes = readTyped<int16_t>(in, kArrayInt16);
  r.hitBox = readByteList(in, 4, 4);
  if (!r.hitBox) return false;
  r.frameHeight = static_cast<int16_t>(in.readShort());
  r.frameWidth = static_cast<int16_t>(in.readShort());
  r.tableId = in.readInt();
  r.kind = in.readInt();
  if (fullSet) {
    r.tableRow = static_cast<int16_t>(in.readShort());
    r.combat = readTyped<int16_t>(in, kArrayInt16);
    if (lengthOf(r.combat.get(), 2) != 15u) return false;
    if (in.readInt() != kSkillSlotCount) return false;
    for (int i = 0; i < kSkillSlotCount; ++i) {
      if (in.readByte() != kSkillSlotLen) return false;
      uint8_t raw[kSkillSlotLen * 2];
      in.readBytes(raw, sizeof raw);
      ParsedRecord::Array<int16_t> slot(new int16_t[kSkillSlotLen]());
      for (int k = 0; k < kSkillSlotLen; ++k) {
        slot[k] = static_cast<int16_t>(raw[2 * k] | (raw[2 * k + 1] << 8));
      }
      r.slots.push_back(std::move(slot));
    }
    const int entries = in.readByte();
    if (entries < 0 || entries > kActionTimerCount) return false;
    for (int e = 0; e < entries; ++e) {
      ParsedRecord::Array<int8_t> entry = readByteList(in, kActionEntryBytes, kActionEntryBytes);
      if (!entry) return false;
      r.actions.push_back(std::move(entry));
    }
    r.critBonus = static_cast<int8_t>(in.readByte());
    in.readBoolean();  // the first copy of the reserved flag; the second one counts
    r.reservedC = static_cast<int8_t>(in.readByte());
    r.reservedD = in.readBoolean();
    for (int i = 0; i < 3; ++i) r.shorts[i] = static_cast<int16_t>(in.readShort());
    r.petAssist = in.readBoolean();
    r.reservedA = in.readBoolean();
    for (int i = 3; i < 10; ++i) r.shorts[i] = static_cast<int16_t>(in.readShort());
    r.reservedByte = static_cast<int8_t>(in.readByte());
  }
  r.solid = in.readBoolean();
  return !in.failed();
}

}  // namespace

void XObj::save(RVX::OutputStream& out) {
  out.writeBoolean(bFullAttributes);
  GameCanvas::writeArray(&out, nHp, kArrayInt32);
  GameCanvas::writeArray(&out, sAttr, kArrayInt16);
  GameCanvas::writeArray(&out, pHeadMark, kArrayInt16);
  writeByteList(out, cState);
  GameCanvas::writeArray(&out, sFrameBoxes, kArrayInt16);
  writeByteList(out, pHitBox);
  out.writeShort(nFrameHeight);
  out.writeShort(nFrameWidth);
  out.writeInt(nTableId);
  out.writeInt(nKind);
  if (hasFullSet()) {
    out.writeShort(nTableRow);
    GameCanvas::writeArray(&out, sCombat, kArrayInt16);
    const uint32_t slots = e2d::arrayLength(pSkillSlots);
    out.writeInt(static_cast<int>(slots));
    for (uint32_t i = 0; i < slots; ++i) {
      const uint32_t n = e2d::arrayLength(pSkillSlots[i]);
      out.writeByte(static_cast<int>(n));
      for (uint32_t k = 0; k < n; ++k) {
        const uint16_t v = static_cast<uint16_t>(pSkillSlots[i][k]);
        out.writeByte(v & 0xFF);
        out.writeByte(v >> 8);
      }
    }
    const uint32_t entries = e2d::arrayLength(pActionTable);
    out.writeByte(static_cast<int>(entries));
    for (uint32_t e = 0; e < entries; ++e) writeByteList(out, pActionTable[e]);
    out.writeByte(cCritBonus);
    out.writeBoolean(bReservedD);
    out.writeByte(cReservedC);
    out.writeBoolean(bReservedD);
    out.writeShort(nHealCooldown);
    out.writeShort(nReservedCountdownA);
    out.writeShort(nReservedCountdownB);
    out.writeBoolean(bPetAssist);
    out.writeBoolean(bReservedA);
    out.writeShort(nReservedB);
    for (int16_t timer : boostTimers) out.writeShort(timer);
    out.writeShort(nHpPotionDelay);
    out.writeShort(nMpPotionDelay);
    out.writeByte(cReservedByte);
  }
  out.writeBoolean(bSolid);
}

bool XObj::load(RVX::InputStream& in, int) {
  ParsedRecord r;
  if (!parseRecord(in, r)) return false;
  const bool fullSet = lengthOf(r.state.get(), 1) > kLightStateBytes;

  delete[] nHp;
  delete[] sAttr;
  delete[] cState;
  delete[] sCombat;
  releaseSkillSlots();
  sCombat = nullptr;
  bFullAttributes = r.full;
  bScripted = false;
  nHp = r.hp.release();
  sAttr = r.attr.release();
  cState = r.state.release();
  if (r.full && !fullSet) {
    // The flag asks for the full set but the record carries the light one:
    // keep the arrays the full set has, zeroed.
    sCombat = new int16_t[15]();
    pSkillSlots = new int16_t*[kSkillSlotCount]();
    for (int i = 0; i < kSkillSlotCount; ++i) pSkillSlots[i] = new int16_t[kSkillSlotLen]();
  }
  delete[] pLoadedHeadMark;
  pLoadedHeadMark = r.headMark.release();
  pHeadMark = pLoadedHeadMark;
  delete[] sFrameBoxes;
  sFrameBoxes = r.frameBoxes.release();
  delete[] pHitBox;
  pHitBox = r.hitBox.release();
  nFrameHeight = r.frameHeight;
  nFrameWidth = r.frameWidth;
  nTableId = r.tableId;
  nKind = r.kind;
  nKindNo = kindNumber();
  if (fullSet) {
    nTableRow = r.tableRow;
    sCombat = r.combat.release();
    pSkillSlots = new int16_t*[r.slots.size()]();
    for (size_t i = 0; i < r.slots.size(); ++i) pSkillSlots[i] = r.slots[i].release();
    if (!r.actions.empty()) {
      releaseActionTable();
      pActionTable = new int8_t*[r.actions.size()]();
      for (size_t e = 0; e < r.actions.size(); ++e) pActionTable[e] = r.actions[e].release();
    }
    cCritBonus = r.critBonus;
    bReservedD = r.reservedD;
    cReservedC = r.reservedC;
    nHealCooldown = r.shorts[0];
    nReservedCountdownA = r.shorts[1];
    nReservedCountdownB = r.shorts[2];
    bPetAssist = r.petAssist;
    bReservedA = r.reservedA;
    nReservedB = r.shorts[3];
    for (int i = 0; i < 4; ++i) boostTimers[i] = r.shorts[4 + i];
    nHpPotionDelay = r.shorts[8];
    nMpPotionDelay = r.shorts[9];
    cReservedByte = r.reservedByte;
    makeNameLabel(RVX::Graphics::shared()->fontSize());
  }
  bSolid = r.solid;
  return true;
}
