/*
 * Turns a JSON description into the bytes of files: resource packs, byte streams, save blocks,
 * maps, ceds files and PNG or JPEG pictures. Reader walks the document, checking each value
 * against the range of the field it fills and naming where it sits, such as
 * files[2].modules[0].width, in any FormatError. It holds a reference to the WrittenNumbers of the
 * parsed text so that a rejected number can be quoted as it was written. Each entry is built into
 * one or more BuiltFile records and, at the end, no path may be written twice. The free functions
 * at the bottom run single parts of a Reader for other callers.
 */
#include "tools/formats/JsonDescription.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "tools/formats/CedsFile.h"
#include "tools/formats/FrameWords.h"
#include "tools/formats/ImageFile.h"
#include "tools/formats/MapFile.h"
#include "tools/formats/QuotedText.h"
#include "tools/formats/ResourcePack.h"
#include "tools/formats/SaveBlock.h"
#include "tools/formats/TypedArray.h"

namespace zarnformats {

using json = nlohmann::json;

namespace {

// Marked noreturn so that functions such as toInt and dataSet can end with a call to fail instead
// of a return.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
  throw FormatError(where + ": " + message);
}

// Builds the place names in messages: at("files[0]", "modules") gives "files[0].modules", and at
// that with 2 gives "files[0].modules[2]".
std::string at(const std::string& where, const std::string& key) { return where + "." + key; }
std::string at(const std::string& where, std::size_t i) { return where + "[" + std::to_string(i) + "]"; }

// Objects may carry only the listed keys (and "comment"), so that a misspelt key
// is an error rather than a silently missing value.
void allowKeys(const json& j, const std::string& where, std::initializer_list<const char*> keys) {
  // A non-object is rejected here, so callers can look keys up without checking the type again.
  if (!j.is_object()) fail(where, "expected an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    // "comment" is allowed in every object, whatever the list says.
    bool known = it.key() == "comment";
    for (const char* k : keys) known = known || it.key() == k;
    if (!known) fail(where, "unknown key " + quotedText(it.key()));
  }
}

// Null when the key is absent, so optional keys are tested with a plain pointer check.
const json* find(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

// A required key; its absence fails with the object's place and the key's name.
const json& need(const json& j, const char* key, const std::string& where) {
  const json* v = find(j, key);
  if (!v) fail(where, std::string("missing \"") + key + "\"");
  return *v;
}

// The whole range of integers a description can write; each field narrows it.
constexpr FieldRange kAnyInteger{INT64_MIN, INT64_MAX, "a whole number"};

// A picture's sizes and places, which are drawn rather than stored, are read as ints.
constexpr FieldRange kIntRange{INT_MIN, INT_MAX, "an int"};

// An array field's type given by its number.
constexpr FieldRange kArrayTypeRange{0, 3, "an array type: string, int32, int16 or byte"};

// Joins a pack's folder with one of its file names: "" gives "res.bin", and both "out" and "out/"
// give "out/res.bin".
std::string inFolder(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}


// Reads a description's values, each as both tools read its kind
// (ValueReading.h), quoting a number as its file writes it.
class Reader {
 public:
  // Only a reference is kept, so the WrittenNumbers must outlive the Reader.
  explicit Reader(const WrittenNumbers& numbers) : numbers_(numbers) {}

  std::vector<BuiltFile> description(const json& doc) const;
  DataSet dataSet(const json& j, const std::string& where) const;
  void fields(ByteWriter& w, const json& fields, const std::string& where) const;
  DataSetColumn column(const json& j, const std::string& where) const;
  ArrayType arrayType(const json& type, const std::string& where) const;

 private:
  // The value at where, quoted for a message.
  std::string quote(const json& v, const std::string& where) const { return excerpt(v, numbers_, where); }
  std::string toStr(const json& v, const std::string& where) const;
  bool toBool(const json& v, const std::string& where) const;
  const json& arrayOf(const json& v, const std::string& where) const;
  template <typename Make>
  auto listOf(const json& v, const std::string& where, Make make) const;
  template <typename Make>
  auto listOfKey(const json& j, const char* key, const std::string& where, Make make) const;
  std::vector<std::string> entryPaths(const json& e, const std::string& where, bool folder) const;
  std::int64_t toInt(const json& v, const std::string& where, const FieldRange& range = kAnyInteger) const;
  int toInt32(const json& v, const std::string& where) const { return static_cast<int>(toInt(v, where, kIntRange)); }
  int intOr(const json& j, const char* key, int fallback, const std::string& where,
            const FieldRange& range = kIntRange) const;
  double toFloat(const json& v, const std::string& where) const;
  double floatOr(const json& j, const char* key, double fallback, const std::string& where) const;
  std::string storedText(const json& v, const std::string& where, const FieldRange& length) const;
  std::string textOr(const json& j, const char* key, const std::string& where) const;
  std::vector<std::int64_t> intList(const json& v, const std::string& where, const FieldRange& range = kAnyInteger) const;
  std::vector<std::int64_t> intListKey(const json& j, const char* key, const std::string& where,
                                       const FieldRange& range = kAnyInteger) const;
  std::vector<std::string> listedTextsKey(const json& j, const char* key, const std::string& where) const;
  std::vector<std::vector<std::int64_t>> intListsKey(const json& j, const char* key, const std::string& where,
                                                     const FieldRange& range = kAnyInteger) const;
  Bytes byteList(const json* v, const std::string& where) const;
  Module module(const json& j, const std::string& where) const;
  FramePart part(const json& j, const std::string& where) const;
  Frame frame(const json& j, const std::string& where) const;
  int descriptorByte(const json& v, const std::string& where) const;
  DataSetCell cell(const json& v, const DataSetColumn& column, const std::string& where) const;
  ContentPack pack(const json& j, const std::string& where) const;
  MapFile map(const json& j, const std::string& where) const;
  CedsFile ceds(const json& j, const std::string& where) const;
  Bytes picture(const json& j, const std::string& where, bool jpeg) const;

  // Used to quote values in messages and to read integers and decimals as they were written.
  const WrittenNumbers& numbers_;
};

std::string Reader::toStr(const json& v, const std::string& where) const {
  if (!v.is_string()) fail(where, "expected a string, got " + quote(v, where));
  return v.get<std::string>();
}

bool Reader::toBool(const json& v, const std::string& where) const {
  bool b = false;
  if (!readBoolean(v, &b)) fail(where, "expected true or false, got " + quote(v, where));
  return b;
}

const json& Reader::arrayOf(const json& v, const std::string& where) const {
  if (!v.is_array()) fail(where, "expected an array, got " + quote(v, where));
  return v;
}

// Every element of a list, each made by make(element, its place). A list
// given as null is empty.
template <typename Make>
auto Reader::listOf(const json& v, const std::string& where, Make make) const {
  // The element type comes from calling make on the list itself in an unevaluated context, so the
  // vector matches whatever make returns.
  std::vector<decltype(make(v, where))> out;
  // A null list is treated as empty rather than as an error.
  if (v.is_null()) return out;
  const json& a = arrayOf(v, where);
  for (std::size_t i = 0; i < a.size(); ++i) out.push_back(make(a[i], at(where, i)));
  return out;
}

// The same for the list under key; a key left out gives an empty list.
template <typename Make>
auto Reader::listOfKey(const json& j, const char* key, const std::string& where, Make make) const {
  const json* v = find(j, key);
  // The empty result has the same type listOf would return.
  return v ? listOf(*v, at(where, key), make) : decltype(listOf(j, where, make))();
}

// A type name, or its number as a whole number 0..3.
ArrayType Reader::arrayType(const json& type, const std::string& where) const {
  // A name is looked up directly; the lookup's own error is re-thrown with this place in front.
  if (type.is_string()) {
    try {
      return arrayTypeFromName(type.get_ref<const std::string&>());
    } catch (const FormatError& e) {
      fail(where, e.what());
    }
  }
  if (!type.is_number()) fail(where, "expected an array type's name or number, got " + quote(type, where));
  // A number must be a whole number 0..3, and its decimal text is passed to the same lookup: 2
  // becomes "2".
  return arrayTypeFromName(std::to_string(toInt(type, where, kArrayTypeRange)));
}

// Output paths stay below the output folder, each file with one spelling
// (pathProblem).
std::vector<std::string> Reader::entryPaths(const json& e, const std::string& where, bool folder) const {
  // Exactly one of "path" and "paths" must be present; having both or neither fails.
  const json* one = find(e, "path");
  const json* many = find(e, "paths");
  if ((one != nullptr) == (many != nullptr)) fail(where, "give \"path\" or \"paths\"");
  auto path = [&](const json& v, const std::string& pw) {
    std::string p = toStr(v, pw);
    // Each path is checked with the pack flag, which is true when the entry is a pack, whose paths
    // name folders.
    if (const std::string problem = pathProblem(p, folder); !problem.empty()) fail(pw, problem);
    return p;
  };
  if (one) return {path(*one, at(where, "path"))};
  auto paths = listOf(*many, at(where, "paths"), path);
  // An empty "paths" list is rejected, since the entry would then write nothing.
  if (paths.empty()) fail(at(where, "paths"), "no path given");
  return paths;
}

// An integer within the range of its field. A value past it is quoted as it
// is written, however large: a 64-bit value is never wrapped into range.
std::int64_t Reader::toInt(const json& v, const std::string& where, const FieldRange& range) const {
  std::int64_t n = 0;
  // Bad hexadecimal and non-integers fail at once; every other rejection falls through to the
  // shared message at the end.
  switch (readInteger(v, &n, numbers_, where)) {
    case IntegerRead::kInteger:
      // An integer outside the field's range breaks out so that the final message can state the
      // range.
      if (range.holds(n)) return n;
      break;
    case IntegerRead::kBadHexadecimal:
      fail(where, "bad hexadecimal " + quote(v, where));
    case IntegerRead::kNotInteger:
      fail(where, "expected an integer, got " + quote(v, where));
    // Values too large, or written with an exponent or fraction, are described by
    // wholeNumberProblem against the range.
    case IntegerRead::kTooLarge:
    case IntegerRead::kWithExponent:
    case IntegerRead::kWithFraction:
      break;
  }
  fail(where, wholeNumberProblem(v, range, numbers_, where));
}

// The integer under key, within its field's range (one within int's), or the
// fallback when the key is left out.
int Reader::intOr(const json& j, const char* key, int fallback, const std::string& where,
                  const FieldRange& range) const {
  const json* v = find(j, key);
  // The value is cast to int, so the range given must lie within int's; the default does.
  return v ? static_cast<int>(toInt(*v, at(where, key), range)) : fallback;
}

// A number within the range of a 32-bit float, quoted as it is written
// when past it.
double Reader::toFloat(const json& v, const std::string& where) const {
  if (!v.is_number()) fail(where, "expected a number, got " + quote(v, where));
  // decimalProblem describes any reason the value cannot be stored, quoting it as written.
  const std::string problem = decimalProblem(v, numbers_, where);
  if (!problem.empty()) fail(where, problem);
  return v.get<double>();
}

double Reader::floatOr(const json& j, const char* key, double fallback, const std::string& where) const {
  const json* v = find(j, key);
  return v ? toFloat(*v, at(where, key)) : fallback;
}

// A text the file stores after its length, within the range of that length.
std::string Reader::storedText(const json& v, const std::string& where, const FieldRange& length) const {
  std::string s = toStr(v, where);
  const std::string problem = storedTextProblem(v, length);
  if (!problem.empty()) fail(where, problem);
  return s;
}

// The text written alone under key, or "" when the key is left out.
std::string Reader::textOr(const json& j, const char* key, const std::string& where) const {
  const json* v = find(j, key);
  return v ? storedText(*v, at(where, key), kTextLengthRange) : std::string();
}

// Integers of a list, each within the range of the field it goes to.
std::vector<std::int64_t> Reader::intList(const json& v, const std::string& where, const FieldRange& range) const {
  // Each element is checked against the same range and named by its index.
  return listOf(v, where, [this, &range](const json& e, const std::string& w) { return toInt(e, w, range); });
}

std::vector<std::int64_t> Reader::intListKey(const json& j, const char* key, const std::string& where,
                                             const FieldRange& range) const {
  return listOfKey(j, key, where, [this, &range](const json& e, const std::string& w) { return toInt(e, w, range); });
}

// The texts of a list, each with a 16-bit count of bytes.
std::vector<std::string> Reader::listedTextsKey(const json& j, const char* key, const std::string& where) const {
  return listOfKey(j, key, where, [this](const json& e, const std::string& w) { return storedText(e, w, kCountRange); });
}

std::vector<std::vector<std::int64_t>> Reader::intListsKey(const json& j, const char* key, const std::string& where,
                                                           const FieldRange& range) const {
  return listOfKey(j, key, where, [this, &range](const json& e, const std::string& w) { return intList(e, w, range); });
}

Bytes Reader::byteList(const json* v, const std::string& where) const {
  Bytes out;
  if (!v) return out;
  // Each value is first held to the byte range; only its low eight bits are stored, so a negative
  // value the range admits, such as -1, becomes 0xFF.
  for (auto b : intList(*v, where, kByteRange)) {
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(b) & 0xFF));
  }
  return out;
}

