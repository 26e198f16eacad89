#include "tools/content/DescriptionShape.h"

#include <cstring>

#include "tools/content/DescriptionValues.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/QuotedText.h"
#include "tools/formats/ValueReading.h"

namespace zarncontent {
namespace {

using nlohmann::json;

// A place as long as this is cut, with "..." after it.
constexpr std::size_t kLongestPlace = 48;
// Past this many values of the wrong kind in one description, the rest are
// counted rather than listed.
constexpr std::size_t kMostListed = 40;

// What the rules read from each kind of entry, and as what, and every
// number, boolean and text the pack tool stores from it, each read as the
// pack tool reads it (zarnformats/ValueReading.h):
//   a range   a whole number within the range of that name of the field
//             that stores it (zarnformats::fieldRangeNamed), the range the
//             pack tool's writers hold it to; "null or " before it takes
//             null too
//   "float"   a number within the range of a 32-bit float
//   "bool"    true or false
//   "path"    the path of a file the pack tool writes, which it refuses as
//             zarnformats::pathProblem says; "folder path" a pack's folder
//   "utf text"     a text the file writes alone, within its 16-bit length
//   "listed text"  a text of a list the file stores, within its 16-bit count
//   "any"     anything (only counted)
//   "record"  a record of the data set it is in: an object or a list of
//             cells (where null skips a cell), each a listed text in a text
//             column, a whole number within its integer column's range (a
//             word's, or a text, where the column is one the pack tool
//             refuses)
//   "array values"  the values of an "array" field, each within the range
//             of the field's type (listed texts for a string array)
//   "tiles"   a map's cells: a list of rows (lists of words), or one flat
//             list of words
//   [S]       a list of S; null reads as none
//   {...}     an object, called by its "" in messages, whose keys hold what
//             they name. A key checked only when it is there (the rules read
//             it only then, or not at all) starts with "?"; the others may be
//             left out and read as null.
const json& shapes() {
  static const json kShapes = [] {
    const json module = json::parse(R"({"": "a module", "image": "module image", "x": "source", "y": "source",
      "width": "module side", "height": "module side", "?kind": "module kind", "?angle": "module half",
      "?alpha": "module half", "?scaleX": "module half", "?scaleY": "module half"})");
    const json dataSet = json::parse(R"({"": "a data set",
      "columns": [{"": "a column", "?string": "descriptor byte", "?int": "descriptor byte",
                   "?shift": "descriptor byte", "?width": "descriptor byte", "?kind": "descriptor byte",
                   "?descriptor": "word"}],
      "records": ["record"], "?stringsPerRecord": "count", "?wordsPerRecord": "count"})");
    json field = json::parse(R"({"": "a field", "?byte": "byte", "?short": "short", "?int": "word",
      "?float": "float", "?raw": ["byte"], "?values": "array values", "?bool": "bool", "?counted": "bool",
      "?utf": "utf text", "?placement": {"": "a placement", "?dx": "part offset", "?dy": "part offset", "?marked": "bool"}})");
    field["?module"] = module;
    field["?dataset"] = dataSet;
    json shapes = json::parse(R"({
      "pack": {"": "a pack", "?path": "folder path", "?paths": ["folder path"], "imageCount": "count", "mapCount": "count",
        "texts": ["listed text"], "?note": "utf text", "scripts": ["word"], "frameData": ["word"],
        "?shortTable": ["short"], "?offsetTable0": ["word"], "?offsetTable2": ["word"], "variantLists": [["short"]],
        "frames": [{"": "a frame", "?attribute": "null or word",
                    "parts": [{"": "a frame part", "module": "module index", "dx": "part offset", "dy": "part offset",
                               "?marked": "bool"}]}],
        "animRows": [{"": "an animation row", "word": "word", "?kind": "row kind", "frameLists": [["short"]]}],
        "?screen": {"": "a screen block", "?packByte": "byte", "?width": "short", "?height": "short",
                    "?bytes": ["byte"]},
        "uiGroups": [{"": "a UI group", "frames": ["short"], "images": ["short"], "?variants": ["short"]}]},
      "map": {"": "a map", "?path": "path", "?paths": ["path"], "?name": "utf text", "header": ["byte"], "cellMasks": ["word"],
        "tiles": "tiles", "columns": "map side", "rows": "map side",
        "triggerSets": [{"": "a trigger set", "texts": ["listed text"], "commands": ["word"]}],
        "unitRows": ["short"], "buildingRows": ["short"], "tileAttributes": ["short"], "imageIds": ["short"],
        "?imageIds2": ["short"]},
      "ceds": {"": "a sprite animation", "?path": "path", "?paths": ["path"], "?name": "utf text",
        "?values": ["short"], "?baseDelay": "signed byte",
        "actions": [{"": "an action", "?name": "utf text",
          "?frames": [{"": "an action frame", "?delay": "unsigned byte",
          "?firstBoxes": [["short"]], "?secondBoxes": [["short"]],
          "?patches": [{"": "a patch reference", "?patch": "short", "?x": "float", "?y": "float"}]}]}],
        "patches": [{"": "a patch", "image": "short", "?x": "short", "?y": "short", "?width": "short",
                     "?height": "short", "?rotation": "short", "?opacity": "short", "?scaleX": "float",
                     "?scaleY": "float"}]},
      "save": {"": "a save block"},
      "stream": {"": "a stream"},
      "png": {"": "a picture"},
      "jpeg": {"": "a picture"}
    })");
    shapes["pack"]["modules"] = json::array({module});
    shapes["pack"]["dataSets"] = json::array({dataSet});
    shapes["save"]["?fields"] = shapes["stream"]["?fields"] = json::array({field});
    for (const char* type : {"save", "stream", "png", "jpeg"}) {
      shapes[type]["?path"] = "path";
      shapes[type]["?paths"] = json::array({"path"});
    }
    return shapes;
  }();
  return kShapes;
}

