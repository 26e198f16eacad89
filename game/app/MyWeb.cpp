/*
 * Lays out, draws and orients the web dialog. shows() loads the portal page and sizes the dialog
 * to the screen and orientation. It derives the title, button and page frames from that size, then
 * starts listening for orientation and keyboard notifications; dismiss() and destruction stop
 * that. All frames are plain rectangles held in this object, and drawRect only records fills and
 * lines from them. Orientation codes come from the status bar, and 3 and 4 count as landscape.
 */
#include "game/app/MyWeb.h"

#include <cmath>

#include "host/keyboard.h"
#include "host/notification_center.h"

namespace {

bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

// Title labels and buttons size to their contents: a bold system font line.
double titleLineHeight(double fontSize) { return std::ceil(fontSize * 1.2); }

}  // namespace

const host::DrawColour MyWeb::dialogBorderGray{0.3, 0.3, 0.3, 0.8};
const host::DrawColour MyWeb::dialogTitleBlue{0.42578125, 0.515625, 0.703125, 1.0};
const host::DrawColour MyWeb::dialogTitleStroke{0.23, 0.35, 0.6, 1.0};
const host::DrawColour MyWeb::dialogBorderBlack{0.3, 0.3, 0.3, 1.0};

MyWeb::MyWeb(const std::string& portalUrl) : _portalURL(portalUrl) {
  // A fixed 480-square page at the padding offset until shows() lays the dialog out.
  _webView.frame = {dialogPadding, dialogPadding, 480, 480};
}

MyWeb::MyWeb(const std::string& portalUrl, const std::string& serverURL) : MyWeb(portalUrl) {
  _serverURL = serverURL;
}

MyWeb::~MyWeb() { removeObservers(); }

void MyWeb::load() { loadURL(_serverURL); }

// Keeps the address asked for, but always shows the portal page.
void MyWeb::loadURL(const std::string& url) {
  _loadingURL = url;
  _webView.loadUrl(_portalURL);
}

void MyWeb::shows() {
  load();
  sizeToFitOrientation(false);
  const double w = _frame.width, h = _frame.height;
  const double innerWidth = w - (dialogBorderWidth + 1) * 2;
  const double iconWidth = 0;  // the icon view is never made
  const double labelHeight = titleLineHeight(titleFontSize());
  // Example: a phone with a 320x480 portrait frame gives a 300x460 dialog and innerWidth 278. Font
  // 14 gives labelHeight 17, so the title is at x 26, 245 wide and 25 high.
  _titleFrame = {dialogBorderWidth + dialogTitleMarginX + iconWidth + dialogTitleMarginX, dialogBorderWidth,
                 innerWidth - (labelHeight + iconWidth + 2 * dialogTitleMarginX), labelHeight + 2 * dialogTitleMarginY};
  const double t = _titleFrame.height;
  // With t = 25 on a 300-wide dialog, close sits at x 265, next at 215 and back at 165, each a
  // 25-point square.
  _closeButton.frame = {w - (t + dialogBorderWidth), dialogBorderWidth, t, t};
  _preButton.frame = {w - (5 * t + dialogBorderWidth), dialogBorderWidth, t, t};
  _nextButton.frame = {w - (3 * t + dialogBorderWidth), dialogBorderWidth, t, t};
  // Under the title bar and inside the border: for the 300x460 example, {11, 35, 278, 414}.
  _webView.frame = {dialogBorderWidth + 1, dialogBorderWidth + t, innerWidth, h - (t + 1 + 2 * dialogBorderWidth)};
  // Turns until webViewDidFinishLoad stops it.
  _spinnerTurning = true;
  _modalBackgroundFrame = host::ScreenInfo::current().applicationFrame;
  _shown = true;
  // The pop-in ends on the plain orientation transform.
  _rotation = transformForOrientation();
  _scale = 1;
  _alpha = 1;
  addObservers();
}

void MyWeb::dismiss(bool animated) {
  // The address asked for is forgotten. Animation only zeroes alpha, and the cleanup runs either
  // way.
  _loadingURL.clear();
  if (animated) _alpha = 0;  // the fade's end; nothing animates views here
  postDismissCleanup();
}

void MyWeb::postDismissCleanup() {
  removeObservers();
  _shown = false;
}

void MyWeb::webViewDidFinishLoad() {
  _spinnerTurning = false;
  // Each finished load takes the page's document.title as the dialog title, then tells the page
  // its orientation.
  setTitle(_webView.evaluateScript("document.title"));
  updateWebOrientation();
}

void MyWeb::addObservers() {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  center.addObserver(this, host::kDeviceOrientationDidChangeNotification,
                     [this](const void*) { deviceOrientationDidChange(); });
  center.addObserver(this, host::kKeyboardWillShowNotification, [this](const void*) { keyboardWillShow(); });
  center.addObserver(this, host::kKeyboardWillHideNotification, [this](const void*) { keyboardWillHide(); });
  _observing = true;
}

void MyWeb::removeObservers() {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  center.removeObserver(this, host::kDeviceOrientationDidChangeNotification);
  center.removeObserver(this, host::kKeyboardWillShowNotification);
  center.removeObserver(this, host::kKeyboardWillHideNotification);
  _observing = false;
}

