/*
 * Parses table cell text. leadingNumber reads an optional sign and leading digits, saturating at
 * the int bounds. split cuts a text at every separator and keeps empty pieces.
 */
#include "game/objects/TableCells.h"

#include <climits>

namespace tables {

int leadingNumber(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    // The value is capped at INT_MAX + 1 so it cannot overflow. Negated, the cap becomes exactly
    // INT_MIN: "-99999999999" gives INT_MIN and "99999999999" gives INT_MAX.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::vector<std::string> split(const std::string& s, char separator) {
  // Starting with one piece makes adjacent, leading or trailing separators produce empty pieces;
  // for example, "a,,b" gives "a", "" and "b".
  std::vector<std::string> pieces(1);
  for (char c : s) {
    if (c == separator) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(c);
    }
  }
  return pieces;
}

}  // namespace tables
