#include "tools/formats/ValueReading.h"

#include <climits>
#include <cstddef>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "tools/formats/FormatError.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/QuotedText.h"
#include "tools/formats/RunNames.h"

namespace zarnformats {

using json = nlohmann::json;

namespace {

// Error messages quote at most this many characters of the offending value.
constexpr std::size_t kExcerptLength = 60;

std::string cut(std::string text) {
  if (text.size() > kExcerptLength) text = text.substr(0, kExcerptLength) + "...";
  return text;
}

// The place of a value in a list or object at place, as the readers name
// places ("files[0].fields[2]", "records[0].name").
std::string inner(const std::string& place, const std::string& key) {
  return place.empty() ? placeKey(key) : place + "." + placeKey(key);
}
std::string inner(const std::string& place, std::size_t index) { return place + "[" + std::to_string(index) + "]"; }

// The value at place as JSON text, its numbers as the file writes them and
// its texts quoted, walked only as far as the excerpt reaches: each level
// adds a character before going deeper, so the recursion stays within the
// excerpt's length however deeply the value nests.
void appendExcerpt(const json& v, const WrittenNumbers& numbers, const std::string& place, std::string& out) {
  if (v.is_string()) {
    out += quotedText(v.get_ref<const std::string&>());
    return;
  }
  if (!v.is_structured()) {
    out += numbers.text(v, place);
    return;
  }
  out += v.is_array() ? '[' : '{';
  std::size_t i = 0;
  for (auto it = v.begin(); it != v.end() && out.size() <= kExcerptLength; ++it, ++i) {
    if (i > 0) out += ',';
    if (v.is_object()) out += quotedText(it.key()) + ':';
    appendExcerpt(*it, numbers, v.is_object() ? inner(place, it.key()) : inner(place, i), out);
  }
  out += v.is_array() ? ']' : '}';
}

// Walks the text for the parser and keeps how far it has read, which tells
// where the description's value ends.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    *reached_ = ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const CountingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char** reached_;
};

// Builds the description's value as the parser reads it, notes the text of
// every number JSON would write otherwise, and where the value ends.
class DescriptionBuilder : public json::json_sax_t {
 public:
  DescriptionBuilder(DescriptionText& out, const char* begin, const char* const* reached)
      : out_(out), begin_(begin), reached_(reached) {}

  bool null() override { return add(nullptr); }
  bool boolean(bool b) override { return add(b); }
  bool number_integer(number_integer_t n) override { return add(n, Added::kNumber); }
  bool number_unsigned(number_unsigned_t n) override { return add(n, Added::kNumber); }
  bool number_float(number_float_t d, const string_t& text) override {
    out_.numbers.add(place(), text);
    return add(d, Added::kNumber);
  }
  bool string(string_t& s) override { return add(std::move(s)); }
  bool binary(binary_t& b) override { return add(std::move(b)); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(string_t& k) override {
    levels_.back().key = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
    // A number past a double's range (406) is well-formed JSON: it is
    // refused as written, at its place, as any number past its field is.
    constexpr int kNumberOverflow = 406;
    const std::string at = place();
    if (e.id == kNumberOverflow) {
      error_ = (at.empty() ? "" : at + ": ") + cut(token) + " is past the range of every field (and of a 64-bit float)";
    } else {
      error_ = std::string("malformed JSON: ") + e.what();
    }
    return false;
  }

  // The offset just past the description's value, once it is whole.
  const std::optional<std::size_t>& valueEnd() const { return valueEnd_; }
  const std::string& error() const { return error_; }

 private:
  struct Level {
    json* container;
    std::string key;  // of the member being read, in an object
  };

  enum class Added { kScalar, kNumber, kOpened };

  // Places v in the innermost open list or object, or as the whole value.
  template <class Value>
  bool add(Value&& v, Added added = Added::kScalar) {
    json* placed = nullptr;
    if (levels_.empty()) {
      out_.doc = json(std::forward<Value>(v));
      placed = &out_.doc;
      // A number ends where the parser has read one character past it
      // (unless the text ended there).
      if (added == Added::kNumber) ended(*reached_ > begin_ && !isNumberCharacter((*reached_)[-1]) ? 1 : 0);
      if (added == Added::kScalar) ended(0);
    } else if (Level& top = levels_.back(); top.container->is_array()) {
      top.container->push_back(json(std::forward<Value>(v)));
      placed = &top.container->back();
    } else {
      placed = &(*top.container)[top.key];
      *placed = json(std::forward<Value>(v));
    }
    if (added == Added::kOpened) levels_.push_back({placed, std::string()});
    return true;
  }

  bool open(json container) { return add(std::move(container), Added::kOpened); }

  bool close() {
    levels_.pop_back();
    if (levels_.empty()) ended(0);
    return true;
  }

  void ended(std::size_t readPast) {
    valueEnd_ = static_cast<std::size_t>(*reached_ - begin_) - readPast;
  }

  static bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
  }

