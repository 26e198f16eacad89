#include "game/screens/Toast.h"

std::string lastToastText;
int toastCounter = 0;

void showToast(const char* text) {
  if (toastCounter > 100) toastCounter = 0;
  ++toastCounter;
  if (text == nullptr || lastToastText == text) return;
  lastToastText = text;
}
