#pragma once
// Sounds, particle lists and the fixed pictures, written to the resource root.
#include <string>

namespace zarncontent {

// Music "0.mp3".."7.mp3" and the effects, at the top of root.
void writeSounds(const std::string& root);
// The particle lists and their texture, at the top of root.
void writeParticleLists(const std::string& root);
// "cover.jpg", "logo_480320.png", "continue.png", "ui_free.png" and "207.png"
// into a language folder, with that language's words.
void writeFixedPictures(const std::string& folder, bool english);

}  // namespace zarncontent
