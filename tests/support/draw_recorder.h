#pragma once
// Records what the game asks the drawing port to draw, in order: frames
// (group or id list, frame, part, position, clip, alpha) and texts (with
// colour, anchor, opacity and size). Nodes do not name the frame they came
// from, so tests of painting code read this list instead.
//
//   zarntest::DrawRecorder rec;   // watches RVX::Graphics::shared() while alive
//   paintSomething();
//   EXPECT_EQ(rec.frames().at(0).frame, 3);
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "game/runtime/Graphics.h"

namespace zarntest {

class DrawRecorder : public RVX::DrawObserver {
 public:
  struct Call {
    bool isText;
    RVX::FrameDraw frame;  // when not a text
    RVX::TextDraw text;    // when a text
  };

  // Watches the given port (the shared one by default) until destroyed; the
  // port's earlier observer comes back then.
  explicit DrawRecorder(RVX::Graphics* port = nullptr);
  ~DrawRecorder() override;
  DrawRecorder(const DrawRecorder&) = delete;
  DrawRecorder& operator=(const DrawRecorder&) = delete;

  void frameDrawn(const RVX::FrameDraw& draw) override;
  void textDrawn(const RVX::TextDraw& draw) override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<RVX::FrameDraw> frames() const;
  std::vector<RVX::TextDraw> texts() const;
  // The texts' strings in order.
  std::vector<std::string> textStrings() const;
  void clear() { calls_.clear(); }

 private:
  RVX::Graphics* port_;
  RVX::DrawObserver* previous_;
  std::vector<Call> calls_;
};

// Left open in a filter of recorded calls.
constexpr int kAnyDraw = INT_MIN;
// The frames drawn from a group among recorded calls; of one frame of it,
// and of one part (-1 being the whole frame), where those are given.
std::vector<RVX::FrameDraw> framesOf(const std::vector<DrawRecorder::Call>& calls,
                                     const Vector* group, int frame = kAnyDraw,
                                     int part = kAnyDraw);
// The strings of the texts among recorded calls, in order.
std::vector<std::string> textsOf(const std::vector<DrawRecorder::Call>& calls);

}  // namespace zarntest

// Printers for test messages (found by argument lookup).
namespace RVX {
std::ostream& operator<<(std::ostream& os, const FrameDraw& f);
std::ostream& operator<<(std::ostream& os, const TextDraw& t);
}  // namespace RVX