// --- modules, frames ---------------------------------------------------------

Module Reader::module(const json& j, const std::string& where) const {
  // image, width and height are required; the other keys default to 0, or to 255 for alpha and 100
  // for each scale.
  allowKeys(j, where, {"image", "x", "y", "kind", "width", "height", "angle", "alpha", "scaleX", "scaleY"});
  Module m;
  m.image = static_cast<int>(toInt(need(j, "image", where), at(where, "image"), kModuleImageRange));
  m.width = static_cast<int>(toInt(need(j, "width", where), at(where, "width"), kModuleSideRange));
  m.height = static_cast<int>(toInt(need(j, "height", where), at(where, "height"), kModuleSideRange));
  m.x = intOr(j, "x", 0, where, kSourceRange);
  m.y = intOr(j, "y", 0, where, kSourceRange);
  m.kind = intOr(j, "kind", 0, where, kModuleKindRange);
  m.angle = intOr(j, "angle", 0, where, kModuleHalfRange);
  m.alpha = intOr(j, "alpha", 255, where, kModuleHalfRange);
  m.scaleX = intOr(j, "scaleX", 100, where, kModuleHalfRange);
  m.scaleY = intOr(j, "scaleY", 100, where, kModuleHalfRange);
  // The encoded words are discarded: this call only checks that the fields encode, with this place
  // in its message.
  encodeModule(m, where);   // checks the ranges here, with the place in the message
  return m;
}