  // The place of the value about to be added, as the readers name places.
  std::string place() const {
    std::string p;
    for (const Level& level : levels_) {
      if (level.container->is_array()) {
        // The innermost list is about to gain the value; an outer one holds
        // the open list or object as its last element.
        const std::size_t size = level.container->size();
        p += "[" + std::to_string(&level == &levels_.back() ? size : size - 1) + "]";
      } else {
        p = inner(p, level.key);
      }
    }
    return p;
  }

  DescriptionText& out_;
  const char* begin_;
  const char* const* reached_;
  std::vector<Level> levels_;
  std::optional<std::size_t> valueEnd_;
  std::string error_;
};

}  // namespace

void WrittenNumbers::add(const std::string& place, std::string text) {
  const auto [it, added] = texts_.emplace(place, std::move(text));
  if (!added) it->second.clear();
}

std::string WrittenNumbers::text(const json& v, const std::string& place) const {
  if (v.is_number_float()) {
    const auto it = texts_.find(place);
    if (it != texts_.end() && !it->second.empty()) return it->second;
  }
  return v.is_primitive() && !v.is_string() ? v.dump() : excerpt(v, *this, place);
}

DescriptionText parseDescription(const std::string& text, const std::string& source) {
  DescriptionText out;
  const char* begin = text.data();
  const char* reached = begin;
  DescriptionBuilder builder(out, begin, &reached);
  json::sax_parse(CountingIterator(begin, &reached), CountingIterator(begin + text.size(), &reached), &builder);
  if (!builder.valueEnd()) throw FormatError(source + ": " + builder.error());
  // The parser takes a NUL byte for the end of the text: what follows the
  // value is checked here, to its last byte.
  const std::size_t after = text.find_first_not_of(" \t\n\r", *builder.valueEnd());
  if (after != std::string::npos) {
    throw FormatError(source + ": bytes after the description's one value, from byte offset " + std::to_string(after) +
                      " (only white space may follow it)");
  }
  return out;
}

IntegerRead readInteger(const json& v, std::int64_t* n, const WrittenNumbers& numbers, const std::string& place) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return IntegerRead::kTooLarge;
    *n = static_cast<std::int64_t>(u);
    return IntegerRead::kInteger;
  }
  if (v.is_number_integer()) {
    *n = v.get<std::int64_t>();
    return IntegerRead::kInteger;
  }
  if (v.is_number_float()) {
    // A JSON number is a float only when it has an exponent or a fraction,
    // or is a whole number past 64 bits.
    const std::string written = numbers.text(v, place);
    if (written.find_first_of("eE") != std::string::npos) return IntegerRead::kWithExponent;
    if (written.find('.') != std::string::npos) return IntegerRead::kWithFraction;
    return IntegerRead::kTooLarge;
  }
  if (!v.is_string()) return IntegerRead::kNotInteger;
  const std::string& s = v.get_ref<const std::string&>();
  const bool negative = !s.empty() && s[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  if (s.size() < start + 3 || s[start] != '0' || (s[start + 1] != 'x' && s[start + 1] != 'X')) {
    return IntegerRead::kNotInteger;
  }
  std::uint64_t u = 0;
  bool tooLarge = false;
  for (std::size_t i = start + 2; i < s.size(); ++i) {
    const char c = s[i];
    int digit = 0;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return IntegerRead::kBadHexadecimal;
    tooLarge = tooLarge || u > (static_cast<std::uint64_t>(INT64_MAX) >> 4);
    u = (u << 4) | static_cast<std::uint64_t>(digit);
  }
  if (tooLarge || u > static_cast<std::uint64_t>(INT64_MAX)) return IntegerRead::kTooLarge;
  *n = negative ? -static_cast<std::int64_t>(u) : static_cast<std::int64_t>(u);
  return IntegerRead::kInteger;
}

