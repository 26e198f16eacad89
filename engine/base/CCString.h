#pragma once
// A byte string held as an engine object, with the conversions the settings,
// property lists and particle loaders read numbers and flags through. The
// text carries no encoding rules; numbers are parsed in the C locale.
#include <cstdint>
#include <string>

#include "engine/base/CCObject.h"

namespace e2d {

class CCString : public CCObject {
 public:
  explicit CCString(const char* text);
  explicit CCString(const std::string& text);

  // A new string object handed to the current autorelease pool.
  static CCString* createFrom(const std::string& text);

  // The text, valid while the object lives and its text is unchanged.
  const char* cStr() const { return text_.c_str(); }
  uint32_t length() const { return static_cast<uint32_t>(text_.size()); }

  // 0 for the empty text, else the leading decimal number as atoi reads it;
  // a number beyond the int32 range gives the nearest int32.
  int32_t toInt() const;
  // 0 for the empty text, else the leading number as atof reads it; toFloat
  // gives an infinity of the right sign for numbers beyond the float range.
  float toFloat() const;
  double toDouble() const;
  // False for the empty text, "0" and "false" (case-sensitive); else true.
  bool toBool() const;

  // True for another CCString whose text is byte-for-byte equal.
  bool isSameAs(const CCObject* other) const override;
  // A new string with the text up to its first zero byte, owned by the caller.
  CCString* cloneInto(CCCopyZone* zone) override;
  void acceptDataVisitor(CCDataVisitor& visitor) override;

 private:
  std::string text_;
};

}  // namespace e2d