FramePart Reader::part(const json& j, const std::string& where) const {
  allowKeys(j, where, {"module", "dx", "dy", "marked"});
  FramePart p;
  // Only the index's range is checked here, not that a module exists at that index.
  p.module = toInt(need(j, "module", where), at(where, "module"), kModuleIndexRange);
  p.dx = intOr(j, "dx", 0, where, kPartOffsetRange);
  p.dy = intOr(j, "dy", 0, where, kPartOffsetRange);
  if (const json* m = find(j, "marked")) p.marked = toBool(*m, at(where, "marked"));
  // Run only as a check, like encodeModule above.
  encodePlacement(p.dx, p.dy, p.marked, where);
  return p;
}

Frame Reader::frame(const json& j, const std::string& where) const {
  allowKeys(j, where, {"parts", "attribute"});
  Frame f;
  f.parts = listOfKey(j, "parts", where, [this](const json& e, const std::string& w) { return part(e, w); });
  if (const json* attr = find(j, "attribute")) {
    // A null attribute counts as absent, which leaves the frame's word count even.
    if (!attr->is_null()) f.attribute = toInt(*attr, at(where, "attribute"), kWordRange);
  }
  return f;
}

// --- data sets -----------------------------------------------------------------

int Reader::descriptorByte(const json& v, const std::string& where) const {
  return static_cast<int>(toInt(v, where, kDescriptorByteRange));
}