IntegerRead readInteger(const json& v, std::int64_t* n) { return readInteger(v, n, WrittenNumbers(), ""); }

std::string wholeNumberProblem(const json& v, const FieldRange& range, const WrittenNumbers& numbers,
                               const std::string& place) {
  std::int64_t n = 0;
  switch (readInteger(v, &n, numbers, place)) {
    case IntegerRead::kInteger:
      return range.holds(n) ? "" : outOfRange(numbers.text(v, place), range);
    case IntegerRead::kTooLarge:
      return outOfRange(numbers.text(v, place), range);
    case IntegerRead::kWithExponent:
      return cut(numbers.text(v, place)) + " is written with an exponent; a whole number belongs here";
    case IntegerRead::kWithFraction:
      return cut(numbers.text(v, place)) + " is written with a fraction; a whole number belongs here";
    case IntegerRead::kBadHexadecimal:
    case IntegerRead::kNotInteger:
      break;
  }
  return "";
}

std::string decimalProblem(const json& v, const WrittenNumbers& numbers, const std::string& place) {
  if (!v.is_number() || kFloatRange.holds(v.get<double>())) return "";
  return outOfRange(numbers.text(v, place), kFloatRange);
}

bool readBoolean(const json& v, bool* b) {
  if (!v.is_boolean()) return false;
  *b = v.get<bool>();
  return true;
}

std::string storedTextProblem(const json& v, const FieldRange& length) {
  if (!v.is_string()) return "";
  const auto size = static_cast<std::int64_t>(v.get_ref<const std::string&>().size());
  if (length.holds(size)) return "";
  return excerpt(v) + " is " + std::to_string(size) + " bytes long, out of range " + length.text() + " (" +
         length.stored + ")";
}

std::string excerpt(const json& v, const WrittenNumbers& numbers, const std::string& place) {
  std::string out;
  appendExcerpt(v, numbers, place, out);
  return cut(std::move(out));
}

std::string excerpt(const json& v) { return excerpt(v, WrittenNumbers(), ""); }

namespace {

// The path rule, its lengths too when lengths is set.
std::string pathRule(const std::string& path, bool folder, bool lengths) {
  if (path.find('\0') != std::string::npos) return quotedText(path) + " holds a NUL byte (no file name can)";
  if (path.empty()) return folder ? "" : "empty path";
  if (path[0] == '/') return quotedText(path) + " must be relative to the output folder";
  if (recordsName(path)) return "bad path " + quotedText(path) + ": the writer keeps its record there";
  // Each file has one spelling, so that no two spellings write one file.
  std::size_t start = 0;
  for (int number = 1; start <= path.size(); ++number) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    const bool last = end == path.size();
    if (part == "." || part == "..") return "bad path " + quotedText(path) + ": a " + quotedText(part) + " part";
    if (part.empty() && !(last && folder)) return "bad path " + quotedText(path) + ": an empty part";
    if (lengths && part.size() > kNameLimit)
      return "bad path " + quotedText(path) + ": its part " + std::to_string(number) + " is " +
             std::to_string(part.size()) + " bytes long, more than a file name holds (" + std::to_string(kNameLimit) +
             ")";
    // The writer's own files beside the file take its name and more.
    if (lengths && last && !folder && part.size() > kNameLimit - kLongestRunSuffix)
      return "bad path " + quotedText(path) + ": its file name is " + std::to_string(part.size()) +
             " bytes long, more than " + std::to_string(kNameLimit - kLongestRunSuffix) + " (a file name holds " +
             std::to_string(kNameLimit) + " bytes, and the writer names its own files beside it with up to " +
             std::to_string(kLongestRunSuffix) + " more)";
    start = end + 1;
  }
  return "";
}

}  // namespace

std::string pathProblem(const std::string& path, bool folder) { return pathRule(path, folder, true); }

std::string pathSpellingProblem(const std::string& path, bool folder) { return pathRule(path, folder, false); }

std::string outOfRange(const std::string& written, const FieldRange& range) {
  return cut(written) + " is out of range " + range.text() + " (" + range.stored + ")";
}

std::string outOfRange(const std::string& written, const FloatRange& range) {
  return cut(written) + " is out of range " + range.text() + " (" + range.stored + ")";
}

}  // namespace zarnformats
