// Sounds are synthesised from fixed note tables and a seeded noise source, so
// the same sources always give the same files.
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/content/Media.h"
#include "tools/formats/OutputFile.h"

namespace zarncontent {
namespace {

// Used both as the files' sample rate and to turn seconds into sample indices: for example, 0.12 s
// is 2646 samples.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// libsndfile writes into memory through these callbacks.
struct Memory {
  // Grows only when a write reaches past its end; pos may point beyond it after a seek.
  std::vector<unsigned char> bytes;
  sf_count_t pos = 0;
};
sf_count_t memLength(void* u) { return static_cast<sf_count_t>(static_cast<Memory*>(u)->bytes.size()); }
sf_count_t memSeek(sf_count_t off, int whence, void* u) {
  auto* m = static_cast<Memory*>(u);
  // A seek past the end is allowed; a later write fills the gap with zero bytes through the resize
  // in memWrite.
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : static_cast<sf_count_t>(m->bytes.size());
  m->pos = base + off;
  return m->pos;
}
sf_count_t memRead(void* ptr, sf_count_t n, void* u) {
  auto* m = static_cast<Memory*>(u);
  const sf_count_t left = static_cast<sf_count_t>(m->bytes.size()) - m->pos;
  // When pos lies at or past the end, left is zero or negative, so k clamps to 0 and nothing is
  // copied.
  const sf_count_t k = std::max<sf_count_t>(0, std::min(n, left));
  if (k > 0) std::memcpy(ptr, m->bytes.data() + m->pos, static_cast<std::size_t>(k));
  m->pos += k;
  return k;
}
sf_count_t memWrite(const void* ptr, sf_count_t n, void* u) {
  auto* m = static_cast<Memory*>(u);
  const auto end = static_cast<std::size_t>(m->pos + n);
  if (end > m->bytes.size()) m->bytes.resize(end);
  std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<std::size_t>(n));
  m->pos += n;
  return n;
}
sf_count_t memTell(void* u) { return static_cast<Memory*>(u)->pos; }

// Encodes into memory first and writes the file only once sf_close has succeeded, because the
// encoder may still emit bytes when it closes.
void writeSound(const std::string& path, const std::vector<float>& samples, bool mp3) {
  Memory mem;
  SF_VIRTUAL_IO io{memLength, memSeek, memRead, memWrite, memTell};
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = mp3 ? (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &mem);
  if (!f) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size()));
  if (sf_close(f) != 0) throw std::runtime_error(path + ": could not finish the sound");
  zarnformats::writeFileAtomic(path, zarnformats::Bytes(mem.bytes.begin(), mem.bytes.end()));
}

// Semitone 0 is 220 Hz, 12 is 440 Hz and -12 is 110 Hz.
double noteHz(int semitone) { return 220.0 * std::pow(2.0, semitone / 12.0); }

// A tone with a short attack and an exponential fade.
void addTone(std::vector<float>& out, double start, double length, double hz, double volume, bool square) {
  const auto from = static_cast<std::size_t>(start * kRate);
  const auto n = static_cast<std::size_t>(length * kRate);
  // The buffer grows to hold the tone, and the tone is added to what is already there, so
  // overlapping tones mix.
  if (out.size() < from + n) out.resize(from + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double s = std::sin(2 * kPi * hz * t);
    if (square) s = s >= 0 ? 0.6 : -0.6;
    // The attack reaches full volume after 5 ms (t * 200 = 1), and the fade ends at e^-3, about
    // 0.05, at the end of length.
    const double env = std::min(1.0, t * 200) * std::exp(-3.0 * t / length);
    out[from + i] += static_cast<float>(s * env * volume);
  }
}

class Noise {
 public:
  explicit Noise(unsigned seed) : state_(seed) {}
  double next() {
    // A linear congruential step, wrapping modulo 2^32 through unsigned overflow. Its top 24 bits
    // are mapped to [-1, 1).
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
  }

 private:
  unsigned state_;
};

void addNoise(std::vector<float>& out, double start, double length, double volume, unsigned seed, double smooth) {
  Noise noise(seed);
  const auto from = static_cast<std::size_t>(start * kRate);
  const auto n = static_cast<std::size_t>(length * kRate);
  if (out.size() < from + n) out.resize(from + n, 0.0f);
  double held = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // A one-pole low-pass: the larger smooth is, the duller the burst. writeSounds passes values
    // from 0.3 to 0.6.
    held = held * smooth + noise.next() * (1 - smooth);
    const double t = static_cast<double>(i) / kRate;
    out[from + i] += static_cast<float>(held * volume * std::exp(-4.0 * t / length));
  }
}

