#pragma once
// Values shared by the sound engine's classes.
#include <cstdint>

namespace e2daudio {

// Play ids that are not source names.
constexpr uint32_t kCDPlayRefused = 0xFEEDBAB;        // not loaded, disabled, group blocked
constexpr uint32_t kCDSourceUnavailable = 0xFEEDFAC;  // no free source, or play failed

// The engine never makes more sources than this.
constexpr int kCDMaxSources = 32;
// Buffer records made when the engine starts; the table grows in steps of 16.
constexpr int kCDInitialBuffers = 6;
constexpr int kCDBufferGrowthStep = 16;

// Buffer record states.
constexpr int32_t kCDBufferStateEmpty = 0;
constexpr int32_t kCDBufferStateLoaded = 1;
constexpr int32_t kCDBufferStateFailed = 2;

// Audio manager modes.
constexpr int32_t kAMM_FxOnly = 0;
constexpr int32_t kAMM_FxPlusMusic = 1;
constexpr int32_t kAMM_FxPlusMusicIfNoOtherAudio = 2;
constexpr int32_t kAMM_MediaPlayback = 3;
constexpr int32_t kAMM_PlayAndRecord = 4;

// Audio manager states.
constexpr int32_t kAMStateUninitialised = 0;
constexpr int32_t kAMStateInitialising = 1;
constexpr int32_t kAMStateInitialised = 2;

// Resign behaviours.
constexpr int32_t kAMRBDoNothing = 0;
constexpr int32_t kAMRBStopPlay = 1;
constexpr int32_t kAMRBStop = 2;

// Long audio source channels.
constexpr int kASC_Left = 0;   // background music
constexpr int kASC_Right = 1;

// Interpolation curves.
constexpr int32_t kIT_Linear = 0;
constexpr int32_t kIT_SCurve = 1;
constexpr int32_t kIT_Exponential = 2;

// Notification names.
extern const char* const kCDN_AudioManagerInitialised;
extern const char* const kCDN_BadAlContext;
extern const char* const kCDN_AsynchLoadComplete;

}  // namespace e2daudio