// The shape of an entry of the given type; null for a type the rules skip.
const json& shapeOf(const json& entry) {
  static const json kNone;
  const json& type = member(entry, "type");
  if (!type.is_string() || !shapes().contains(type.get_ref<const std::string&>())) return kNone;
  return shapes()[type.get_ref<const std::string&>()];
}

// A key of an object shape: its name and whether the rules read it only when
// it is there.
struct Key {
  std::string name;
  bool optional;
};
Key keyOf(const std::string& shapeKey) {
  return shapeKey.rfind('?', 0) == 0 ? Key{shapeKey.substr(1), true} : Key{shapeKey, false};
}

class ShapeCheck {
 public:
  ShapeCheck(const std::string& file, const zarnformats::WrittenNumbers& numbers) : file_(file), numbers_(numbers) {}

  void check(const json& v, const json& shape, std::string& place) {
    if (shape.is_array()) {
      list(v, place, [&](const json& element) { check(element, shape[0], place); });
    } else if (shape.is_object()) {
      if (!v.is_object()) return wrong(v, place, shape[""].get<std::string>() + " (an object)");
      Within here(object_, &v);
      for (auto it = shape.begin(); it != shape.end(); ++it) {
        if (it.key().empty()) continue;
        const Key key = keyOf(it.key());
        const auto found = v.find(key.name);
        if (found == v.end()) continue;
        Extend here(place, "." + key.name);
        check(*found, *it, place);
      }
    } else {
      scalar(v, shape.get_ref<const std::string&>(), place);
    }
  }

  void wrong(const json& v, const std::string& place, const std::string& expected) {
    problem(place, zarnformats::excerpt(v, numbers_, place) + " is not " + expected);
  }

  std::vector<std::string> problems() const {
    std::vector<std::string> out = problems_;
    if (unlisted_ > 0)
      out.push_back(file_ + ": " + std::to_string(unlisted_) + " more values of the wrong kind or out of range");
    return out;
  }

 private:
  void problem(const std::string& place, const std::string& what) {
    if (problems_.size() == kMostListed) {
      ++unlisted_;
      return;
    }
    problems_.push_back(file_ + ": " + place + ": " + what);
  }

  // Appends to a place for the life of the object.
  class Extend {
   public:
    Extend(std::string& place, const std::string& more) : place_(place), length_(place.size()) { place_ += more; }
    ~Extend() { place_.resize(length_); }

   private:
    std::string& place_;
    std::size_t length_;
  };

  // Makes an object the one being checked for the life of the object.
  class Within {
   public:
    Within(const json*& object, const json* inner) : object_(object), outer_(object) { object_ = inner; }
    ~Within() { object_ = outer_; }

   private:
    const json*& object_;
    const json* outer_;
  };

  // A data-set column as its cells are checked: by name, and the range of
  // its integer cells (null for a text column or one the pack tool
  // refuses), or whether its cells are texts.
  struct Column {
    std::string name;
    const zarnformats::FieldRange* cells;
    bool texts;
  };

