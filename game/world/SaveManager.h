#pragma once
// Saving and loading the game: the settings record and the three slots.
// Until the save files are written here, the operations only count the
// requests they take, so the level's code that asks for saves can be
// checked.
//
// Owns nothing; one instance serves the whole program.
class Game;

class SaveManager {
 public:
  // The one save manager, bound to the level controller given.
  static SaveManager* shared(Game* game);

  // Writes the settings record.
  void saveSettings();
  // Writes the current slot.
  void saveGame();

  Game* pGame = nullptr;     // the level controller last bound
  int nSettingsWrites = 0;   // settings writes asked for
  int nSlotWrites = 0;       // slot writes asked for
};
