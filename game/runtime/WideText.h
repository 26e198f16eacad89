#pragma once
// 16-bit text: zero-terminated arrays of 16-bit units, one per character of
// the Basic Multilingual Plane, and their conversion to and from UTF-8.
//
// Every operation that writes into a caller's buffer takes the buffer's
// capacity in units (terminator included); it writes at most that many
// units, cuts what does not fit and always leaves a terminated text when the
// capacity is at least 1.
#include <cstddef>

// Number of units before the 0 unit; 0 for null.
int wideLength(const char16_t* text);
// value = value * 10 + (unit - '0') over all units, from 0. No sign and no
// check for non-digits (callers give it digits); wraps instead of
// overflowing.
int wideToInt(const char16_t* text);
// Appends src (with its 0 unit) to dest; answers dest.
char16_t* wideConcat(char16_t* dest, size_t capacity, const char16_t* src);
// Copies src (with its 0 unit) to dest; answers dest.
char16_t* wideCopy(char16_t* dest, size_t capacity, const char16_t* src);
// Copies src to dest without colour marks: a '|' and an '&' followed by a
// digit are dropped, and the unit right after a dropped mark is copied
// without being looked at (so "||x" gives "|x"). Answers dest.
char16_t* stripColorMarks(const char16_t* src, char16_t* dest, size_t capacity);
// UTF-8 size of a 16-bit text including the terminating zero: 1 byte for
// units up to 127, 2 up to 2047, 3 above; 0 for null.
int wideUtf8Size(const char16_t* text);
// Number of 16-bit units utf8ToWide makes of a UTF-8 text, counting the
// terminating zero as one; 0 for null.
int utf8CharCount(const char* text);
// Decodes UTF-8 into buffer: 2- and 3-byte sequences give one unit each, a
// complete 4-byte sequence (outside the 16-bit range) gives the replacement
// character U+FFFD, any other byte one unit of its own value. Answers buffer.
char16_t* utf8ToWide(const char* text, char16_t* buffer, size_t capacity);
// A new UTF-8 text (units up to 127 as one byte, up to 2047 as two, above as
// three), followed by a zero byte and one more; the caller releases it with
// free. Null for null.
char* wideToUtf8(const char16_t* text);
