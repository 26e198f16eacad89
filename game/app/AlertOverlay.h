#pragma once
// The shell's alert views and its waiting indicator, drawn by the engine as
// one modal overlay node on the running scene, above the game's tagged
// layers (z order 100, tag 100: a tag the game layer never empties).
//
// One alert shows at a time at the current design size: a dimmed screen, a
// panel with the title, the message and the button. Alerts shown while one
// is up wait in order. While an alert shows no touch and no back key reaches
// the game: the overlay is the highest-priority targeted touch delegate and
// swallows every touch, and the GL view's back key goes to the overlay alone
// (it answers button 0). A tap on the button, the back key or press() (for
// scripts and tests) dismisses the alert and runs its delegate.
//
// The waiting indicator is a turning sprite on the same node; it takes no
// touches.
//
// The overlay owns its node (retained) and its private keypad dispatcher;
// the scene holds the node only while something shows.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"

namespace e2d {
class CCKeypadDispatcher;
class CCNode;
}  // namespace e2d
class AlertLayer;

// One alert: an empty title shows no title line; a null delegate means that
// dismissing the alert changes nothing in the game.
struct AlertView {
  std::string title;
  std::string message;
  std::string button;
  std::function<void(int buttonIndex)> delegate;
  // Further buttons, indexes 1, 2, ... beside the first one (index 0).
  std::vector<std::string> otherButtons = {};
};

class AlertOverlay {
 public:
  static constexpr int kOverlayTag = 100;
  static constexpr int kOverlayZ = 100;

  AlertOverlay();
  ~AlertOverlay();
  AlertOverlay(const AlertOverlay&) = delete;
  AlertOverlay& operator=(const AlertOverlay&) = delete;

  // Shows the alert now, or after the ones already up or waiting.
  void show(AlertView alert);
  bool isShowing() const { return !alerts_.empty(); }
  // The alert on screen; null when none.
  const AlertView* current() const { return alerts_.empty() ? nullptr : &alerts_.front(); }
  // Alerts waiting behind the one on screen.
  size_t waitingCount() const { return alerts_.empty() ? 0 : alerts_.size() - 1; }
  // Dismisses the alert on screen with that button, then runs its delegate;
  // the next waiting alert shows. Nothing when none shows.
  void press(int buttonIndex);

  // The indicator: tinted, centred at `centre` (view coordinates: design
  // units, origin top left) or left where it was, and turning.
  void startSpinner(const e2d::CCColorRGB& colour, const e2d::CCPos2* centre);
  void stopSpinner();
  bool isSpinning() const { return spinning_; }
  const e2d::CCPos2& spinnerCentre() const { return spinnerCentre_; }
  void setSpinnerCentre(const e2d::CCPos2& centre) { spinnerCentre_ = centre; }
  const e2d::CCColorRGB& spinnerColour() const { return spinnerColour_; }

  // The overlay node (always made; on the running scene while something
  // shows).
  e2d::CCNode* node() const;
  // The first button's area in view coordinates; zero while no alert shows.
  const e2d::CCArea& buttonArea() const { return buttonArea(0); }
  // The area of button `index` (0 the first); zero when there is none.
  const e2d::CCArea& buttonArea(int index) const;

 private:
  friend class AlertLayer;

  // Puts the node on (or takes it off) the running scene, builds its
  // children for what shows now, and claims or releases the input.
  void refresh();
  void claimInput(bool claim);
  void buildAlert();
  void buildSpinner();

  std::deque<AlertView> alerts_;
  bool spinning_ = false;
  e2d::CCPos2 spinnerCentre_{240, 160};
  e2d::CCColorRGB spinnerColour_{255, 255, 255};
  std::vector<e2d::CCArea> buttonAreas_;
  AlertLayer* layer_ = nullptr;
  e2d::CCKeypadDispatcher* keys_ = nullptr;
  bool inputClaimed_ = false;
};
