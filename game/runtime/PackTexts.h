#pragma once
// A text of a language's resource pack read on its own, for the few places
// that must know what the other language calls something (the slot labels,
// stored as text, are written in the language of the run that saved them).
#include <string>

// Text `text` of the pack "res.bin" in a language folder ("res_En/",
// "res_Chs/"); "" when the pack cannot be read or has no such text.
std::string packTextOf(const char* folder, int text);
