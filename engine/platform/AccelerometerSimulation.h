#pragma once
// The simulated accelerometer, which stands in for the device's sensor:
// samples arrive as UDP text datagrams, are received on a thread of its own
// and are delivered, in arrival order, on the thread that first asked for
// the accelerometer (the main thread) through the host's main-thread queue.
//
// Datagram: UTF-8 text of comma-separated fields: a label (ignored), the
// time stamp in seconds, then x, y and z. Each number is read in the C
// locale after any leading spaces; text that is not a number reads 0, and
// so does a field the datagram lacks. A datagram that is not valid UTF-8
// reads as all zeros. At most kMaxDatagram bytes of one are read.
//
// The socket is bound to the loopback address and port 10552 unless the
// settings ZARN_ACCEL_ADDRESS and ZARN_ACCEL_PORT (environment) say
// otherwise; port 0 takes a free port (tests). Nothing is opened before the
// first request for the shared accelerometer. A socket or bind failure is
// logged once, and no thread starts: the engine runs on without samples.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace e2d {

// One sample, as the platform's acceleration object answers it.
struct UIAccelerationSimulation {
  double timestamp = 0;
  double x = 0;
  double y = 0;
  double z = 0;
  void initWithTimestamp(double t, double ax, double ay, double az);
};

class AccelerometerSimulation;

// The receiver of the accelerometer's samples (the accelerometer dispatcher).
class AccelerometerSampleDelegate {
 public:
  virtual void accelerometerDidAccelerate(AccelerometerSimulation* accelerometer,
                                          const UIAccelerationSimulation& sample) = 0;

 protected:
  ~AccelerometerSampleDelegate() = default;
};

struct AccelerometerSettings {
  std::string address = "127.0.0.1";
  uint16_t port = 10552;
  // From ZARN_ACCEL_ADDRESS and ZARN_ACCEL_PORT; a value that does not read
  // as an IPv4 address or a port is logged and the default kept.
  static AccelerometerSettings fromEnvironment();
};

class AccelerometerSimulation {
 public:
  static constexpr std::size_t kMaxDatagram = 1024;
  // Name under which the receiving thread posts each datagram's text.
  static const char* const kThreadAccelNotification;  // "ThreadAccelNotification"

  // The shared accelerometer: made and started on the first call, with the
  // settings from the environment.
  static AccelerometerSimulation* getAccelerometer();
  // The shared accelerometer if one was made, else null; starts nothing.
  static AccelerometerSimulation* existing();
  // Stops the receiving thread, joins it and closes the socket; the next
  // getAccelerometer makes a new one. Also runs at program exit.
  static void teardown();

  ~AccelerometerSimulation();
  AccelerometerSimulation(const AccelerometerSimulation&) = delete;
  AccelerometerSimulation& operator=(const AccelerometerSimulation&) = delete;

  void setDelegate(AccelerometerSampleDelegate* delegate) { accelDelegate_ = delegate; }
  AccelerometerSampleDelegate* delegate() const { return accelDelegate_; }
  // Only stored: samples come when they are sent.
  void setUpdateInterval(double seconds) { updateInterval_ = seconds; }
  double updateInterval() const { return updateInterval_; }

  // True while the receiving thread runs.
  bool isReceiving() const { return thread_.joinable(); }
  // The port the socket is bound to (0 when none is).
  uint16_t boundPort() const { return boundPort_; }

  // Reads one datagram's bytes as described above.
  static UIAccelerationSimulation readSample(const std::string& datagram);

  // A datagram's text posted by the receiving thread: queued and handed to
  // the delivery thread, or, on the delivery thread, delivered at once.
  void processNotification(const std::string& datagram);
  // On the delivery thread: delivers every queued datagram in arrival order.
  void handleMachMessage();

 private:
  AccelerometerSimulation();
  void initialize(const AccelerometerSettings& settings);
  void threadLoop();

  int udpSocket_;
  std::thread thread_;
  std::atomic<bool> isExiting_;
  AccelerometerSampleDelegate* accelDelegate_;
  UIAccelerationSimulation accObject_;
  std::deque<std::string> notifications_;
  std::thread::id notificationThread_;
  std::mutex notificationLock_;
  // Tasks waiting on the main-thread queue reach the accelerometer through
  // this; it goes with the accelerometer, and they then find nothing.
  std::shared_ptr<AccelerometerSimulation*> alive_;
  double updateInterval_;
  uint16_t boundPort_;
};

}  // namespace e2d
