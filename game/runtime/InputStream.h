#pragma once
// Big-endian reader over one whole file held in memory: a resource file of
// the language's folder or a save file of the data folder; or over one part
// of a resource file, for packs whose items are read one at a time.
//
// Every read is bounded by what the buffer holds: the file's length for a
// resource, the fixed save block for a save (whose length field stays 0).
// A read that would run past the end sets a failure flag that stays set
// until the next successful open, and from then on every read yields zeros
// (strings read as none or empty).
#include <cstddef>
#include <cstdint>
#include <string>

namespace RVX {

class InputStream {
 public:
  InputStream();
  // Releases a buffer that is still held, so a stream never leaks its file.
  virtual ~InputStream();
  InputStream(const InputStream&) = delete;
  InputStream& operator=(const InputStream&) = delete;

  // A save name reads the file from the data folder into a fresh zero-filled
  // block of the save size (a shorter file leaves the rest zero, a longer one
  // is cut); any other name reads the whole file from the language's
  // resource folder. False when the file cannot be read; the stream is then
  // left as it was. Opening a stream that is still open replaces its buffer.
  bool open(const char* name);
  // Reads the whole resource file `name` of a language folder ("res_En/",
  // "res_Chs/"), whatever language the game runs in; false when it cannot
  // be read.
  bool openResource(const char* folder, const char* name);
  // Reads at most n bytes of the resource file `name` of the language's
  // folder, from byte `offset` on, without reading the rest of the file:
  // the stream then holds those bytes only and reads stop at their end. An
  // offset at or past the file's end gives no bytes. False when the file
  // cannot be read, as for open, or is past the content cap that bounds a
  // whole-file read: a pack read in parts is held to the same size.
  bool openResourcePart(const char* name, uint64_t offset, uint64_t n);
  // Why the resource file `name` of the language's folder cannot be read:
  // the system's reason ("No such file or directory", "Permission
  // denied"), "not a regular file", or that it is past the content cap;
  // "" when none of these stands in the way.
  static std::string resourceProblem(const char* name);
  // The length in bytes of the resource file `name` of the language's
  // folder; -1 when it cannot be opened.
  static int64_t resourceLength(const char* name);
  // Releases the buffer and sets the position to 0.
  void close();

  int readByte();               // signed 8-bit
  bool readBoolean();           // any non-zero byte is true
  int readUnsignedShort();      // 0 .. 65,535
  int readShort();              // signed 16-bit
  int readInt();                // signed 32-bit
  uint32_t readFloatBits();     // the raw 32-bit pattern
  float readFloat();            // the same bits as an IEEE single
  // Copies n bytes to destination; past the end, destination gets n zeros.
  void readBytes(void* destination, uint32_t n);
  void skip(uint32_t n);
  // Unsigned 16-bit length n, then n bytes. n = 0 gives none (only the two
  // length bytes are consumed); otherwise a new char[n + 1] the caller
  // releases with delete[].
  char* readUTF();
  // The same record, but from mallocZeroed (the caller frees it) and never
  // none for n = 0: an empty string.
  char* readUTFMalloc();

  virtual const uint8_t* buffer() const { return buffer_; }
  virtual uint64_t length() const { return length_; }
  virtual int64_t position() const { return position_; }

  // True once a read ran past the end of what the buffer holds.
  bool failed() const { return failed_; }
  // True when the last open of a save name failed on a file that is there
  // but cannot be read as one: not a regular file (a FIFO, a device, a
  // folder) or unreadable. Such a file is damaged, not missing.
  bool refused() const { return refused_; }
  // The number of bytes reads may reach: the file's length, or the save
  // block size for a save file; 0 while nothing is open.
  uint64_t limit() const { return limit_; }
  // After openResourcePart: whether the bytes held run to the file's end,
  // so a read that failed found the file itself too short. Always true
  // after a whole-file open.
  bool reachesFileEnd() const { return reachesEnd_; }

 private:
  // Hands out the next n bytes, or null (and sets the failure flag) when
  // they are not all there.
  const uint8_t* take(uint64_t n);
  void release();
  // Takes over a freshly read buffer at position 0, failure flag cleared.
  void adopt(uint8_t* buffer, uint64_t length, uint64_t limit);

  uint8_t* buffer_ = nullptr;
  uint64_t length_ = 0;
  int64_t position_ = 0;
  uint64_t limit_ = 0;
  bool failed_ = false;
  bool reachesEnd_ = true;
  bool refused_ = false;
};

}  // namespace RVX

// Allocates size bytes with the C allocator and clears them; none when the
// allocation failed. Release with free.
void* mallocZeroed(size_t size);
