/*
 * Keeps what views are asked to do rather than doing it: a web view appends each address and
 * script it gets, and a drawing recorder appends one command per fill or line, in call order.
 */
#include "host/web_view.h"

#include <cstdio>

namespace host {

const char* const kDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

ScreenInfo& ScreenInfo::current() {
  // Made once on first use and shared by the whole process, so a test's changes to its fields are
  // seen by every later caller.
  static ScreenInfo screen;
  return screen;
}

void WebView::loadUrl(const std::string& url) {
  if (url.empty()) return;
  loads_.push_back(url);
  std::printf("web view loads %s\n", url.c_str());
}

std::string WebView::evaluateScript(const std::string& script) {
  scripts_.push_back(script);
  return script == "document.title" ? pageTitle : std::string();
}

void DrawingRecorder::fill(const ViewRect& rect, const DrawColour& colour, double radius) {
  DrawCommand c;
  c.kind = DrawCommand::kFill;
  c.rect = rect;
  c.radius = radius;
  c.colour = colour;
  commands_.push_back(c);
}

void DrawingRecorder::line(double x1, double y1, double x2, double y2, const DrawColour& colour) {
  DrawCommand c;
  c.kind = DrawCommand::kLine;
  c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
  c.colour = colour;
  commands_.push_back(c);
}

}  // namespace host
