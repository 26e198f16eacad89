#include "tests/support/sound_fixtures.h"

#include <sndfile.h>

#include <cmath>
#include <vector>

namespace zarntest {
namespace {

void put16(std::string& s, uint32_t v, bool big) {
  if (big) {
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
    s.push_back(static_cast<char>(v & 0xFF));
  } else {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
}

void put32(std::string& s, uint32_t v, bool big) {
  if (big) {
    put16(s, v >> 16, true);
    put16(s, v & 0xFFFF, true);
  } else {
    put16(s, v & 0xFFFF, false);
    put16(s, v >> 16, false);
  }
}

double sampleAt(const ToneSpec& tone, int frame, int channel) {
  const double kTwoPi = 6.283185307179586;
  double phase = kTwoPi * tone.frequency * frame / tone.sampleRate + channel * 0.5;
  return tone.amplitude * std::sin(phase);
}

std::string riff(const ToneSpec& tone, bool big) {
  const int bytesPerSample = tone.bits / 8;
  const uint32_t dataSize = static_cast<uint32_t>(tone.frames) * tone.channels * bytesPerSample;
  std::string s(big ? "RIFX" : "RIFF");
  put32(s, 36 + dataSize, big);
  s += "WAVEfmt ";
  put32(s, 16, big);
  put16(s, 1, big);  // PCM
  put16(s, static_cast<uint32_t>(tone.channels), big);
  put32(s, static_cast<uint32_t>(tone.sampleRate), big);
  put32(s, static_cast<uint32_t>(tone.sampleRate * tone.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(tone.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(tone.bits), big);
  s += "data";
  put32(s, dataSize, big);
  for (int f = 0; f < tone.frames; ++f) {
    for (int c = 0; c < tone.channels; ++c) {
      double v = sampleAt(tone, f, c);
      if (tone.bits == 8) {
        s.push_back(static_cast<char>(static_cast<int>(std::lround(128 + v * 127)) & 0xFF));
      } else {
        const double full = std::ldexp(1.0, tone.bits - 1) - 1;
        int64_t q = std::llround(v * full);
        uint64_t u = static_cast<uint64_t>(q);
        for (int b = 0; b < bytesPerSample; ++b) {
          int shift = big ? (bytesPerSample - 1 - b) * 8 : b * 8;
          s.push_back(static_cast<char>((u >> shift) & 0xFF));
        }
      }
    }
  }
  return s;
}

}  // namespace

std::string wavBytes(const ToneSpec& tone) { return riff(tone, false); }
std::string rifxBytes(const ToneSpec& tone) { return riff(tone, true); }

bool writeMp3(const std::string& path, const ToneSpec& tone) {
  SF_INFO info{};
  info.samplerate = tone.sampleRate;
  info.channels = tone.channels;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  if (!sf_format_check(&info)) return false;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<short> pcm(static_cast<size_t>(tone.frames) * tone.channels);
  for (int fr = 0; fr < tone.frames; ++fr)
    for (int c = 0; c < tone.channels; ++c)
      pcm[static_cast<size_t>(fr) * tone.channels + c] = static_cast<short>(std::lround(sampleAt(tone, fr, c) * 32767));
  sf_count_t written = sf_writef_short(f, pcm.data(), tone.frames);
  sf_close(f);
  return written == tone.frames;
}

}  // namespace zarntest
