#include "audio/CDSoundFileReaders.h"

#include <AL/al.h>
#include <sndfile.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace e2daudio {
namespace {

// Closes the file on every path out of a reader.
struct SoundFile {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  explicit SoundFile(const std::string& path) { file = sf_open(path.c_str(), SFM_READ, &info); }
  ~SoundFile() {
    if (file) sf_close(file);
  }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;
};

bool hostIsLittleEndian() {
  const uint16_t probe = 1;
  unsigned char first;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return std::string();
  std::string ext = name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

bool CDAudioDataSize(int64_t frames, int64_t bytesPerFrame, int32_t* outSize) {
  if (frames < 0 || bytesPerFrame <= 0) return false;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  if (frames > limit / bytesPerFrame) return false;
  *outSize = static_cast<int32_t>(frames * bytesPerFrame);
  return true;
}

void* CDReadSoundFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq) {
  std::string ext = lowerExtension(path);
  if (ext.empty() || ext == "wav") return CDReadPCMWaveFile(path, outSize, outFormat, outFreq);
  return CDReadConvertedAudioFile(path, outSize, outFormat, outFreq);
}

void* CDReadPCMWaveFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq) {
  SoundFile f(path);
  if (!f.file) return nullptr;
  const int channels = f.info.channels;
  int bits = 0;
  switch (f.info.format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16: bits = 16; break;
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8: bits = 8; break;
    default: return nullptr;  // compressed, 24/32-bit or floating point
  }
  if (channels < 1 || channels > 2) return nullptr;
  if (bits == 16) {
    // The samples go to OpenAL as stored: a big-endian file is refused.
    bool swapped = sf_command(f.file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) != 0;
    bool bigEndian = hostIsLittleEndian() ? swapped : !swapped;
    if (bigEndian) return nullptr;
  }
  int32_t size = 0;
  if (!CDAudioDataSize(f.info.frames, static_cast<int64_t>(channels) * (bits / 8), &size)) return nullptr;
  void* data = std::calloc(static_cast<size_t>(size) + 1, 1);
  if (!data) return nullptr;
  sf_count_t got = size > 0 ? sf_read_raw(f.file, data, size) : 0;
  if (got < 0 || sf_error(f.file) != SF_ERR_NO_ERROR) {
    std::free(data);
    return nullptr;
  }
  *outSize = static_cast<int32_t>(got);
  if (bits == 16)
    *outFormat = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  else
    *outFormat = channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
  *outFreq = f.info.samplerate;
  return data;
}

void* CDReadConvertedAudioFile(const std::string& path, int32_t* outSize, int32_t* outFormat,
                               int32_t* outFreq) {
  SoundFile f(path);
  if (!f.file) return nullptr;
  const int channels = f.info.channels;
  if (channels < 1 || channels > 2) return nullptr;
  const int64_t bytesPerFrame = 2 * static_cast<int64_t>(channels);
  int32_t size = 0;
  if (!CDAudioDataSize(f.info.frames, bytesPerFrame, &size)) return nullptr;
  // Frames the decoder does not deliver stay silent.
  void* data = std::calloc(static_cast<size_t>(size) + 1, 1);
  if (!data) return nullptr;
  sf_count_t frames = size / bytesPerFrame;
  sf_count_t got = frames > 0 ? sf_readf_short(f.file, static_cast<short*>(data), frames) : 0;
  if (got < 0 || sf_error(f.file) != SF_ERR_NO_ERROR) {
    std::free(data);
    return nullptr;
  }
  *outSize = size;
  *outFormat = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  *outFreq = f.info.samplerate;
  return data;
}

}  // namespace e2daudio
