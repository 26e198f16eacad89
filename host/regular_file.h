#pragma once
// The one way the program opens a file it reads: saves, settings, user
// defaults, the store description and the content.
//
// The open never waits: a FIFO or a device opens at once and is then
// refused, since only a regular file (or a link to one) holds what the
// program wrote. A size cap bounds what a whole-file read may take, so an
// endless or huge file is refused instead of filling memory.
//
// Owns: one open file descriptor, closed with the object.
#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// Why a file could not be had.
enum class FileStatus {
  kRead,     // opened (and, for a whole-file read, read)
  kMissing,  // it cannot be opened: no file of that name, or not for this user
  kRefused,  // it opened, but is no regular file, is over the cap or fails to read
};

class RegularFile {
 public:
  // Opens path for reading without blocking; status() tells the outcome.
  explicit RegularFile(const std::string& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  FileStatus status() const { return status_; }
  bool isOpen() const { return fd_ >= 0; }
  // The file's size when it was opened.
  std::uint64_t size() const { return size_; }
  // The system's reason for a missing or refused file, "" when opened.
  const std::string& reason() const { return reason_; }

  // Reads up to n bytes from the current position into destination, past
  // interruptions; the count read (short at the end of the file), or -1 on
  // a read error.
  long long read(void* destination, std::size_t n);
  // Moves the read position to offset bytes from the start; false when
  // nothing is open or the position cannot be set.
  bool seek(std::uint64_t offset);
  // Hands the descriptor (in blocking mode) to a caller that closes it;
  // the object is closed after. -1 when nothing is open.
  int release();

 private:
  friend FileStatus readRegularFile(const std::string& path, std::size_t cap, std::string& text, std::string* reason);

  int fd_ = -1;
  std::uint64_t size_ = 0;
  FileStatus status_ = FileStatus::kMissing;
  std::string reason_;
};

// Reads the whole regular file at path into text. A file larger than cap
// bytes, or one that grows past it while being read, is refused and text is
// left empty.
FileStatus readRegularFile(const std::string& path, std::size_t cap, std::string& text,
                           std::string* reason = nullptr);

// Reads what the open descriptor fd gives (a pipe, standard input) until its
// end, for a caller that must take a stream. Past cap bytes it is refused as
// soon as they have come, not read to its end, and text is left empty. The
// descriptor stays open.
FileStatus readStream(int fd, std::size_t cap, std::string& text, std::string* reason = nullptr);

}  // namespace host
