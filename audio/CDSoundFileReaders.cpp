#include "audio/CDSoundFileReaders.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "host/regular_file.h"

namespace e2daudio {
namespace {

// Closes the file on every path out of a reader.
struct SoundFile {
  SNDFILE* file = nullptr;
  SF_INFO info{};
  // Only a regular file is decoded: a FIFO or a device is refused at once
  // instead of being waited on or read without end. The file is read in
  // parts, so no size cap applies.
  explicit SoundFile(const std::string& path) {
    host::RegularFile opened(path);
    if (!opened.isOpen()) return;
    file = sf_open_fd(opened.release(), SFM_READ, &info, SF_TRUE);
  }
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

// Frames decoded per read.
constexpr size_t kDecodeChunkFrames = 16384;

// Decoders whose samples are floating point and may pass full scale: their
// samples are read as floats and clipped here, since the library's own
// integer conversion wraps or rescales them.
bool decodesToFloat(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III: return true;
    default: return false;
  }
}

// Full-scale floats to 16 bits: each sample x 32767, rounded, clipped to
// -32768..32767; not-a-number gives 0.
void convertFloatSamples(const float* in, size_t count, int16_t* out) {
  for (size_t i = 0; i < count; ++i) {
    const double v = static_cast<double>(in[i]) * 32767.0;
    if (v >= 32767.0)
      out[i] = 32767;
    else if (v <= -32768.0)
      out[i] = -32768;
    else if (v == v)
      out[i] = static_cast<int16_t>(std::lrint(v));
    else
      out[i] = 0;  // not a number
  }
}

// A heap block of 16-bit samples (C allocator, as the readers hand over)
// that grows as decoding delivers; freed unless released.
class GrowingBlock {
 public:
  // Growth by doubling stops at `limit` bytes of capacity (more is given
  // only when asked for at once).
  explicit GrowingBlock(size_t limit) : limit_(limit) {}
  ~GrowingBlock() { std::free(data_); }
  GrowingBlock(const GrowingBlock&) = delete;
  GrowingBlock& operator=(const GrowingBlock&) = delete;

  size_t size() const { return size_; }
  // Room for `bytes` more past the committed size; null when memory runs out.
  int16_t* extend(size_t bytes) {
    if (bytes > capacity_ - size_) {
      const size_t capacity = std::max(size_ + bytes, std::min(capacity_ * 2, limit_));
      void* grown = std::realloc(data_, capacity);
      if (!grown) return nullptr;
      data_ = static_cast<unsigned char*>(grown);
      capacity_ = capacity;
    }
    return reinterpret_cast<int16_t*>(data_ + size_);
  }
  void commit(size_t bytes) { size_ += bytes; }
  // Hands the block over, trimmed to its size (never a null block for a
  // successful empty decode).
  void* release() {
    void* trimmed = std::realloc(data_, size_ > 0 ? size_ : 1);
    if (!trimmed) return nullptr;
    data_ = nullptr;
    size_ = capacity_ = 0;
    return trimmed;
  }

