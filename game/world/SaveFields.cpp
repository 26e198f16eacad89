/*
 * Encodes and decodes save fields. Typed arrays and byte lists go straight through the streams
 * after a count. Raw tables are built byte by byte in a RawWriter, and read back from a RawReader
 * filled with a fixed number of bytes. Each put function has a get function that must read the
 * same fields, sizes and padding in the same order. Changing one side alone shifts every later
 * field of the table.
 */
#include "game/world/SaveFields.h"

#include <algorithm>
#include <cstring>

#include "game/objects/XPlayer.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"

namespace savefields {

void writeShorts(RVX::OutputStream& out, const int16_t* values, int n) {
  out.writeShort(n);
  for (int i = 0; i < n; ++i) out.writeShort(values[i]);
}

void writeInts(RVX::OutputStream& out, const int32_t* values, int n) {
  out.writeShort(n);
  for (int i = 0; i < n; ++i) out.writeInt(values[i]);
}

// A count mismatch returns before any value is read. Values go to a temporary first, so a stream
// that fails partway leaves out unchanged.
bool readShorts(RVX::InputStream& in, int16_t* out, int n) {
  if (in.readShort() != n) return false;
  std::vector<int16_t> values(static_cast<size_t>(n));
  for (int16_t& v : values) v = static_cast<int16_t>(in.readShort());
  if (in.failed()) return false;
  std::copy(values.begin(), values.end(), out);
  return true;
}

bool readInts(RVX::InputStream& in, int32_t* out, int n) {
  if (in.readShort() != n) return false;
  std::vector<int32_t> values(static_cast<size_t>(n));
  for (int32_t& v : values) v = in.readInt();
  if (in.failed()) return false;
  std::copy(values.begin(), values.end(), out);
  return true;
}

// The count is a single byte. The length-free reader takes back only counts of 0 to 127.
void writeByteList(RVX::OutputStream& out, const void* bytes, int n) {
  out.writeByte(n);
  out.writeBytes(bytes, static_cast<uint32_t>(n));
}

bool readByteList(RVX::InputStream& in, void* out, int n) {
  if (in.readByte() != n) return false;
  in.readBytes(out, static_cast<uint32_t>(n));
  return !in.failed();
}

// A negative count is refused before out is touched.
bool readByteList(RVX::InputStream& in, std::vector<int8_t>* out) {
  const int n = in.readByte();
  if (n < 0) return false;
  out->assign(static_cast<size_t>(n), 0);
  in.readBytes(out->data(), static_cast<uint32_t>(n));
  return !in.failed();
}

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void RawWriter::i32(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) u8(static_cast<int>((u >> (8 * k)) & 0xFF));
}

void RawWriter::i64(int64_t v) {
  const uint64_t u = static_cast<uint64_t>(v);
  for (int k = 0; k < 8; ++k) u8(static_cast<int>((u >> (8 * k)) & 0xFF));
}

