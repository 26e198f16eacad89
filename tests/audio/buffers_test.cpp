// Sound buffers and file loading: the buffer table, the readers, the buffer
// manager, asynchronous loading, name resolution, size limits.
#include <AL/al.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "audio/CDAsynchBufferLoader.h"
#include "audio/CDBufferManager.h"
#include "audio/CDConstants.h"
#include "audio/CDSoundEngine.h"
#include "audio/CDSoundFileReaders.h"
#include "audio/CDUtilities.h"
#include "host/notification_center.h"
#include "tests/audio/audio_test_support.h"
#include "tests/support/busy_machine.h"
#include "tests/support/child_within.h"
#include "tests/support/peak_memory.h"

namespace {

using namespace e2daudio;
using zarntest::Tone;

// Fixture over EngineTest with two helpers: one fills a buffer from memory, the other calls the
// file reader directly into a result the test owns.
class BufferTest : public audiotest::EngineTest {
 protected:
  bool loadSilence(int id) {
    // Value 128 is the midpoint of unsigned 8-bit PCM, so this is 64 frames of silence, mono at
    // 8000 Hz.
    std::vector<uint8_t> pcm(64, 128);
    return engine_->loadBufferFromData(id, pcm.data(), AL_FORMAT_MONO8, 64, 8000);
  }
  struct Read {
    void* data = nullptr;
    // Out-parameters start at -1 so a test can see whether the reader wrote them; the block is
    // released with free, which does nothing for null.
    int32_t size = -1, format = -1, freq = -1;
    ~Read() { std::free(data); }
  };
  void read(const std::string& name, Read& r) {
    r.data = CDReadSoundFile(dir_.file(name), &r.size, &r.format, &r.freq);
  }
};

// Six slots exist at first; loading id 6 grows the table by sixteen to 22, and id 22 grows it to
// 38.
TEST_F(BufferTest, TableGrowsInStepsOfSixteen) {
  EXPECT_EQ(engine_->bufferTotal(), 6);
  for (int id = 0; id < 6; ++id) ASSERT_TRUE(loadSilence(id));
  EXPECT_EQ(engine_->bufferTotal(), 6);
  ASSERT_TRUE(loadSilence(6));
  EXPECT_EQ(engine_->bufferTotal(), 22);
  ASSERT_TRUE(loadSilence(22));
  EXPECT_EQ(engine_->bufferTotal(), 38);
  for (int id = 0; id < 38; ++id) {
    // Growth creates an OpenAL buffer for every new slot, so even empty slots have a nonzero name;
    // only ids 0 to 6 and 22 are loaded.
    EXPECT_NE(engine_->bufferInfo(id)->alBuffer, 0u) << id;
    EXPECT_EQ(engine_->bufferInfo(id)->state, (id <= 6 || id == 22) ? kCDBufferStateLoaded : kCDBufferStateEmpty);
  }
  // A fresh engine asked for id 40 grows 6 to 22 to 38 to 54, the first size whose table holds the
  // id.
  auto fresh = std::make_shared<CDSoundEngine>();
  ASSERT_TRUE(fresh->loadBufferFromData(40, std::vector<uint8_t>(8, 128).data(), AL_FORMAT_MONO8, 8, 8000));
  EXPECT_EQ(fresh->bufferTotal(), 54);
  EXPECT_FALSE(fresh->loadBufferFromData(-1, std::vector<uint8_t>(8).data(), AL_FORMAT_MONO8, 8, 8000));
}

// The manager hands out ids 0 to 6 in order; the seventh file, id 6, is the first past the initial
// six slots and grows the table to 22.
TEST_F(BufferTest, BufferManagerHandsOutIdsAndGrowsTheTableOnTheSeventh) {
  CDBufferManager manager(engine_.get());
  for (int i = 0; i < 7; ++i) {
    std::string name = "fx" + std::to_string(i) + ".wav";
    addWav(name);
    EXPECT_EQ(manager.bufferForFile(name, true), i);
  }
  EXPECT_EQ(engine_->bufferTotal(), 22);
  EXPECT_EQ(manager.bufferForFile("fx3.wav", true), 3);  // already loaded
  // With the load flag false the manager only looks the name up, so an unknown file answers -1 and
  // nothing is loaded.
  EXPECT_EQ(manager.bufferForFile("never.wav", false), -1);
  // A failed load hands its id back at once: the next new file takes it.
  EXPECT_EQ(manager.bufferForFile("missing.wav", true), -1);
  addWav("next.wav");
  EXPECT_EQ(manager.bufferForFile("next.wav", true), 7);
  // A released id is reused by the next file.
  manager.releaseBufferForFile("fx2.wav");
  EXPECT_EQ(engine_->bufferInfo(2)->state, kCDBufferStateEmpty);
  EXPECT_EQ(manager.bufferForFile("fx2.wav", false), -1);
  addWav("again.wav");
  EXPECT_EQ(manager.bufferForFile("again.wav", true), 2);
  manager.releaseBufferForFile("not-loaded.wav");  // nothing happens
  // The id freed for fx2.wav was taken again by again.wav, so no freed id remains.
  EXPECT_TRUE(manager.freedBuffers().empty());
}

struct WavCase {
  int channels;
  int bits;
  ALenum format;
  // A frame is 2, 2, 1 and 4 bytes in these cases, so the duration is bytes / rate times 0.5, 0.5,
  // 1 and 0.25.
  float durationFactor;
};

TEST_F(BufferTest, WaveFilesLoadWithTheirFormats) {
  const WavCase cases[] = {{1, 16, AL_FORMAT_MONO16, 0.5f},
                           {2, 8, AL_FORMAT_STEREO8, 0.5f},
                           {1, 8, AL_FORMAT_MONO8, 1.0f},
                           {2, 16, AL_FORMAT_STEREO16, 0.25f}};
  int id = 0;
  for (const WavCase& c : cases) {
    // 5512 frames at 11025 Hz last 0.49995 s, inside the 0.001 tolerance of 0.5 checked below.
    Tone tone{c.channels, c.bits, 11025, 5512};
    std::string name = "t" + std::to_string(id) + ".wav";
    addWav(name, tone);
    Read r;
    read(name, r);
    ASSERT_NE(r.data, nullptr) << name;
    // For mono 16-bit this is 5512 × 1 × 16 / 8 = 11024 bytes.
    const int32_t bytes = tone.frames * c.channels * c.bits / 8;
    EXPECT_EQ(r.format, c.format);
    EXPECT_EQ(r.freq, 11025);
    EXPECT_EQ(r.size, bytes);
    // The samples are handed over exactly as stored.
    std::string file = zarntest::wavBytes(tone);
    // The samples start 44 bytes in, after the RIFF, fmt and data chunk headers.
    EXPECT_EQ(std::memcmp(r.data, file.data() + 44, static_cast<size_t>(bytes)), 0);

    ASSERT_TRUE(engine_->loadBuffer(id, name));
    EXPECT_EQ(engine_->bufferSizeInBytes(id), bytes);
    EXPECT_EQ(engine_->bufferFrequencyInHertz(id), 11025);
    EXPECT_EQ(engine_->bufferInfo(id)->alFormat, c.format);
    EXPECT_FLOAT_EQ(engine_->bufferDurationInSeconds(id), static_cast<float>(bytes) / 11025 * c.durationFactor);
    EXPECT_NEAR(engine_->bufferDurationInSeconds(id), 0.5f, 0.001f);
    ++id;
  }
  // Id 5 was never loaded, so each of its queries answers -1.
  EXPECT_EQ(engine_->bufferSizeInBytes(5), -1);
  EXPECT_EQ(engine_->bufferFrequencyInHertz(5), -1);
  EXPECT_FLOAT_EQ(engine_->bufferDurationInSeconds(5), -1.0f);
}

TEST_F(BufferTest, UnsupportedWaveLayoutsFail) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"24bit.wav", zarntest::wavBytes({1, 24, 8000, 100})},
      {"32bit.wav", zarntest::wavBytes({1, 32, 8000, 100})},
      {"three.wav", zarntest::wavBytes({3, 16, 8000, 100})},
      {"bigendian.wav", zarntest::rifxBytes({1, 16, 8000, 100})},
      {"garbage.wav", std::string("RIFF\x10\0\0\0WAVEjunk", 16)},
      {"empty.wav", std::string()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(dir_.write(c.name, c.bytes));
    Read r;
    read(c.name, r);
    EXPECT_EQ(r.data, nullptr) << c.name;
    EXPECT_EQ(r.size, -1) << c.name;  // out-parameters untouched
    EXPECT_FALSE(engine_->loadBuffer(0, c.name)) << c.name;
    // A failed load leaves the slot marked failed rather than empty.
    EXPECT_EQ(engine_->bufferInfo(0)->state, kCDBufferStateFailed) << c.name;
  }
  EXPECT_FALSE(engine_->loadBuffer(0, "does-not-exist.wav"));
  EXPECT_FALSE(engine_->loadBuffer(0, ""));
}

