// The host stand-ins the sound engine stands on: notification centre,
// operation queue, main-thread task queue and audio session.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "host/audio_session.h"
#include "host/main_queue.h"
#include "host/notification_center.h"
#include "host/operation_queue.h"

namespace {

TEST(NotificationCenter, PostsToObserversOfTheNameInOrder) {
  host::NotificationCenter center;
  std::vector<std::string> heard;
  int a = 0, b = 0;
  center.addObserver(&a, "ping", [&](const void* object) { heard.push_back(object ? "a+" : "a"); });
  center.addObserver(&b, "ping", [&](const void*) { heard.push_back("b"); });
  center.addObserver(&b, "pong", [&](const void*) { heard.push_back("b-pong"); });
  // The first post passes &a as its object, so a's call-back records "a+"; the "pong" observer is
  // not called.
  center.postNotification("ping", &a);
  EXPECT_EQ(heard, (std::vector<std::string>{"a+", "b"}));
  // Naming "ping" drops only b's registration for it; b's "pong" one stays, as the "b-pong" entry
  // below shows.
  center.removeObserver(&b, "ping");
  heard.clear();
  center.postNotification("ping");
  center.postNotification("pong");
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b-pong"}));
  // A call-back may remove observers while a post runs.
  center.addObserver(&b, "ping", [&](const void*) { center.removeObserver(&a); });
  // The post reaches b's new call-back, which removes every registration of a during the post;
  // afterwards b's is the only "ping" observer.
  center.postNotification("ping");
  EXPECT_EQ(center.observerCount("ping"), 1u);
  // Without a name, every registration of b goes, emptying both "ping" and "pong".
  center.removeObserver(&b);
  EXPECT_EQ(center.observerCount("ping"), 0u);
  EXPECT_EQ(center.observerCount("pong"), 0u);
}

TEST(OperationQueue, RunsOperationsInTheBackgroundAndWaits) {
  std::atomic<int> done{0};
  const auto mainThread = std::this_thread::get_id();
  // It is cleared only if an operation runs on the test's own thread, so it ends true only when
  // all five ran elsewhere.
  std::atomic<bool> elsewhere{true};
  {
    host::OperationQueue queue;
    for (int i = 0; i < 4; ++i)
      queue.addOperation([&] {
        if (std::this_thread::get_id() == mainThread) elsewhere = false;
        ++done;
      });
    queue.waitUntilAllOperationsAreFinished();
    EXPECT_EQ(done.load(), 4);
    // This fifth operation is never waited on by call; the queue's destruction at the block's end
    // must run it, giving 5.
    queue.addOperation([&] { ++done; });
  }  // waits on destruction
  EXPECT_EQ(done.load(), 5);
  EXPECT_TRUE(elsewhere.load());
}

TEST(MainQueue, RunsPostedTasksWhenDrained) {
  host::MainQueue& q = host::MainQueue::shared();
  // The queue is shared, so draining first runs anything left by earlier tests and pending counts
  // start at zero.
  q.drain();
  std::vector<int> ran;
  std::thread worker([&] {
    q.post([&] { ran.push_back(1); });
    q.post([&] { ran.push_back(2); });
  });
  worker.join();
  // Tasks posted from another thread wait until the main queue is drained.
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(q.pending(), 2u);
  q.post([&] { q.post([&] { ran.push_back(4); }); });  // waits for the next drain
  // A drain runs only the three tasks present when it starts; the one posted during it stays for
  // the next drain, so ran holds just 1 and 2.
  EXPECT_EQ(q.drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 4}));
}

class SessionDelegate : public host::AudioSessionDelegate {
 public:
  void beginInterruption() override { log.push_back("delegate-begin"); }
  void endInterruption() override { log.push_back("delegate-end"); }
  std::vector<std::string> log;
};

TEST(AudioSession, ScriptedStateAndInterruptionOrder) {
  host::AudioSession& s = host::AudioSession::shared();
  // The session is shared, so reset clears scripted failures, counts and other-audio state left by
  // earlier tests.
  s.reset();
  EXPECT_TRUE(s.setCategory("Ambient"));
  EXPECT_EQ(s.category(), "Ambient");
  s.setCategoryChangesFail(true);
  EXPECT_FALSE(s.setCategory("Playback"));
  EXPECT_EQ(s.category(), "Ambient");
  s.setCategoryChangesFail(false);

  // The next two activations fail and the third succeeds; every attempt counts, giving 3.
  s.failNextActivations(2);
  EXPECT_FALSE(s.setActive(true));
  EXPECT_FALSE(s.setActive(true));
  EXPECT_TRUE(s.setActive(true));
  EXPECT_TRUE(s.isActive());
  EXPECT_EQ(s.activationAttempts(), 3);

  // The answer is a count, 0 or 1, not a bool.
  EXPECT_EQ(s.otherAudioIsPlaying(), 0u);
  s.setOtherAudioPlaying(true);
  EXPECT_EQ(s.otherAudioIsPlaying(), 1u);
  s.setCurrentRoute("");
  EXPECT_EQ(s.currentRoute(), "");

  SessionDelegate d;
  s.setDelegate(&d);
  int token = s.addInterruptionListener([&](bool began) { d.log.push_back(began ? "player-begin" : "player-end"); });
  s.beginInterruption();
  s.endInterruption();
  // Players pause before the session goes; the session is back before players resume.
  EXPECT_EQ(d.log, (std::vector<std::string>{"player-begin", "delegate-begin", "delegate-end", "player-end"}));
  s.removeInterruptionListener(token);
  s.setDelegate(nullptr);
  d.log.clear();
  s.beginInterruption();
  // With the listener removed and no delegate, the interruption reaches nobody.
  EXPECT_TRUE(d.log.empty());
  s.reset();
  EXPECT_EQ(s.otherAudioIsPlaying(), 0u);
  EXPECT_EQ(s.activationAttempts(), 0);
}

}  // namespace