DataSetColumn Reader::column(const json& j, const std::string& where) const {
  allowKeys(j, where, {"name", "string", "int", "shift", "width", "kind", "descriptor"});
  DataSetColumn c;
  c.name = toStr(need(j, "name", where), at(where, "name"));
  const json* s = find(j, "string");
  const json* i = find(j, "int");
  const json* d = find(j, "descriptor");
  // Exactly one of the three kinds may be given, whatever the others hold.
  if ((s != nullptr) + (i != nullptr) + (d != nullptr) != 1) {
    fail(where, "give exactly one of \"string\" (slot), \"int\" (word) or \"descriptor\"");
  }
  if (s) {
    if (find(j, "shift") || find(j, "width") || find(j, "kind")) fail(where, "a string column has no shift, width or kind");
    // A string column is a descriptor of kind 0 holding only the slot byte; shift, width and kind
    // are refused for it.
    c.descriptor = encodeDescriptor(0, descriptorByte(*s, at(where, "string")), 0, 0);
  } else if (i) {
    // An int column's kind defaults to 1, its shift to 0 and its width to 32; kind 0 is refused
    // because cell reads it as a string column.
    int kind = intOr(j, "kind", 1, where, kDescriptorByteRange);
    if (kind == 0) fail(at(where, "kind"), "kind 0 would make a string column");
    c.descriptor = encodeDescriptor(kind, descriptorByte(*i, at(where, "int")), intOr(j, "shift", 0, where, kDescriptorByteRange),
                                    intOr(j, "width", 32, where, kDescriptorByteRange));
  } else {
    if (find(j, "shift") || find(j, "width") || find(j, "kind")) fail(where, "a raw descriptor stands alone");
    // A raw descriptor is taken as any 32-bit word and cannot be combined with the other keys.
    c.descriptor = toInt(*d, at(where, "descriptor"), kWordRange);
  }
  return c;
}

// A cell is text for a string column (descriptor kind 0) and an integer otherwise.
DataSetCell Reader::cell(const json& v, const DataSetColumn& column, const std::string& where) const {
  // The low byte of the descriptor is the kind: 0 makes the cell a text with a 16-bit length.
  if ((static_cast<std::uint64_t>(column.descriptor) & 0xFF) == 0) return storedText(v, where, kCountRange);
  // Otherwise the cell is an integer in the range the descriptor allows.
  return toInt(v, where, integerCellRange(column.descriptor));
}

DataSet Reader::dataSet(const json& j, const std::string& where) const {
  allowKeys(j, where, {"columns", "records", "stringsPerRecord", "wordsPerRecord"});
  auto columns = listOf(need(j, "columns", where), at(where, "columns"),
                        [this](const json& e, const std::string& w) { return column(e, w); });
  // A data set with no columns is refused.
  if (columns.empty()) fail(at(where, "columns"), "a data set needs at least one column");

  auto rows = listOfKey(j, "records", where, [&](const json& record, const std::string& rw) {
    DataSetRow row;
    // In a record given by name, each key must match a column; when names repeat, the last such
    // column is used.
    if (record.is_object()) {
      for (auto it = record.begin(); it != record.end(); ++it) {
        if (it.key() == "comment") continue;
        const DataSetColumn* col = nullptr;
        for (const auto& c : columns) col = c.name == it.key() ? &c : col;
        const std::string cw = at(rw, placeKey(it.key()));
        if (!col) fail(cw, "no such column");
        row[it.key()] = cell(it.value(), *col, cw);
      }
    } else if (record.is_array()) {
      // A record given in column order may be shorter than the columns; a null entry leaves that
      // column out of the row.
      if (record.size() > columns.size()) fail(rw, "more values than columns");
      for (std::size_t c = 0; c < record.size(); ++c) {
        if (record[c].is_null()) continue;
        row[columns[c].name] = cell(record[c], columns[c], at(rw, c));
      }
    } else {
      fail(rw, "a record is an object (by column name) or an array (in column order)");
    }
    return row;
  });
  // Both counts default to 0 and are passed to buildDataSet with the columns and rows.
  int s = intOr(j, "stringsPerRecord", 0, where, kCountRange);
  int n = intOr(j, "wordsPerRecord", 0, where, kCountRange);
  try {
    DataSet ds = buildDataSet(columns, rows, s, n);
    ByteWriter probe;
    // The write into a throwaway ByteWriter only checks every count and length; its bytes are
    // dropped.
    writeDataSet(probe, ds);   // every count and length is checked here, with the place named
    return ds;
  } catch (const FormatError& e) {
    // Errors from building or writing are re-thrown with this data set's place in front.
    fail(where, e.what());
  }
}

