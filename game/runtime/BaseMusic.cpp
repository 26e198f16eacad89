/*
 * One lazily made instance holds malloc copies of the music name and of up to 100 effect names,
 * and forwards every request to SoundSeam::current(). An effect must be loaded with SoundLoad
 * before SoundPlay can find it. Its slot keeps the name until SoundUnload, SoundUnloadAll or the
 * destructor frees it. Destroy deletes the instance, so a later Shared() builds a fresh one with
 * no loaded effects.
 */
#include "game/runtime/BaseMusic.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/runtime/SoundSeam.h"

namespace {

BaseMusic* sharedInstance = nullptr;

// A heap copy (malloc) of a name; null when memory runs out.
char* copyName(const char* name) {
  // The +1 copies the terminator too, which strcmp in slotOf relies on.
  const size_t n = std::strlen(name) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, name, n);
  return copy;
}

// NaN fails both tests, so it is ignored as well.
bool isVolume(float v) { return v >= 0.0f && v <= 1.0f; }

}  // namespace

BaseMusic* BaseMusic::Shared() {
  if (!sharedInstance) sharedInstance = new BaseMusic();
  return sharedInstance;
}

void BaseMusic::Destroy() {
  if (sharedInstance) {
    delete sharedInstance;
    sharedInstance = nullptr;
  }
  SoundSeam::current()->end();
}

BaseMusic::~BaseMusic() {
  std::free(musicFile);
  musicFile = nullptr;
  SoundUnloadAll();
}

void BaseMusic::SoundUnloadAll() {
  for (int i = 0; i < kEffectSlots; ++i) {
    // Empty slots are skipped, so a second call does nothing.
    if (!effectFiles[i]) continue;
    SoundSeam::current()->unloadEffect(effectFiles[i]);
    std::free(effectFiles[i]);
    effectFiles[i] = nullptr;
    effectPlayIds[i] = -1;
  }
}

void BaseMusic::MusicLoad(const char* name) {
  if (!name) return;
  std::free(musicFile);
  // If the copy fails, musicFile stays null, nothing is preloaded and MusicPlay does nothing.
  musicFile = copyName(name);
  if (musicFile) SoundSeam::current()->preloadBackgroundMusic(musicFile);
}

void BaseMusic::MusicPlay(bool loop) {
  if (!musicFile) return;
  SoundSeam::current()->setBackgroundMusicVolume(0.6f);
  SoundSeam::current()->playBackgroundMusic(musicFile, loop);
}

void BaseMusic::MusicStop() { SoundSeam::current()->stopBackgroundMusic(true); }

void BaseMusic::MusicSetVolume(float volume) {
  if (isVolume(volume)) SoundSeam::current()->setBackgroundMusicVolume(volume);
}

bool BaseMusic::MusicIsPlaying() { return SoundSeam::current()->isBackgroundMusicPlaying(); }

int BaseMusic::slotOf(const char* name) const {
  for (int i = 0; i < kEffectSlots; ++i) {
    if (effectFiles[i] && std::strcmp(effectFiles[i], name) == 0) return i;
  }
  return -1;
}

void BaseMusic::SoundLoad(const char* name) {
  if (!name) return;
  SoundUnload(name);  // a name never holds two slots
  // The first null slot is taken, so slots freed earlier are reused.
  int slot = 0;
  while (slot < kEffectSlots && effectFiles[slot]) ++slot;
  if (slot == kEffectSlots) {
    std::printf("Warning: BaseMusic::SoundLoad fail!! \n");
    return;
  }
  effectFiles[slot] = copyName(name);
  // If the copy fails, the slot stays free and nothing is preloaded.
  if (!effectFiles[slot]) return;
  effectPlayIds[slot] = -1;
  SoundSeam::current()->preloadEffect(effectFiles[slot]);
}

void BaseMusic::SoundUnload(const char* name) {
  if (!name) return;
  const int slot = slotOf(name);
  if (slot < 0) return;
  SoundSeam::current()->unloadEffect(effectFiles[slot]);
  std::free(effectFiles[slot]);
  effectFiles[slot] = nullptr;
  effectPlayIds[slot] = -1;
}

void BaseMusic::SoundPlay(const char* name) {
  if (!name) return;
  const int slot = slotOf(name);
  if (slot < 0) {
    std::printf("Warning: BaseMusic::SoundPlay fail!! \n");
    return;
  }
  // Every play resets the effects volume to 1, so a lower SoundSetVolume lasts only until the next
  // SoundPlay.
  SoundSetVolume(1.0f);
  // The play id from the engine is narrowed to int32 for the slot.
  effectPlayIds[slot] = static_cast<int32_t>(SoundStart(effectFiles[slot]));
}

uint32_t BaseMusic::SoundStart(const char* name) { return SoundSeam::current()->playEffect(name, false); }

void BaseMusic::SoundSetVolume(float volume) {
  if (isVolume(volume)) SoundSeam::current()->setEffectsVolume(volume);
}
