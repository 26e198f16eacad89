#pragma once
// Big-endian writer into one fixed save block, written whole to a file of
// the data folder on close.
//
// A value that would not fit in the block is not written: the stream is
// marked failed instead, and a failed stream does not replace the file on
// close. The file is written to a temporary file in the same folder,
// flushed to disk and then renamed over the old one, so an interrupted save
// never leaves a torn file behind.
#include <cstdint>
#include <string>

namespace RVX {

class OutputStream {
 public:
  // Room for the data folder and the file name, terminator included.
  static constexpr int kPathCapacity = 300;

  OutputStream();
  // Releases a block that is still held (nothing is written).
  virtual ~OutputStream();
  OutputStream(const OutputStream&) = delete;
  OutputStream& operator=(const OutputStream&) = delete;

  // Takes a fresh zero-filled block of the save size at position 0 and sets
  // the path to the data folder followed by name. sizeHint is ignored.
  // Reopening a stream that is still open drops its unwritten block. False
  // when the path would not fit in kPathCapacity bytes.
  bool open(const char* name, int sizeHint);

  void writeByte(int v);             // the low 8 bits
  void writeBoolean(bool b);         // 1 or 0
  void writeShort(int v);            // the low 16 bits, high byte first
  void writeInt(int v);              // 4 bytes, high byte first
  // Unsigned 16-bit byte length, then the bytes; a null text is empty. A
  // text longer than 65,535 bytes cannot be represented and fails the
  // stream.
  void writeUTF(const char* text);
  void writeBytes(const void* source, uint32_t n);

  // Writes the whole block to the file and releases the block (in every
  // case). True only when the file now holds the block. The position is
  // left as it was.
  bool close();
  // Why the last close wrote nothing, as its log line says it (the path and
  // the reason); "" after a close that wrote the file.
  const std::string& closeFailure() const { return closeFailure_; }

  virtual uint8_t* buffer() const { return buffer_; }
  virtual std::string path() const { return std::string(path_); }
  virtual int64_t position() const { return position_; }

  // True once a write did not fit in the block (or a text was too long).
  bool failed() const { return failed_; }
  // For writers of larger records that find a value they cannot represent:
  // the stream will not replace the file on close.
  void markFailed() { failed_ = true; }

 private:
  // The next n bytes of the block, or null (and the failure flag) when they
  // do not fit.
  uint8_t* take(uint64_t n);

  uint8_t* buffer_ = nullptr;
  char path_[kPathCapacity] = {};
  int64_t position_ = 0;
  bool failed_ = false;
  std::string closeFailure_;
};

}  // namespace RVX
