// Sound files: read as an uncompressed effect (".wav"), and as music, which
// reads the file through the converting reader (".mp3" and every other kind
// the decoder knows by content).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
  const std::string wav = zarnfuzz::writeScratch("input.wav", data, size);
  int32_t bytes = 0;
  int32_t format = 0;
  int32_t frequency = 0;
  std::free(e2daudio::CDReadSoundFile(wav, &bytes, &format, &frequency));
  // The player decodes its file with the converting reader, the same call a
  // separate read of "input.mp3" would make: the decode runs once, inside it
  // (a file that decodes to the reader's cap costs seconds a read).
  std::string error;
  e2daudio::MusicPlayer::createWithContentsOfFile(zarnfuzz::scratchDir() + "/input.mp3", &error);
  return 0;
}
