#pragma once
// The one process-wide store of engine settings and of what the GPU can do.
//
// Settings live in a dictionary of value boxes (`values`): at creation it
// holds the engine version and two build facts; the GL capability probe adds
// the driver's strings, limits and capability flags. Readers use the typed
// getters, which answer the caller's default for a missing key or a value of
// an unexpected class.
//
// Keys (box class):
//   "e2d.version" (CCString), "e2d.compiled_with_profiler" (CCBool),
//   "e2d.compiled_with_gl_state_cache" (CCBool)                 -- at creation
//   "gl.vendor", "gl.renderer", "gl.version" (CCString),
//   "gl.max_texture_size", "gl.max_texture_units",
//   "gl.max_samples_allowed" (CCInteger), "gl.supports_PVRTC",
//   "gl.supports_NPOT", "gl.supports_BGRA8888",
//   "gl.supports_discard_framebuffer",
//   "gl.supports_vertex_array_object" (CCBool)                  -- by the probe
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCDictionary;

// The engine version text, "e2d 1.0".
const char* engineVersion();

class CCConfiguration : public CCObject {
 public:
  // The one instance, made and initialised on the first call.
  static CCConfiguration* shared();
  // Releases the instance, if any; a later shared() makes a fresh one,
  // without probe values until the probe runs again.
  static void destroyShared();

  CCConfiguration();
  ~CCConfiguration() override;
  // Makes the settings dictionary and stores the three creation keys.
  bool init();

  // Reads the GPU's strings, limits and extensions into the configuration.
  // Needs a current GL context. It records each finding through the setters
  // below, in this order: setGLStrings, setGLExtensions, setMaxTextureSize,
  // setMaxTextureUnits, setMaxSamples, setSupportsPvrtc, setSupportsNonPowerOfTwo
  // (always true), setSupportsBgra8888, setSupportsDiscardFramebuffer,
  // setSupportsVertexArrayObject. Defined with the GL code.
  void probeGLCapabilities();

  // False before the extension string is known; then whether the name occurs
  // anywhere in it (plain substring search).
  bool hasGLExtension(const std::string& name) const;

  // Capability answers: 0 or false before the probe has run.
  int32_t maxTextureSize() const { return maxTextureSize_; }
  bool supportsNonPowerOfTwo() const { return supportsNpot_; }
  bool supportsPvrtc() const { return supportsPvrtc_; }
  bool supportsBgra8888() const { return supportsBgra8888_; }

  // The text of a CCString value; otherwise the default.
  const char* textValue(const char* key, const char* defaultValue) const;
  // A CCBool value; else a CCString value through its toBool; otherwise the
  // default.
  bool boolValue(const char* key, bool defaultValue) const;
  // A CCDouble value; else a CCInteger value; else a CCString value through
  // its toDouble; otherwise the default.
  double numberValue(const char* key, double defaultValue) const;

  // Renders the settings as indented text and returns it; the engine writes
  // the text nowhere.
  std::string dumpSettings() const;

  // The settings dictionary (text keys to value boxes).
  CCDictionary* values() const { return values_; }

  // Setters through which the probe records what it found. Each stores its
  // key in `values`, replacing an earlier value, and updates the answer of the
  // matching getter above, where there is one. A null GL string is stored as
  // the empty text.
  void setGLStrings(const char* vendor, const char* renderer, const char* version);
  // The driver's extension string; a copy is kept, so the driver's memory may
  // go with its context. Null forgets it.
  void setGLExtensions(const char* extensions);
  void setMaxTextureSize(int32_t size);
  void setMaxTextureUnits(int32_t units);
  void setMaxSamples(int32_t samples);
  void setSupportsPvrtc(bool supported);
  void setSupportsNonPowerOfTwo(bool supported);
  void setSupportsBgra8888(bool supported);
  void setSupportsDiscardFramebuffer(bool supported);
  void setSupportsVertexArrayObject(bool supported);

 private:
  void storeText(const char* key, const char* text);
  void storeInteger(const char* key, int32_t value);
  void storeBool(const char* key, bool value);
  CCObject* find(const char* key) const;

  // Copies of the settings that have a getter above; the others live only in
  // `values`.
  int32_t maxTextureSize_;
  bool supportsPvrtc_;
  bool supportsNpot_;
  bool supportsBgra8888_;
  bool hasExtensions_;
  std::string extensions_;
  CCDictionary* values_;
};

}  // namespace e2d
