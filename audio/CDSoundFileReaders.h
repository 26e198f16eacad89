#pragma once
// Sound-file readers: decode a file into 8- or 16-bit PCM for OpenAL.
//
// Each answers a heap block of samples (release it with std::free) or null.
// The three out-parameters (size in bytes, OpenAL format, frequency in Hz) are
// written only on success.
#include <cstdint>
#include <string>

namespace e2daudio {

// Uncompressed files (no extension, or "wav" in any case) go to
// CDReadPCMWaveFile, every other extension to CDReadConvertedAudioFile.
void* CDReadSoundFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq);

// Linear PCM, at most 2 channels, little-endian, 8 or 16 bits; the bytes are
// handed over as stored in the file.
void* CDReadPCMWaveFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq);

// Any format the decoder reads (MP3, WAV, ...) with at most 2 channels,
// converted to native-order signed 16-bit PCM.
void* CDReadConvertedAudioFile(const std::string& path, int32_t* outSize, int32_t* outFormat,
                               int32_t* outFreq);

// The byte size of `frames` frames of `bytesPerFrame` bytes, computed in 64
// bits: false when it is negative or does not fit the 32-bit sizes OpenAL and
// the buffer records take.
bool CDAudioDataSize(int64_t frames, int64_t bytesPerFrame, int32_t* outSize);

}  // namespace e2daudio
