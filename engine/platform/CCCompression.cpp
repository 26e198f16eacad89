#include "engine/platform/CCCompression.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/platform/CCFileUtils.h"
#include "host/regular_file.h"

namespace e2d {

// ---------------------------------------------------------------------------
// In-memory inflation

int inflateIntoBuffer(const unsigned char* in, uint32_t inLength, unsigned char** out,
                      uint32_t* outLength, uint32_t firstSize) {
  *out = nullptr;
  *outLength = 0;
  uint32_t size = std::min(firstSize, kMaxInflatedBytes);
  unsigned char* buffer = new (std::nothrow) unsigned char[size];
  if (!buffer) return Z_MEM_ERROR;

  z_stream stream{};
  stream.next_in = const_cast<Bytef*>(in);
  stream.avail_in = inLength;
  stream.next_out = buffer;
  stream.avail_out = size;
  // Window bits 15 + 32: a zlib or a gzip header is recognised by itself.
  int status = inflateInit2(&stream, 15 + 32);
  if (status != Z_OK) {
    delete[] buffer;
    return status;
  }

  for (;;) {
    int result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      *outLength = size - stream.avail_out;
      *out = buffer;
      return inflateEnd(&stream);
    }
    if (result == Z_NEED_DICT) {
      status = Z_DATA_ERROR;
      break;
    }
    if (result != Z_OK && result != Z_BUF_ERROR) {
      status = result;
      break;
    }
    // inflate only stops short of the stream end with output space left when
    // the input is used up: a truncated stream can never make progress, so
    // growing the buffer would not help.
    if (stream.avail_out != 0) {
      status = Z_DATA_ERROR;
      break;
    }
    if (size >= kMaxInflatedBytes) {
      status = Z_MEM_ERROR;
      break;
    }
    uint32_t grown = size == 0 ? 1 : std::min<uint32_t>(size, kMaxInflatedBytes - size) + size;
    unsigned char* bigger = new (std::nothrow) unsigned char[grown];
    if (!bigger) {
      status = Z_MEM_ERROR;
      break;
    }
    std::memcpy(bigger, buffer, size);
    delete[] buffer;
    buffer = bigger;
    stream.next_out = buffer + size;
    stream.avail_out = grown - size;
    size = grown;
  }
  inflateEnd(&stream);
  delete[] buffer;
  return status;
}

uint32_t inflateBufferHinted(const unsigned char* in, uint32_t inLength, unsigned char** out,
                             uint32_t firstSize) {
  uint32_t length = 0;
  int status = inflateIntoBuffer(in, inLength, out, &length, firstSize);
  if (status != Z_OK || !*out) {
    delete[] *out;
    *out = nullptr;
    return 0;
  }
  return length;
}

uint32_t inflateBuffer(const unsigned char* in, uint32_t inLength, unsigned char** out) {
  return inflateBufferHinted(in, inLength, out, kInflateDefaultFirstSize);
}

// ---------------------------------------------------------------------------
// Gzip files

int inflateGzipFile(const char* path, unsigned char** out) {
  *out = nullptr;
  // Only a regular file, never waiting on a FIFO; what it inflates to is
  // bounded below.
  host::RegularFile opened(path ? path : "");
  if (!opened.isOpen()) return -1;
  const int fd = opened.release();
  gzFile file = gzdopen(fd, "rb");
  if (!file) {
    close(fd);
    return -1;
  }

  constexpr unsigned kFirstChunk = 524288;
  unsigned chunk = kFirstChunk;
  unsigned total = kFirstChunk;
  unsigned offset = 0;
  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(total));
  bool failed = buffer == nullptr;
  while (!failed) {
    int count = gzread(file, buffer + offset, chunk);
    if (count < 0) {
      failed = true;
      break;
    }
    if (count == 0) break;
    offset += static_cast<unsigned>(count);
    if (static_cast<unsigned>(count) < chunk) break;
    chunk *= 2;
    if (chunk > kMaxInflatedBytes - total) {
      failed = true;
      break;
    }
    total += chunk;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(buffer, total));
    if (!grown) {
      failed = true;
      break;
    }
    buffer = grown;
  }
  // A gzip file cut short ends reading as if it were complete; only the
  // file's error state tells the difference.
  if (!failed) {
    int error = Z_OK;
    gzerror(file, &error);
    failed = error != Z_OK;
  }
  gzclose(file);
  if (failed) {
    std::free(buffer);
    return -1;
  }
  *out = buffer;
  return static_cast<int>(offset);
}

// ---------------------------------------------------------------------------
// CCZ container

namespace {

constexpr uint32_t kCczHeaderSize = 16;
constexpr uint32_t kKeystreamWords = 1024;

struct CczKeystream {
  uint32_t key[4] = {0, 0, 0, 0};
  bool derived = false;
  uint32_t words[kKeystreamWords];
};

CczKeystream& keystream() {
  static CczKeystream ks;
  return ks;
}

// A 64-bit mixing generator seeded from the key; each output word depends on
// all 128 key bits.
void deriveKeystream(CczKeystream& ks) {
  uint64_t a = (uint64_t{ks.key[0]} << 32) | ks.key[1];
  uint64_t b = (uint64_t{ks.key[2]} << 32) | ks.key[3];
  uint64_t state = a ^ ((b << 29) | (b >> 35)) ^ 0x6A09E667F3BCC909ull;
  for (uint32_t i = 0; i < kKeystreamWords; ++i) {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state ^ b;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    ks.words[i] = static_cast<uint32_t>(z ^ (z >> 32));
  }
  ks.derived = true;
}

uint16_t readBig16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t readBig32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

void setCczKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3) {
  CczKeystream& ks = keystream();
  ks.key[0] = part0;
  ks.key[1] = part1;
  ks.key[2] = part2;
  ks.key[3] = part3;
  ks.derived = false;
}

