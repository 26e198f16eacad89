// The music and effect player against a recording sound seam.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/runtime/BaseMusic.h"
#include "tests/support/recording_sound.h"

namespace {

using ::testing::ElementsAre;
using zarntest::RecordingSound;

// sound_ records each engine call as text; TearDown destroys the shared player so each test gets a
// fresh one from Shared.
class BaseMusicTest : public ::testing::Test {
 protected:
  void TearDown() override { BaseMusic::Destroy(); }

  // Index of the slot holding the name, -1 for none; how many slots hold it.
  static int slotOf(BaseMusic* m, const char* name, int* count = nullptr) {
    // found keeps the first matching slot while n counts every match, so a name held twice shows
    // as count 2.
    int found = -1, n = 0;
    for (int i = 0; i < BaseMusic::kEffectSlots; ++i) {
      if (m->effectFiles[i] && std::strcmp(m->effectFiles[i], name) == 0) {
        if (found < 0) found = i;
        ++n;
      }
    }
    if (count) *count = n;
    return found;
  }
  static int occupied(BaseMusic* m) {
    int n = 0;
    for (char* f : m->effectFiles) n += f != nullptr;
    return n;
  }

  RecordingSound sound_;
};

TEST_F(BaseMusicTest, SharedMakesOneClearedInstanceAndDestroyAlwaysEndsTheEngine) {
  BaseMusic* m = BaseMusic::Shared();
  EXPECT_EQ(BaseMusic::Shared(), m);
  EXPECT_EQ(m->musicFile, nullptr);
  for (int i = 0; i < BaseMusic::kEffectSlots; ++i) {
    EXPECT_EQ(m->effectFiles[i], nullptr);
    EXPECT_EQ(m->effectPlayIds[i], 0);
  }
  m->MusicLoad("1.mp3");
  m->SoundLoad("a.wav");
  m->SoundLoad("b.wav");
  sound_.clear();
  BaseMusic::Destroy();
  // Destroy unloads each loaded effect in slot order and then ends the engine; the remembered
  // music file makes no call.
  EXPECT_THAT(sound_.calls(), ElementsAre("unloadEffect a.wav", "unloadEffect b.wav", "end"));
  // Without an instance the engine is still ended.
  BaseMusic::Destroy();
  // A second Destroy with no instance still ends the engine, and the next Shared starts empty.
  EXPECT_THAT(sound_.calls(), ElementsAre("unloadEffect a.wav", "unloadEffect b.wav", "end", "end"));
  BaseMusic* again = BaseMusic::Shared();
  EXPECT_EQ(again->musicFile, nullptr);
  EXPECT_EQ(occupied(again), 0);
}

TEST_F(BaseMusicTest, LoadingANameAgainFreesItsOldSlotFirst) {
  BaseMusic* m = BaseMusic::Shared();
  m->SoundLoad("attack.wav");
  m->SoundLoad("attack.wav");
  EXPECT_THAT(sound_.calls(),
              ElementsAre("preloadEffect attack.wav", "unloadEffect attack.wav", "preloadEffect attack.wav"));
  int count = 0;
  EXPECT_EQ(slotOf(m, "attack.wav", &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(m->effectPlayIds[0], -1);
  // The slot holds a copy, not the caller's text.
  char name[] = "x.wav";
  m->SoundLoad(name);
  name[0] = 'y';
  EXPECT_EQ(slotOf(m, "x.wav"), 1);
}

TEST_F(BaseMusicTest, AFullSlotTableWarnsAndChangesNothing) {
  BaseMusic* m = BaseMusic::Shared();
  // The names 0 up to kEffectSlots - 1 fill every slot; one more prints a warning and makes no
  // engine call.
  for (int i = 0; i < BaseMusic::kEffectSlots; ++i) m->SoundLoad(std::to_string(i).c_str());
  sound_.clear();
  ::testing::internal::CaptureStdout();
  m->SoundLoad("one-more.wav");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: BaseMusic::SoundLoad fail!! \n");
  EXPECT_TRUE(sound_.calls().empty());
  EXPECT_EQ(slotOf(m, "one-more.wav"), -1);
  // A name already loaded frees its own slot first, so it loads again.
  m->SoundLoad("42");
  // Slot 42 is free again because its own name is unloaded before the search for a slot.
  EXPECT_EQ(slotOf(m, "42"), 42);
}

TEST_F(BaseMusicTest, UnloadFreesOnlyTheFirstSlotOfTheName) {
  BaseMusic* m = BaseMusic::Shared();
  m->SoundLoad("a.wav");
  // Two slots of one name can only be made by hand.
  m->effectFiles[3] = static_cast<char*>(std::malloc(6));
  std::memcpy(m->effectFiles[3], "a.wav", 6);
  // Slots 0 and 3 now share one name, both with play id 9.
  m->effectPlayIds[0] = m->effectPlayIds[3] = 9;
  sound_.clear();
  m->SoundUnload("a.wav");
  EXPECT_THAT(sound_.calls(), ElementsAre("unloadEffect a.wav"));
  EXPECT_EQ(m->effectFiles[0], nullptr);
  EXPECT_EQ(m->effectPlayIds[0], -1);
  EXPECT_EQ(slotOf(m, "a.wav"), 3);
  EXPECT_EQ(m->effectPlayIds[3], 9);
  // An unknown name and a null name make no engine call.
  m->SoundUnload("never.wav");
  m->SoundUnload(nullptr);
  EXPECT_EQ(sound_.calls().size(), 1u);
}

TEST_F(BaseMusicTest, PlayKeepsThePlayIdInItsSlot) {
  BaseMusic* m = BaseMusic::Shared();
  for (int i = 0; i < 6; ++i) m->SoundLoad(("e" + std::to_string(i)).c_str());
  ASSERT_EQ(slotOf(m, "e5"), 5);
  sound_.clear();
  // The recorder hands out lastPlayId + 1, so this play's id is 41 and is kept in slot 5 alone.
  sound_.lastPlayId = 40;
  m->SoundPlay("e5");
  // The effects volume is set to 1 before each play.
  EXPECT_THAT(sound_.calls(), ElementsAre("setEffectsVolume 1", "playEffect e5 0"));
  EXPECT_EQ(m->effectPlayIds[5], 41);
  EXPECT_EQ(m->effectPlayIds[4], -1);
}

TEST_F(BaseMusicTest, PlayingANameNotLoadedWarnsAndLeavesTheVolume) {
  BaseMusic* m = BaseMusic::Shared();
  ::testing::internal::CaptureStdout();
  m->SoundPlay("missing.wav");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Warning: BaseMusic::SoundPlay fail!! \n");
  // A null name, like a missing one, makes no call, not even the volume.
  m->SoundPlay(nullptr);
  EXPECT_TRUE(sound_.calls().empty());
}

TEST_F(BaseMusicTest, MusicPlaysTheRememberedNameAtSixTenths) {
  BaseMusic* m = BaseMusic::Shared();
  // With no name remembered, play does nothing, and loading null remembers nothing.
  m->MusicPlay(true);  // nothing remembered yet
  m->MusicLoad(nullptr);
  EXPECT_TRUE(sound_.calls().empty());

  m->MusicLoad("3.mp3");
  m->MusicStop();
  m->MusicSetVolume(0.4f);
  m->MusicPlay(true);
  // The stop is sent even when nothing plays, and play sets the volume to 0.6 after the 0.4 just
  // given.
  EXPECT_THAT(sound_.calls(), ElementsAre("preloadBackgroundMusic 3.mp3", "stopBackgroundMusic 1",
                                          "setBackgroundMusicVolume 0.4", "setBackgroundMusicVolume 0.6",
                                          "playBackgroundMusic 3.mp3 1"));
  EXPECT_TRUE(m->MusicIsPlaying());
  EXPECT_FLOAT_EQ(sound_.musicVolume, 0.6f);
  m->MusicStop();
  EXPECT_FALSE(m->MusicIsPlaying());
  ASSERT_NE(m->musicFile, nullptr);
  EXPECT_STREQ(m->musicFile, "3.mp3");
  // A new load replaces the remembered name.
  m->MusicLoad("4.mp3");
  EXPECT_STREQ(m->musicFile, "4.mp3");
}

struct VolumeCase {
  const char* name;
  float volume;
  bool accepted;
};

class BaseMusicVolume : public BaseMusicTest, public ::testing::WithParamInterface<VolumeCase> {};

// Both setters pass a volume on only from 0 to 1, both ends included; NaN fails the range test and
// is dropped.
TEST_P(BaseMusicVolume, OnlyVolumesFromZeroToOneReachTheEngine) {
  BaseMusic* m = BaseMusic::Shared();
  m->MusicSetVolume(GetParam().volume);
  m->SoundSetVolume(GetParam().volume);
  EXPECT_EQ(sound_.calls().size(), GetParam().accepted ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Values, BaseMusicVolume,
                         ::testing::Values(VolumeCase{"Above", 1.5f, false}, VolumeCase{"Below", -0.01f, false},
                                           VolumeCase{"NotANumber", std::nanf(""), false},
                                           VolumeCase{"Zero", 0.0f, true}, VolumeCase{"One", 1.0f, true},
                                           VolumeCase{"Inside", 0.4f, true}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) {
                           // Each instance takes its case's name as its test name suffix.
                           return std::string(info.param.name);
                         });

}  // namespace
