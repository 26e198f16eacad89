// In-memory inflation, gzip files, the CCZ container and base64.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/CCCompression.h"
#include "tests/engine/platform/file_utils_fixture.h"
#include "tests/engine/platform/zlib_fixtures.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using e2d::kMaxInflatedBytes;
using zarntest::deflateWith;
using zarntest::encode64;

// Bytes that compress but are not all alike.
std::string patterned(size_t n) {
  // Starts with n zero bytes and overwrites each one; for n = 0 the loop is skipped and an empty
  // string comes back.
  std::string s(n, '\0');
  // Fixed seed, so every run produces the same bytes for a given n.
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    // Linear congruential step with unsigned 32-bit wraparound; only its higher bits, taken by the
    // shift below, choose the letter.
    x = x * 1103515245u + 12345u;
    // A letter offset of 0..6 plus a shift of 0..2 that changes every 4096 bytes, so bytes stay
    // within 'a'..'i'; for example, i = 8192 gives (8192 / 4096) % 3 = 2, so letters run 'c'..'i'.
    s[i] = static_cast<char>('a' + ((x >> 16) % 7) + (i / 4096) % 3);
  }
  return s;
}

// Views the string's bytes as unsigned char for the C-style APIs; the pointer is valid only while
// s lives unchanged.
const unsigned char* bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}

// Copies exactly length bytes, embedded zeros included, so outputs compare with EXPECT_EQ; it does
// not release buffer, which callers do.
std::string taken(unsigned char* buffer, size_t length) {
  return std::string(reinterpret_cast<char*>(buffer), length);
}

// ---------------------------------------------------------------------------

