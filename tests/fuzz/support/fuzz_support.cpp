/*
 * Makes one scratch folder a process, points the resource root and data folder at it and removes
 * it at exit; inputs are written there as files.
 */
#include "tests/fuzz/support/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/CCAutoreleasePool.h"
#include "engine/platform/CCFileUtils.h"
#include "host/paths.h"

namespace zarnfuzz {

namespace {

std::string makeScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zarn-fuzz-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so the string becomes the made folder's path.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

void removeScratch() {
  std::error_code error;
  std::filesystem::remove_all(scratchDir(), error);
}

}  // namespace

const std::string& scratchDir() {
  static const std::string dir = [] {
    std::string made = makeScratchDir();
    host::setResourceRoot(made);
    host::setDataFolder(made);
    e2d::CCFileUtils::shared()->clearPathCache();
    return made;
  }();
  // Registered on the first call, once the folder exists, so exit removes it.
  static const bool cleanup = std::atexit(removeScratch) == 0;
  (void)cleanup;
  return dir;
}

std::string writeScratch(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = scratchDir() + "/" + name;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // Any failure to open or fully write aborts, so a target never runs over a partly written file.
  if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
    std::perror(path.c_str());
    std::abort();
  }
  std::fclose(file);
  return path;
}

void drainAutoreleased() { e2d::CCAutoreleasePoolStack::shared()->drainAll(); }

}  // namespace zarnfuzz
