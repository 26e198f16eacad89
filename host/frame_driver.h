#pragma once
// The frame driver: stands in for the display link that runs one engine frame
// per display refresh (or every n-th refresh).
//
// It does not follow the monitor. It counts in refreshes of a 60 Hz display
// and is paced by a monotonic clock: with an interval of n refreshes a frame
// is due every n / 60 s (1: 60 frames a second; 15: four a second, as while
// the game is paused). Frames a late caller missed are dropped, not caught
// up, and the next frames keep to the same grid.
//
// At most one link is scheduled at a time: starting again, or asking for a
// new interval, replaces it, and its first frame is due one period later.
//
// The host's run loop calls waitAndTick (or tick when it sleeps by itself);
// tests inject a clock they step by hand and call tick.
#include <functional>

namespace host {

// A monotonic time source in seconds.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual double now() = 0;
  virtual void sleepFor(double seconds) = 0;
};

// std::chrono::steady_clock, and a real sleep.
class SteadyFrameClock final : public FrameClock {
 public:
  double now() override;
  void sleepFor(double seconds) override;
};

class FrameDriver {
 public:
  // The display rate intervals count in.
  static constexpr int kRefreshRate = 60;

  using FrameCallback = std::function<void()>;

  // The clock is not owned; null uses a steady clock of the driver's own.
  explicit FrameDriver(FrameClock* clock = nullptr);
  FrameDriver(const FrameDriver&) = delete;
  FrameDriver& operator=(const FrameDriver&) = delete;

  // What runs once per frame (the director's frame step).
  void setFrameCallback(FrameCallback callback) { callback_ = std::move(callback); }

  // Replaces the scheduled link, if any, by a new one at the current interval.
  void startMainLoop();
  // interval = seconds x 60, truncated toward zero but at least 1 (1/60 s
  // gives 1, 1/30 s 2, 0.25 s 15; anything shorter than one refresh 1), then
  // a new link as startMainLoop makes.
  void setAnimationInterval(double seconds);
  // Unschedules the link: no frames until the next start.
  void invalidate();

  // The interval in refreshes per frame; setting it (at least 1) applies to
  // the next link made.
  int interval() const { return interval_; }
  void setInterval(int refreshes);
  // Seconds between frames of the current interval.
  double period() const { return double(interval_) / kRefreshRate; }
  bool isScheduled() const { return scheduled_; }

  // Runs one frame when one is due by the clock. True when a frame ran.
  bool tick();
  // Seconds until the next frame is due (0 when one is due), or a negative
  // value when no link is scheduled.
  double timeUntilNextFrame();
  // Sleeps until the next frame is due, but no longer than maxWait seconds,
  // then runs it if it is due. True when a frame ran.
  bool waitAndTick(double maxWait);

 private:
  // Frame n of a link is due at origin + n x period; times within this of
  // it count as due (clock steps that add up a period in parts).
  static constexpr double kSlack = 1e-9;

  double dueTime() const { return origin_ + double(frameIndex_) * period(); }

  FrameClock* clock_;
  SteadyFrameClock steadyClock_;
  FrameCallback callback_;
  int interval_ = 1;
  bool scheduled_ = false;
  // Which link is scheduled: a frame that replaced its own link does not
  // move the new one on.
  unsigned generation_ = 0;
  double origin_ = 0;
  long long frameIndex_ = 0;
};

}  // namespace host
