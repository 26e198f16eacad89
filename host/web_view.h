#pragma once
// Stand-ins for the platform's views that the web dialog and the web view
// controller are built from. Nothing is rendered: a web view records and
// logs the pages it is asked to load, the scripts it runs and its back and
// forward steps; a drawing recorder keeps the fills and lines a view draws.
// The screen the views are laid out for (application frame, phone or pad,
// status-bar orientation) is a setting tests change.
#include <string>
#include <vector>

namespace host {

// Posted on the default notification centre when the device turns.
extern const char* const kDeviceOrientationDidChangeNotification;  // "UIDeviceOrientationDidChangeNotification"

struct ViewRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ViewRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The device's screen as views see it. Orientations as the platform numbers
// them: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
struct ScreenInfo {
  ViewRect applicationFrame{0, 0, 320, 480};  // portrait measures
  bool pad = false;
  int statusBarOrientation = 3;

  static ScreenInfo& current();
};

class WebView {
 public:
  ViewRect frame;
  // What "document.title" answers in the loaded page.
  std::string pageTitle;

  // Records and logs the address; an empty one loads nothing.
  void loadUrl(const std::string& url);
  // Records the script; "document.title" answers pageTitle, others "".
  std::string evaluateScript(const std::string& script);
  void goBack() { ++backs_; }
  void goForward() { ++forwards_; }

  const std::vector<std::string>& loads() const { return loads_; }
  const std::vector<std::string>& scripts() const { return scripts_; }
  int backs() const { return backs_; }
  int forwards() const { return forwards_; }

 private:
  std::vector<std::string> loads_;
  std::vector<std::string> scripts_;
  int backs_ = 0;
  int forwards_ = 0;
};

// A colour as red, green, blue, alpha in 0..1.
struct DrawColour {
  double r = 0, g = 0, b = 0, a = 0;
};

struct DrawCommand {
  enum Kind { kFill, kLine } kind = kFill;
  ViewRect rect;       // a fill's rectangle
  double radius = 0;   // a fill's corner radius; 0 square
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends
  DrawColour colour;
};

// Keeps what a view's drawing asked for, in order.
class DrawingRecorder {
 public:
  void fill(const ViewRect& rect, const DrawColour& colour, double radius);
  void line(double x1, double y1, double x2, double y2, const DrawColour& colour);
  const std::vector<DrawCommand>& commands() const { return commands_; }
  void clear() { commands_.clear(); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace host
