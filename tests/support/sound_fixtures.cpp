/*
 * Builds sound files for tests. riff() writes a 44-byte WAV header and PCM samples byte by byte,
 * in either byte order, from sampleAt(). writeSparseWav patches that header's sizes and lengthens
 * the file with ftruncate. Other formats are encoded through libsndfile in writeSamples and
 * decoded back by decodedFloats. flacHeaderOnly and withXingFrameCount write or patch header
 * fields directly, so a file can declare sizes its data does not back.
 */
#include "tests/support/sound_fixtures.h"

#include <fcntl.h>
#include <sndfile.h>
#include <unistd.h>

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

// Big-endian puts the high half first: 0x12345678 gives bytes 12 34 56 78, and little-endian gives
// 78 56 34 12.
void put32(std::string& s, uint32_t v, bool big) {
  if (big) {
    put16(s, v >> 16, true);
    put16(s, v & 0xFFFF, true);
  } else {
    put16(s, v & 0xFFFF, false);
    put16(s, v >> 16, false);
  }
}

double sampleAt(const Tone& tone, int frame, int channel) {
  const double kTwoPi = 6.283185307179586;
  // Each channel is offset by half a radian so that stereo channels differ. At frame 0, channel 0
  // is 0 and channel 1 is amplitude * sin(0.5).
  double phase = kTwoPi * tone.frequency * frame / tone.sampleRate + channel * 0.5;
  return tone.amplitude * std::sin(phase);
}

