#pragma once
// The game's tables in both languages: the pack's texts, the prologue, the
// data sets 0-13 and the three maps with their trigger scripts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/content/MapNumbers.h"
#include "tools/content/Objects.h"

namespace zarncontent {

enum Language { kEnglish = 0, kChinese = 1 };
const char* languageFolder(Language l);   // "res_En" or "res_Chs"

// A script command word: event type, sub id, opcode, operand bits.
constexpr std::int64_t command(int type, int sub, int op, std::int64_t operands) {
  return (static_cast<std::int64_t>(type) << 28) | (sub << 24) | (op << 20) | operands;
}

std::vector<std::string> packTexts(Language l);
std::vector<std::int64_t> prologue();
nlohmann::json dataSets(Language l);
// The map descriptions ("map" entries) of one language.
nlohmann::json maps(Language l, const ObjectContent& objects);

}  // namespace zarncontent
