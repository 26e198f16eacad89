#pragma once
// Sound files made by the tests themselves: WAV and FLAC header bytes written
// directly, MP3, Ogg, FLAC, AIFF-C and CAF encoded through the sound file
// library.
#include <cstdint>
#include <string>
#include <vector>

namespace zarntest {

struct Tone {
  int channels = 1;
  int bits = 16;          // 8 or 16 (24 and 32 to make unsupported files)
  int sampleRate = 22050;
  int frames = 2205;      // 0.1 s at 22050 Hz
  double frequency = 440; // Hz; 0 gives silence
  double amplitude = 0.5; // of full scale
};

// A little-endian RIFF/WAVE file with a PCM "fmt " chunk (8-bit samples are
// unsigned, wider ones signed).
std::string wavBytes(const Tone& tone);
// The same but declared big-endian ("RIFX"), which OpenAL cannot take as is.
std::string rifxBytes(const Tone& tone);
// A WAV file of the tone's layout (its frames ignored) whose RIFF and data
// chunk sizes claim `dataBytes` bytes of samples, made that long as a sparse
// file: silence that takes no disk space. False when it cannot be written.
bool writeSparseWav(const std::string& path, const Tone& tone, uint32_t dataBytes);
// Encodes a tone as MP3; false when the encoder is missing.
bool writeMp3(const std::string& path, const Tone& tone);

enum class SoundFormat { Mp3, OggVorbis, Flac16, AiffcFloat, CafFloat, CafDouble };
// Encodes interleaved samples (1.0 is full scale; values beyond it are stored
// or encoded as they are, not clipped); false when the library cannot.
bool writeSamples(const std::string& path, SoundFormat format, int channels, int sampleRate,
                  const std::vector<float>& samples);
// Every sample of a file as the library decodes it to floats (interleaved);
// empty when it cannot be read.
std::vector<float> decodedFloats(const std::string& path);
// A square wave of `frames` mono samples at +-amplitude, 100 samples a period;
// lossy encoders overshoot its edges.
std::vector<float> squareWave(int frames, float amplitude);
// A 42-byte FLAC stream: the "fLaC" mark and one STREAMINFO block declaring
// `totalSamples` mono 16-bit samples at 44100 Hz, and no audio at all.
std::string flacHeaderOnly(uint64_t totalSamples);
// MP3 bytes whose Xing header claims `frames` MPEG frames; empty when the
// bytes have no Xing header with a frame count.
std::string withXingFrameCount(std::string mp3, uint32_t frames);

}  // namespace zarntest
