#pragma once
// Builds game files from a JSON description; the format is documented in
// tools/README.md. Everything is built in memory first: a description with any
// error (malformed JSON, unknown key, value out of range, dangling index) throws
// FormatError naming the place, and nothing is returned to be written.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/DataSet.h"

namespace zarnformats {

struct BuiltFile {
  std::string path;   // relative, '/'-separated
  Bytes bytes;
};

std::vector<BuiltFile> buildDescription(const nlohmann::json& doc);
// Parses text first; source names it in error messages.
std::vector<BuiltFile> buildDescriptionText(const std::string& text, const std::string& source);

// How a value reads as an integer. A description writes integers as JSON
// integers or as text of "0x" and hexadecimal digits, with an optional
// leading '-'.
enum class IntegerRead {
  kInteger,         // it is one within the 64-bit range, stored in *n
  kTooLarge,        // it is one past the 64-bit range, so past every field's
  kBadHexadecimal,  // "0x" text with other characters than hexadecimal digits
  kNotInteger,      // another kind of value, or text that is no integer
};
IntegerRead readInteger(const nlohmann::json& v, std::int64_t* n);

// A short quotation of a value for error messages (at most 60 characters,
// "..." where it was cut), however large or deeply nested the value is.
std::string excerpt(const nlohmann::json& v);

// Building blocks, for tools and tests that build one thing.
void writeJsonFields(ByteWriter& w, const nlohmann::json& fields, const std::string& where = "fields");
DataSet dataSetFromJson(const nlohmann::json& j, const std::string& where = "dataset");

}  // namespace zarnformats