void decipherCczWords(uint32_t* words, uint32_t count) {
  CczKeystream& ks = keystream();
  if (!ks.derived) deriveKeystream(ks);
  for (uint32_t i = 0; i < count; ++i) words[i] ^= ks.words[i % kKeystreamWords];
}

int inflateCczFile(const char* path, unsigned char** out) {
  *out = nullptr;
  unsigned long fileLength = 0;
  unsigned char* file = CCFileUtils::shared()->readFileBytes(path, "rb", &fileLength);
  if (!file || fileLength < kCczHeaderSize || fileLength > kMaxInflatedBytes) {
    delete[] file;
    return -1;
  }

  uint16_t compression = readBig16(file + 4);
  uint16_t version = readBig16(file + 6);
  bool accepted = false;
  if (std::memcmp(file, "CCZ!", 4) == 0) {
    accepted = version <= 2 && compression == 0;
  } else if (std::memcmp(file, "CCZp", 4) == 0) {
    accepted = version == 0 && compression == 0;
    if (accepted) {
      // Deciphered through an aligned copy of the words; the byte buffer
      // itself carries no alignment promise for 32-bit access.
      uint32_t count = static_cast<uint32_t>((fileLength - 12) / 4);
      uint32_t* words = new uint32_t[count];
      std::memcpy(words, file + 12, size_t{count} * 4);
      decipherCczWords(words, count);
      std::memcpy(file + 12, words, size_t{count} * 4);
      delete[] words;
    }
  }
  uint32_t length = readBig32(file + 12);
  // A header may not ask for more than the cap, nor for more than its body
  // could possibly hold (deflate expands by at most 1032:1).
  uint64_t bodyLength = fileLength - kCczHeaderSize;
  if (!accepted || length > kMaxInflatedBytes || length > bodyLength * 1032) {
    delete[] file;
    return -1;
  }

  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(length ? length : 1));
  if (!buffer) {
    delete[] file;
    return -1;
  }
  uLongf produced = length;
  int status = uncompress(buffer, &produced, file + kCczHeaderSize, static_cast<uLong>(bodyLength));
  delete[] file;
  // The header's length is only believed when exactly that much came out.
  if (status != Z_OK || produced != length) {
    std::free(buffer);
    return -1;
  }
  *out = buffer;
  return static_cast<int>(length);
}

// ---------------------------------------------------------------------------
// Base64

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of each byte in the standard alphabet, -1 outside it.
struct Base64Table {
  signed char value[256];
  Base64Table() {
    std::memset(value, -1, sizeof value);
    for (int i = 0; i < 64; ++i)
      value[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<signed char>(i);
  }
};

}  // namespace

int base64DecodeInto(const unsigned char* in, uint32_t inLength, unsigned char* out,
                     uint32_t* outLength) {
  static const Base64Table table;
  uint32_t bits = 0;
  int count = 0;
  uint32_t written = 0;
  bool sawPad = false;
  for (uint32_t i = 0; i < inLength; ++i) {
    unsigned char c = in[i];
    if (c == '=') {
      sawPad = true;
      break;
    }
    int value = table.value[c];
    if (value < 0) continue;  // line breaks, spaces
    bits += static_cast<uint32_t>(value);
    if (++count == 4) {
      out[written++] = static_cast<unsigned char>(bits >> 16);
      out[written++] = static_cast<unsigned char>(bits >> 8);
      out[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      count = 0;
    } else {
      bits <<= 6;
    }
  }
  int errors = 0;
  if (sawPad) {
    switch (count) {
      case 1:
        errors = 1;
        break;
      case 2:
        out[written++] = static_cast<unsigned char>(bits >> 10);
        break;
      case 3:
        out[written++] = static_cast<unsigned char>(bits >> 16);
        out[written++] = static_cast<unsigned char>(bits >> 8);
        break;
      default:
        break;
    }
  }
  // Without a closing "=", a partial group is dropped silently.
  *outLength = written;
  return errors;
}

uint32_t base64DecodeAlloc(const unsigned char* in, uint32_t inLength, unsigned char** out) {
  // Whole-number arithmetic: a single-precision estimate can fall short of
  // the output for long inputs.
  uint64_t capacity = uint64_t{inLength} * 3 / 4 + 1;
  unsigned char* buffer = new unsigned char[capacity];
  uint32_t length = 0;
  if (base64DecodeInto(in, inLength, buffer, &length) != 0) {
    delete[] buffer;
    *out = nullptr;
    return 0;
  }
  *out = buffer;
  return length;
}

std::string base64Encode(const unsigned char* in, size_t inLength) {
  std::string out;
  out.reserve((inLength + 2) / 3 * 4);
  for (size_t i = 0; i < inLength; i += 3) {
    const size_t left = inLength - i;
    uint32_t group = uint32_t{in[i]} << 16;
    if (left > 1) group |= uint32_t{in[i + 1]} << 8;
    if (left > 2) group |= in[i + 2];
    out += kBase64Alphabet[(group >> 18) & 63];
    out += kBase64Alphabet[(group >> 12) & 63];
    out += left > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    out += left > 2 ? kBase64Alphabet[group & 63] : '=';
  }
  return out;
}

}  // namespace e2d