void Reader::fields(ByteWriter& w, const json& fields, const std::string& where) const {
  if (fields.is_null()) return;
  const json& a = arrayOf(fields, where);
  for (std::size_t i = 0; i < a.size(); ++i) {
    const json& f = a[i];
    std::string fw = at(where, i);
    // Each field is an object holding one kind key, or an "array" with its options.
    if (!f.is_object()) fail(fw, "a field is an object such as {\"int\": 5}");
    try {
      if (find(f, "array")) {
        allowKeys(f, fw, {"array", "values", "counted"});
        const ArrayType type = arrayType(f["array"], at(fw, "array"));
        const json* values = find(f, "values");
        // An array is written with its count unless "counted" is false.
        bool counted = true;
        if (const json* c = find(f, "counted")) counted = toBool(*c, at(fw, "counted"));
        TypedArray arr;
        // Values that are absent or null give a null array of the given type.
        if (!values || values->is_null()) {
          arr = TypedArray::null(type);
        } else if (type == ArrayType::String) {
          arr = TypedArray::ofStrings(listedTextsKey(f, "values", fw));
        } else {
          arr.type = type;
          arr.values = intListKey(f, "values", fw, elementRange(type));
        }
        if (counted) {
          writeArray(w, arr, fw);
        } else {
          // An uncounted array must have elements, since nothing else marks its length.
          if (arr.isNull || arr.size() == 0) fail(fw, "an array without its count needs at least one element");
          writeArrayElements(w, arr, fw);
        }
        continue;
      }
      // Apart from "comment", exactly one key must be present; {"int": 5, "short": 2} is refused.
      std::size_t keys = 0;
      for (auto it = f.begin(); it != f.end(); ++it) keys += it.key() != "comment";
      if (keys != 1) fail(fw, "a field has exactly one kind key");
      if (const json* v = find(f, "byte")) w.writeByte(toInt(*v, at(fw, "byte"), kByteRange));
      else if (const json* v = find(f, "bool")) w.writeBoolean(toBool(*v, at(fw, "bool")));
      else if (const json* v = find(f, "short")) w.writeShort(toInt(*v, at(fw, "short"), kShortRange));
      else if (const json* v = find(f, "int")) w.writeInt(toInt(*v, at(fw, "int"), kWordRange));
      else if (const json* v = find(f, "float")) w.writeFloat(toFloat(*v, at(fw, "float")), at(fw, "float"));
      else if (const json* v = find(f, "utf")) w.writeUTF(storedText(*v, at(fw, "utf"), kTextLengthRange), at(fw, "utf"));
      else if (const json* v = find(f, "raw")) w.writeBytes(byteList(v, at(fw, "raw")));
      else if (const json* v = find(f, "dataset")) writeDataSet(w, dataSet(*v, at(fw, "dataset")), at(fw, "dataset"));
      else if (const json* v = find(f, "module")) {
        for (auto word : encodeModule(module(*v, at(fw, "module")), at(fw, "module"))) w.writeInt(word);
      } else if (const json* v = find(f, "placement")) {
        std::string pw = at(fw, "placement");
        allowKeys(*v, pw, {"dx", "dy", "marked"});
        // "marked" is optional and defaults to false; dx and dy default to 0.
        bool marked = v->contains("marked") && toBool((*v)["marked"], at(pw, "marked"));
        w.writeInt(encodePlacement(intOr(*v, "dx", 0, pw, kPartOffsetRange), intOr(*v, "dy", 0, pw, kPartOffsetRange),
                                   marked, pw));
      } else {
        fail(fw, "unknown field kind " + quotedText(f.begin().key()) +
                     " (byte, bool, short, int, float, utf, raw, array, dataset, module, placement)");
      }
    } catch (const FormatError& e) {
      // A message that already starts with this field's place is re-thrown as it is; any other
      // gets the place in front, so the place appears once.
      std::string msg = e.what();
      if (msg.rfind(fw, 0) == 0) throw;
      fail(fw, msg);
    }
  }
}

// --- whole files -------------------------------------------------------------

