/*
 * Holds the text in a std::string and converts it on demand through the C-locale parsers, clamping
 * results that do not fit the narrower return types.
 */
#include "engine/base/CCString.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/base/CCDataVisitor.h"
#include "engine/base/LocaleFreeNumbers.h"

namespace e2d {

// A null pointer becomes the empty text.
CCString::CCString(const char* text) : text_(text ? text : "") {}

CCString::CCString(const std::string& text) : text_(text) {}

CCString* CCString::createFrom(const std::string& text) {
  CCString* string = new CCString(text);
  // The caller gets an object already handed to the pool, so it must be retained to outlive that
  // pool.
  string->releaseLater();
  return string;
}

int32_t CCString::toInt() const {
  if (text_.empty()) return 0;
  const long value = parseLongC(text_.c_str());
  // "3000000000" parses to 3000000000 where long has 64 bits and clamps to INT32_MAX; a 32-bit
  // strtol already stops at that value.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

float CCString::toFloat() const {
  if (text_.empty()) return 0.0f;
  const double value = parseDoubleC(text_.c_str());
  // Converting a double outside the float range is undefined; say infinity.
  if (value > FLT_MAX) return HUGE_VALF;
  // "-1e39" parses to a double below -FLT_MAX and gives negative infinity.
  if (value < -FLT_MAX) return -HUGE_VALF;
  return static_cast<float>(value);
}

double CCString::toDouble() const {
  if (text_.empty()) return 0.0;
  return parseDoubleC(text_.c_str());
}

bool CCString::toBool() const {
  // Only these exact texts are false, so "00", " 0" and "False" are true.
  return !(text_.empty() || text_ == "0" || text_ == "false");
}

bool CCString::isSameAs(const CCObject* other) const {
  // Null and objects of other classes give false.
  const CCString* string = dynamic_cast<const CCString*>(other);
  return string != nullptr && string->text_ == text_;
}

CCString* CCString::cloneInto(CCCopyZone* /*zone*/) {
  return new CCString(text_.c_str());
}

void CCString::acceptDataVisitor(CCDataVisitor& visitor) { visitor.visitString(this); }

}  // namespace e2d
