/*
 * Builds the zip archives the seeds use by writing them with minizip to a file in a temporary
 * folder and reading that file back as bytes. It also turns a writer's byte buffer into a string.
 */
#include "tests/fuzz/support/seed_writers.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace zarnfuzz {

// Each entry is opened, written in one call and closed before the next one starts. If any step
// fails, the archive is closed before the throw. Deflated entries use Z_DEFLATED at level 6, and
// stored entries use method 0 at level 0.
std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& entries, bool deflate) {
  zarntest::TempDir dir;
  const std::string path = dir.file("seed.zip");
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  if (!zip) throw std::runtime_error("zipOpen");
  for (const auto& [name, content] : entries) {
    zip_fileinfo info{};
    const int method = deflate ? Z_DEFLATED : 0;
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                            deflate ? 6 : 0) != ZIP_OK ||
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      throw std::runtime_error("zip entry");
    }
  }
  // The file is read back only after zipClose, which writes the archive's central directory.
  zipClose(zip, nullptr);
  return zarntest::readFile(path);
}

std::string text(const zarnformats::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace zarnfuzz
