#pragma once
// Files that are no files, made where a reader expects one of its own: a
// FIFO (opening it waits for a writer), a link to /dev/zero (it never ends)
// and a sparse gigabyte (huge, yet it takes no room).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zarntest {

inline bool makeFifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }
inline bool linkToZero(const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }
inline bool makeSparseGigabyte(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = ftruncate(fileno(f), off_t{1} << 30) == 0;
  std::fclose(f);
  return ok;
}

inline bool makeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }

struct SpecialFile {
  const char* what;
  bool (*make)(const std::string& path);
};

// The two that no reader may wait on or read to the end.
inline constexpr SpecialFile kEndlessFiles[] = {
    {"a FIFO", makeFifo},
    {"a link to /dev/zero", linkToZero},
};

// What the content tools refuse where a file they read goes, with the
// reason they give (their cap is 64 MiB).
struct RefusedFile {
  const char* what;
  bool (*make)(const std::string& path);
  const char* why;
};
inline constexpr RefusedFile kRefusedByTheTools[] = {
    {"a FIFO", makeFifo, "not a regular file"},
    {"a link to /dev/zero", linkToZero, "not a regular file"},
    {"a folder", makeFolder, "a folder, not a file"},
    {"a sparse gigabyte, past the cap", makeSparseGigabyte, "larger than 67108864 bytes"},
};

}  // namespace zarntest
