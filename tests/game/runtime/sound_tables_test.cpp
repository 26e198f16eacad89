// The three sound-name tables: exact rows, padded with zero bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/runtime/SoundTables.h"

namespace {

// Each row equals its name and is zero after it, to the row's end.
template <int N>
void expectRows(const char (&table)[N][kSoundNameRowSize], const std::vector<std::string>& names) {
  ASSERT_EQ(static_cast<size_t>(N), names.size());
  for (int r = 0; r < N; ++r) {
    EXPECT_EQ(std::string(table[r]), names[r]) << "row " << r;
    for (size_t i = names[r].size(); i < kSoundNameRowSize; ++i)
      EXPECT_EQ(table[r][i], 0) << "row " << r << " byte " << i;
  }
}

TEST(SoundTables, MusicCuesAreM0ToM20) {
  std::vector<std::string> names;
  for (int i = 0; i < 21; ++i) names.push_back("m" + std::to_string(i) + ".mp3");
  expectRows(mSoundNames, names);
}

TEST(SoundTables, MusicTracksAre0To7) {
  expectRows(musicTrackNames, {"0.mp3", "1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "6.mp3", "7.mp3"});
}

TEST(SoundTables, EffectsEndInEmptyRows) {
  std::vector<std::string> names = {"attack.wav", "0.wav",     "1.wav",       "2.wav",       "4.wav",
                                    "5.wav",      "6.wav",     "8.wav",       "9.wav",       "10.wav",
                                    "11.mp3",     "10.wav",    "10.wav",      "death.mp3",   "levelup.mp3",
                                    "opening.wav", "pointer2.mp3", "sword.mp3", "stun.mp3"};
  names.resize(42);
  expectRows(effectNames, names);
  EXPECT_EQ(kFirstEffectId, 21);
}

}  // namespace
