#pragma once
// The toast: the short floating notice through which objects and screens
// report results to the player. A toast is a white bold label over a black
// outline, 50 points above the screen centre, in a message node of its own
// under the holder node (tag 1001, z 20) of the running scene; engine
// actions pop it, raise it, fade it out and end it after 1.05 s, so it
// needs no drawing per frame and survives the canvas's layer rebuilds.
#include <string>

namespace e2d {
class CCNode;
}

// Tag and z order of the holder node in the running scene.
constexpr int kToastHolderTag = 1001;
constexpr int kToastHolderZ = 20;

// Shows a toast; a text equal to the one on screen is dropped. No result
// that callers use.
void showToast(const char* text);
// The end of a toast's animation: its message node (the holder's child
// tagged with the number *data) leaves the holder, and no text counts as
// on screen. Nothing when the scene has no holder any more.
void removeToast(e2d::CCNode* target, e2d::CCNode* node, void* data);

// The text of the toast on screen; empty while none shows.
extern std::string lastToastText;
// The number of the last toast, 1..101.
extern int toastCounter;
