// A sound file that is no file: a FIFO or a link to /dev/zero is refused at
// once instead of being waited on or decoded without end.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "audio/CDSoundFileReaders.h"
#include "tests/support/child_within.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SoundFileSpecial, AFifoOrADeviceIsRefusedAtOnce) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
    zarntest::TempDir dir;
    const std::string path = dir.file("sound.wav");
    ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0600) : symlink("/dev/zero", path.c_str()), 0);
    const int code = zarntest::exitCodeWithin(10, [&path] {
      int32_t size = 0, format = 0, freq = 0;
      void* data = e2daudio::CDReadSoundFile(path, &size, &format, &freq);
      std::free(data);
      return data == nullptr ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "-1: it waited or did not end";
  }
}

}  // namespace
