#pragma once
// The web dialog: a rounded grey frame with a blue title bar, the page's
// title, back, forward and close buttons and a spinner while the page
// loads, over a window-sized background view. It follows the device's
// orientation and makes room for the on-screen keyboard.
//
// It stands on the host's view stand-ins: its web view records loads, its
// drawing goes to a recorder. Whatever address it is given, it shows the
// portal page of the settings (none set: nothing loads). Nothing in the
// game opens it.
#include <string>

#include "host/web_view.h"

// A button of the dialog: its frame and the image of its normal state.
struct WebButton {
  host::ViewRect frame;
  std::string image;
};

class MyWeb {
 public:
  static constexpr double dialogPadding = 10;
  static constexpr double dialogBorderWidth = 10;
  static constexpr double dialogTitleMarginX = 8;
  static constexpr double dialogTitleMarginY = 4;
  static constexpr double dialogTransitionDuration = 0.3;
  static const host::DrawColour dialogBorderGray;
  static const host::DrawColour dialogTitleBlue;
  static const host::DrawColour dialogTitleStroke;
  static const host::DrawColour dialogBorderBlack;

  // `portalUrl`: the page every load shows.
  explicit MyWeb(const std::string& portalUrl);
  MyWeb(const std::string& portalUrl, const std::string& serverURL);  // initWithURL:
  ~MyWeb();
  MyWeb(const MyWeb&) = delete;
  MyWeb& operator=(const MyWeb&) = delete;

  void load();
  void loadURL(const std::string& url);
  void shows();
  void cancel() { dismiss(true); }
  void Pre() { _webView.goBack(); }
  void NextBtn() { _webView.goForward(); }
  void dismiss(bool animated);
  void postDismissCleanup();

  const std::string& title() const { return _titleText; }
  void setTitle(const std::string& title) { _titleText = title; }

  // Web view delegate.
  bool shouldStartLoad(const std::string&) const { return true; }
  void webViewDidFinishLoad();
  void webViewDidFailLoad() {}

  void addObservers();
  void removeObservers();
  bool shouldRotateToOrientation(int orientation) const;
  // The rotation (radians) for the status bar's orientation.
  static double transformForOrientation();
  void sizeToFitOrientation(bool transform);
  void updateWebOrientation();
  void deviceOrientationDidChange();
  void keyboardWillShow();
  void keyboardWillHide();
  void drawRect(const host::ViewRect& rect, host::DrawingRecorder& out) const;

  // What the dialog holds, for its owner and tests.
  const std::string& serverURL() const { return _serverURL; }
  const std::string& loadingURL() const { return _loadingURL; }
  host::WebView& webView() { return _webView; }
  const host::ViewRect& frame() const { return _frame; }
  const host::ViewRect& titleFrame() const { return _titleFrame; }
  const WebButton& closeButton() const { return _closeButton; }
  const WebButton& preButton() const { return _preButton; }
  const WebButton& nextButton() const { return _nextButton; }
  bool spinnerTurning() const { return _spinnerTurning; }
  int orientation() const { return _orientation; }
  bool showingKeyboard() const { return _showingKeyboard; }
  bool isShown() const { return _shown; }
  bool isObserving() const { return _observing; }
  double rotation() const { return _rotation; }
  double scale() const { return _scale; }
  double alpha() const { return _alpha; }
  double titleFontSize() const { return host::ScreenInfo::current().pad ? 18 : 14; }

 private:
  void growForKeyboard(int direction);

  std::string _portalURL;
  std::string _serverURL;
  std::string _loadingURL;
  host::WebView _webView;
  bool _spinnerTurning = false;
  std::string _titleText = "Connect ";
  host::ViewRect _titleFrame;
  WebButton _closeButton{{}, "FBDialog.bundle/images/close.png"};
  WebButton _preButton{{}, "preBtn.png"};
  WebButton _nextButton{{}, "nextBtn.png"};
  int _orientation = 0;
  bool _showingKeyboard = false;
  host::ViewRect _modalBackgroundFrame;
  host::ViewRect _frame;
  double _rotation = 0;
  double _scale = 1;
  double _alpha = 1;
  bool _shown = false;
  bool _observing = false;
};
