#include "game/world/SaveManager.h"

SaveManager* SaveManager::shared(Game* game) {
  static SaveManager manager;
  manager.pGame = game;
  return &manager;
}

void SaveManager::saveSettings() { ++nSettingsWrites; }

void SaveManager::saveGame() { ++nSlotWrites; }
