/*
 * Simulates a device accelerometer from UDP text datagrams. The first getAccelerometer call reads
 * settings from the environment, binds a socket and starts a thread that polls it. The thread
 * posts each datagram's text as a notification. processNotification queues text that arrives off
 * the creating thread and posts a drain to the main queue, where handleMachMessage replays it on
 * the creating thread. There readSample turns the text into a sample for the delegate. alive_ lets
 * queued tasks notice that the accelerometer has been destroyed.
 */
#include "engine/platform/AccelerometerSimulation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/base/CCLog.h"
#include "engine/base/LocaleFreeNumbers.h"
#include "engine/base/Utf8Sequence.h"
#include "host/main_queue.h"
#include "host/notification_center.h"

namespace e2d {

namespace {

// How long the receiving thread waits for a datagram before it looks
// whether it should stop.
constexpr int kPollMilliseconds = 50;

// The one owning slot behind getAccelerometer, existing and teardown; resetting it destroys the
// accelerometer.
std::unique_ptr<AccelerometerSimulation>& sharedSlot() {
  static std::unique_ptr<AccelerometerSimulation> slot;
  return slot;
}

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates
// or values above U+10FFFF).
bool isValidUtf8(const std::string& s) {
  // kSmallest is indexed by sequence length: a two-byte sequence decoding to 0x41 falls below 0x80
  // and is rejected as overlong.
  static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  while (i < s.size()) {
    char32_t code = 0;
    const int length = decodeUtf8Sequence(bytes + i, s.size() - i, &code);
    // A length of 0 is treated as an undecodable sequence and fails the whole string.
    if (length == 0 || code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += std::size_t(length);
  }
  return true;
}

}  // namespace

const char* const AccelerometerSimulation::kThreadAccelNotification = "ThreadAccelNotification";

void UIAccelerationSimulation::initWithTimestamp(double t, double ax, double ay, double az) {
  timestamp = t;
  x = ax;
  y = ay;
  z = az;
}

AccelerometerSettings AccelerometerSettings::fromEnvironment() {
  AccelerometerSettings settings;
  if (const char* address = std::getenv("ZARN_ACCEL_ADDRESS"); address != nullptr && *address) {
    in_addr parsed{};
    if (inet_pton(AF_INET, address, &parsed) == 1) {
      settings.address = address;
    } else {
      // %.64s caps how much of the bad value reaches the log.
      engineLog("accelerometer: ZARN_ACCEL_ADDRESS \"%.64s\" is no IPv4 address; using %s", address,
                settings.address.c_str());
    }
  }
  if (const char* port = std::getenv("ZARN_ACCEL_PORT"); port != nullptr && *port) {
    char* end = nullptr;
    errno = 0;
    // errno is cleared first so a range error can be told apart from a value left over from
    // earlier calls.
    const long value = std::strtol(port, &end, 10);
    // end != port rejects text with no digits and *end == '\0' rejects trailing text, so "80x" and
    // "65536" both keep the default.
    if (errno == 0 && end != port && *end == '\0' && value >= 0 && value <= 65535) {
      settings.port = static_cast<uint16_t>(value);
    } else {
      engineLog("accelerometer: ZARN_ACCEL_PORT \"%.16s\" is no port; using %u", port,
                unsigned(settings.port));
    }
  }
  return settings;
}

AccelerometerSimulation* AccelerometerSimulation::getAccelerometer() {
  std::unique_ptr<AccelerometerSimulation>& slot = sharedSlot();
  if (!slot) {
    // The services the accelerometer uses outlive it at program exit.
    host::NotificationCenter::defaultCenter();
    host::MainQueue::shared();
    slot.reset(new AccelerometerSimulation());
    slot->initialize(AccelerometerSettings::fromEnvironment());
  }
  return slot.get();
}

AccelerometerSimulation* AccelerometerSimulation::existing() { return sharedSlot().get(); }

void AccelerometerSimulation::teardown() { sharedSlot().reset(); }

AccelerometerSimulation::AccelerometerSimulation()
    : udpSocket_(-1),
      isExiting_(false),
      accelDelegate_(nullptr),
      alive_(std::make_shared<AccelerometerSimulation*>(this)),
      updateInterval_(0),
      boundPort_(0) {}

AccelerometerSimulation::~AccelerometerSimulation() {
  // isExiting_ is set before join so the loop stops within one poll timeout of 50 ms.
  isExiting_ = true;
  if (thread_.joinable()) thread_.join();
  // The socket is closed only after the join, so the thread never polls a closed descriptor.
  if (udpSocket_ >= 0) close(udpSocket_);
  host::NotificationCenter::defaultCenter().removeObserver(this);
  // Resetting the token expires every weak copy, so queued drain tasks find nothing to call.
  alive_.reset();
}

void AccelerometerSimulation::initialize(const AccelerometerSettings& settings) {
  isExiting_ = false;
  // Samples are delivered on the thread that made the accelerometer.
  notificationThread_ = std::this_thread::get_id();
  // The observer is registered even if the socket fails later, and processNotification works out
  // on its own which thread it was called from.
  host::NotificationCenter::defaultCenter().addObserver(
      this, kThreadAccelNotification,
      [this](const void* object) { processNotification(*static_cast<const std::string*>(object)); });

  const int fd = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd < 0) {
    engineLog("accelerometer: no UDP socket (%s); no samples will arrive", std::strerror(errno));
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(settings.port);
  // The address was checked by fromEnvironment or is the default, so the conversion result is not
  // checked here.
  inet_pton(AF_INET, settings.address.c_str(), &address.sin_addr);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    engineLog("accelerometer: cannot bind %s:%u (%s); no samples will arrive", settings.address.c_str(),
              unsigned(settings.port), std::strerror(errno));
    close(fd);
    return;
  }
  socklen_t length = sizeof address;
  // With port 0 the system picks the port, and getsockname reads the chosen one back into
  // boundPort_.
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) boundPort_ = ntohs(address.sin_port);
  udpSocket_ = fd;
  // The thread starts last, after udpSocket_ is set, because threadLoop reads it.
  thread_ = std::thread([this] { threadLoop(); });
}

