// Files read through conversion: every format gives its samples x 32767,
// clipped to the 16-bit range, and the size is what was decoded, not what the
// header claims, up to a cap.
#include <AL/al.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "audio/CDSoundFileReaders.h"
#include "audio/MusicPlayer.h"
#include "tests/audio/audio_test_support.h"

namespace {

using e2daudio::CDReadSoundFile;
using zarntest::SoundFormat;

struct Decoded {
  bool ok = false;
  int32_t size = -1, format = -1, freq = -1;
  std::vector<int16_t> samples;
  std::string failure;  // the line to log when not ok
};

class ConvertedReadTest : public audiotest::EngineTest {
 protected:
  Decoded decode(const std::string& name) {
    Decoded d;
    void* data = CDReadSoundFile(dir_.file(name), &d.size, &d.format, &d.freq, &d.failure);
    d.ok = data != nullptr;
    if (data) {
      const auto* s = static_cast<const int16_t*>(data);
      d.samples.assign(s, s + d.size / 2);
    }
    std::free(data);
    return d;
  }
  std::string write(const std::string& name, SoundFormat format, int channels, const std::vector<float>& samples) {
    EXPECT_TRUE(zarntest::writeSamples(dir_.file(name), format, channels, 22050, samples)) << name;
    return name;
  }
};

TEST_F(ConvertedReadTest, FloatFilesGiveTheirSamplesTimesFullScaleClipped) {
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<float> in = {1.5f, -1.5f, 0.25f, -0.25f, 1.0f, -1.0f, 0.5f, 0.0f, inf, -inf, std::nanf(""), 1e-6f};
  const std::vector<int16_t> expected = {32767, -32768, 8192, -8192, 32767, -32767, 16384, 0, 32767, -32768, 0, 0};
  struct Case {
    const char* name;
    SoundFormat format;
    int channels;
  } cases[] = {{"float.aifc", SoundFormat::AiffcFloat, 1},
               {"float.caf", SoundFormat::CafFloat, 2},
               {"double.caf", SoundFormat::CafDouble, 1}};
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name, c.format, c.channels, in);
    Decoded d = decode(c.name);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.samples, expected);
    EXPECT_EQ(d.format, c.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16);
    EXPECT_EQ(d.freq, 22050);
    // Effects load the same samples.
    ASSERT_TRUE(engine_->loadBuffer(id, c.name));
    EXPECT_EQ(engine_->bufferSizeInBytes(id), int32_t(2 * in.size()));
    ++id;
  }
}

TEST_F(ConvertedReadTest, LossyOvershootClipsInsteadOfWrapping) {
  // A square wave at 0.98 of full scale: the decoded edges ring past 1.0.
  const std::vector<float> square = zarntest::squareWave(22050, 0.98f);
  for (const char* name : {"square.mp3", "square.ogg"}) {
    SCOPED_TRACE(name);
    write(name, std::string(name).find(".mp3") != std::string::npos ? SoundFormat::Mp3 : SoundFormat::OggVorbis, 1,
          square);
    const std::vector<float> reference = zarntest::decodedFloats(dir_.file(name));
    Decoded d = decode(name);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.samples.size(), reference.size());
    int overshoots = 0, wrong = 0;
    for (size_t i = 0; i < reference.size(); ++i) {
      const double scaled = reference[i] * 32767.0;
      if (std::fabs(reference[i]) > 1.0f) {
        ++overshoots;
        wrong += d.samples[i] != (reference[i] > 0 ? 32767 : -32768);
      } else {
        wrong += std::fabs(d.samples[i] - scaled) > 0.51;
      }
    }
    EXPECT_GT(overshoots, 100);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ConvertedReadTest, IntegerFilesKeepTheirSixteenBitSamples) {
  write("square.flac", SoundFormat::Flac16, 1, zarntest::squareWave(4410, 0.98f));
  Decoded d = decode("square.flac");
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.samples.size(), 4410u);
  const int16_t stored = static_cast<int16_t>(std::lrint(0.98 * 32767));
  for (size_t i = 0; i < d.samples.size(); ++i)
    ASSERT_EQ(std::abs(d.samples[i]), stored) << i;
}

