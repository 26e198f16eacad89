// The web dialog's layout, keyboard room, loads and drawing, and the web
// view controller, over the host's recording view stand-ins.
#include <gtest/gtest.h>

#include <cmath>

#include "game/app/MyWeb.h"
#include "game/app/WebViewController.h"
#include "host/keyboard.h"
#include "host/notification_center.h"
#include "host/paths.h"
#include "tests/support/temp_dir.h"

namespace {

// The page the dialog puts into its web view; the address given to the constructor is only kept as
// loadingURL, as the load test below shows.
constexpr const char* kPortal = "http://127.0.0.1:9/portal";

// Each test starts and ends with a default ScreenInfo, because the screen is shared state that
// MyWeb reads at layout time and one case's orientation would otherwise leak into the next.
class WebTest : public ::testing::Test {
 protected:
  void SetUp() override { host::ScreenInfo::current() = host::ScreenInfo(); }
  void TearDown() override { host::ScreenInfo::current() = host::ScreenInfo(); }
  // Sets the three screen facts the dialog lays itself out from: the application frame, whether
  // the device is a pad, and the status bar orientation.
  void screen(double w, double h, bool pad, int orientation) {
    host::ScreenInfo& s = host::ScreenInfo::current();
    s.applicationFrame = {0, 0, w, h};
    s.pad = pad;
    s.statusBarOrientation = orientation;
  }
};

struct FitCase {
  double w, h;
  bool pad;
  int orientation;
  host::ViewRect frame;
};

TEST_F(WebTest, DialogFitsTheScreenByOrientationAndDevice) {
  // On a phone, orientations 3 and 4 swap the 320 x 480 frame to 480 x 320 and take 20 off each
  // measure (460 x 300), while orientation 1 keeps portrait (300 x 460); on a pad, 0.6 x 1024 - 20
  // = 594.4 and 0.6 x 768 - 20 = 440.8, and the expected frames drop the fraction.
  const FitCase cases[] = {
      {320, 480, false, 3, {10, 10, 460, 300}},
      {320, 480, false, 4, {10, 10, 460, 300}},
      {320, 480, false, 1, {10, 10, 300, 460}},
      {768, 1024, true, 3, {10, 10, 594, 440}},  // 60 % of each measure less 20
      {768, 1024, true, 1, {10, 10, 440, 594}},
  };
  // A fresh dialog per case, since layout reads the screen once in sizeToFitOrientation; the
  // dialog must also remember the orientation it laid out for.
  for (const FitCase& c : cases) {
    screen(c.w, c.h, c.pad, c.orientation);
    MyWeb web(kPortal);
    web.sizeToFitOrientation(false);
    EXPECT_EQ(web.frame(), c.frame) << c.w << "x" << c.h << " pad " << c.pad << " o " << c.orientation;
    EXPECT_EQ(web.orientation(), c.orientation);
  }
}

TEST_F(WebTest, RotationFollowsTheStatusBar) {
  // Indexed by orientation: 0 and 1 give no turn, 2 gives -π, 3 gives a quarter turn and 4 gives
  // three quarters.
  const double expected[] = {0, 0, -M_PI, M_PI / 2, M_PI * 1.5};
  for (int o = 0; o <= 4; ++o) {
    host::ScreenInfo::current().statusBarOrientation = o;
    EXPECT_DOUBLE_EQ(MyWeb::transformForOrientation(), expected[o]) << o;
  }
}

// load() puts the portal page into the web view while loadingURL still reports the given address,
// and loadURL swaps the address but again shows the portal.
TEST_F(WebTest, LoadKeepsTheAddressButShowsThePortalPage) {
  MyWeb web(kPortal, "http://example.invalid/given");
  web.load();
  EXPECT_EQ(web.loadingURL(), "http://example.invalid/given");
  ASSERT_EQ(web.webView().loads().size(), 1u);
  EXPECT_EQ(web.webView().loads()[0], kPortal);
  web.loadURL("http://other.invalid/");
  EXPECT_EQ(web.loadingURL(), "http://other.invalid/");
  EXPECT_EQ(web.webView().loads().back(), kPortal);

  // With no portal page the address is still kept, but nothing is put into the web view.
  MyWeb none("", "http://example.invalid/given");
  none.load();
  EXPECT_EQ(none.loadingURL(), "http://example.invalid/given");
  EXPECT_TRUE(none.webView().loads().empty());
}

// Observer counts are compared with the count before, since the default notification centre is
// shared by every test in the process.
TEST_F(WebTest, ShowsLaysOutTheDialogAndObservesUntilDismissed) {
  screen(320, 480, false, 3);
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  const size_t before = center.observerCount(host::kKeyboardWillShowNotification);
  {
    MyWeb web(kPortal, "http://example.invalid/");
    web.shows();
    EXPECT_TRUE(web.isShown());
    EXPECT_TRUE(web.spinnerTurning());
    const double t = web.titleFrame().height;  // 14-point line plus margins
    EXPECT_EQ(web.titleFrame().y, 10);
    // The close button is a square as tall as the title bar, 10 in from the right edge of the
    // 460-wide frame; the back and forward buttons sit two title heights apart further left.
    EXPECT_EQ(web.closeButton().frame, (host::ViewRect{460 - (t + 10), 10, t, t}));
    EXPECT_EQ(web.preButton().frame.x, 460 - (5 * t + 10));
    EXPECT_EQ(web.nextButton().frame.x, 460 - (3 * t + 10));
    // The page is inset 11 on each side and starts under the title bar, so its height is the 300
    // of the frame less the title, one line and 20.
    EXPECT_EQ(web.webView().frame, (host::ViewRect{11, 10 + t, 460 - 22, 300 - (t + 1 + 20)}));
    // Orientation 3 turns the dialog a quarter turn, as in the rotation table above.
    EXPECT_DOUBLE_EQ(web.rotation(), M_PI / 2);
    EXPECT_EQ(center.observerCount(host::kKeyboardWillShowNotification), before + 1);

    // Finishing a load stops the spinner, takes the page's title and tells the page its
    // orientation in degrees through a script.
    web.webView().pageTitle = "Portal";
    web.webViewDidFinishLoad();
    EXPECT_FALSE(web.spinnerTurning());
    EXPECT_EQ(web.title(), "Portal");
    EXPECT_EQ(web.webView().scripts().back(), "document.body.setAttribute('orientation', 90);");

    // cancel() hides the dialog, clears its address, fades it to zero and stops observing the
    // keyboard.
    web.cancel();
    EXPECT_FALSE(web.isShown());
    EXPECT_TRUE(web.loadingURL().empty());
    EXPECT_EQ(web.alpha(), 0);
    EXPECT_EQ(center.observerCount(host::kKeyboardWillShowNotification), before);
  }
  // Destroying a cancelled dialog leaves the observer count where it started.
  EXPECT_EQ(center.observerCount(host::kKeyboardWillShowNotification), before);
}

// Only a phone in landscape makes room for the keyboard: the page grows 20 on each side and by the
// title height above and below, covering the title bar.
TEST_F(WebTest, LandscapeKeyboardGrowsThePageAndBackPortraitNothing) {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  screen(320, 480, false, 3);
  MyWeb web(kPortal);
  web.shows();
  const host::ViewRect page = web.webView().frame;
  const double t = web.titleFrame().height;
  center.postNotification(host::kKeyboardWillShowNotification);
  EXPECT_TRUE(web.showingKeyboard());
  // Example with the 438-wide page: it becomes 478 wide and starts 20 left of its old x.
  EXPECT_EQ(web.webView().frame,
            (host::ViewRect{page.x - 20, page.y - 20 - t, page.width + 40, page.height + 2 * (20 + t)}));
  center.postNotification(host::kKeyboardWillHideNotification);
  EXPECT_FALSE(web.showingKeyboard());
  EXPECT_EQ(web.webView().frame, page);

  // Portrait orientation 1 leaves the page as it is when the keyboard shows.
  host::ScreenInfo::current().statusBarOrientation = 1;
  center.postNotification(host::kKeyboardWillShowNotification);
  EXPECT_EQ(web.webView().frame, page);
  center.postNotification(host::kKeyboardWillHideNotification);

  // A pad in landscape also leaves the page as it is.
  screen(768, 1024, true, 3);
  center.postNotification(host::kKeyboardWillShowNotification);
  EXPECT_EQ(web.webView().frame, page);
  web.dismiss(false);
}

TEST_F(WebTest, TurningTheDeviceRelaysOutUnlessTheKeyboardIsUp) {
  screen(320, 480, false, 3);
  MyWeb web(kPortal);
  web.shows();
  // Turning to the orientation already shown is refused, as is orientation 5, which is out of the
  // 1 to 4 range.
  EXPECT_FALSE(web.shouldRotateToOrientation(3));
  EXPECT_TRUE(web.shouldRotateToOrientation(1));
  EXPECT_FALSE(web.shouldRotateToOrientation(5));

  // While the keyboard is up, a device turn keeps the old layout; only after it hides does the
  // same notification relay out to the portrait frame.
  web.keyboardWillShow();
  host::ScreenInfo::current().statusBarOrientation = 1;
  web.deviceOrientationDidChange();
  EXPECT_EQ(web.orientation(), 3);
  web.keyboardWillHide();
  web.deviceOrientationDidChange();
  EXPECT_EQ(web.orientation(), 1);
  EXPECT_EQ(web.frame(), (host::ViewRect{10, 10, 300, 460}));
  // In portrait the page's orientation attribute is removed instead of set to a degree value.
  EXPECT_EQ(web.webView().scripts().back(), "document.body.removeAttribute('orientation');");
  web.dismiss(false);
}

TEST_F(WebTest, DrawingFillsTheFrameAndOutlinesTitleAndPage) {
  screen(320, 480, false, 3);
  MyWeb web(kPortal);
  web.shows();
  host::DrawingRecorder out;
  web.drawRect({0, 0, 460, 300}, out);
  const auto& c = out.commands();
  // One rounded fill for the whole frame, one fill for the title bar, then four lines outlining
  // the title bar and four outlining the page.
  ASSERT_EQ(c.size(), 1u + 1u + 4u + 4u);
  EXPECT_EQ(c[0].kind, host::DrawCommand::kFill);
  EXPECT_EQ(c[0].radius, 10);
  EXPECT_EQ(c[0].rect, (host::ViewRect{0, 0, 459, 299}));  // shifted by -0.5, inset by 0.5
  // The frame's fill is drawn partly transparent.
  EXPECT_EQ(c[0].colour.a, 0.8);
  const double t = web.titleFrame().height;
  EXPECT_EQ(c[1].rect, (host::ViewRect{10, 10, 440, t}));
  EXPECT_EQ(c[1].colour.b, 0.703125);
  EXPECT_EQ(c[2].kind, host::DrawCommand::kLine);
  // Outline lines sit on half pixels (10.5, 9.5) so one-unit strokes fall on whole pixels.
  EXPECT_EQ(c[2].x1, 10.5);
  EXPECT_EQ(c[2].y1, 9.5);
  EXPECT_EQ(c[2].x2, 450);
  EXPECT_EQ(c[6].y1, 9.5 + t);  // the page outline starts under the title bar
  web.dismiss(false);
}

// Each button call steps the web view once; shouldStartLoad lets any address load.
TEST_F(WebTest, ButtonsStepTheWebView) {
  MyWeb web(kPortal);
  web.Pre();
  web.NextBtn();
  web.NextBtn();
  EXPECT_EQ(web.webView().backs(), 1);
  EXPECT_EQ(web.webView().forwards(), 2);
  EXPECT_TRUE(web.shouldStartLoad("anything"));
}

// The controller loads the address given to openUrl once, when its view loads; of the four
// orientations only portrait, 1, may autorotate.
TEST(WebViewControllerTest, ShowsItsAddressAndAnswersPortraitOnly) {
  WebViewController controller;
  controller.openUrl("http://example.invalid/page");
  controller.viewDidLoad();
  ASSERT_EQ(controller.webView().loads().size(), 1u);
  EXPECT_EQ(controller.webView().loads()[0], "http://example.invalid/page");
  EXPECT_EQ(controller.viewTag(), 103);
  EXPECT_EQ(controller.viewFrame(), (host::ViewRect{0, 0, 320, 320}));
  EXPECT_EQ(controller.exitButtonFrame().width, 63);
  for (int o = 1; o <= 4; ++o) EXPECT_EQ(controller.shouldAutorotateToInterfaceOrientation(o), o == 1) << o;

  // While a page loads the indicator turns and the background drops to 0.3 alpha; finishing
  // restores full alpha.
  controller.webViewDidStartLoad();
  EXPECT_TRUE(controller.indicatorTurning());
  EXPECT_EQ(controller.background().a, 0.3);
  controller.webViewDidFinishLoad();
  EXPECT_FALSE(controller.indicatorTurning());
  EXPECT_EQ(controller.background().a, 1);
  controller.viewWillAppear();
  EXPECT_FALSE(controller.navigationBarHidden());
  controller.viewWillDisappear();
  EXPECT_TRUE(controller.navigationBarHidden());
  controller.setURLPage(7);
  EXPECT_EQ(controller.URLPage(), 7);
  controller.backAction();
}

// openLocalHtm builds a file address from the resource root, the name and ".htm", and gives an
// empty address when that file is absent, so viewDidLoad then loads nothing.
TEST(WebViewControllerTest, LocalPagesComeFromTheResourceRoot) {
  zarntest::TempDir root;
  ASSERT_TRUE(root.write("help.htm", "<html></html>"));
  host::setResourceRoot(root.path());
  WebViewController controller;
  controller.openLocalHtm("help");
  EXPECT_EQ(controller.url(), "file://" + root.path() + "/help.htm");
  controller.openLocalHtm("missing");
  EXPECT_TRUE(controller.url().empty());
  controller.viewDidLoad();
  EXPECT_TRUE(controller.webView().loads().empty());
  // Put the host paths back so later tests don't read pages from the temporary root.
  host::resetPaths();
}

}  // namespace