  template <class Visit>
  void list(const json& v, std::string& place, const Visit& visit) {
    if (v.is_null()) return;
    if (!v.is_array()) return wrong(v, place, "a list");
    for (std::size_t i = 0; i < v.size(); ++i) {
      Extend here(place, "[" + std::to_string(i) + "]");
      visit(v[i]);
    }
  }

  // A problem in the words both tools use, when there is one.
  void problemIfAny(const std::string& place, const std::string& what) {
    if (!what.empty()) problem(place, what);
  }

  // A whole number within range, quoted as it is written.
  void number(const json& v, const zarnformats::FieldRange& range, const std::string& place) {
    std::int64_t n = 0;
    switch (zarnformats::readInteger(v, &n, numbers_, place)) {
      case zarnformats::IntegerRead::kBadHexadecimal:
      case zarnformats::IntegerRead::kNotInteger:
        return wrong(v, place, "a whole number");
      default:
        problemIfAny(place, zarnformats::wholeNumberProblem(v, range, numbers_, place));
    }
  }

  // A number within a 32-bit float's range.
  void decimal(const json& v, const std::string& place) {
    if (!v.is_number()) return wrong(v, place, "a number");
    problemIfAny(place, zarnformats::decimalProblem(v, numbers_, place));
  }

  // A text the file stores after its length, within that length's range.
  void storedText(const json& v, const zarnformats::FieldRange& length, const std::string& place) {
    if (!v.is_string()) return wrong(v, place, "a text");
    problemIfAny(place, zarnformats::storedTextProblem(v, length));
  }

  void scalar(const json& v, const std::string& kind, std::string& place) {
    constexpr const char* kOrNull = "null or ";
    if (kind.rfind(kOrNull, 0) == 0) {
      if (!v.is_null()) scalar(v, kind.substr(std::strlen(kOrNull)), place);
    } else if (const zarnformats::FieldRange* range = zarnformats::fieldRangeNamed(kind)) {
      number(v, *range, place);
    } else if (kind == "float") {
      decimal(v, place);
    } else if (kind == "bool") {
      bool b = false;
      if (!zarnformats::readBoolean(v, &b)) wrong(v, place, "true or false");
    } else if (kind == "path" || kind == "folder path") {
      if (!v.is_string()) return wrong(v, place, "a text");
      problemIfAny(place, zarnformats::pathProblem(v.get_ref<const std::string&>(), kind == "folder path"));
    } else if (kind == "utf text") {
      storedText(v, zarnformats::kTextLengthRange, place);
    } else if (kind == "listed text") {
      storedText(v, zarnformats::kCountRange, place);
    } else if (kind == "record") {
      record(v, place);
    } else if (kind == "array values") {
      arrayValues(v, place);
    } else if (kind == "tiles") {
      // Rows when the first entry is a list, as the rules read the cells.
      const bool rows = v.is_array() && !v.empty() && v[0].is_array();
      list(v, place, [&](const json& entry) {
        if (!rows) return number(entry, zarnformats::kWordRange, place);
        if (!entry.is_array() && !entry.is_null()) return wrong(entry, place, "a row of cells (a list)");
        list(entry, place, [&](const json& cell) { number(cell, zarnformats::kWordRange, place); });
      });
    }
  }

  // The columns of the data set being checked, read once for all its
  // records.
  const std::vector<Column>& columns() {
    if (columnsOf_ == object_) return columns_;
    columnsOf_ = object_;
    columns_.clear();
    const json& described = member(*object_, "columns");
    if (!described.is_array()) return columns_;
    for (const json& c : described) {
      const json& name = member(c, "name");
      const auto descriptor = zarnformats::columnDescriptor(c);
      const bool integer = descriptor && (static_cast<std::uint64_t>(*descriptor) & 0xFF) != 0;
      columns_.push_back({name.is_string() ? name.get<std::string>() : std::string(),
                          integer ? &zarnformats::integerCellRange(*descriptor) : nullptr, descriptor && !integer});
    }
    return columns_;
  }

  // In an integer column a whole number within the column's range as the
  // pack tool reads it (an integer or a "0x" text), in a text column a
  // listed text, in any other one a text or a whole number within a word.
  void cell(const json& c, const Column* column, const std::string& place) {
    if (column && column->cells) return number(c, *column->cells, place);
    if (column && column->texts) return storedText(c, zarnformats::kCountRange, place);
    if (!c.is_string() && !c.is_number_integer()) return wrong(c, place, "a whole number or a text");
    if (c.is_number_integer()) number(c, zarnformats::kWordRange, place);
  }

