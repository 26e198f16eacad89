// A sound file that is no file: a FIFO or a link to /dev/zero is refused at
// once instead of being waited on or decoded without end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/CDSoundFileReaders.h"
#include "tests/support/child_within.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SoundFileSpecial, AFifoOrADeviceIsRefusedAtOnce) {
  for (const zarntest::SpecialFile& special : zarntest::kEndlessFiles) {
    SCOPED_TRACE(special.what);
    zarntest::TempDir dir;
    const std::string path = dir.file("sound.wav");
    ASSERT_TRUE(special.make(path));
    const int code = zarntest::exitCodeWithin([&path] {
      int32_t size = 0, format = 0, freq = 0;
      void* data = e2daudio::CDReadSoundFile(path, &size, &format, &freq);
      std::free(data);
      return data == nullptr ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "-1: it waited or did not end";
  }
}

}  // namespace
