#pragma once
// Builds game files from a JSON description; the format is documented in
// tools/README.md. Everything is built in memory first: a description with any
// error (malformed JSON, unknown key, value out of range, dangling index) throws
// FormatError naming the place, and nothing is returned to be written.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/TypedArray.h"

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

// How both readers of descriptions refuse a number past its field: "<the
// value as written> is out of range <lo>..<hi> (<what stores it>)".
std::string outOfRange(const nlohmann::json& v, const FieldRange& range);
std::string outOfRange(const nlohmann::json& v, const FloatRange& range);

// How zarnpack reads two values that set the ranges of others, for readers
// that check a description's values without building it: the descriptor of
// a data-set column (an object of "name" and "string", "int" with "shift",
// "width" and "kind", or "descriptor"), which sets its cells' range
// (integerCellRange); and the type of an "array" field of a stream or save
// block (a name or its number), which sets its values'. None for one that
// zarnpack refuses.
std::optional<std::int64_t> columnDescriptor(const nlohmann::json& column);
std::optional<ArrayType> arrayFieldType(const nlohmann::json& type);

// Building blocks, for tools and tests that build one thing.
void writeJsonFields(ByteWriter& w, const nlohmann::json& fields, const std::string& where = "fields");
DataSet dataSetFromJson(const nlohmann::json& j, const std::string& where = "dataset");

}  // namespace zarnformats