// Summed tones can exceed 1, so samples are clamped to ±0.95 before encoding.
void clip(std::vector<float>& s) {
  for (float& v : s) v = std::max(-0.95f, std::min(0.95f, v));
}

// A four-bar loop: melody over a bass line, key and speed per track.
std::vector<float> musicTrack(int track) {
  static const int kMelodies[4][16] = {
      {0, 4, 7, 4, 9, 7, 4, 2, 0, 4, 7, 12, 11, 7, 4, 2},
      {0, 3, 7, 10, 7, 3, 5, 7, 8, 7, 5, 3, 2, 3, 5, 7},
      {7, 5, 4, 2, 0, 2, 4, 5, 7, 9, 7, 5, 4, 2, 4, 0},
      {0, 0, 7, 7, 9, 9, 7, -1, 5, 5, 4, 4, 2, 2, 0, -1},
  };
  // Tracks 4 to 7 reuse the four melodies. The key shifts by track: track 0 sits 5 semitones down,
  // track 7 sits 9 semitones up.
  const int* melody = kMelodies[track % 4];
  const int key = track * 2 - 5;
  const double beat = 0.22 + 0.02 * (track % 3);
  std::vector<float> out;
  for (int i = 0; i < 16; ++i) {
    // An entry of -1 is a rest; odd tracks play the melody as a square wave. The bass is two
    // octaves below the melody and alternates between the key's root and a fourth above it every
    // four beats.
    if (melody[i] >= 0) addTone(out, i * beat, beat * 1.6, noteHz(key + melody[i] + 12), 0.25, track % 2 == 1);
    if (i % 4 == 0) addTone(out, i * beat, beat * 4, noteHz(key + (i / 4 % 2 ? 5 : 0) - 12), 0.2, false);
  }
  // Notes ring past their beat (the bass for four beats), so the buffer is cut to exactly 16
  // beats. For track 0 that is 16 * 0.22 * 22050 = 77616 samples.
  out.resize(static_cast<std::size_t>(16 * beat * kRate));   // loops cleanly on the bar
  clip(out);
  return out;
}

}  // namespace

void writeSounds(const std::string& root) {
  for (int t = 0; t < 8; ++t) writeSound(root + "/" + std::to_string(t) + ".mp3", musicTrack(t), true);
  struct Effect {
    std::string name;
    int kind;   // 0 rising tone, 1 falling tone, 2 noise burst, 3 chime
    int pitch;
  };
  std::vector<Effect> effects = {
      {"attack.wav", 2, 0}, {"0.wav", 0, 0},  {"1.wav", 1, 3},     {"2.wav", 3, 5},     {"4.wav", 2, 1},
      {"5.wav", 0, 7},      {"6.wav", 1, 9},  {"8.wav", 3, 12},    {"9.wav", 2, 2},     {"10.wav", 0, 4},
      {"11.mp3", 3, 7},     {"death.mp3", 1, -5}, {"levelup.mp3", 3, 0}, {"opening.wav", 3, 2},
      {"pointer2.mp3", 0, 12}, {"sword.mp3", 2, 3}, {"stun.mp3", 1, 6},
  };
  std::vector<Effect> all = effects;
  // m0 to m20 cycle through kinds 0 to 3, with pitches from -8 to 12.
  for (int i = 0; i <= 20; ++i) all.push_back({"m" + std::to_string(i) + ".mp3", i % 4, i - 8});
  // Only noise bursts consume a seed, so each burst differs while every run still yields the same
  // files.
  unsigned seed = 7;
  for (const Effect& e : all) {
    std::vector<float> s;
    switch (e.kind) {
      case 0: for (int k = 0; k < 3; ++k) addTone(s, 0.05 * k, 0.12, noteHz(e.pitch + 4 * k), 0.4, true); break;
      case 1: for (int k = 0; k < 3; ++k) addTone(s, 0.06 * k, 0.15, noteHz(e.pitch - 3 * k), 0.4, false); break;
      case 2: addNoise(s, 0, 0.18, 0.7, seed++, 0.3 + 0.1 * (e.pitch % 4)); break;
      default: addTone(s, 0, 0.4, noteHz(e.pitch + 12), 0.35, false); addTone(s, 0.1, 0.4, noteHz(e.pitch + 19), 0.3, false); break;
    }
    clip(s);
    const std::string& name = e.name;
    // The file's extension chooses the format: ".mp3" gives MPEG layer III, anything else 16-bit
    // WAV.
    writeSound(root + "/" + name, s, name.compare(name.size() - 4, 4, ".mp3") == 0);
  }
}

}  // namespace zarncontent
