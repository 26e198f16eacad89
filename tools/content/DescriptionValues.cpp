/*
 * Reads description values for the checker's rules: num gives a whole number (null reads 0) and
 * throws WrongType otherwise, wholeNumber reports the same as a boolean, text insists on a string,
 * and member returns a key that may be absent.
 */
#include "tools/content/DescriptionValues.h"

#include "tools/formats/JsonDescription.h"

namespace zarncontent {

using nlohmann::json;

WrongType::WrongType(const json* value, const char* wanted)
    : std::runtime_error(zarnformats::excerpt(*value) + " is not " + wanted), value(value) {}

std::int64_t num(const json& v) {
  if (v.is_null()) return 0;
  std::int64_t n = 0;
  if (zarnformats::readInteger(v, &n) == zarnformats::IntegerRead::kInteger) return n;
  throw WrongType(&v, "a whole number");
}

bool wholeNumber(const json& v, std::int64_t* n) {
  try {
    *n = num(v);
    return true;
  } catch (const WrongType&) {
    // Here *n is left as it was, since num throws before the assignment runs.
    return false;
  }
}

const std::string& text(const json& v) {
  if (!v.is_string()) throw WrongType(&v, "a text");
  return v.get_ref<const std::string&>();
}

const json& member(const json& object, const char* key) {
  // One shared null, so the returned reference stays valid for a missing key or a non-object.
  static const json absent;
  if (!object.is_object()) return absent;
  const auto it = object.find(key);
  return it != object.end() ? *it : absent;
}

}  // namespace zarncontent
