#pragma once
// The engine's application object. The game derives its application class
// from it (exactly one instance, which registers itself on construction) and
// fills in the launch and life-cycle operations; the platform side calls
// launch once the window and the GL surface view exist.
#include <cstdint>

#include "engine/director/CCApplicationProtocol.h"

namespace e2d {

class CCApplication : public CCApplicationProtocol {
 public:
  CCApplication();
  ~CCApplication() override;
  CCApplication(const CCApplication&) = delete;
  CCApplication& operator=(const CCApplication&) = delete;

  // The registered instance; null before the game's object exists.
  static CCApplication* shared();

  // Runs launchFinished; when it answers true the frame driver starts the
  // main loop. 0 in every case.
  int32_t launch();

  // Hands the interval to the frame driver.
  void setFrameInterval(double seconds) override;
  // The language number for the first preferred language.
  int32_t currentLanguage() override;
  // 4: this platform reports no tablet idiom.
  int32_t targetPlatform() override;

  // The language number of a locale identifier: "zh-Hans-CN" 0,
  // "zh-Hant-CN" 1, anything else (other Chinese ones too) 2.
  static int32_t languageNumberFor(const char* identifier);
};

}  // namespace e2d