ContentPack Reader::pack(const json& j, const std::string& where) const {
  allowKeys(j, where, {"type", "path", "paths", "imageCount", "mapCount", "note", "texts", "scripts", "frameData",
                       "shortTable", "modules", "frames", "animRows", "screen", "variantLists", "uiGroups", "dataSets",
                       "offsetTable0", "offsetTable2"});
  ContentPack p;
  // imageCount is required; mapCount defaults to 0; every list left out stays empty.
  p.imageCount = toInt(need(j, "imageCount", where), at(where, "imageCount"), kCountRange);
  p.mapCount = j.contains("mapCount") ? toInt(j["mapCount"], at(where, "mapCount"), kCountRange) : 0;
  p.note = textOr(j, "note", where);
  p.texts = listedTextsKey(j, "texts", where);
  p.scripts = intListKey(j, "scripts", where, kWordRange);
  p.frameData = intListKey(j, "frameData", where, kWordRange);
  p.shortTable = intListKey(j, "shortTable", where, kShortRange);
  p.table0 = intListKey(j, "offsetTable0", where, kWordRange);
  p.table2 = intListKey(j, "offsetTable2", where, kWordRange);
  p.variantLists = intListsKey(j, "variantLists", where, kShortRange);
  p.modules = listOfKey(j, "modules", where, [this](const json& e, const std::string& w) { return module(e, w); });
  p.frames = listOfKey(j, "frames", where, [this](const json& e, const std::string& w) { return frame(e, w); });
  p.animRows = listOfKey(j, "animRows", where, [this](const json& r, const std::string& rw) {
    allowKeys(r, rw, {"word", "kind", "frameLists"});
    AnimRow row;
    // The row's word defaults to 0 and, when "kind" is given, bits 4 to 9 are cleared and the
    // value from animKindWord is OR'd in. Starting from 0xFFFFFFFF, clearing gives 0xFFFFFC0F
    // before the OR.
    row.kindWord = r.contains("word") ? toInt(r["word"], at(rw, "word"), kWordRange) : 0;
    if (r.contains("kind")) {
      int kind = static_cast<int>(toInt(r["kind"], at(rw, "kind"), kRowKindRange));
      // Works on the low 32 bits, unsigned, so the masking is well defined for negative words.
      auto word = static_cast<std::uint32_t>(static_cast<std::uint64_t>(row.kindWord) & 0xFFFFFFFFu);
      word = (word & ~(0x3Fu << 4)) | static_cast<std::uint32_t>(animKindWord(kind));
      row.kindWord = static_cast<std::int32_t>(word);
    }
    // Each frame list is a list of 16-bit integers.
    row.frameLists = intListsKey(r, "frameLists", rw, kShortRange);
    return row;
  });
  // The screen block exists only when its key is given; its fields default to 0 and its bytes to
  // none.
  if (const json* s = find(j, "screen")) {
    std::string sw = at(where, "screen");
    allowKeys(*s, sw, {"packByte", "width", "height", "bytes"});
    ScreenBlock b;
    b.packByte = intOr(*s, "packByte", 0, sw, kByteRange);
    b.width = intOr(*s, "width", 0, sw, kShortRange);
    b.height = intOr(*s, "height", 0, sw, kShortRange);
    b.bytes = byteList(find(*s, "bytes"), at(sw, "bytes"));
    p.screen = b;
  }
  // Each UI group is three lists of 16-bit integers, each empty when left out.
  p.uiGroups = listOfKey(j, "uiGroups", where, [this](const json& g, const std::string& gw) {
    allowKeys(g, gw, {"images", "variants", "frames"});
    return UiGroup{intListKey(g, "images", gw, kShortRange), intListKey(g, "variants", gw, kShortRange),
                   intListKey(g, "frames", gw, kShortRange)};
  });
  p.dataSets = listOfKey(j, "dataSets", where, [this](const json& e, const std::string& w) { return dataSet(e, w); });
  return p;
}

MapFile Reader::map(const json& j, const std::string& where) const {
  allowKeys(j, where, {"type", "path", "paths", "name", "imageIds", "imageIds2", "triggerSets", "header", "cellMasks",
                       "tileAttributes", "buildingRows", "unitRows", "columns", "rows", "tiles"});
  MapFile m;
  m.name = textOr(j, "name", where);
  m.imageIds = intListKey(j, "imageIds", where, kShortRange);
  m.imageIds2 = intListKey(j, "imageIds2", where, kShortRange);
  m.triggerSets = listOfKey(j, "triggerSets", where, [this](const json& t, const std::string& tw) {
    allowKeys(t, tw, {"texts", "commands"});
    return TriggerSet{listedTextsKey(t, "texts", tw), intListKey(t, "commands", tw, kWordRange)};
  });
  // Fills a fixed-size field: a given list must have exactly as many values as the field holds; a
  // missing key leaves the field's values as the MapFile set them.
  auto fixed = [&](const char* key, auto& out, const FieldRange& range) {
    auto v = intListKey(j, key, where, range);
    if (j.contains(key) && v.size() != out.size()) {
      fail(at(where, key), "expected " + std::to_string(out.size()) + " values");
    }
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i];
  };
  fixed("header", m.header, kByteRange);
  fixed("cellMasks", m.cellMasks, kWordRange);
  m.tileAttributes = intListKey(j, "tileAttributes", where, kShortRange);
  m.buildingRows = intListKey(j, "buildingRows", where, kShortRange);
  m.unitRows = intListKey(j, "unitRows", where, kShortRange);
  m.columns = static_cast<int>(toInt(need(j, "columns", where), at(where, "columns"), kMapSideRange));
  m.rows = static_cast<int>(toInt(need(j, "rows", where), at(where, "rows"), kMapSideRange));
  const json* tiles = find(j, "tiles");
  // Absent or null tiles become columns * rows zeros.
  if (!tiles || tiles->is_null()) {
    m.tiles.assign(static_cast<std::size_t>(m.columns) * static_cast<std::size_t>(m.rows), 0);
  } else {
    const json& a = arrayOf(*tiles, at(where, "tiles"));
    // The shape is chosen by the first element: an array means rows of cells, each checked against
    // rows and columns.
    bool nested = !a.empty() && a[0].is_array();
    if (nested) {
      if (a.size() != static_cast<std::size_t>(m.rows)) fail(at(where, "tiles"), "expected " + std::to_string(m.rows) + " rows");
      for (std::size_t r = 0; r < a.size(); ++r) {
        auto row = intList(a[r], at(at(where, "tiles"), r), kWordRange);
        if (row.size() != static_cast<std::size_t>(m.columns)) {
          fail(at(at(where, "tiles"), r), "expected " + std::to_string(m.columns) + " cells");
        }
        m.tiles.insert(m.tiles.end(), row.begin(), row.end());
      }
    } else {
      // A flat list is taken as it stands, without a count check here.
      m.tiles = intList(*tiles, at(where, "tiles"), kWordRange);
    }
  }
  return m;
}

