#pragma once
// Reading one UTF-8 sequence: the lead byte's class and the continuation
// bytes that must follow it.
#include <cstddef>

namespace e2d {

// The sequence at p, of which at most `available` bytes may be read: its
// length (1 to 4) with its code point in *code, or 0 when it is malformed (a
// byte that cannot lead, a missing or wrong continuation byte). Overlong
// forms, surrogates and values above U+10FFFF pass; callers that must refuse
// them check the code point. A zero byte never continues a sequence, so a
// zero-terminated text may be read with any `available`.
int decodeUtf8Sequence(const unsigned char* p, std::size_t available, char32_t* code);

}  // namespace e2d
