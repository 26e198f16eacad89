#pragma once
// Turning stored bytes back into usable data: zlib/gzip inflation in memory,
// whole gzip files, the CCZ container and base64 text (and base64 the other
// way, for binary data that must travel inside text).
//
// Buffer ownership:
//   inflateBuffer, inflateBufferHinted, inflateIntoBuffer, base64DecodeAlloc:
//     array allocation, release with delete[].
//   inflateGzipFile, inflateCczFile: C allocation, release with free().
// Failures are reported by the result only; nothing is logged.
#include <cstddef>
#include <cstdint>
#include <string>

namespace e2d {

// The most any single inflation may produce, and the most a CCZ header may
// ask for. Texture data stays far below it; it keeps hostile input from
// claiming unbounded memory and keeps lengths within 32 bits.
constexpr uint32_t kMaxInflatedBytes = 256u * 1024u * 1024u;

// The first output size inflateBuffer starts from.
constexpr uint32_t kInflateDefaultFirstSize = 262144;

// Inflates a zlib or gzip stream (the header is recognised by itself) into a
// buffer that starts at firstSize bytes and doubles while output remains.
// Returns 0 (Z_OK) with *out/*outLength set; otherwise a zlib status:
// -3 data error (also for input that ends before the stream does, and for a
// stream that asks for a preset dictionary), -4 out of memory (also when the
// output would pass kMaxInflatedBytes), or the initialiser's error. On failure
// *out is null and *outLength 0.
int inflateIntoBuffer(const unsigned char* in, uint32_t inLength, unsigned char** out,
                      uint32_t* outLength, uint32_t firstSize);

// inflateIntoBuffer with a caller-chosen first size; returns the output length,
// or 0 with *out null on failure.
uint32_t inflateBufferHinted(const unsigned char* in, uint32_t inLength, unsigned char** out,
                             uint32_t firstSize);

// inflateBufferHinted with a first size of 256 KiB.
uint32_t inflateBuffer(const unsigned char* in, uint32_t inLength, unsigned char** out);

// Reads a whole gzip file (the path is used as given). Returns the length,
// or -1 with *out null.
int inflateGzipFile(const char* path, unsigned char** out);

// Reads a CCZ file (the name is resolved by the file utilities). Returns the
// uncompressed length, or -1 with *out null.
int inflateCczFile(const char* path, unsigned char** out);

// Sets the four parts of the key that enciphered CCZ files ("CCZp") use; the
// keystream is derived again on the next deciphering.
void setCczKey(uint32_t part0, uint32_t part1, uint32_t part2, uint32_t part3);

// Deciphers (and, being symmetric, enciphers) words in place with the
// keystream of the current key.
void decipherCczWords(uint32_t* words, uint32_t count);

// Decodes base64 text into out, which must hold at least inLength * 3 / 4 + 1
// bytes. Returns the number of errors (0 or 1); *outLength gets the bytes
// written.
int base64DecodeInto(const unsigned char* in, uint32_t inLength, unsigned char* out,
                     uint32_t* outLength);

// Decodes base64 text into a new buffer. Returns the decoded length, or 0 with
// *out null when the text is in error.
uint32_t base64DecodeAlloc(const unsigned char* in, uint32_t inLength, unsigned char** out);

// Encodes bytes as base64 text in the standard alphabet, padded with "=",
// without line breaks.
std::string base64Encode(const unsigned char* in, size_t inLength);

}  // namespace e2d
