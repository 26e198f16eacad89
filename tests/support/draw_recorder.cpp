/*
 * Records the drawing port's frame and text draws in one ordered list and filters such lists. The
 * constructor saves the port's earlier observer before installing itself, and the destructor puts
 * that observer back. Recorders therefore stack when they are destroyed in reverse order. Stream
 * printers make failed expectations readable.
 */
#include "tests/support/draw_recorder.h"

namespace zarntest {

// A null port falls back to the shared one, and previous_ is read before the observer is replaced.
DrawRecorder::DrawRecorder(RVX::Graphics* port)
    : port_(port != nullptr ? port : RVX::Graphics::shared()), previous_(port_->drawObserver()) {
  port_->setDrawObserver(this);
}

DrawRecorder::~DrawRecorder() { port_->setDrawObserver(previous_); }

void DrawRecorder::frameDrawn(const RVX::FrameDraw& draw) {
  // Each call keeps both members; the unused one is default-constructed.
  calls_.push_back(Call{false, draw, {}});
}

void DrawRecorder::textDrawn(const RVX::TextDraw& draw) { calls_.push_back(Call{true, {}, draw}); }

std::vector<RVX::FrameDraw> DrawRecorder::frames() const {
  std::vector<RVX::FrameDraw> out;
  for (const Call& c : calls_) {
    if (!c.isText) out.push_back(c.frame);
  }
  return out;
}

std::vector<RVX::TextDraw> DrawRecorder::texts() const {
  std::vector<RVX::TextDraw> out;
  for (const Call& c : calls_) {
    if (c.isText) out.push_back(c.text);
  }
  return out;
}

std::vector<std::string> DrawRecorder::textStrings() const { return textsOf(calls_); }

// Group matching compares pointers only. kAnyDraw skips the frame or part test. For example, frame
// 3 with part kAnyDraw returns every part drawn of frame 3.
std::vector<RVX::FrameDraw> framesOf(const std::vector<DrawRecorder::Call>& calls,
                                     const Vector* group, int frame, int part) {
  std::vector<RVX::FrameDraw> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText || c.frame.group != group) continue;
    if (frame != kAnyDraw && c.frame.frame != frame) continue;
    if (part != kAnyDraw && c.frame.part != part) continue;
    out.push_back(c.frame);
  }
  return out;
}

std::vector<std::string> textsOf(const std::vector<DrawRecorder::Call>& calls) {
  std::vector<std::string> out;
  for (const DrawRecorder::Call& c : calls) {
    if (c.isText) out.push_back(c.text.text);
  }
  return out;
}

}  // namespace zarntest

namespace RVX {

std::ostream& operator<<(std::ostream& os, const FrameDraw& f) {
  os << "frame " << f.frame << " part " << f.part << " at (" << f.x << "," << f.y << ") alpha "
     << f.alpha;
  if (f.clipped) {
    os << " clip {" << f.clip[0] << "," << f.clip[1] << "," << f.clip[2] << "," << f.clip[3] << "}";
  }
  // A null group marks a draw from an id list.
  return os << (f.group != nullptr ? " of a group" : " of an id list")
            << (f.applyLook ? " with the look" : "");
}

std::ostream& operator<<(std::ostream& os, const TextDraw& t) {
  // std::dec restores decimal after the hex colour, so later numbers on the same stream print
  // normally.
  return os << "text \"" << t.text << "\" at (" << t.x << "," << t.y << ") colour 0x" << std::hex
            << t.colour << std::dec << " anchor " << t.anchor << " opacity " << t.opacity
            << " size " << t.fontSize;
}

}  // namespace RVX
