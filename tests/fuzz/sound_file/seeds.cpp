#include <cmath>
#include <vector>

#include "audio/CDSoundFileReaders.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

ZARN_FUZZ_SEEDS(sound_file) {
  zarntest::Tone mono8;
  mono8.bits = 8;
  mono8.frames = 200;
  seeds.add("mono8.wav", zarntest::wavBytes(mono8));
  zarntest::Tone stereo16;
  stereo16.channels = 2;
  stereo16.frames = 300;
  seeds.add("stereo16.wav", zarntest::wavBytes(stereo16));
  zarntest::Tone loud;
  loud.frames = 1152 * 4;
  loud.amplitude = 0.98;
  zarntest::TempDir dir;
  if (zarntest::writeMp3(dir.file("tone.mp3"), loud)) seeds.add("tone.mp3", zarntest::readFile(dir.file("tone.mp3")));

  // Headers alone whose mono 16-bit samples claim the content cap, and one
  // frame past it: both readers take the one claim and refuse the other
  // before anything is allocated.
  const uint64_t capFrames = e2daudio::kCDMaxSoundBytes / 2;
  seeds.add("claims-the-cap.flac", zarntest::flacHeaderOnly(capFrames));
  seeds.add("claims-past-the-cap.flac", zarntest::flacHeaderOnly(capFrames + 1));

  // The compressed and floating-point kinds the converting reader takes.
  std::vector<float> samples(2048);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(0.9 * std::sin(0.05 * i));
  const struct {
    zarntest::SoundFormat format;
    const char* name;
  } kinds[] = {{zarntest::SoundFormat::OggVorbis, "tone.ogg"},
               {zarntest::SoundFormat::Flac16, "tone.flac"},
               {zarntest::SoundFormat::AiffcFloat, "tone.aifc"},
               {zarntest::SoundFormat::CafFloat, "tone.caf"}};
  for (const auto& kind : kinds) {
    if (zarntest::writeSamples(dir.file(kind.name), kind.format, 1, 22050, samples)) {
      seeds.add(kind.name, zarntest::readFile(dir.file(kind.name)));
    }
  }
}
