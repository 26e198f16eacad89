/*
 * Defines the four keyboard notice names declared in host/keyboard.h, each as the string its
 * declaration shows.
 */
#include "host/keyboard.h"

namespace host {

const char* const kKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
const char* const kKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
const char* const kKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
const char* const kKeyboardDidHideNotification = "UIKeyboardDidHideNotification";

}  // namespace host
