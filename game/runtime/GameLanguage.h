#pragma once
// The language the game runs in, chosen once at launch, and the resource
// folder that goes with it.

// 0 English, 1 Chinese. Set once as the first step of the launch; it indexes
// the text tables and chooses the resource folder.
extern int gameLanguage;

// "res_En/" when gameLanguage is 0, "res_Chs/" otherwise.
const char* languageFolder();

// The entry of an (English, Chinese) pair of texts for the running language.
template <class Text>
const Text& byLanguage(const Text (&pair)[2]) {
  return pair[gameLanguage != 0 ? 1 : 0];
}
