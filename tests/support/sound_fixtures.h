#pragma once
// Sound files made by the tests themselves: WAV bytes written directly, MP3
// encoded through the sound file library.
#include <cstdint>
#include <string>

namespace zarntest {

struct ToneSpec {
  int channels = 1;
  int bits = 16;          // 8 or 16 (24 and 32 to make unsupported files)
  int sampleRate = 22050;
  int frames = 2205;      // 0.1 s at 22050 Hz
  double frequency = 440; // Hz; 0 gives silence
  double amplitude = 0.5; // of full scale
};

// A little-endian RIFF/WAVE file with a PCM "fmt " chunk (8-bit samples are
// unsigned, wider ones signed).
std::string wavBytes(const ToneSpec& tone);
// The same but declared big-endian ("RIFX"), which OpenAL cannot take as is.
std::string rifxBytes(const ToneSpec& tone);
// Encodes a tone as MP3; false when the encoder is missing.
bool writeMp3(const std::string& path, const ToneSpec& tone);

}  // namespace zarntest