 private:
  unsigned char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t limit_;
};

// The log lines of a failed read.
std::string unreadableLine(const std::string& path) { return "sound file " + path + " cannot be opened or decoded"; }
std::string claimPastCapLine(const std::string& path, int64_t claimed) {
  return "sound file " + path + " is refused: it claims " + std::to_string(claimed) +
         " bytes of samples, more than the " + std::to_string(kCDMaxSoundBytes) + " a sound may take";
}
std::string decodedPastCapLine(const std::string& path) {
  return "sound file " + path + " is refused: it decodes to more than the " + std::to_string(kCDMaxSoundBytes) +
         " bytes of samples a sound may take";
}

// The bytes a header's frame count claims, saturated at the 64-bit range.
int64_t claimedBytes(sf_count_t frames, int64_t bytesPerFrame) {
  const int64_t limit = std::numeric_limits<int64_t>::max();
  return frames > limit / bytesPerFrame ? limit : frames * bytesPerFrame;
}

// Whether a header's claim of `frames` frames (not negative) stays within the
// cap; when it does not, the reason says so.
bool claimFitsCap(const std::string& path, sf_count_t frames, int64_t bytesPerFrame, std::string* reason) {
  int32_t size = 0;
  if (CDAudioDataSize(frames, bytesPerFrame, &size) && static_cast<size_t>(size) <= kCDMaxSoundBytes) return true;
  *reason = claimPastCapLine(path, claimedBytes(frames, bytesPerFrame));
  return false;
}

// Hands a reader's result on, with the line to log when it failed: the
// reader's own reason, or that the file cannot be opened or decoded.
void* finishRead(void* data, const std::string& path, const std::string& reason, std::string* failure) {
  if (!data && failure) *failure = reason.empty() ? unreadableLine(path) : reason;
  return data;
}

void* readPCMWave(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                  std::string* reason) {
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
  // The claim (which the library cuts to what the file can hold) is checked
  // before anything is allocated: a file past the cap is refused whole.
  const int64_t bytesPerFrame = static_cast<int64_t>(channels) * (bits / 8);
  if (f.info.frames < 0 || !claimFitsCap(path, f.info.frames, bytesPerFrame, reason)) return nullptr;
  const size_t size = static_cast<size_t>(f.info.frames * bytesPerFrame);
  // The block grows with what the file delivers: a few bytes claiming
  // 10^7 frames reserve nothing for them.
  const size_t chunk = kDecodeChunkFrames * 4;
  GrowingBlock block(size);
  for (;;) {
    const size_t want = std::min(chunk, size - block.size());
    if (want == 0) break;
    void* out = block.extend(want);
    if (!out) return nullptr;
    const sf_count_t got = sf_read_raw(f.file, out, static_cast<sf_count_t>(want));
    if (got < 0 || sf_error(f.file) != SF_ERR_NO_ERROR) return nullptr;
    block.commit(static_cast<size_t>(got));
    if (got == 0) break;
  }
  const int32_t got = static_cast<int32_t>(block.size());
  void* data = block.release();
  if (!data) return nullptr;
  *outSize = got;
  if (bits == 16)
    *outFormat = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  else
    *outFormat = channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
  *outFreq = f.info.samplerate;
  return data;
}

void* readConverted(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                    std::string* reason) {
  SoundFile f(path);
  if (!f.file) return nullptr;
  const int channels = f.info.channels;
  if (channels < 1 || channels > 2) return nullptr;
  const size_t bytesPerFrame = 2 * static_cast<size_t>(channels);
  // A frame count past the cap is refused before anything is allocated; one
  // within it is not trusted further: the block grows with what the decoder
  // actually delivers, up to the cap. The library's largest count means it
  // does not know the length.
  if (f.info.frames >= 0 && f.info.frames != SF_COUNT_MAX &&
      !claimFitsCap(path, f.info.frames, static_cast<int64_t>(bytesPerFrame), reason)) {
    return nullptr;
  }
  const bool floats = decodesToFloat(f.info.format);
  GrowingBlock block(kCDMaxSoundBytes + bytesPerFrame);
  std::vector<float> scratch;
  for (;;) {
    const size_t room = (kCDMaxSoundBytes - block.size()) / bytesPerFrame;
    // One frame past the cap is asked for, to tell a file that ends at the
    // cap from one that goes on.
    const size_t frames = std::min(kDecodeChunkFrames, room + 1);
    int16_t* out = block.extend(frames * bytesPerFrame);
    if (!out) return nullptr;
    sf_count_t got;
    if (floats) {
      scratch.resize(frames * channels);
      got = sf_readf_float(f.file, scratch.data(), static_cast<sf_count_t>(frames));
      if (got > 0) convertFloatSamples(scratch.data(), static_cast<size_t>(got) * channels, out);
    } else {
      got = sf_readf_short(f.file, out, static_cast<sf_count_t>(frames));
    }
    if (got < 0 || sf_error(f.file) != SF_ERR_NO_ERROR) return nullptr;
    block.commit(static_cast<size_t>(got) * bytesPerFrame);
    if (block.size() > kCDMaxSoundBytes) {
      *reason = decodedPastCapLine(path);
      return nullptr;
    }
    if (got == 0) break;
  }
  const int32_t size = static_cast<int32_t>(block.size());
  void* data = block.release();
  if (!data) return nullptr;
  *outSize = size;
  *outFormat = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  *outFreq = f.info.samplerate;
  return data;
}

}  // namespace

bool CDAudioDataSize(int64_t frames, int64_t bytesPerFrame, int32_t* outSize) {
  if (frames < 0 || bytesPerFrame <= 0) return false;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  if (frames > limit / bytesPerFrame) return false;
  *outSize = static_cast<int32_t>(frames * bytesPerFrame);
  return true;
}

void* CDReadSoundFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                      std::string* failure) {
  std::string ext = lowerExtension(path);
  if (ext.empty() || ext == "wav") return CDReadPCMWaveFile(path, outSize, outFormat, outFreq, failure);
  return CDReadConvertedAudioFile(path, outSize, outFormat, outFreq, failure);
}

void* CDReadPCMWaveFile(const std::string& path, int32_t* outSize, int32_t* outFormat, int32_t* outFreq,
                        std::string* failure) {
  std::string reason;
  return finishRead(readPCMWave(path, outSize, outFormat, outFreq, &reason), path, reason, failure);
}

void* CDReadConvertedAudioFile(const std::string& path, int32_t* outSize, int32_t* outFormat,
                               int32_t* outFreq, std::string* failure) {
  std::string reason;
  return finishRead(readConverted(path, outSize, outFormat, outFreq, &reason), path, reason, failure);
}

}  // namespace e2daudio
