#pragma once
// The toast: the short floating notice through which objects and screens
// report results to the player. Until the toast's own nodes exist, a toast
// only becomes the one on screen (the text a repeated toast is compared
// with).
#include <string>

// Shows a toast; no result that callers use.
void showToast(const char* text);

// The text of the toast on screen; empty while none shows.
extern std::string lastToastText;
// The number of the last toast, 1..101.
extern int toastCounter;
