#pragma once
// The back button of the in-app shops and the purchase confirmation: back
// to the screen that opened them, named by GameCanvas::nOpenerState.
#include <initializer_list>

class GameUI;

// With nOpenerState one of `screens`: that level state's screen is fetched,
// nOpenerState cleared and the level state set to it. With 9: nothing.
// Otherwise nOpenerState cleared and the screen closed, no screen open.
void returnToOpener(GameUI& screen, std::initializer_list<int> screens);
