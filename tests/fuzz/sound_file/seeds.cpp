#include "tests/fuzz/support/seeds.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

ZARN_FUZZ_SEEDS(sound_file) {
  zarntest::ToneSpec mono8;
  mono8.bits = 8;
  mono8.frames = 200;
  seeds.add("mono8.wav", zarntest::wavBytes(mono8));
  zarntest::ToneSpec stereo16;
  stereo16.channels = 2;
  stereo16.frames = 300;
  seeds.add("stereo16.wav", zarntest::wavBytes(stereo16));
  zarntest::ToneSpec loud;
  loud.frames = 1152 * 4;
  loud.amplitude = 0.98;
  zarntest::TempDir dir;
  if (zarntest::writeMp3(dir.file("tone.mp3"), loud)) seeds.add("tone.mp3", zarntest::readFile(dir.file("tone.mp3")));
}
