#pragma once
// Keeps the libraries under OpenAL from printing while the sound engine
// looks for an output device. On a machine without a sound card, ALSA's
// configuration errors and OpenAL's own error lines would otherwise reach
// standard error on every run; the sound engine says in one line of its own
// that it runs silent.
//
// OpenAL reads its log level once, at its first use, from the environment:
// quietOpenAl turns OpenAL's log off for the process unless ALSOFT_LOGLEVEL
// is set already (a user's own setting stands). A program calls it first
// thing in main, while it has one thread; the guard calls it again, which
// changes nothing once the level is set. ALSA's error handler is replaced for
// the guard's life and put back to ALSA's default after it.

namespace e2daudio {

class QuietSoundLibraries {
 public:
  QuietSoundLibraries();
  ~QuietSoundLibraries();
  QuietSoundLibraries(const QuietSoundLibraries&) = delete;
  QuietSoundLibraries& operator=(const QuietSoundLibraries&) = delete;

  static void quietOpenAl();

 private:
  void* alsa_ = nullptr;  // ALSA, held open while its handler is ours
};

}  // namespace e2daudio
