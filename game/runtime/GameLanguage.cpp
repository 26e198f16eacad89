/*
 * Holds the running language and maps it to a resource folder.
 */
#include "game/runtime/GameLanguage.h"

int gameLanguage = 0;

const char* languageFolder() { return gameLanguage == 0 ? "res_En/" : "res_Chs/"; }