// A sound file that cannot be opened or decoded is named in the log the
// first time it is loaded, and never again.
TEST_F(BufferTest, AnUnreadableFileIsLoggedOnceByName) {
  const std::string wav = zarntest::wavBytes({1, 16, 8000, 100});
  // The first 20 bytes of a valid file, cut off inside its header.
  ASSERT_TRUE(dir_.write("cut.wav", wav.substr(0, 20)));
  ASSERT_TRUE(dir_.write("noise.mp3", std::string(300, 'x')));
  for (const char* name : {"gone.wav", "cut.wav", "noise.mp3"}) {
    // Output is captured per name, so three failed loads of it must produce exactly one line.
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine_->loadBuffer(0, name)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "e2d: sound file " + CDUtilities::fullPathFromRelativePath(name) + " cannot be opened or decoded\n")
        << name;
  }
}

TEST_F(BufferTest, Mp3FilesLoadAsSixteenBitPcm) {
  for (int channels : {1, 2}) {
    Tone tone{channels, 16, 22050, 11025};
    std::string name = "tone" + std::to_string(channels) + ".mp3";
    addMp3(name, tone);
    Read r;
    read(name, r);
    ASSERT_NE(r.data, nullptr);
    EXPECT_EQ(r.format, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
    EXPECT_EQ(r.freq, 22050);
    // Sixteen-bit samples give 2 bytes per channel per frame; the tolerance allows two 1152-frame
    // blocks either way.
    EXPECT_NEAR(r.size, 11025 * 2 * channels, 2 * 1152 * 2 * channels);
    int peak = 0;
    const int16_t* s = static_cast<const int16_t*>(r.data);
    for (int32_t i = 0; i < r.size / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    // 8000 of the 32767 full scale is about a quarter, half the tone's level.
    EXPECT_GT(peak, 8000);  // a 0.5 full-scale tone survives encoding
    ASSERT_TRUE(engine_->loadBuffer(channels, name));
    EXPECT_NEAR(engine_->bufferDurationInSeconds(channels), 0.5f, 0.06f);
  }
}

TEST_F(BufferTest, FilesAreDispatchedByExtension) {
  const std::string eightBit = zarntest::wavBytes({1, 8, 8000, 800});
  struct Case {
    const char* name;
    ALenum format;  // 0: refused
  } cases[] = {{"a.wav", AL_FORMAT_MONO8},  {"B.WAV", AL_FORMAT_MONO8}, {"noext", AL_FORMAT_MONO8},
               {"sub.d/plain", AL_FORMAT_MONO8}, {"c.mp3", AL_FORMAT_MONO16}, {"d.caf", AL_FORMAT_MONO16}};
  for (const Case& c : cases) {
    ASSERT_TRUE(dir_.write(c.name, eightBit));
    Read r;
    read(c.name, r);
    ASSERT_NE(r.data, nullptr) << c.name;
    EXPECT_EQ(r.format, c.format) << c.name;
    EXPECT_EQ(r.size, c.format == AL_FORMAT_MONO8 ? 800 : 1600) << c.name;
  }
  // MP3 data under a name without extension goes to the uncompressed reader,
  // which refuses it.
  ASSERT_TRUE(zarntest::writeMp3(dir_.file("music"), {}));
  Read r;
  read("music", r);
  EXPECT_EQ(r.data, nullptr);
}

TEST_F(BufferTest, LoadingIntoALoadedIdReplacesIt) {
  addWav("first.wav", {1, 16, 8000, 8000});
  addWav("second.wav", {1, 8, 8000, 400});
  ASSERT_TRUE(engine_->loadBuffer(0, "first.wav"));
  uint32_t id = engine_->playSound(0, 0, 1.0f, 0.0f, 1.0f, true);
  ASSERT_NE(id, kCDPlayRefused);
  ALuint oldBuffer = engine_->bufferInfo(0)->alBuffer;
  // Reloading an id whose buffer a source is playing stops that source and detaches the buffer
  // before the new data goes in.
  ASSERT_TRUE(engine_->loadBuffer(0, "second.wav"));
  ALint state = 0, attached = -1;
  alGetSourcei(id, AL_SOURCE_STATE, &state);
  alGetSourcei(id, AL_BUFFER, &attached);
  EXPECT_EQ(state, AL_STOPPED);
  EXPECT_EQ(attached, 0);
  EXPECT_EQ(engine_->sourceInfo(0)->attachedBuffer, 0u);
  EXPECT_EQ(engine_->bufferSizeInBytes(0), 400);
  // The old OpenAL buffer may be deleted or refilled: it still exists exactly when the slot kept
  // the same name.
  EXPECT_EQ(alIsBuffer(oldBuffer) == AL_TRUE, engine_->bufferInfo(0)->alBuffer == oldBuffer);
  EXPECT_TRUE(engine_->unloadBuffer(0));
  EXPECT_FALSE(engine_->validateBufferId(0));
  // Id 6 is past the six slots of a table that never grew in this test, so it cannot be unloaded.
  EXPECT_FALSE(engine_->unloadBuffer(6));
  EXPECT_TRUE(engine_->loadBuffer(0, "first.wav"));  // the id can be loaded again
}

TEST_F(BufferTest, AsynchronousLoadingReportsProgressAndCompletion) {
  std::atomic<int> completions{0};
  std::atomic<float> progressAtCompletion{-1};
  // The observer is keyed by the counter's address, which removeObserver uses at the end.
  host::NotificationCenter::defaultCenter().addObserver(&completions, kCDN_AsynchLoadComplete, [&](const void*) {
    progressAtCompletion = engine_->asynchLoadProgress();
    ++completions;
  });
  std::vector<std::shared_ptr<CDBufferLoadRequest>> requests;
  for (int i = 0; i < 4; ++i) {
    std::string name = "async" + std::to_string(i) + ".wav";
    addWav(name);
    requests.push_back(std::make_shared<CDBufferLoadRequest>(i * 10, name));
  }
  // A missing file in the batch fails only its own id, 1; the batch still completes.
  requests.push_back(std::make_shared<CDBufferLoadRequest>(1, "missing.wav"));
  engine_->loadBuffersAsynchronously(requests);
  // An empty batch also posts a completion, which makes the expected count two.
  engine_->loadBuffersAsynchronously({});
  zarntest::eventually([&completions] { return completions >= 2; });
  EXPECT_EQ(completions.load(), 2);
  EXPECT_FLOAT_EQ(progressAtCompletion.load(), 1.0f);
  EXPECT_FLOAT_EQ(engine_->asynchLoadProgress(), 1.0f);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(engine_->validateBufferId(i * 10)) << i;
  EXPECT_EQ(engine_->bufferInfo(1)->state, kCDBufferStateFailed);
  // Id 30 needs the table grown twice, from 6 to 22 to 38.
  EXPECT_EQ(engine_->bufferTotal(), 38);
  host::NotificationCenter::defaultCenter().removeObserver(&completions);
}

TEST_F(BufferTest, ResourceNamesResolveAgainstTheResourceRoot) {
  addWav("top.wav");
  addWav("sfx/deep/hit.wav");
  const std::string root = dir_.path() + "/";
  struct Case {
    std::string in, out;
  } cases[] = {{"", ""},
               {"/abs/path.wav", "/abs/path.wav"},
               {"top.wav", root + "top.wav"},
               {"sfx/deep/hit.wav", root + "sfx/deep/hit.wav"},
               {"sfx//deep/hit.wav", root + "sfx/deep/hit.wav"},
               {"missing.wav", "missing.wav"},
               {"sfx/top.wav", "sfx/top.wav"}};
  // A relative name resolves under the root only when the file exists there, with doubled slashes
  // collapsed; absolute, empty and missing names come back as given, and sfx/top.wav does not fall
  // back to the top.wav at the root.
  for (const Case& c : cases) EXPECT_EQ(CDUtilities::fullPathFromRelativePath(c.in), c.out) << c.in;
}

TEST(AudioDataSize, SizesAreComputedInSixtyFourBits) {
  struct Case {
    int64_t frames, bytesPerFrame;
    bool fits;
    int32_t size;
  } cases[] = {{1000, 4, true, 4000},
               {0, 2, true, 0},
               {536870911, 4, true, 2147483644},
               {536870912, 4, false, 0},         // 2^31 bytes
               {1073741824, 4, false, 0},        // wraps to 0 in 32 bits
               {int64_t(1) << 40, 2, false, 0},  // wraps to 0 in 32 bits
               {-5, 2, false, 0},
               {10, 0, false, 0}};
  // Sizes must fit a positive 32-bit count: 536870911 × 4 = 2147483644 fits, while one frame more
  // reaches 2^31 and is refused. Negative frames and zero bytes per frame are refused; zero frames
  // give size 0.
  for (const Case& c : cases) {
    int32_t size = -7;
    EXPECT_EQ(CDAudioDataSize(c.frames, c.bytesPerFrame, &size), c.fits) << c.frames;
    // On refusal the out-parameter keeps its -7.
    EXPECT_EQ(size, c.fits ? c.size : -7) << c.frames;
  }
}

TEST_F(BufferTest, HugeDeclaredDataIsRefusedWithoutAllocating) {
  // A header declaring nearly 4 GB of 8-bit samples over a sparse file.
  zarntest::Tone tone{1, 8, 8000, 0};
  std::string header = zarntest::wavBytes(tone);
  const uint32_t dataSize = 0xFFFFFF00u;
  // Bytes 40 to 43 hold the data chunk's length, little-endian, so the header claims 0xFFFFFF00
  // bytes.
  for (int b = 0; b < 4; ++b) header[40 + b] = static_cast<char>((dataSize >> (8 * b)) & 0xFF);
  for (const char* name : {"huge.wav", "huge.mp3"}) {
    ASSERT_TRUE(dir_.write(name, header));
    int fd = open(dir_.file(name).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Extending to header plus claim makes a sparse file that really is that long without the data
    // being written.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(44) + dataSize), 0);
    close(fd);
    Read r;
    read(name, r);
    EXPECT_EQ(r.data, nullptr) << name;
    EXPECT_FALSE(engine_->loadBuffer(0, name));
    // Removed at once so the nearly 4 GB sparse file does not stay around for the next name.
    std::remove(dir_.file(name).c_str());
  }
}

// A few bytes whose header claims 10^8 frames of 16-bit samples (200 MB,
// within the cap) are read as the nothing they hold: the block grows with
// what the file delivers, so the read fits an address space with no room for
// the claim.
TEST_F(BufferTest, AClaimedLengthIsReadAsWhatTheFileHolds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
#endif
  ASSERT_TRUE(dir_.write("claims.wav", zarntest::flacHeaderOnly(100000000)));
  long pages = 0;
  // The first field of statm is the program's total size in pages.
  std::ifstream("/proc/self/statm") >> pages;
  ASSERT_GT(pages, 0);
  rlimit old{};
  getrlimit(RLIMIT_AS, &old);
  rlimit lowered = old;
  // The address-space limit becomes the current size plus 512 MiB.
  lowered.rlim_cur = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &lowered), 0);
  Read r;
  read("claims.wav", r);
  // The old limit is put back before any assertion, so a failure cannot leave the process short of
  // address space.
  setrlimit(RLIMIT_AS, &old);
  ASSERT_NE(r.data, nullptr);
  EXPECT_EQ(r.size, 0);
  EXPECT_EQ(r.format, AL_FORMAT_MONO16);
}

// Sound files keep to the content cap: a header whose data claims more is
// refused before anything is allocated for it, by the uncompressed reader
// and the converting one alike. Each read runs in a child, whose own
// memory high-water mark starts where the test stands: the silent 2 GiB of
// a sparse "10.wav" once took 4.3 GB to load.
TEST_F(BufferTest, ASoundPastTheCapIsRefusedBeforeAnythingIsAllocated) {
  const uint32_t twoGiB = 0x7FFFFFC0u;  // 2 GiB less 64 bytes, so it fits the 32-bit sizes
  ASSERT_TRUE(zarntest::writeSparseWav(dir_.file("10.wav"), {1, 16, 22050, 0}, twoGiB));
  // The link gives the same bytes a .caf name, sending them through the converting reader.
  ASSERT_EQ(symlink(dir_.file("10.wav").c_str(), dir_.file("10.caf").c_str()), 0);
  for (const char* name : {"10.wav", "10.caf"}) {
    SCOPED_TRACE(name);
    const std::string path = dir_.file(name);
    const int code = zarntest::exitCodeWithin([&path] {
      const long before = zarntest::peakResidentKb();
      int32_t size = 0, format = 0, freq = 0;
      void* data = CDReadSoundFile(path, &size, &format, &freq);
      std::free(data);
      if (data != nullptr) return 1;
      // 64 × 1024 kB is 64 MiB, measured from the child's own high-water mark taken just before
      // the read.
      return zarntest::peakResidentKb() - before < 64 * 1024 ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: read; 2: more than 64 MiB taken; -1: it did not end or crashed";
  }
  // The line logged names the file and the claim, once however often the
  // file is asked for. One frame past the cap is refused, the cap itself
  // read.
  const uint32_t cap = static_cast<uint32_t>(kCDMaxSoundBytes);
  // The expected line shows the cap as 268435456 bytes; cap + 2 is one mono 16-bit frame past it.
  ASSERT_TRUE(zarntest::writeSparseWav(dir_.file("past.wav"), {1, 16, 22050, 0}, cap + 2));
  testing::internal::CaptureStdout();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(engine_->loadBuffer(0, "past.wav"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "e2d: sound file " + CDUtilities::fullPathFromRelativePath("past.wav") +
                " is refused: it claims 268435458 bytes of samples, more than the 268435456 a sound may take\n");
  std::remove(dir_.file("past.wav").c_str());
  ASSERT_TRUE(zarntest::writeSparseWav(dir_.file("cap.wav"), {1, 16, 22050, 0}, cap));
  Read r;
  read("cap.wav", r);
  ASSERT_NE(r.data, nullptr);
  EXPECT_EQ(r.size, static_cast<int32_t>(cap));
  EXPECT_EQ(r.format, AL_FORMAT_MONO16);
}

}  // namespace
