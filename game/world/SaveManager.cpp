#include "game/world/SaveManager.h"

std::string saveSlotLabels[3];

SaveManager* SaveManager::shared(Game* game) {
  static SaveManager manager;
  manager.pGame = game;
  return &manager;
}

void SaveManager::saveSettings() { ++nSettingsWrites; }

void SaveManager::saveGame() { ++nSlotWrites; }