CedsFile Reader::ceds(const json& j, const std::string& where) const {
  allowKeys(j, where, {"type", "path", "paths", "patches", "name", "values", "baseDelay", "actions"});
  CedsFile c;
  c.patches = listOfKey(j, "patches", where, [this](const json& e, const std::string& pw) {
    allowKeys(e, pw, {"image", "x", "y", "width", "height", "rotation", "scaleX", "scaleY", "opacity"});
    CedsPatch p;
    p.image = static_cast<int>(toInt(need(e, "image", pw), at(pw, "image"), kShortRange));
    p.x = intOr(e, "x", 0, pw, kShortRange);
    p.y = intOr(e, "y", 0, pw, kShortRange);
    p.width = static_cast<int>(toInt(need(e, "width", pw), at(pw, "width"), kShortRange));
    p.height = static_cast<int>(toInt(need(e, "height", pw), at(pw, "height"), kShortRange));
    p.rotation = intOr(e, "rotation", 0, pw, kShortRange);
    p.scaleX = floatOr(e, "scaleX", 1.0, pw);
    p.scaleY = floatOr(e, "scaleY", 1.0, pw);
    p.opacity = intOr(e, "opacity", 255, pw, kShortRange);
    return p;
  });
  c.name = textOr(j, "name", where);
  auto values = intListKey(j, "values", where, kShortRange);
  // "values", when given, holds exactly two integers; left out, value1 and value2 keep their
  // defaults.
  if (j.contains("values") && values.size() != 2) fail(at(where, "values"), "expected 2 values");
  if (values.size() == 2) {
    c.value1 = static_cast<int>(values[0]);
    c.value2 = static_cast<int>(values[1]);
  }
  // baseDelay defaults to 1 and must fit a signed byte, while a frame's delay must fit an unsigned
  // byte.
  c.baseDelay = intOr(j, "baseDelay", 1, where, kSignedByteRange);
  auto boxes = [&](const json& fj, const char* key, const std::string& fw) {
    std::vector<CedsBox> out;
    for (const auto& b : intListsKey(fj, key, fw, kShortRange)) {
      // Each box is a list of four 16-bit integers: x, y, width, height.
      if (b.size() != 4) fail(at(fw, key), "a box is [x, y, width, height]");
      out.push_back({static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<int>(b[2]), static_cast<int>(b[3])});
    }
    return out;
  };
  auto patchRef = [this](const json& r, const std::string& rw) {
    allowKeys(r, rw, {"patch", "x", "y"});
    return CedsPatchRef{static_cast<int>(toInt(need(r, "patch", rw), at(rw, "patch"), kShortRange)), floatOr(r, "x", 0, rw),
                        floatOr(r, "y", 0, rw)};
  };
  auto frame = [&](const json& f, const std::string& fw) {
    allowKeys(f, fw, {"delay", "firstBoxes", "secondBoxes", "patches"});
    CedsFrame fr;
    fr.delay = intOr(f, "delay", 1, fw, kUnsignedByteRange);
    fr.firstBoxes = boxes(f, "firstBoxes", fw);
    fr.secondBoxes = boxes(f, "secondBoxes", fw);
    fr.patches = listOfKey(f, "patches", fw, patchRef);
    return fr;
  };
  c.actions = listOfKey(j, "actions", where, [&](const json& a, const std::string& aw) {
    allowKeys(a, aw, {"name", "frames"});
    CedsAction act;
    act.name = textOr(a, "name", aw);
    act.frames = listOfKey(a, "frames", aw, frame);
    return act;
  });
  return c;
}

Bytes Reader::picture(const json& j, const std::string& where, bool jpeg) const {
  allowKeys(j, where, {"type", "path", "paths", "width", "height", "fill", "rects", "quality"});
  // A PNG defaults to transparent black and a JPEG to opaque black; "fill" replaces either.
  Rgba fill{0, 0, 0, 0};
  if (jpeg) fill.a = 255;
  if (const json* f = find(j, "fill")) fill = parseColour(toStr(*f, at(where, "fill")));
  // Width and height are read as ints; the Picture constructor then requires 1..4096.
  Picture pic(toInt32(need(j, "width", where), at(where, "width")), toInt32(need(j, "height", where), at(where, "height")),
              fill);
  if (const json* rects = find(j, "rects"); rects && !rects->is_null()) {
    const json& a = arrayOf(*rects, at(where, "rects"));
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Rectangles are painted in list order, later ones over earlier ones, and each is clipped to
      // the picture.
      std::string rw = at(at(where, "rects"), i);
      allowKeys(a[i], rw, {"x", "y", "width", "height", "color"});
      pic.fillRect(intOr(a[i], "x", 0, rw), intOr(a[i], "y", 0, rw), toInt32(need(a[i], "width", rw), at(rw, "width")),
                   toInt32(need(a[i], "height", rw), at(rw, "height")),
                   parseColour(toStr(need(a[i], "color", rw), at(rw, "color"))));
    }
  }
  // quality defaults to 90; encodeJpeg enforces 1..100.
  if (jpeg) return encodeJpeg(pic, intOr(j, "quality", 90, where));
  // "quality" on a PNG is refused rather than ignored.
  if (find(j, "quality")) fail(at(where, "quality"), "only JPEG pictures have a quality");
  return encodePng(pic);
}

