#pragma once
// The constant tables that turn the game's sound numbers into file names.
// Each row is a file name padded with zero bytes to 50 bytes.

constexpr int kSoundNameRowSize = 50;

// Effects played as music cues: row i is "m<i>.mp3".
constexpr int kMSoundCount = 21;
extern const char mSoundNames[kMSoundCount][kSoundNameRowSize];

// Background music tracks: row i is "<i>.mp3".
constexpr int kMusicTrackCount = 8;
extern const char musicTrackNames[kMusicTrackCount][kSoundNameRowSize];

// Sound effects; the game's sound id of row r is kFirstEffectId + r. Rows 19
// and up are empty names.
constexpr int kEffectCount = 42;
constexpr int kFirstEffectId = 21;
extern const char effectNames[kEffectCount][kSoundNameRowSize];
