// The screens of the level states and the menu tabs' openers. Each screen
// class adds its row here.
#include "game/screens/GameUI.h"
#include "game/screens/LevelScreenBinding.h"

void bindLevelScreens() {}