TEST(Inflate, ZlibAndGzipStreamsInflateAndRawDeflateIsRefused) {
  std::string data = patterned(100000);
  struct Case {
    const char* name;
    int windowBits;
    bool accepted;
  } cases[] = {{"zlib", 15, true}, {"gzip", 31, true}, {"raw deflate", -15, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string packed = deflateWith(data, c.windowBits);
    // Non-null sentinel, so the refused case proves inflateBuffer writes nullptr rather than
    // leaving out untouched.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    uint32_t length = e2d::inflateBuffer(bytes(packed), static_cast<uint32_t>(packed.size()), &out);
    if (c.accepted) {
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(taken(out, length), data);
    } else {
      EXPECT_EQ(length, 0u);
      EXPECT_EQ(out, nullptr);
    }
    // delete[] on nullptr does nothing, so the refused case needs no separate branch.
    delete[] out;
  }
}

TEST(Inflate, OutputLargerThanTheFirstSizeGrowsUntilComplete) {
  std::string data = patterned(1 << 20);
  std::string packed = deflateWith(data, 15);
  // First sizes of zero, one byte, smaller than, exactly equal to (1 << 20) and larger than the 1
  // MiB output; every one must end with the whole output.
  for (uint32_t first : {0u, 1u, 1000u, 1u << 20, 4u << 20}) {
    SCOPED_TRACE(first);
    unsigned char* out = nullptr;
    uint32_t length = 0;
    // Z_OK only when the stream reached its end; out receives the buffer and length the inflated
    // size.
    ASSERT_EQ(e2d::inflateIntoBuffer(bytes(packed), static_cast<uint32_t>(packed.size()), &out,
                                     &length, first),
              Z_OK);
    EXPECT_EQ(taken(out, length), data);
    delete[] out;
  }
}

TEST(Inflate, TruncatedOrBrokenInputFailsWithoutGrowing) {
  std::string data = patterned(200000);
  std::string packed = deflateWith(data, 15);
  // A preset dictionary makes the stream require one on inflation; inflateIntoBuffer supplies
  // none, so this input must fail.
  std::string dictionaryPacked = deflateWith(data, 15, "preset dictionary");
  std::string corrupt = packed;
  // Two adjacent bytes flipped in the middle of the body, leaving header and length intact.
  corrupt[packed.size() / 2] ^= 0x55;
  corrupt[packed.size() / 2 + 1] ^= 0xAA;
  struct Case {
    const char* name;
    std::string input;
  } cases[] = {
      {"cut in half", packed.substr(0, packed.size() / 2)},
      {"last byte missing", packed.substr(0, packed.size() - 1)},
      {"header only", packed.substr(0, 2)},
      {"empty", std::string()},
      {"needs a dictionary", dictionaryPacked},
      {"not compressed", std::string("plain text, no header")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tiny first size: the old growth rule would double it without end on
    // input that can make no more progress.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    uint32_t length = 7;
    int status = e2d::inflateIntoBuffer(bytes(c.input), static_cast<uint32_t>(c.input.size()), &out,
                                        &length, 16);
    // Truncation, a missing dictionary and a missing header must all come back as the same
    // Z_DATA_ERROR.
    EXPECT_EQ(status, Z_DATA_ERROR);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(length, 0u);
    // inflateBuffer is held to the same rule on the same input: 0 bytes and a null buffer.
    EXPECT_EQ(e2d::inflateBuffer(bytes(c.input), static_cast<uint32_t>(c.input.size()), &out), 0u);
    EXPECT_EQ(out, nullptr);
  }
  // A corrupted body is a data error too.
  unsigned char* out = nullptr;
  uint32_t length = 0;
  EXPECT_EQ(e2d::inflateIntoBuffer(bytes(corrupt), static_cast<uint32_t>(corrupt.size()), &out,
                                   &length, 16),
            Z_DATA_ERROR);
  EXPECT_EQ(out, nullptr);
}

// A stream whose output would pass the cap stops with an out-of-memory status
// instead of growing further.
TEST(Inflate, OutputBeyondTheCapIsRefused) {
  // Value-initialised, so zalloc, zfree and opaque are null and zlib uses its default allocator.
  z_stream s{};
  // Level 1, windowBits 15 (zlib header), memLevel 8.
  ASSERT_EQ(deflateInit2(&s, 1, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Zeros compress to a tiny fraction of their size, so an output past the cap comes from a small
  // input built chunk by chunk.
  std::vector<unsigned char> zeros(1 << 20, 0);
  std::string packed;
  std::vector<unsigned char> chunk(1 << 16);
  // The cap plus 1 MiB, held in 64 bits so the sum cannot wrap.
  uint64_t total = uint64_t{kMaxInflatedBytes} + (1 << 20);
  for (uint64_t fed = 0; fed < total; fed += zeros.size()) {
    s.next_in = zeros.data();
    s.avail_in = static_cast<uInt>(zeros.size());
    // Z_FINISH goes only with the last block, so the stream and its trailer are closed once.
    int flush = fed + zeros.size() >= total ? Z_FINISH : Z_NO_FLUSH;
    // deflate is called again while it filled the whole 64 KiB chunk, since a full chunk can mean
    // more output is pending.
    do {
      s.next_out = chunk.data();
      s.avail_out = static_cast<uInt>(chunk.size());
      deflate(&s, flush);
      // Appends only what deflate wrote: the chunk size minus the space left unused.
      packed.append(reinterpret_cast<char*>(chunk.data()), chunk.size() - s.avail_out);
    } while (s.avail_out == 0);
  }
  deflateEnd(&s);
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  uint32_t length = 0;
  // Starting at 1 MiB, growth must stop at the cap with Z_MEM_ERROR and hand back no buffer.
  EXPECT_EQ(e2d::inflateIntoBuffer(bytes(packed), static_cast<uint32_t>(packed.size()), &out,
                                   &length, 1 << 20),
            Z_MEM_ERROR);
  EXPECT_EQ(out, nullptr);
}

// ---------------------------------------------------------------------------

class GzipFile : public ::testing::Test {
 protected:
  // Writes through zlib's gzip file API, so the file has a real gzip header and trailer; returns
  // its path in the temporary directory.
  std::string writeGzip(const std::string& name, const std::string& content) {
    std::string path = dir_.file(name);
    gzFile f = gzopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    // gzwrite returns the number of uncompressed bytes written, checked against the full size.
    EXPECT_EQ(gzwrite(f, content.data(), static_cast<unsigned>(content.size())),
              static_cast<int>(content.size()));
    gzclose(f);
    return path;
  }
  zarntest::TempDir dir_;
};

TEST_F(GzipFile, WholeContentIsReadWhateverItsSize) {
  // 524288 bytes fill the first read exactly; the second read returns 0.
  for (size_t size : {size_t{0}, size_t{10}, size_t{524288}, size_t{524289}, size_t{1700000}}) {
    SCOPED_TRACE(size);
    std::string content = patterned(size);
    std::string path = writeGzip("f.gz", content);
    unsigned char* out = nullptr;
    // Returns the length as int, or -1 on failure; the buffer is released with free.
    int length = e2d::inflateGzipFile(path.c_str(), &out);
    // Even size 0 must give length 0 with a non-null buffer.
    ASSERT_EQ(length, static_cast<int>(size));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(taken(out, length), content);
    std::free(out);
  }
}

TEST_F(GzipFile, MissingOrTruncatedFileFails) {
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(e2d::inflateGzipFile(dir_.file("missing.gz").c_str(), &out), -1);
  EXPECT_EQ(out, nullptr);

  // Reads the compressed file back so shorter copies of it can be written.
  std::string whole = zarntest::readFile(writeGzip("whole.gz", patterned(300000)));
  ASSERT_FALSE(whole.empty());
  // Half the file cuts the deflate body. Dropping the last 4 bytes removes the gzip trailer's size
  // field, so the body inflates whole but the file must still be refused.
  for (size_t keep : {whole.size() / 2, whole.size() - 4}) {
    SCOPED_TRACE(keep);
    ASSERT_TRUE(dir_.write("cut.gz", whole.substr(0, keep)));
    out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(e2d::inflateGzipFile(dir_.file("cut.gz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
  }
}

// ---------------------------------------------------------------------------

// CCZ files are read by name through the file utilities, from the bundle.
class CczFile : public zarntest::FileUtilsTest {
 protected:
  // Stores v big-endian: high byte at at, low byte at at + 1.
  static void putBig16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v >> 8);
    s[at + 1] = static_cast<char>(v);
  }

  // A CCZ file image: header fields as given, then the zlib body.
  static std::string ccz(const char* signature, uint16_t type, uint16_t version, uint32_t length,
                         const std::string& body) {
    // 16-byte header: a 4-byte signature, type at offset 4, version at 6, bytes 8..11 left zero,
    // and the big-endian length at 12.
    std::string file(16, '\0');
    std::memcpy(file.data(), signature, 4);
    putBig16(file, 4, type);
    putBig16(file, 6, version);
    zarntest::putBigEndian32(file, 12, length);
    return file + body;
  }

  // Runs the cipher over every full 4-byte word from offset 12, so the length field and the body
  // change. The keystream is its own inverse (see CczCipher), so the deciphering call enciphers.
  static std::string enciphered(std::string file) {
    // A tail of 1 to 3 bytes stays plain; for example, a 31-byte file gives (31 - 12) / 4 = 4
    // words and leaves 3 bytes untouched.
    size_t count = (file.size() - 12) / 4;
    std::vector<uint32_t> words(count);
    // Copied through a vector so the cipher works on aligned uint32_t words.
    std::memcpy(words.data(), file.data() + 12, count * 4);
    e2d::decipherCczWords(words.data(), static_cast<uint32_t>(count));
    std::memcpy(file.data() + 12, words.data(), count * 4);
    return file;
  }

  // Writes the image as t.ccz in the bundle and inflates it by its relative name; on success
  // content holds the bytes and the buffer is freed. Returns the length, or -1.
  int read(const std::string& image, std::string* content) {
    EXPECT_TRUE(bundle_.write("t.ccz", image));
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    int length = e2d::inflateCczFile("t.ccz", &out);
    if (length >= 0) {
      EXPECT_NE(out, nullptr);
      *content = taken(out, static_cast<size_t>(length));
      std::free(out);
    } else {
      EXPECT_EQ(out, nullptr);
    }
    return length;
  }
};

TEST_F(CczFile, HeaderRulesDecideWhatIsRead) {
  std::string data = patterned(70001);  // not a multiple of 4: trailing bytes stay plain
  std::string body = deflateWith(data, 15);
  uint32_t n = static_cast<uint32_t>(data.size());
  // Set before the images are built, because enciphered() uses whichever key is current.
  e2d::setCczKey(0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210);
  struct Case {
    const char* name;
    std::string image;
    bool accepted;
  } cases[] = {
      {"plain version 0", ccz("CCZ!", 0, 0, n, body), true},
      {"plain version 2", ccz("CCZ!", 0, 2, n, body), true},
      {"plain version 3", ccz("CCZ!", 0, 3, n, body), false},
      {"plain compression type 1", ccz("CCZ!", 1, 0, n, body), false},
      {"enciphered version 0", enciphered(ccz("CCZp", 0, 0, n, body)), true},
      {"enciphered version 1", enciphered(ccz("CCZp", 0, 1, n, body)), false},
      {"enciphered type 1", enciphered(ccz("CCZp", 1, 0, n, body)), false},
      {"enciphered body left plain", ccz("CCZp", 0, 0, n, body), false},
      {"other signature", ccz("CCZ?", 0, 0, n, body), false},
      {"header only", ccz("CCZ!", 0, 0, n, ""), false},
      {"shorter than a header", std::string("CCZ!\0\0\0\0", 8), false},
      {"empty file", std::string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content;
    int length = read(c.image, &content);
    if (c.accepted) {
      EXPECT_EQ(length, static_cast<int>(n));
      EXPECT_EQ(content, data);
    } else {
      EXPECT_EQ(length, -1);
    }
  }
}

// The header's length is only believed when the body yields exactly that much,
// and a header may not ask for more than the cap or than its body could hold.
TEST_F(CczFile, LengthFromTheHeaderMustMatchTheBody) {
  std::string data = patterned(5000);
  std::string body = deflateWith(data, 15);
  uint32_t n = static_cast<uint32_t>(data.size());
  struct Case {
    const char* name;
    uint32_t length;
  } cases[] = {
      {"claims more than comes out", n + 100},
      {"claims less than comes out", n - 1},
      {"claims nothing", 0},
      {"claims 4 GiB", 0xFFFFFFF0u},
      {"claims just past the cap", kMaxInflatedBytes + 1},
      {"claims more than the body can hold", static_cast<uint32_t>(body.size() * 1032 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string content;
    // Every wrong header length is tried against the same valid body and must be refused.
    EXPECT_EQ(read(ccz("CCZ!", 0, 0, c.length, body), &content), -1);
  }
  std::string content;
  // Only the true length is accepted.
  EXPECT_EQ(read(ccz("CCZ!", 0, 0, n, body), &content), static_cast<int>(n));
  EXPECT_EQ(content, data);
}

TEST_F(CczFile, MissingFileFailsAndEmptyContentIsRead) {
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(e2d::inflateCczFile("absent.ccz", &out), -1);
  EXPECT_EQ(out, nullptr);
  // Pre-filled, so the check below proves read() replaced it with the empty output.
  std::string content = "x";
  // An empty stream with header length 0 returns 0, not -1, so 0 is a valid length distinct from
  // failure.
  EXPECT_EQ(read(ccz("CCZ!", 0, 0, 0, deflateWith("", 15)), &content), 0);
  EXPECT_EQ(content, "");
}

TEST(CczCipher, KeystreamDependsOnTheKeyAndIsItsOwnInverse) {
  std::vector<uint32_t> plain(3000);
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint32_t>(i * 2654435761u);
  e2d::setCczKey(1, 2, 3, 4);
  std::vector<uint32_t> a = plain;
  e2d::decipherCczWords(a.data(), static_cast<uint32_t>(a.size()));
  // Deciphering must change the words.
  EXPECT_NE(a, plain);
  e2d::setCczKey(1, 2, 3, 5);
  std::vector<uint32_t> b = plain;
  e2d::decipherCczWords(b.data(), static_cast<uint32_t>(b.size()));
  // Changing one key word changes the result.
  EXPECT_NE(a, b);
  // A second pass with the same key restores the original words.
  e2d::decipherCczWords(b.data(), static_cast<uint32_t>(b.size()));
  EXPECT_EQ(b, plain);
}

// ---------------------------------------------------------------------------


TEST(Base64, DecodesTextAsTheAlphabetAndPaddingSay) {
  struct Case {
    const char* text;
    bool ok;
    std::string decoded;
  } cases[] = {
      {"QUJD", true, "ABC"},
      {"QQ==", true, "A"},
      {"QUI=", true, "AB"},
      {"Q===", false, ""},
      {"QUJDRA", true, "ABC"},  // no closing "=": the partial group is dropped
      {"QUJDRA==", true, "ABCD"},
      {"QU JD\r\n", true, "ABC"},
      {"QUJD=QUJD", true, "ABC"},  // "=" ends the walk
      {"", true, ""},
      {"/+/+", true, "\xff\xef\xfe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Sentinel, so refusal is seen to set out to nullptr.
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    uint32_t length = e2d::base64DecodeAlloc(reinterpret_cast<const unsigned char*>(c.text),
                                             static_cast<uint32_t>(std::strlen(c.text)), &out);
    if (c.ok) {
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(taken(out, length), c.decoded);
    } else {
      EXPECT_EQ(length, 0u);
      EXPECT_EQ(out, nullptr);
    }
    delete[] out;

    // Room for 3/4 of the text length plus one byte; for example, "QUJDRA==" (8 characters) leaves
    // 7 bytes for 4 decoded ones.
    std::vector<unsigned char> buffer(std::strlen(c.text) * 3 / 4 + 1);
    uint32_t written = 99;
    // base64DecodeInto returns 0 where decoding succeeds and 1 where it is refused, matching the
    // ok column.
    EXPECT_EQ(e2d::base64DecodeInto(reinterpret_cast<const unsigned char*>(c.text),
                                    static_cast<uint32_t>(std::strlen(c.text)), buffer.data(),
                                    &written),
              c.ok ? 0 : 1);
  }
}

TEST(Base64, EncodesBinaryBytesAndDecodesBack) {
  struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\x80", 3), "AP+A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(e2d::base64Encode(bytes(c.bytes), c.bytes.size()), c.text);
  }
  std::string data = patterned(1001);
  // A zero byte inside the data shows the encoder goes by the given length, not by a terminator.
  data[7] = '\0';
  std::string text = e2d::base64Encode(bytes(data), data.size());
  unsigned char* out = nullptr;
  uint32_t length = e2d::base64DecodeAlloc(bytes(text), static_cast<uint32_t>(text.size()), &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(taken(out, length), data);
  delete[] out;
}

TEST(Base64, LineBreaksEvery76CharactersAreIgnored) {
  std::string data = patterned(1000);
  data[3] = '\0';
  data[500] = '\xff';
  // encode64 is the test helper, so the engine's decoder is checked against output from a separate
  // encoder.
  std::string text = encode64(data);
  std::string wrapped;
  // Breaks after every 76 characters, with a newline after the last, possibly short, line too.
  for (size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\n";
  unsigned char* out = nullptr;
  uint32_t length = e2d::base64DecodeAlloc(bytes(wrapped), static_cast<uint32_t>(wrapped.size()), &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(taken(out, length), data);
  delete[] out;
}

// A texture embedded in a property list: base64 text of gzip data.
TEST(Base64, DecodedGzipDataInflates) {
  std::string data = patterned(40000);
  // windowBits 31 gives gzip data; inflateBuffer must accept it without being told the format.
  std::string text = encode64(deflateWith(data, 31));
  unsigned char* packed = nullptr;
  uint32_t packedLength = e2d::base64DecodeAlloc(bytes(text), static_cast<uint32_t>(text.size()), &packed);
  ASSERT_NE(packed, nullptr);
  unsigned char* out = nullptr;
  uint32_t length = e2d::inflateBuffer(packed, packedLength, &out);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(taken(out, length), data);
  delete[] packed;
  delete[] out;
}

}  // namespace
