/*
 * Lays out a fixed 320-point square page view with a centred 32-point indicator, and turns the
 * indicator and a dimmed background on while a page loads.
 */
#include "game/app/WebViewController.h"

#include <sys/stat.h>

#include "game/runtime/ShellServices.h"
#include "host/paths.h"

void WebViewController::openLocalHtm(const std::string& name) {
  const std::string path = host::resourceRoot() + name + ".htm";
  struct stat info {};
  mURL = stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? "file://" + path : std::string();
}

void WebViewController::viewDidLoad() {
  viewLoaded_ = true;
  viewFrame_ = {0, 0, 320, 320};
  background_ = {1, 1, 1, 1};
  mWebView.frame = {0, 0, 320, 320};
  mWebView.loadUrl(mURL);
  // 160 - 16 centres the 32-point indicator in the 320-point square.
  indicatorFrame_ = {160 - 16, 160 - 16, 32, 32};
  exitButtonFrame_ = {0, 0, 63, 25};
}

void WebViewController::webViewDidStartLoad() {
  indicatorTurning_ = true;
  // A translucent dark background marks the loading page.
  background_ = {0, 0, 0, 0.3};
}

void WebViewController::webViewDidFinishLoad() {
  indicatorTurning_ = false;
  background_ = {1, 1, 1, 1};
}

void WebViewController::backAction() { platformPopToRoot(); }
