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

// The text with its control bytes and characters escaped as quotedText()
// escapes them, and nothing else changed: how the tools print what they say
// (a path of a description's, of a record's or of the command line's too),
// so that no byte of it drives the terminal or starts a line of its own.
std::string controlsEscaped(const std::string& text);

// How places name a key: its control bytes escaped, as above.
inline std::string placeKey(const std::string& key) { return controlsEscaped(key); }

}  // namespace zarnformats