std::string riff(const Tone& tone, bool big) {
  const int bytesPerSample = tone.bits / 8;
  const uint32_t dataSize = static_cast<uint32_t>(tone.frames) * tone.channels * bytesPerSample;
  std::string s(big ? "RIFX" : "RIFF");
  // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data. The
  // default tone has 2205 frames * 2 bytes = 4410 data bytes, so it gives 4446.
  put32(s, 36 + dataSize, big);
  s += "WAVEfmt ";
  put32(s, 16, big);
  put16(s, 1, big);  // PCM
  put16(s, static_cast<uint32_t>(tone.channels), big);
  put32(s, static_cast<uint32_t>(tone.sampleRate), big);
  // Byte rate and block align: the default tone gives 22050 * 1 * 2 = 44100 bytes a second and
  // blocks of 2 bytes.
  put32(s, static_cast<uint32_t>(tone.sampleRate * tone.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(tone.channels * bytesPerSample), big);
  put16(s, static_cast<uint32_t>(tone.bits), big);
  s += "data";
  put32(s, dataSize, big);
  for (int f = 0; f < tone.frames; ++f) {
    for (int c = 0; c < tone.channels; ++c) {
      double v = sampleAt(tone, f, c);
      if (tone.bits == 8) {
        // 8-bit samples are unsigned around 128. Amplitude 0.5 peaks at 128 + 63.5, which lround
        // turns into 192.
        s.push_back(static_cast<char>(static_cast<int>(std::lround(128 + v * 127)) & 0xFF));
      } else {
        // Full scale is 2^(bits-1) - 1, which is 32767 at 16 bits. Through the unsigned cast a
        // negative value keeps its two's-complement bytes, so -1 gives FF FF.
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

std::string wavBytes(const Tone& tone) { return riff(tone, false); }
std::string rifxBytes(const Tone& tone) { return riff(tone, true); }

bool writeSparseWav(const std::string& path, const Tone& tone, uint32_t dataBytes) {
  Tone empty = tone;
  empty.frames = 0;
  // With zero frames the header is exactly 44 bytes, so the RIFF size sits at offset 4 and the
  // data size at offset 40. Both are overwritten little-endian.
  std::string header = riff(empty, false);
  for (int b = 0; b < 4; ++b) {
    header[4 + b] = static_cast<char>(((36 + dataBytes) >> (8 * b)) & 0xFF);
    header[40 + b] = static_cast<char>((dataBytes >> (8 * b)) & 0xFF);
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = write(fd, header.data(), header.size()) == static_cast<ssize_t>(header.size()) &&
                       ftruncate(fd, static_cast<off_t>(header.size()) + dataBytes) == 0;
  // The descriptor is closed even after a failed write, and a failed close also answers false.
  return close(fd) == 0 && written;
}

bool writeMp3(const std::string& path, const Tone& tone) {
  std::vector<float> samples(static_cast<size_t>(tone.frames) * tone.channels);
  for (int fr = 0; fr < tone.frames; ++fr)
    for (int c = 0; c < tone.channels; ++c)
      samples[static_cast<size_t>(fr) * tone.channels + c] = static_cast<float>(sampleAt(tone, fr, c));
  return writeSamples(path, SoundFormat::Mp3, tone.channels, tone.sampleRate, samples);
}

bool writeSamples(const std::string& path, SoundFormat format, int channels, int sampleRate,
                  const std::vector<float>& samples) {
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  switch (format) {
    case SoundFormat::Mp3: info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; break;
    case SoundFormat::OggVorbis: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
    case SoundFormat::Flac16: info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16; break;
    case SoundFormat::AiffcFloat: info.format = SF_FORMAT_AIFF | SF_FORMAT_FLOAT; break;
    case SoundFormat::CafFloat: info.format = SF_FORMAT_CAF | SF_FORMAT_FLOAT; break;
    case SoundFormat::CafDouble: info.format = SF_FORMAT_CAF | SF_FORMAT_DOUBLE; break;
  }
  // sf_format_check rejects combinations this library build cannot write. Checking channels first
  // also keeps the division further down from dividing by zero.
  if (channels < 1 || !sf_format_check(&info)) return false;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  // Clipping is off so that values beyond full scale reach the encoder as given.
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_FALSE);
  // Trailing samples that do not fill a whole frame are not written.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
  sf_count_t written = sf_writef_float(f, samples.data(), frames);
  sf_close(f);
  return written == frames;
}

std::vector<float> decodedFloats(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (!f) return {};
  std::vector<float> samples;
  // The file is read in chunks of 4096 frames, and only the got frames of the last chunk are
  // copied.
  std::vector<float> chunk(4096 * static_cast<size_t>(info.channels));
  sf_count_t got;
  while ((got = sf_readf_float(f, chunk.data(), 4096)) > 0)
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + got * info.channels);
  sf_close(f);
  return samples;
}

std::vector<float> squareWave(int frames, float amplitude) {
  std::vector<float> samples(static_cast<size_t>(frames));
  // Integer division switches the sign every 50 samples: samples 0 to 49 are -amplitude and 50 to
  // 99 are +amplitude.
  for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = (i / 50) % 2 ? amplitude : -amplitude;
  return samples;
}

std::string flacHeaderOnly(uint64_t totalSamples) {
  std::string s("fLaC");
  auto putBig = [&s](uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // The high bit marks this block as the last one, type 0 is STREAMINFO, and the low bytes give
  // its length of 34.
  putBig(0x80000000u | 34u, 4);  // last metadata block, STREAMINFO, 34 bytes
  putBig(4096, 2);               // smallest and largest block size
  putBig(4096, 2);
  putBig(0, 3);  // smallest and largest frame size: unknown
  putBig(0, 3);
  // Sample rate (20 bits), channels - 1 (3), bits per sample - 1 (5), samples (36).
  const uint64_t rate = 44100, channelsLess1 = 0, bitsLess1 = 15;
  // The fields are packed from the top of the 64 bits: rate at bit 44, channels at 41, bits at 36.
  // totalSamples is masked to 36 bits, so larger counts lose their high bits.
  putBig((rate << 44) | (channelsLess1 << 41) | (bitsLess1 << 36) | (totalSamples & 0xFFFFFFFFFull), 8);
  s.append(16, '\0');  // MD5 of the audio: unknown
  return s;
}

std::string withXingFrameCount(std::string mp3, uint32_t frames) {
  size_t at = mp3.find("Xing");
  if (at == std::string::npos) at = mp3.find("Info");
  // Flags (big-endian) follow the tag; bit 0 says a frame count comes next.
  if (at == std::string::npos || at + 12 > mp3.size() || (mp3[at + 7] & 1) == 0) return std::string();
  // The frame count is written big-endian right after the flags.
  for (int b = 0; b < 4; ++b) mp3[at + 8 + b] = static_cast<char>((frames >> (24 - 8 * b)) & 0xFF);
  return mp3;
}

}  // namespace zarntest
