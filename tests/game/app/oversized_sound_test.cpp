// The program over a sound effect whose header claims 2 GiB of samples, in a
// sparse file of that size: the sound is refused before anything is
// allocated for it, named once in the log, and the game plays on without it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/sound_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

std::string zarn() { return std::string(ZARN_BINARY_DIR) + "/game/zarn"; }

using zarntest::countOf;

// Every effect is loaded at start ("10.wav" three times over, for the three
// sound ids that name it): holding the claim took 4.3 GB and a minute. The
// run starts a new game, taps through the village talk and plays on until
// its first autosave.
TEST(OversizedSoundProgram, ASoundPastTheCapIsRefusedAndTheGamePlaysOn) {
  zarntest::TempDir content, data;
  const std::string copy = "cp -R '" + std::string(ZARN_CONTENT_DIR) + "/.' '" + content.path() + "'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  const std::string sound = content.file("10.wav");
  ASSERT_TRUE(zarntest::writeSparseWav(sound, {1, 16, 22050, 0}, 0x7FFFFFC0u));  // 2 GiB less 64 bytes
  std::vector<std::string> argv = {zarn(),      "--headless", "--frames", "1900",         "--language", "en",
                                   "--resources", content.path(), "--data", data.path(), "--tap", "568,550@120"};
  for (int i = 0; i < 20; ++i) argv.insert(argv.end(), {"--tap", "1068,590@" + std::to_string(300 + 20 * i)});
  zarntest::RunningProgram run(argv);
  ASSERT_TRUE(run.started());
  ASSERT_EQ(run.waitForExit(), 0) << run.output().substr(0, 4000);
  EXPECT_EQ(countOf(run.output(), "e2d: sound file " + sound +
                                    " is refused: it claims 2147483584 bytes of samples, more than the 268435456 a "
                                    "sound may take\n"),
            1u)
      << run.output().substr(0, 4000);
  EXPECT_LT(run.peakResidentKb(), 1024L * 1024) << "KiB at the peak";
  EXPECT_EQ(zarntest::readFile(data.file("gameSave1")).size(), 409600u) << "the new game's first autosave";
}

}  // namespace
