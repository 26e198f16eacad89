#include "tests/fuzz/support/seed_writers.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>

#include "tests/support/temp_dir.h"

namespace zarnfuzz {

std::string deflated(const std::string& data, int windowBits) {
  z_stream s{};
  if (deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&s, data.size()) + 64, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&s, Z_FINISH);
  out.resize(s.total_out);
  deflateEnd(&s);
  if (status != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::string cczWrapped(const std::string& data) {
  zarnformats::ByteWriter w;
  w.writeBytes("CCZ!", 4);
  w.writeShort(0);  // zlib
  w.writeShort(2);  // version
  w.writeInt(0);    // reserved
  w.writeInt(static_cast<std::int64_t>(data.size()));
  return text(w.bytes()) + deflated(data, 15);
}

std::string base64(const std::string& data) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    const std::size_t n = data.size() - i < 3 ? data.size() - i : 3;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      v = (v << 8) | (k < n ? static_cast<std::uint8_t>(data[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? alphabet[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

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
  zipClose(zip, nullptr);
  return zarntest::readFile(path);
}

std::string text(const zarnformats::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace zarnfuzz
