#pragma once
// Number parsing and printf-style formatting that always use the C locale,
// whatever locale the process or the current thread has selected: texts read
// from data files and settings use '.' as the decimal point everywhere.
#include <cstdarg>
#include <string>

namespace e2d {

// strtol / strtod in the C locale (leading white space, sign, and for the
// floating form hexadecimal, "inf" and "nan" are accepted as the C library
// does). Stops at the first character that does not belong to the number.
long parseLongC(const char* text);
double parseDoubleC(const char* text);

// vsnprintf in the C locale, appended to out; the output is never cut, however
// long the formatted text turns out to be.
void appendFormatV(std::string& out, const char* format, va_list args);
void appendFormat(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace e2d
