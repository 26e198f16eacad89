#pragma once
// Builds game files from a JSON description; the format is documented in
// tools/README.md. Everything is built in memory first: a description with any
// error (malformed JSON, unknown key, value out of range, dangling index) throws
// FormatError naming the place, and nothing is returned to be written. Each
// value is read as ValueReading.h says, as the content checker reads it.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/formats/ByteWriter.h"
#include "tools/formats/DataSet.h"
#include "tools/formats/TypedArray.h"
#include "tools/formats/ValueReading.h"

namespace zarnformats {

struct BuiltFile {
  std::string path;   // relative, '/'-separated
  Bytes bytes;
};

// Numbers are quoted in messages as JSON writes them.
std::vector<BuiltFile> buildDescription(const nlohmann::json& doc);
// The same, quoting each number as the description's file writes it.
std::vector<BuiltFile> buildDescription(const nlohmann::json& doc, const WrittenNumbers& numbers);
// Reads the text first (parseDescription); source names it in error messages.
std::vector<BuiltFile> buildDescriptionText(const std::string& text, const std::string& source);

// The paths that the files of one run are written to: no two files may go
// to one path, within a description or across the descriptions of a run.
class WrittenPaths {
 public:
  // Notes the paths of files; throws FormatError "SOURCE: \"PATH\" is written
  // twice" for the first path noted before.
  void note(const std::vector<BuiltFile>& files, const std::string& source);

 private:
  std::set<std::string> paths_;
};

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
