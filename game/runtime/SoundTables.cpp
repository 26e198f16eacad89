/*
 * Defines the three name tables as fixed 50-byte rows, so a sound number indexes a row directly.
 * The zero padding ends each name.
 */
#include "game/runtime/SoundTables.h"

const char mSoundNames[kMSoundCount][kSoundNameRowSize] = {
    "m0.mp3",  "m1.mp3",  "m2.mp3",  "m3.mp3",  "m4.mp3",  "m5.mp3",  "m6.mp3",
    "m7.mp3",  "m8.mp3",  "m9.mp3",  "m10.mp3", "m11.mp3", "m12.mp3", "m13.mp3",
    "m14.mp3", "m15.mp3", "m16.mp3", "m17.mp3", "m18.mp3", "m19.mp3", "m20.mp3",
};

const char musicTrackNames[kMusicTrackCount][kSoundNameRowSize] = {
    "0.mp3", "1.mp3", "2.mp3", "3.mp3", "4.mp3", "5.mp3", "6.mp3", "7.mp3",
};

// Rows not listed stay all zero: the empty name.
const char effectNames[kEffectCount][kSoundNameRowSize] = {
    "attack.wav", "0.wav",     "1.wav",       "2.wav",       "4.wav",        "5.wav",
    "6.wav",      "8.wav",     "9.wav",       "10.wav",      "11.mp3",       "10.wav",
    "10.wav",     "death.mp3", "levelup.mp3", "opening.wav", "pointer2.mp3", "sword.mp3",
    "stun.mp3",
};