  void record(const json& v, std::string& place) {
    const std::vector<Column>& of = columns();
    if (v.is_array()) {
      std::size_t i = 0;
      // In column order, null skips a cell.
      return list(v, place, [&](const json& c) {
        if (!c.is_null()) cell(c, i < of.size() ? &of[i] : nullptr, place);
        ++i;
      });
    }
    if (!v.is_object()) return wrong(v, place, "a record (an object or a list)");
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (it.key() == "comment") continue;
      // The last column of the name, as the pack tool finds it.
      const Column* column = nullptr;
      for (const Column& c : of) column = c.name == it.key() ? &c : column;
      Extend here(place, "." + zarnformats::placeKey(it.key()));
      cell(*it, column, place);
    }
  }

  // The values of the "array" field being checked, by its type.
  void arrayValues(const json& v, std::string& place) {
    const auto type = zarnformats::arrayFieldType(member(*object_, "array"));
    if (!type) return;
    if (*type == zarnformats::ArrayType::String)
      return list(v, place, [&](const json& value) { storedText(value, zarnformats::kCountRange, place); });
    list(v, place, [&](const json& value) { number(value, zarnformats::elementRange(*type), place); });
  }

  const std::string& file_;
  const zarnformats::WrittenNumbers& numbers_;
  std::vector<std::string> problems_;
  std::size_t unlisted_ = 0;
  const json* object_ = nullptr;  // the innermost object being checked
  const json* columnsOf_ = nullptr;
  std::vector<Column> columns_;   // of the data set columnsOf_
};

// Fills in as null every key of the shape that the object leaves out, in the
// object and in the lists and objects below it.
void fill(json& v, const json& shape) {
  if (shape.is_array()) {
    if (v.is_array())
      for (json& element : v) fill(element, shape[0]);
  } else if (shape.is_object() && v.is_object()) {
    for (auto it = shape.begin(); it != shape.end(); ++it) {
      if (it.key().empty()) continue;
      const Key key = keyOf(it.key());
      if (!v.contains(key.name)) {
        if (!key.optional) v[key.name] = nullptr;
      } else {
        fill(v[key.name], *it);
      }
    }
  }
}

}  // namespace

std::string nestingProblem(const std::string& file, const json& doc) {
  // One level per list or object being walked, with the next member to visit.
  struct Level {
    const json* value;
    json::const_iterator next;
    std::size_t index;  // of `next` in a list
  };
  if (!doc.is_structured()) return "";
  std::vector<Level> levels{{&doc, doc.cbegin(), 0}};
  while (!levels.empty()) {
    Level& top = levels.back();
    if (top.next == top.value->cend()) {
      levels.pop_back();
      continue;
    }
    const json& child = *top.next;
    ++top.next;
    ++top.index;
    if (!child.is_structured()) continue;
    if (levels.size() < static_cast<std::size_t>(kDeepestNesting)) {
      levels.push_back({&child, child.cbegin(), 0});
      continue;
    }
    // The place of the first list or object past the deepest level.
    std::string place;
    for (const Level& level : levels) {
      if (place.size() > kLongestPlace) {
        place += "...";
        break;
      }
      place += level.value->is_object() ? (place.empty() ? "" : ".") + zarnformats::placeKey(std::prev(level.next).key())
                                        : "[" + std::to_string(level.index - 1) + "]";
    }
    return file + ": " + place + ": lists and objects nest deeper than " + std::to_string(kDeepestNesting) +
           " levels here, at most " + std::to_string(kDeepestNesting) + " expected";
  }
  return "";
}

std::vector<std::string> shapeProblems(const std::string& file, const json& doc,
                                       const zarnformats::WrittenNumbers& numbers) {
  ShapeCheck check(file, numbers);
  std::string place = "files";
  const json& files = member(doc, "files");
  if (!files.is_null() && !files.is_array()) {
    check.wrong(files, place, "a list of entries");
    return check.problems();
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const json& shape = shapeOf(files[i]);
    if (shape.is_null()) continue;
    place = "files[" + std::to_string(i) + "]";
    check.check(files[i], shape, place);
  }
  return check.problems();
}

void fillAbsentKeys(json& entry) {
  const json& shape = shapeOf(entry);
  if (!shape.is_null()) fill(entry, shape);
}

}  // namespace zarncontent