bool MyWeb::shouldRotateToOrientation(int orientation) const {
  // The orientation of the last sizing is refused; otherwise only codes 1-4 are accepted.
  if (orientation == _orientation) return false;
  return orientation >= 1 && orientation <= 4;
}

// Code 4 gives 1.5π, 3 gives π/2, 2 gives -π, and any other code gives 0.
double MyWeb::transformForOrientation() {
  switch (host::ScreenInfo::current().statusBarOrientation) {
    case 4:
      return M_PI * 1.5;
    case 3:
      return M_PI / 2;
    case 2:
      return -M_PI;
    default:
      return 0;
  }
}

void MyWeb::sizeToFitOrientation(bool transform) {
  // With transform true, the rotation is zeroed before measuring and set again after; with false,
  // _rotation is left alone.
  if (transform) _rotation = 0;
  const host::ScreenInfo& screen = host::ScreenInfo::current();
  const host::ViewRect& app = screen.applicationFrame;
  // A pad uses 60% of the application frame: 768x1024 gives floor 460 and 614, then 440x594 after
  // padding.
  const double s = screen.pad ? 0.6 : 1.0;
  const double w = std::floor(s * app.width) - 2 * dialogPadding;
  const double h = std::floor(s * app.height) - 2 * dialogPadding;
  _orientation = screen.statusBarOrientation;
  // Landscape swaps width and height; the origin is always 10,10.
  _frame = isLandscape(_orientation) ? host::ViewRect{10, 10, h, w} : host::ViewRect{10, 10, w, h};
  if (transform) _rotation = transformForOrientation();
}

void MyWeb::updateWebOrientation() {
  _webView.evaluateScript(isLandscape(host::ScreenInfo::current().statusBarOrientation)
                              ? "document.body.setAttribute('orientation', 90);"
                              : "document.body.removeAttribute('orientation');");
}

void MyWeb::deviceOrientationDidChange() {
  const int orientation = host::ScreenInfo::current().statusBarOrientation;
  // While the keyboard is up, or for a refused orientation, nothing changes. Otherwise the page is
  // told first and the dialog is resized after.
  if (_showingKeyboard || !shouldRotateToOrientation(orientation)) return;
  updateWebOrientation();
  sizeToFitOrientation(true);
}

void MyWeb::keyboardWillShow() {
  _showingKeyboard = true;
  growForKeyboard(1);
}

void MyWeb::keyboardWillHide() {
  _showingKeyboard = false;
  growForKeyboard(-1);
}

// On a landscape phone the page grows over the title bar while the keyboard
// is up (direction 1), and shrinks back when it goes (-1).
void MyWeb::growForKeyboard(int direction) {
  const host::ScreenInfo& screen = host::ScreenInfo::current();
  if (screen.pad || !isLandscape(screen.statusBarOrientation)) return;
  // Example: direction 1 and a title height of 25 give side 20 and top 45. The page moves 20 left
  // and 45 up and grows by 40 and 90; -1 undoes this while the title height stays the same.
  const double side = direction * (dialogPadding + dialogBorderWidth);
  const double top = side + direction * _titleFrame.height;
  host::ViewRect& f = _webView.frame;
  f = {f.x - side, f.y - top, f.width + 2 * side, f.height + 2 * top};
}

namespace {

// Four one-point lines on the half-point grid around the rectangle.
void strokeLines(const host::ViewRect& r, const host::DrawColour& colour, host::DrawingRecorder& out) {
  // Top, bottom, right, then left edge.
  out.line(r.x + 0.5, r.y - 0.5, r.x + r.width, r.y - 0.5, colour);
  out.line(r.x + 0.5, r.y + r.height - 0.5, r.x + r.width - 0.5, r.y + r.height - 0.5, colour);
  out.line(r.x + r.width - 0.5, r.y, r.x + r.width - 0.5, r.y + r.height, colour);
  out.line(r.x + 0.5, r.y, r.x + 0.5, r.y + r.height, colour);
}

// Radius 0 fills the rectangle; any other a rounded one inset by half a
// point on every side.
void fillRect(const host::ViewRect& r, const host::DrawColour& colour, double radius, host::DrawingRecorder& out) {
  if (radius == 0) {
    out.fill(r, colour, 0);
  } else {
    out.fill({r.x + 0.5, r.y + 0.5, r.width - 1, r.height - 1}, colour, radius);
  }
}

}  // namespace

void MyWeb::drawRect(const host::ViewRect& rect, host::DrawingRecorder& out) const {
  // The rounded outer frame, radius 10, shifted half a point up and left.
  fillRect({rect.x - 0.5, rect.y - 0.5, rect.width, rect.height}, dialogBorderGray, 10, out);
  // Inset by the border and rounded up to whole points; as wide as the dialog less both borders,
  // as high as the title frame.
  const host::ViewRect titleBar{std::ceil(rect.x + dialogBorderWidth), std::ceil(rect.y + dialogBorderWidth),
                                rect.width - 2 * dialogBorderWidth, _titleFrame.height};
  fillRect(titleBar, dialogTitleBlue, 0, out);
  strokeLines(titleBar, dialogTitleStroke, out);
  // Starts right under the title bar and is one point taller than the web view.
  const host::ViewRect page{std::ceil(rect.x + dialogBorderWidth), titleBar.y + titleBar.height,
                            rect.width - 2 * dialogBorderWidth, _webView.frame.height + 1};
  strokeLines(page, dialogBorderBlack, out);
}
