#pragma once
// Sound-file readers: decode a file into 8- or 16-bit PCM for OpenAL.
//
// Each answers a heap block of samples (release it with std::free) or null.
// The three out-parameters (size in bytes, OpenAL format, frequency in Hz) are
// written only on success. On failure the optional `failure` gets the line
// to log about the file: that it cannot be opened or decoded, or that its
// samples are past kCDMaxSoundBytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace e2daudio {

// Uncompressed files (no extension, or "wav" in any case) go to
// CDReadPCMWaveFile, every other extension to CDReadConvertedAudioFile.
void* CDReadSoundFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                      std::string* failure = nullptr);

// The most bytes of samples a sound file may hold or decode to, the cap every
// content read keeps to. A file whose header claims more is refused before
// anything is allocated for it; a converted file that decodes to more is
// refused when it gets there.
constexpr size_t kCDMaxSoundBytes = 256u * 1024u * 1024u;

// Linear PCM, at most 2 channels, little-endian, 8 or 16 bits; the bytes are
// handed over as stored in the file.
void* CDReadPCMWaveFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                        std::string* failure = nullptr);

// Any format the decoder reads (MP3, Ogg, FLAC, WAV, AIFF, CAF, ...) with at
// most 2 channels, converted to native-order signed 16-bit PCM: integer
// samples as the decoder scales them to 16 bits, floating-point samples
// (float and double files, MP3, Vorbis, Opus) x 32767, rounded and clipped to
// the 16-bit range.
// The size is what was decoded, whatever frame count (within the cap) the
// header claims.
void* CDReadConvertedAudioFile(const std::string& path, int32_t* outSize, int32_t* outFormat,
                               int32_t* outFreq, std::string* failure = nullptr);

// The byte size of `frames` frames of `bytesPerFrame` bytes, computed in 64
// bits: false when it is negative or does not fit the 32-bit sizes OpenAL and
// the buffer records take.
bool CDAudioDataSize(int64_t frames, int64_t bytesPerFrame, int32_t* outSize);

}  // namespace e2daudio
