#pragma once
// How both readers of descriptions (zarnpack's and the content checker's)
// read a description: its text, and each kind of value in it, so that the
// checker passes only what the pack tool packs.
//
// - The text holds one JSON value; only white space may follow it (a NUL
//   byte is no end of the text).
// - A number is quoted in messages as the file writes it, and a text with
//   its control bytes escaped (QuotedText.h); one past a 64-bit float is
//   refused where it stands.
// - A whole number is a JSON integer or a "0x" text; a number written with
//   an exponent or a fraction is none, and one past 64 bits is past every
//   field's range.
// - A boolean is true or false.
// - A text the files store is within its 16-bit length: 65,535 bytes for a
//   text written alone, 32,767 for one of a list or a data set.
// - A path of a written file is relative to the output folder and has one
//   spelling: no NUL byte, no leading '/', no ".", ".." or empty part; and it
//   is not where the set writer keeps its record (OutputFile.h).
// - Null is no number, boolean or text. A list given as null is empty; the
//   places that take null besides ("values": null writes the count 0, a null
//   cell of a column-order record is skipped, a frame's "attribute": null is
//   left out, "tiles": null is all 0) are the description format's own.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/formats/FieldRange.h"

namespace zarnformats {

// The text each number of a description that JSON would write otherwise (one
// written with a fraction or an exponent, or past 64 bits) is written as in
// its file, by its place, named as the readers name places
// ("files[0].modules[5].width").
class WrittenNumbers {
 public:
  void add(const std::string& place, std::string text);
  // How the value at place is written: a number by its own text where the
  // file gave one, any other number as JSON writes it, anything else as
  // excerpt() quotes it.
  std::string text(const nlohmann::json& v, const std::string& place) const;

 private:
  // "" for a place two numbers share (keys with '.' or '[' in them).
  std::map<std::string, std::string> texts_;
};

// A description read from its text.
struct DescriptionText {
  nlohmann::json doc;
  WrittenNumbers numbers;
};

// Reads the description's text: one JSON value, with white space around it
// and nothing else. Throws FormatError naming source: "SOURCE: malformed
// JSON: ...", "SOURCE: PLACE: 1e400 is past the range of every field (and of
// a 64-bit float)" or "SOURCE: bytes after the description's one value, from
// byte offset N (only white space may follow it)".
DescriptionText parseDescription(const std::string& text, const std::string& source);

// How a value reads as a whole number. A float's text, from numbers by its
// place, tells a number written with an exponent or a fraction from one past
// 64 bits.
enum class IntegerRead {
  kInteger,         // it is one within the 64-bit range, stored in *n
  kTooLarge,        // it is one past the 64-bit range, so past every field's
  kWithExponent,    // a number written with an exponent ("1e2")
  kWithFraction,    // a number written with a fraction ("1.0")
  kBadHexadecimal,  // "0x" text with other characters than hexadecimal digits
  kNotInteger,      // another kind of value, or text that is no integer
};
IntegerRead readInteger(const nlohmann::json& v, std::int64_t* n, const WrittenNumbers& numbers,
                        const std::string& place);
// The same for a value whose numbers are written as JSON writes them.
IntegerRead readInteger(const nlohmann::json& v, std::int64_t* n);

// The value at place, where a whole number within range belongs, in the
// words of both readers, quoted as written: "<written> is out of range
// LO..HI (STORED)" (past 64 bits too), "<written> is written with an
// exponent; a whole number belongs here", "<written> is written with a
// fraction; a whole number belongs here". "" for a whole number within range
// and for a value that is no number (each reader names what it expected).
std::string wholeNumberProblem(const nlohmann::json& v, const FieldRange& range, const WrittenNumbers& numbers,
                               const std::string& place);

// The value at place, where a 32-bit float belongs: "<written> is out of
// range ..." past its range; "" within it and for a value that is no number.
std::string decimalProblem(const nlohmann::json& v, const WrittenNumbers& numbers, const std::string& place);

// A boolean: true or false, and nothing else.
bool readBoolean(const nlohmann::json& v, bool* b);

// A text the files store after its length, which holds length's range
// (kTextLengthRange for a text written alone, kCountRange for one of a list
// or a data set): "" when it fits, "<excerpt> is N bytes long, out of range
// 0..HI (STORED)" when it is longer; "" too for a value that is no text.
std::string storedTextProblem(const nlohmann::json& v, const FieldRange& length);

// A short quotation of a value for error messages (at most 60 characters,
// "..." where it was cut), however large or deeply nested the value is: the
// value at place, its numbers as numbers says they are written, its texts
// and keys quoted (QuotedText.h).
std::string excerpt(const nlohmann::json& v, const WrittenNumbers& numbers, const std::string& place);
// The same, its numbers as JSON writes them.
std::string excerpt(const nlohmann::json& v);

// What is wrong with the path of a file to write, as both readers refuse it:
// "\"PATH\" holds a NUL byte (no file name can)", "\"PATH\" must be relative
// to the output folder", "empty path", "bad path \"PATH\": a \".\" part"
// (or a ".." or an empty part), "bad path \"PATH\": the writer keeps its
// record there"; a part longer than a file name holds, or a file name so
// long that the writer's own files beside it would not fit ("bad path
// \"PATH\": its file name is N bytes long, more than 240 (...)"); "" for a
// good one. A folder's path (a pack's) may be empty and may end in '/'.
std::string pathProblem(const std::string& path, bool folder);
// The same but for the lengths: how a path is spelled, one spelling for
// each file below the folder.
std::string pathSpellingProblem(const std::string& path, bool folder);

// How both readers refuse a number past its field: "<the value as written>
// is out of range <lo>..<hi> (<what stores it>)".
std::string outOfRange(const std::string& written, const FieldRange& range);
std::string outOfRange(const std::string& written, const FloatRange& range);

}  // namespace zarnformats
