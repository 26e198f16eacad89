// Sound files: read as an uncompressed effect (".wav"), through the converting
// reader (".mp3" and every other kind the decoder knows by content) and as
// music.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <cstdlib>
#include <string>

#include "audio/CDSoundFileReaders.h"
#include "audio/MusicPlayer.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const char* name : {"input.wav", "input.mp3"}) {
    const std::string path = zarnfuzz::writeScratch(name, data, size);
    int32_t bytes = 0;
    int32_t format = 0;
    int32_t frequency = 0;
    std::free(e2daudio::CDReadSoundFile(path, &bytes, &format, &frequency));
  }
  std::string error;
  e2daudio::MusicPlayer::createWithContentsOfFile(zarnfuzz::scratchDir() + "/input.mp3", &error);
  return 0;
}
