// The surface's text input: off from start-up, keyboard notices posted once
// per change with a zero-height rectangle at the bottom, text, composition
// and Backspace passed on only while it is on, and SDL's one switch kept on
// while any surface wants it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/gl_surface.h"
#include "host/keyboard.h"
#include "host/notification_center.h"

namespace {

// An offscreen surface of the given size. The keyboard rectangle checks below depend on the
// fixture's surface being 40 by 30.
std::unique_ptr<host::GLSurface> offscreen(int w, int h) {
  host::GLSurfaceOptions options;
  options.kind = host::GLSurfaceOptions::Kind::Offscreen;
  options.width = w;
  options.height = h;
  return host::GLSurface::create(options);
}

// The event is zeroed and the copy stops one byte short of the buffer, so the text stays
// NUL-terminated. Committed text and composition text are stored in different union members.
SDL_Event textEvent(Uint32 type, const char* text) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  } else {
    std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
  }
  return e;
}

// A pressed key event with nothing set but its keycode.
SDL_Event keyDown(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  return e;
}

class SurfaceTextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface = offscreen(40, 30);
    ASSERT_NE(surface, nullptr) << host::GLSurface::lastError();
    // Records each text event as a kind word followed by its text. Indexing the array by the
    // enum's value assumes the kinds are numbered insert, compose, delete.
    surface->setTextHandler([this](const host::TextEvent& e) {
      const char* kinds[] = {"insert", "compose", "delete"};
      events.push_back(std::string(kinds[int(e.kind)]) + " " + e.text);
    });
    // Records every key handed to the key handler as back, whichever key it is.
    surface->setKeyHandler([this](host::Key) { events.push_back("back"); });
    for (const char* name : {host::kKeyboardWillShowNotification, host::kKeyboardDidShowNotification,
                             host::kKeyboardWillHideNotification, host::kKeyboardDidHideNotification}) {
      // Records each of the four keyboard notices by name, with a copy of the KeyboardNotice it
      // carries. All are registered under this, so TearDown removes them with one call.
      host::NotificationCenter::defaultCenter().addObserver(this, name, [this, name](const void* object) {
        notices.push_back(name);
        kept.push_back(*static_cast<const host::KeyboardNotice*>(object));
      });
    }
  }
  void TearDown() override {
    host::NotificationCenter::defaultCenter().removeObserver(this);
    // Turning text input off keeps SDL's shared switch from carrying over into the next test.
    if (surface) surface->stopTextInput();
  }

  std::unique_ptr<host::GLSurface> surface;
  std::vector<std::string> events;
  std::vector<std::string> notices;
  std::vector<host::KeyboardNotice> kept;
};

// Before startTextInput, text, composition and Backspace are all dropped. Afterwards they arrive
// in order, and Backspace arrives as a delete with empty text.
TEST_F(SurfaceTextInputTest, OffFromStartUpAndTextIsDroppedUntilStarted) {
  EXPECT_FALSE(surface->isTextInputActive());
  EXPECT_FALSE(SDL_IsTextInputActive());
  surface->handleEvent(textEvent(SDL_TEXTINPUT, "a"));
  surface->handleEvent(textEvent(SDL_TEXTEDITING, "b"));
  surface->handleEvent(keyDown(SDLK_BACKSPACE));
  EXPECT_TRUE(events.empty());
  surface->startTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  surface->handleEvent(textEvent(SDL_TEXTEDITING, "b"));
  surface->handleEvent(textEvent(SDL_TEXTINPUT, "a"));
  surface->handleEvent(keyDown(SDLK_BACKSPACE));
  surface->handleEvent(keyDown(SDLK_ESCAPE));  // still the back key
  EXPECT_EQ(events, (std::vector<std::string>{"compose b", "insert a", "delete ", "back"}));
}

// Starting twice and then stopping twice gives exactly one will/did pair per real change. Every
// rectangle has y 30, the surface height, and width 40, the surface width, and every duration is
// zero.
TEST_F(SurfaceTextInputTest, EachChangePostsWillAndDidOnceWithAZeroHeightRectangleAtTheBottom) {
  surface->startTextInput();
  surface->startTextInput();
  surface->stopTextInput();
  surface->stopTextInput();
  EXPECT_EQ(notices, (std::vector<std::string>{host::kKeyboardWillShowNotification,
                                               host::kKeyboardDidShowNotification,
                                               host::kKeyboardWillHideNotification,
                                               host::kKeyboardDidHideNotification}));
  for (const host::KeyboardNotice& n : kept) {
    for (const host::KeyboardRect& r : {n.begin, n.end}) {
      EXPECT_EQ(r.x, 0);
      EXPECT_EQ(r.y, 30);
      EXPECT_EQ(r.width, 40);
      EXPECT_EQ(r.height, 0);
    }
    EXPECT_EQ(n.duration, 0);
  }
}

// SDL has a single text input switch, and it goes off only when the last surface that started text
// input stops it.
TEST_F(SurfaceTextInputTest, SdlTextInputStaysOnWhileAnySurfaceWantsIt) {
  surface->startTextInput();
  auto other = offscreen(16, 16);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(SDL_IsTextInputActive());  // a new surface leaves it on
  other->startTextInput();
  surface->stopTextInput();
  EXPECT_TRUE(SDL_IsTextInputActive());
  other->stopTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
