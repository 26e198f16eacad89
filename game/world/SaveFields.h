#pragma once
// Field encodings shared by the settings record and the slot files: typed
// arrays over fixed members, byte lists, and the raw tables, which hold the
// canvas's records as the devices that wrote the first saves laid them out
// (little-endian words, natural alignment, zero padding), written field by
// field so the host's own layout never matters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/runtime/GameCanvas.h"

class XPlayer;

namespace RVX {
class InputStream;
class OutputStream;
}  // namespace RVX

namespace savefields {

// An int16 or int32 typed array over n fixed values: count, then values.
void writeShorts(RVX::OutputStream& out, const int16_t* values, int n);
void writeInts(RVX::OutputStream& out, const int32_t* values, int n);
// Reads a typed array that must hold exactly n values; false (out untouched)
// when its count differs.
bool readShorts(RVX::InputStream& in, int16_t* out, int n);
bool readInts(RVX::InputStream& in, int32_t* out, int n);

// A byte count, then the bytes.
void writeByteList(RVX::OutputStream& out, const void* bytes, int n);
// A byte list that must hold exactly n bytes; false when the count differs.
bool readByteList(RVX::InputStream& in, void* out, int n);
// A byte list of any length 0-127; false for a negative count.
bool readByteList(RVX::InputStream& in, std::vector<int8_t>* out);

// Little-endian builder and reader of a raw table.
class RawWriter {
 public:
  void u8(int v) { bytes_.push_back(static_cast<uint8_t>(v)); }
  void pad(int n) { bytes_.insert(bytes_.end(), static_cast<size_t>(n), 0); }
  void i32(int32_t v);
  void i64(int64_t v);
  void write(RVX::OutputStream& out) const;
  size_t size() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};

class RawReader {
 public:
  // Reads n raw bytes from the stream.
  RawReader(RVX::InputStream& in, size_t n);
  int8_t s8();
  void skip(int n) { at_ += static_cast<size_t>(n); }
  int32_t i32();
  int64_t i64();

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

// The canvas's raw tables, each encoded and decoded in one place.
void putRecordsA(RawWriter& w, const CanvasRecordA* records, int n);    // 12 bytes each
void getRecordsA(RawReader& r, CanvasRecordA* records, int n);
void putWords(RawWriter& w, const int32_t* words, int n);
void getWords(RawReader& r, int32_t* words, int n);
void putStageRecords(RawWriter& w, const CanvasStageRecord* records, int n);  // 16 bytes each
void getStageRecords(RawReader& r, CanvasStageRecord* records, int n);
void putRewardRecords(RawWriter& w, const CanvasRewardRecord* records, int n);  // 16 bytes each
void getRewardRecords(RawReader& r, CanvasRewardRecord* records, int n);

// The hero's two raw blocks: 20 bytes (the fourteen tutorial flags, two
// bytes of padding, the tutorial step) and 8 bytes (the status points spent
// on the first two attributes).
constexpr int kHeroBlockA = 20, kHeroBlockB = 8;
void putHeroBlockA(RawWriter& w, const XPlayer& hero);
void getHeroBlockA(RawReader& r, XPlayer& hero);
void putHeroBlockB(RawWriter& w, const XPlayer& hero);
void getHeroBlockB(RawReader& r, XPlayer& hero);

}  // namespace savefields
