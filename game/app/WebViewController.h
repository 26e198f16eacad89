#pragma once
// A plain view controller showing a web address or a local page of the
// resources (".htm"), with an "Exit" button for a navigation bar. It stands
// on the host's web view stand-in; nothing in the game opens it.
#include <cstdint>
#include <string>

#include "host/web_view.h"

class WebViewController {
 public:
  void openUrl(const std::string& address) { mURL = address; }
  // The resource root's file of that name with ".htm"; an empty address
  // when there is none.
  void openLocalHtm(const std::string& name);
  void viewDidLoad();
  // The older rotation query: portrait only.
  bool shouldAutorotateToInterfaceOrientation(int orientation) const { return orientation == 1; }
  void viewWillAppear() { navigationBarHidden_ = false; }
  void viewWillDisappear() { navigationBarHidden_ = true; }
  void webViewDidStartLoad();
  void webViewDidFinishLoad();
  // Asks for the navigation's root view; there is no navigation, so nothing
  // happens.
  void backAction();

  int64_t URLPage() const { return urlPage_; }
  void setURLPage(int64_t page) { urlPage_ = page; }

  const std::string& url() const { return mURL; }
  host::WebView& webView() { return mWebView; }
  bool viewLoaded() const { return viewLoaded_; }
  int viewTag() const { return 103; }
  const host::ViewRect& viewFrame() const { return viewFrame_; }
  const host::DrawColour& background() const { return background_; }
  bool indicatorTurning() const { return indicatorTurning_; }
  const host::ViewRect& indicatorFrame() const { return indicatorFrame_; }
  const host::ViewRect& exitButtonFrame() const { return exitButtonFrame_; }
  bool navigationBarHidden() const { return navigationBarHidden_; }

 private:
  std::string mURL;
  host::WebView mWebView;
  int64_t urlPage_ = 0;
  bool viewLoaded_ = false;
  host::ViewRect viewFrame_;
  host::DrawColour background_{1, 1, 1, 1};
  bool indicatorTurning_ = false;
  host::ViewRect indicatorFrame_;
  host::ViewRect exitButtonFrame_;
  bool navigationBarHidden_ = true;
};
