// The surface's life-cycle events: one per transition.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "host/gl_surface.h"

namespace {

using host::LifeEvent;

TEST(LifeEvents, EachTransitionIsReportedOnce) {
  host::GLSurfaceOptions options;
  options.kind = host::GLSurfaceOptions::Kind::Offscreen;
  options.width = 16;
  options.height = 16;
  auto surface = host::GLSurface::create(options);
  ASSERT_NE(surface, nullptr) << host::GLSurface::lastError();
  std::vector<LifeEvent> seen;
  surface->setLifeHandler([&](LifeEvent e) { seen.push_back(e); });
  int ended = 0;
  surface->setTouchHandler([&](const host::TouchEvent& e) {
    if (e.phase == host::TouchPhase::Ended) ++ended;
  });
  auto window = [&](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    surface->handleEvent(event);
  };
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  // A held left press gives focus loss an open touch to end.
  surface->handleEvent(press);

  // Repeats must not repeat a transition: the opening show and focus gain, the second focus loss,
  // the hide and second minimize while in the background, and the last focus gain all report
  // nothing.
  for (Uint8 what : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                     SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                     SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    window(what);
  }
  EXPECT_EQ(seen, (std::vector<LifeEvent>{LifeEvent::ResignActive, LifeEvent::EnterBackground,
                                          LifeEvent::EnterForeground, LifeEvent::BecomeActive}));
  EXPECT_EQ(ended, 1) << "the held touch ends when focus goes";
}

}  // namespace
