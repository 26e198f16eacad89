#pragma once
// The game's one music and sound-effect player. It owns a copy of the name of
// the current background music and up to 100 effect slots, each a copy of a
// preloaded effect's file name with the play id of its last play. Names are
// handed to the sound engine as they are; every request goes through
// SoundSeam::current(). Main thread only.
#include <cstdint>

class BaseMusic {
 public:
  static constexpr int kEffectSlots = 100;

  // The one instance, made with every field cleared on the first call.
  static BaseMusic* Shared();
  // Deletes the instance when there is one, then always ends the sound
  // engine.
  static void Destroy();

  BaseMusic(const BaseMusic&) = delete;
  BaseMusic& operator=(const BaseMusic&) = delete;
  // Frees the music name, then unloads every effect.
  ~BaseMusic();

  // Unloads every occupied slot and frees it (play id -1).
  void SoundUnloadAll();

  // Null: nothing. Otherwise remembers a copy of the name in place of the
  // old one and preloads it.
  void MusicLoad(const char* name);
  // Without a remembered name: nothing. Otherwise music volume 0.6, then the
  // remembered music plays, looping when asked.
  void MusicPlay(bool loop);
  // Stops the music; the remembered name stays.
  void MusicStop();
  // Only 0 <= volume <= 1; other values are ignored.
  void MusicSetVolume(float volume);
  bool MusicIsPlaying();

  // Frees the slot of the same name first, then takes the first free slot
  // (play id -1) and preloads the name. All slots taken: a warning line and
  // nothing loaded.
  void SoundLoad(const char* name);
  // Unloads and frees the first slot holding the name (play id -1).
  void SoundUnload(const char* name);
  // The first slot holding the name: effects volume 1, one play, its play id
  // kept in the slot. No such slot: a warning line and nothing else.
  void SoundPlay(const char* name);
  // Plays the name once, without loop; answers the play id.
  uint32_t SoundStart(const char* name);
  // Only 0 <= volume <= 1; other values are ignored.
  void SoundSetVolume(float volume);

  char* musicFile = nullptr;
  char* effectFiles[kEffectSlots] = {};
  int32_t effectPlayIds[kEffectSlots] = {};

 private:
  BaseMusic() = default;
  // Index of the first slot holding the name, -1 when none does.
  int slotOf(const char* name) const;
};
