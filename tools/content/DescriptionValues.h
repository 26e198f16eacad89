#pragma once
// Values of a zarnpack description as the checker's rules read them: whole
// numbers (written as zarnpack reads them; absent reads 0),
// texts and members that may be absent. A value of the wrong type throws
// WrongType, which carries the value so that its place can be named.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace zarncontent {

struct WrongType : std::runtime_error {
  WrongType(const nlohmann::json* value, const char* wanted);
  const nlohmann::json* value;  // compared by address only: it may be gone when caught
};

// A whole number as zarnpack reads one (zarnformats::readInteger) within the
// 64-bit range; null reads 0. The checker refuses a number past its field
// before any rule reads it (DescriptionShape.h), so no rule sees one past
// the 64-bit range.
std::int64_t num(const nlohmann::json& v);
// The number, or false for a value of the wrong type.
bool wholeNumber(const nlohmann::json& v, std::int64_t* n);
// A text value.
const std::string& text(const nlohmann::json& v);
// The member `key` of an object; null (read as absent) when there is none.
const nlohmann::json& member(const nlohmann::json& object, const char* key);

}  // namespace zarncontent
