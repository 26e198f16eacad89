// The canvas's sound choices: the game's sound numbers turned into file
// names through the sound tables and handed to the music player.
#include "game/runtime/BaseMusic.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/SoundTables.h"

namespace {

constexpr int kSwordSound = 38;
constexpr int kSwordCooldownTicks = 20;

}  // namespace

void GameCanvas::preloadSounds() {
  for (const char* name : effectNames) pBaseMusic->SoundLoad(name);
  for (const char* name : mSoundNames) pBaseMusic->SoundLoad(name);
}

void GameCanvas::playMSound(int row) {
  if (!bSoundOn || row < 0 || row >= kMSoundCount) return;
  pBaseMusic->SoundSetVolume(1.0f);
  pBaseMusic->SoundPlay(mSoundNames[row]);
}

void GameCanvas::selectMusicTrack(int track) {
  if (track < 0 || track >= kMusicTrackCount) return;
  pBaseMusic->MusicLoad(musicTrackNames[track]);
}

void GameCanvas::playSound(int id) {
  pBaseMusic->SoundSetVolume(1.0f);
  const int row = id - kFirstEffectId;
  if (!bSoundOn || row < 0 || row >= kEffectCount) return;
  pBaseMusic->SoundPlay(effectNames[row]);
}

void GameCanvas::playSwordSound() {
  if (nSoundCooldown > 0) return;
  playSound(kSwordSound);
  nSoundCooldown = kSwordCooldownTicks;
}
