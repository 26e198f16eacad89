#include "tools/formats/QuotedText.h"

#include <cstdio>

namespace zarnformats {

namespace {

void appendEscaped(std::string& out, const std::string& text, bool quotes) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A byte of 0x80 and above is part of a character, but for the control
    // characters U+0080-U+009F (0xC2 and one byte of 0x80-0x9F in UTF-8).
    unsigned code = c < 0x80 ? c : 0x100;
    if (c == 0xC2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        code = next;
        ++i;
      }
    }
    if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
    } else if (code == '\n') {
      out += "\\n";
    } else if (code == '\t') {
      out += "\\t";
    } else if (code == '\r') {
      out += "\\r";
    } else if (code == '\b') {
      out += "\\b";
    } else if (code == '\f') {
      out += "\\f";
    } else if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
}

}  // namespace

std::string quotedText(const std::string& text) {
  std::string out = "\"";
  appendEscaped(out, text, true);
  return out + '"';
}

std::string controlsEscaped(const std::string& text) {
  std::string out;
  appendEscaped(out, text, false);
  return out;
}

}  // namespace zarnformats
