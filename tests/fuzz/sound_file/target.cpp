// Sound files: read as an uncompressed effect (".wav"), through the converting
// reader (".mp3" and every other kind the decoder knows by content) and as
// music.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "audio/CDSoundFileReaders.h"
#include "audio/MusicPlayer.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is written once a run; "input.mp3" names the same file.
  static const bool linked = [] {
    std::error_code error;
    std::filesystem::create_symlink("input.wav", zarnfuzz::scratchDir() + "/input.mp3", error);
    return !error;
  }();
  (void)linked;
  zarnfuzz::writeScratch("input.wav", data, size);
  bool converted = false;
  for (const char* name : {"input.wav", "input.mp3"}) {
    int32_t bytes = 0;
    int32_t format = 0;
    int32_t frequency = 0;
    void* pcm = e2daudio::CDReadSoundFile(zarnfuzz::scratchDir() + "/" + name, &bytes, &format, &frequency);
    converted = pcm != nullptr;
    std::free(pcm);
  }
  // The player reads the file through the converting reader again, so an
  // input that reader refused is refused by the player the same way: the
  // player (a decode and a thread) is made only for the others.
  if (converted) {
    std::string error;
    e2daudio::MusicPlayer::createWithContentsOfFile(zarnfuzz::scratchDir() + "/input.mp3", &error);
  }
  return 0;
}