std::vector<BuiltFile> Reader::description(const json& doc) const {
  // The top level may hold only "files" (and "comment").
  allowKeys(doc, "description", {"files"});
  const json& files = arrayOf(need(doc, "files", "description"), "files");
  std::vector<BuiltFile> out;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const json& e = files[i];
    std::string where = at(std::string("files"), i);
    if (!e.is_object()) fail(where, "expected an object");
    std::string type = toStr(need(e, "type", where), at(where, "type"));
    // Checked before the entry is built, so a bad path fails without the work of building.
    auto paths = entryPaths(e, where, type == "pack");
    Bytes bytes;
    try {
      if (type == "pack") {
        PackFiles p = buildPack(pack(e, where));
        for (const auto& f : paths) {
          // A pack writes four files into each of its folders, all with the same built contents.
          out.push_back({inFolder(f, "res.bin"), p.res});
          out.push_back({inFolder(f, "resFrame.bin"), p.resFrame});
          out.push_back({inFolder(f, "resUI.bin"), p.resUI});
          out.push_back({inFolder(f, "resDataSets.bin"), p.resDataSets});
        }
        // Skips the common loop below, since the pack's files were already added.
        continue;
      } else if (type == "stream" || type == "save") {
        allowKeys(e, where, {"type", "path", "paths", "fields"});
        // A save is written into a writer bounded to kSaveBlockSize and then wrapped by saveBlock;
        // a stream has no bound.
        ByteWriter w(type == "save" ? kSaveBlockSize : ByteWriter::kUnbounded);
        fields(w, need(e, "fields", where), at(where, "fields"));
        bytes = type == "save" ? saveBlock(w.bytes()) : w.take();
      } else if (type == "map") {
        bytes = writeMapFile(map(e, where));
      } else if (type == "ceds") {
        bytes = writeCeds(ceds(e, where));
      } else if (type == "png" || type == "jpeg") {
        bytes = picture(e, where, type == "jpeg");
      } else {
        fail(at(where, "type"), "unknown type " + quotedText(type) + " (pack, stream, save, map, ceds, png, jpeg)");
      }
    } catch (const FormatError& err) {
      std::string msg = err.what();
      // Same place rule as in fields: a message that already names this entry is passed on
      // unchanged.
      if (msg.rfind(where, 0) == 0) throw;
      fail(where, msg);
    }
    // Each path of the entry gets its own copy of the same bytes.
    for (const auto& p : paths) out.push_back({p, bytes});
  }
  // A fresh WrittenPaths checks the outputs of this one description: a path listed twice in any
  // entry fails.
  WrittenPaths().note(out, "files");
  return out;
}

}  // namespace

void WrittenPaths::note(const std::vector<BuiltFile>& files, const std::string& source) {
  for (const BuiltFile& f : files) {
    // Paths stay recorded across calls on the same object, so a shared WrittenPaths also catches
    // repeats between descriptions; paths noted before a repeat stay recorded.
    if (!paths_.insert(f.path).second) throw FormatError(source + ": " + quotedText(f.path) + " is written twice");
  }
}

std::optional<std::int64_t> columnDescriptor(const json& column) {
  try {
    // Any error makes the result empty rather than a thrown exception.
    return Reader(WrittenNumbers()).column(column, "column").descriptor;
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

std::optional<ArrayType> arrayFieldType(const json& type) {
  try {
    return Reader(WrittenNumbers()).arrayType(type, "array");
  } catch (const FormatError&) {
    return std::nullopt;
  }
}

// The remaining entry points use a default WrittenNumbers, unlike buildDescriptionText, which
// passes the numbers of the parsed text.
DataSet dataSetFromJson(const json& j, const std::string& where) { return Reader(WrittenNumbers()).dataSet(j, where); }

void writeJsonFields(ByteWriter& w, const json& fields, const std::string& where) {
  Reader(WrittenNumbers()).fields(w, fields, where);
}

std::vector<BuiltFile> buildDescription(const json& doc, const WrittenNumbers& numbers) {
  return Reader(numbers).description(doc);
}

std::vector<BuiltFile> buildDescription(const json& doc) { return buildDescription(doc, WrittenNumbers()); }

std::vector<BuiltFile> buildDescriptionText(const std::string& text, const std::string& source) {
  // Parse errors leave this function unchanged; only errors while building get the source in
  // front.
  const DescriptionText read = parseDescription(text, source);
  try {
    return buildDescription(read.doc, read.numbers);
  } catch (const FormatError& e) {
    // Gives messages such as "level.json: files[0].type: unknown type ...".
    throw FormatError(source + ": " + e.what());
  }
}

}  // namespace zarnformats