TEST_F(ConvertedReadTest, SizeIsWhatWasDecodedNotWhatTheHeaderClaims) {
  // Nothing but a header claiming 10^8 samples (200 MB, within the cap).
  ASSERT_TRUE(dir_.write("claims.flac", zarntest::flacHeaderOnly(100000000)));
  Decoded flac = decode("claims.flac");
  ASSERT_TRUE(flac.ok);
  EXPECT_EQ(flac.size, 0);
  EXPECT_EQ(flac.format, AL_FORMAT_MONO16);
  EXPECT_EQ(flac.freq, 44100);

  // One second of MP3 whose Xing header claims 10^5 frames (over 100 MB of
  // samples, within the cap).
  ASSERT_TRUE(zarntest::writeMp3(dir_.file("tone.mp3"), {1, 16, 22050, 22050}));
  const std::string lying = zarntest::withXingFrameCount(zarntest::readFile(dir_.file("tone.mp3")), 100000);
  ASSERT_FALSE(lying.empty());
  ASSERT_TRUE(dir_.write("claims.mp3", lying));
  Decoded d = decode("claims.mp3");
  ASSERT_TRUE(d.ok);
  EXPECT_NEAR(d.size, 22050 * 2, 2 * 2304);
  // Effects and music both take the decoded length.
  ASSERT_TRUE(engine_->loadBuffer(0, "claims.mp3"));
  EXPECT_NEAR(engine_->bufferDurationInSeconds(0), 1.0f, 0.11f);
  std::string error;
  auto music = e2daudio::MusicPlayer::createWithContentsOfFile(dir_.file("claims.mp3"), &error);
  ASSERT_NE(music, nullptr) << error;
  EXPECT_NEAR(music->duration(), 1.0, 0.11);
}

// A claim past the cap is refused before anything is decoded or allocated,
// by the effects and the music alike, with the line that says so.
TEST_F(ConvertedReadTest, AClaimPastTheCapIsRefused) {
  ASSERT_TRUE(zarntest::writeMp3(dir_.file("tone.mp3"), {1, 16, 22050, 22050}));
  const std::string lying = zarntest::withXingFrameCount(zarntest::readFile(dir_.file("tone.mp3")), 1000000);
  ASSERT_FALSE(lying.empty());
  ASSERT_TRUE(dir_.write("claims.mp3", lying));
  ASSERT_TRUE(dir_.write("claims.flac", zarntest::flacHeaderOnly(1000000000)));
  struct Case {
    const char* name;
    const char* claimed;  // bytes of samples
  } cases[] = {{"claims.flac", "2000000000"}, {"claims.mp3", "1151996868"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = "sound file " + dir_.file(c.name) + " is refused: it claims " + c.claimed +
                             " bytes of samples, more than the 268435456 a sound may take";
    Decoded d = decode(c.name);
    EXPECT_FALSE(d.ok);
    EXPECT_EQ(d.size, -1);
    EXPECT_EQ(d.failure, line);
    EXPECT_FALSE(engine_->loadBuffer(0, c.name));
    std::string error;
    EXPECT_EQ(e2daudio::MusicPlayer::createWithContentsOfFile(dir_.file(c.name), &error), nullptr);
    EXPECT_EQ(error, line);
  }
}

TEST_F(ConvertedReadTest, DecodingStopsAtTheCap) {
  // Silent 16-bit WAV data over a sparse file, read through conversion (the
  // extension is not "wav"): exactly the cap is taken, one frame more refused.
  for (uint32_t extra : {0u, 2u}) {
    const uint32_t dataSize = static_cast<uint32_t>(e2daudio::kCDMaxSoundBytes) + extra;
    ASSERT_TRUE(zarntest::writeSparseWav(dir_.file("long.caf"), {1, 16, 8000, 0}, dataSize));
    int32_t size = -1, format = -1, freq = -1;
    void* data = CDReadSoundFile(dir_.file("long.caf"), &size, &format, &freq);
    if (extra == 0) {
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(size, int32_t(dataSize));
    } else {
      EXPECT_EQ(data, nullptr);
      EXPECT_EQ(size, -1);
    }
    std::free(data);
    std::remove(dir_.file("long.caf").c_str());
  }
}

}  // namespace
