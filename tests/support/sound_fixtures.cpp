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

double sampleAt(const ToneSpec& spec, int frame, int channel) {
  const double kTwoPi = 6.283185307179586;
  double phase = kTwoPi * spec.frequency * frame / spec.sampleRate + channel * 0.5;
  return spec.amplitude * std::sin(phase);
}

std::string riff(const ToneSpec& spec, bool big) {
  const int bytesPerSample = spec.bits / 8;
  const uint32_t dataSize = static_cast<uint32_t>(spec.frames) * spec.channels * bytesPerSample;
  std::string s(big ? "RIFX" : "RIFF");
  put32(s, 36 + dataSize, big);
  s += "WAVEfmt ";
  put32(s, 16, big);
  put16(s, 1, big);  // PCM
  put16(s, static_cast<uint32_t>(spec.channels), big);
  put32(s, static_cast<uint32_t>(spec.sampleRate), big);
  put32(s, static_cast<uint32_t>(spec.sampleRate * spec.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(spec.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(spec.bits), big);
  s += "data";
  put32(s, dataSize, big);
  for (int f = 0; f < spec.frames; ++f) {
    for (int c = 0; c < spec.channels; ++c) {
      double v = sampleAt(spec, f, c);
      if (spec.bits == 8) {
        s.push_back(static_cast<char>(static_cast<int>(std::lround(128 + v * 127)) & 0xFF));
      } else {
        const double full = std::ldexp(1.0, spec.bits - 1) - 1;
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

std::string wavBytes(const ToneSpec& spec) { return riff(spec, false); }
std::string rifxBytes(const ToneSpec& spec) { return riff(spec, true); }

bool writeMp3(const std::string& path, const ToneSpec& spec) {
  SF_INFO info{};
  info.samplerate = spec.sampleRate;
  info.channels = spec.channels;
  info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  if (!sf_format_check(&info)) return false;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  std::vector<short> pcm(static_cast<size_t>(spec.frames) * spec.channels);
  for (int fr = 0; fr < spec.frames; ++fr)
    for (int c = 0; c < spec.channels; ++c)
      pcm[static_cast<size_t>(fr) * spec.channels + c] = static_cast<short>(std::lround(sampleAt(spec, fr, c) * 32767));
  sf_count_t written = sf_writef_short(f, pcm.data(), spec.frames);
  sf_close(f);
  return written == spec.frames;
}

}  // namespace zarntest
