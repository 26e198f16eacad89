/*
 * Each override adds one text line through record() and updates the public state fields, and
 * callsOf() and effectsPlayed() parse those lines back. Construction remembers the seam that
 * current() answers and installs this one. Destruction uninstalls it, then reinstalls the
 * remembered seam only when it differs from the engine's own.
 */
#include "tests/support/recording_sound.h"

#include <sstream>

namespace zarntest {
namespace {

// A null name becomes the text "(null)" so that a std::string is never built from a null pointer.
std::string nameOf(const char* name) { return name ? std::string(name) : std::string("(null)"); }

std::string number(float v) {
  std::ostringstream os;
  // Default stream formatting writes 1.0f as "1" and 0.5f as "0.5", which is the form calls()
  // documents.
  os << v;
  return os.str();
}

}  // namespace

RecordingSound::RecordingSound() : previous_(SoundSeam::current()) { SoundSeam::install(this); }

RecordingSound::~RecordingSound() {
  // The engine's own seam is what current() answers when nothing is
  // installed; put back only a seam installed by someone else.
  SoundSeam::install(nullptr);
  if (previous_ != SoundSeam::current()) SoundSeam::install(previous_);
}

void RecordingSound::record(const std::string& line) { calls_.push_back(line); }

void RecordingSound::preloadBackgroundMusic(const char* name) {
  record("preloadBackgroundMusic " + nameOf(name));
}

void RecordingSound::playBackgroundMusic(const char* name, bool loop) {
  record("playBackgroundMusic " + nameOf(name) + (loop ? " 1" : " 0"));
  music = nameOf(name);
  musicPlaying = true;
  musicPaused = false;
}

void RecordingSound::stopBackgroundMusic(bool releaseData) {
  record(std::string("stopBackgroundMusic ") + (releaseData ? "1" : "0"));
  musicPlaying = false;
  musicPaused = false;
}

void RecordingSound::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  // A pause while nothing plays leaves musicPaused false, so a stopped track is never marked
  // paused.
  if (musicPlaying) musicPaused = true;
}

void RecordingSound::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  musicPaused = false;
}

// Play answers true here, play then pause answers false, and a resume answers true again.
bool RecordingSound::isBackgroundMusicPlaying() { return musicPlaying && !musicPaused; }

void RecordingSound::setBackgroundMusicVolume(float volume) {
  record("setBackgroundMusicVolume " + number(volume));
  musicVolume = volume;
}

void RecordingSound::setEffectsVolume(float volume) {
  record("setEffectsVolume " + number(volume));
  effectsVolume = volume;
}

void RecordingSound::preloadEffect(const char* name) { record("preloadEffect " + nameOf(name)); }

void RecordingSound::unloadEffect(const char* name) { record("unloadEffect " + nameOf(name)); }

uint32_t RecordingSound::playEffect(const char* name, bool loop) {
  record("playEffect " + nameOf(name) + (loop ? " 1" : " 0"));
  // The pre-increment makes the first id 1, and lastPlayId keeps the id last returned.
  return ++lastPlayId;
}

void RecordingSound::end() {
  record("end");
  musicPlaying = false;
  musicPaused = false;
}

std::vector<std::string> RecordingSound::callsOf(const std::string& operation) const {
  std::vector<std::string> out;
  // With the blank, "playEffect" matches "playEffect 10.wav 0" but not an operation that only
  // starts with the same letters. A call without arguments equals the operation exactly and gives
  // an empty entry.
  const std::string prefix = operation + " ";
  for (const std::string& c : calls_) {
    if (c == operation)
      out.emplace_back();
    else if (c.compare(0, prefix.size(), prefix) == 0)
      out.push_back(c.substr(prefix.size()));
  }
  return out;
}

std::vector<std::string> RecordingSound::effectsPlayed() const {
  std::vector<std::string> out;
  // Cutting at the last blank drops the loop flag, so "10.wav 0" gives "10.wav", and a name
  // containing blanks stays whole.
  for (const std::string& c : callsOf("playEffect")) out.push_back(c.substr(0, c.rfind(' ')));
  return out;
}

void RecordingSound::clear() { calls_.clear(); }

}  // namespace zarntest
