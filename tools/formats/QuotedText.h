#pragma once
// How messages show a text of a description: a quoted text as JSON writes a
// string, and a key in a place ("records[0].name") as it is, but in both
// every control byte (and control character) is escaped, so that no message
// is cut at a NUL byte or hands a control byte to the terminal.
#include <string>

namespace zarnformats {

// The text in double quotes, '"' and '\' escaped with '\', control bytes as
// JSON escapes them ("\n", "\u0000"), DEL and the control characters
// U+0080-U+009F too ("\u007f").
std::string quotedText(const std::string& text);

// The key with its control bytes and characters escaped as quotedText() escapes
// them, and nothing else changed: how places name a key.
std::string placeKey(const std::string& key);

}  // namespace zarnformats