void RawWriter::write(RVX::OutputStream& out) const {
  out.writeBytes(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
}

// All n bytes are read up front. Later reads past them, including after a skip beyond the end,
// yield 0.
RawReader::RawReader(RVX::InputStream& in, size_t n) : bytes_(n) {
  in.readBytes(bytes_.data(), static_cast<uint32_t>(n));
}

int8_t RawReader::s8() { return at_ < bytes_.size() ? static_cast<int8_t>(bytes_[at_++]) : 0; }

int32_t RawReader::i32() {
  uint32_t u = 0;
  // Each byte passes through uint8_t so that a byte such as 0xFF adds only its own eight bits and
  // does not sign-extend into the higher ones.
  for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(static_cast<uint8_t>(s8())) << (8 * k);
  return static_cast<int32_t>(u);
}

int64_t RawReader::i64() {
  uint64_t u = 0;
  for (int k = 0; k < 8; ++k) u |= static_cast<uint64_t>(static_cast<uint8_t>(s8())) << (8 * k);
  return static_cast<int64_t>(u);
}

// Per record: 1 + 1 bytes, 2 of padding, then two 4-byte words, for 12 bytes.
void putRecordsA(RawWriter& w, const CanvasRecordA* records, int n) {
  for (int i = 0; i < n; ++i) {
    w.u8(records[i].byte0);
    w.u8(records[i].byte1);
    w.pad(2);
    w.i32(records[i].word0);
    w.i32(records[i].word1);
  }
}

void getRecordsA(RawReader& r, CanvasRecordA* records, int n) {
  for (int i = 0; i < n; ++i) {
    records[i].byte0 = r.s8();
    records[i].byte1 = r.s8();
    r.skip(2);
    records[i].word0 = r.i32();
    records[i].word1 = r.i32();
  }
}

void putWords(RawWriter& w, const int32_t* words, int n) {
  for (int i = 0; i < n; ++i) w.i32(words[i]);
}

void getWords(RawReader& r, int32_t* words, int n) {
  for (int i = 0; i < n; ++i) words[i] = r.i32();
}

// Per record: 1 byte + 3 padding + 4 + 4 + 1 + 1 + 2 padding = 16 bytes.
void putStageRecords(RawWriter& w, const CanvasStageRecord* records, int n) {
  for (int i = 0; i < n; ++i) {
    w.u8(records[i].byte0);
    w.pad(3);
    w.i32(records[i].word0);
    w.i32(records[i].word1);
    w.u8(records[i].byte1);
    w.u8(records[i].byte2);
    w.pad(2);
  }
}

void getStageRecords(RawReader& r, CanvasStageRecord* records, int n) {
  for (int i = 0; i < n; ++i) {
    records[i].byte0 = r.s8();
    r.skip(3);
    records[i].word0 = r.i32();
    records[i].word1 = r.i32();
    records[i].byte1 = r.s8();
    records[i].byte2 = r.s8();
    r.skip(2);
  }
}

// Per record: three 4-byte words, two flag bytes and 2 bytes of padding, for 16 bytes.
void putRewardRecords(RawWriter& w, const CanvasRewardRecord* records, int n) {
  for (int i = 0; i < n; ++i) {
    w.i32(records[i].state);
    w.i32(records[i].kind);
    w.i32(records[i].amount);
    w.u8(records[i].flag0);
    w.u8(records[i].flag1);
    w.pad(2);
  }
}

void getRewardRecords(RawReader& r, CanvasRewardRecord* records, int n) {
  for (int i = 0; i < n; ++i) {
    records[i].state = r.i32();
    records[i].kind = r.i32();
    records[i].amount = r.i32();
    records[i].flag0 = r.s8();
    records[i].flag1 = r.s8();
    r.skip(2);
  }
}

namespace {

// 14 flag bytes, 2 of padding and the 4-byte step make the 20 bytes of block A.
constexpr int kTutorialFlags = 14;

// The tutorial flags in the order the block holds them.
void tutorialFlags(XPlayer& h, bool* (&flags)[kTutorialFlags]) {
  // The order is the byte order in the block. Moving an entry makes saved flags land on different
  // members.
  bool* list[kTutorialFlags] = {
      &h.bHudTutorial, &h.bEquipTutorial, &h.bEnchantTutorial, &h.bStatusTutorial, &h.bTutorial4,
      &h.bRefineTutorial, &h.bTutorial12, &h.bTutorial14, &h.bTutorial10, &h.bTutorialSpare,
      &h.bTutorial18, &h.bTutorialFlagA, &h.bSkillTutorial, &h.bTutorial19};
  std::copy(list, list + kTutorialFlags, flags);
}

}  // namespace

void putHeroBlockA(RawWriter& w, const XPlayer& hero) {
  bool* flags[kTutorialFlags];
  // The const_cast only lets put and get share one list; put reads through it and never writes.
  tutorialFlags(const_cast<XPlayer&>(hero), flags);
  // A flag is written as 1 or 0; getHeroBlockA takes any non-zero byte as true.
  for (const bool* f : flags) w.u8(*f ? 1 : 0);
  w.pad(2);
  w.i32(hero.nTutorialStep);
}

void getHeroBlockA(RawReader& r, XPlayer& hero) {
  bool* flags[kTutorialFlags];
  tutorialFlags(hero, flags);
  for (bool* f : flags) *f = r.s8() != 0;
  r.skip(2);
  hero.nTutorialStep = r.i32();
}

void putHeroBlockB(RawWriter& w, const XPlayer& hero) {
  // Two 4-byte words, the 8 bytes of block B.
  w.i32(hero.nAddedStr);
  w.i32(hero.nAddedVit);
}

void getHeroBlockB(RawReader& r, XPlayer& hero) {
  hero.nAddedStr = r.i32();
  hero.nAddedVit = r.i32();
}

}  // namespace savefields