void AccelerometerSimulation::threadLoop() {
  // One byte more than kMaxDatagram leaves room for the terminator: a 1024-byte datagram fills
  // bytes 0 to 1023 and the zero goes at 1024.
  std::vector<char> buffer(kMaxDatagram + 1);
  while (!isExiting_) {
    pollfd waiting{udpSocket_, POLLIN, 0};
    const int ready = poll(&waiting, 1, kPollMilliseconds);
    // A timeout or an interrupted wait loops back to check isExiting_.
    if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
    if (ready < 0) {
      engineLog("accelerometer: receiving stopped (%s)", std::strerror(errno));
      return;
    }
    // A longer datagram is cut to the buffer; the rest is dropped.
    const ssize_t got = recv(udpSocket_, buffer.data(), kMaxDatagram, 0);
    if (got < 0 && errno != EINTR && errno != EAGAIN) {
      engineLog("accelerometer: receiving stopped (%s)", std::strerror(errno));
      return;
    }
    // A zero-length datagram or an interrupted receive posts nothing.
    if (got <= 0) continue;
    buffer[std::size_t(got)] = '\0';
    const std::string text(buffer.data());  // up to the first zero byte
    // The observer gets the address of this local text, which processNotification reads or copies
    // during the call.
    host::NotificationCenter::defaultCenter().postNotification(kThreadAccelNotification, &text);
  }
}

void AccelerometerSimulation::processNotification(const std::string& datagram) {
  // Off the creating thread, the text is copied into the queue under the lock and one drain task
  // is posted per datagram; later tasks may find the queue already empty.
  if (std::this_thread::get_id() != notificationThread_) {
    {
      std::lock_guard<std::mutex> lock(notificationLock_);
      notifications_.push_back(datagram);
    }
    // The task captures only a weak token, so a task that outlives the accelerometer does nothing.
    std::weak_ptr<AccelerometerSimulation*> weak = alive_;
    host::MainQueue::shared().post([weak] {
      // The token is not held while the queue drains: a receiver may end
      // the accelerometer meanwhile, and the drain must see that.
      AccelerometerSimulation* self = nullptr;
      if (auto token = weak.lock()) self = *token;
      if (self != nullptr) self->handleMachMessage();
    });
    return;
  }
  // On the creating thread the sample is stored in accObject_ even when there is no delegate to
  // receive it.
  const UIAccelerationSimulation sample = readSample(datagram);
  accObject_.initWithTimestamp(sample.timestamp, sample.x, sample.y, sample.z);
  if (accelDelegate_ != nullptr) accelDelegate_->accelerometerDidAccelerate(this, accObject_);
}

void AccelerometerSimulation::handleMachMessage() {
  // The token is copied first because alive_ itself goes with the object.
  const std::weak_ptr<AccelerometerSimulation*> alive = alive_;
  std::unique_lock<std::mutex> lock(notificationLock_);
  while (!notifications_.empty()) {
    const std::string next = std::move(notifications_.front());
    notifications_.pop_front();
    // The lock is released around delivery so the receiving thread can keep queuing while the
    // delegate runs.
    lock.unlock();
    processNotification(next);
    // The receiver may have torn the accelerometer down.
    if (alive.expired()) return;
    lock.lock();
  }
}

UIAccelerationSimulation AccelerometerSimulation::readSample(const std::string& datagram) {
  UIAccelerationSimulation sample;
  // Invalid UTF-8 returns the all-zero sample without splitting.
  if (!isValidUtf8(datagram)) return sample;
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = datagram.find(',', start);
    // Every comma starts a new field and empty fields are kept: "a,1,2" gives a, 1 and 2, so
    // timestamp 1, x 2, and y and z 0 since fields 3 and 4 are missing.
    fields.push_back(datagram.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  auto field = [&fields](std::size_t i) { return i < fields.size() ? parseDoubleC(fields[i].c_str()) : 0.0; };
  sample.initWithTimestamp(field(1), field(2), field(3), field(4));
  return sample;
}

}  // namespace e2d
