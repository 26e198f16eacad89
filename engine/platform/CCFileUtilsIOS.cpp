#include "engine/platform/CCFileUtilsIOS.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <type_traits>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCCompression.h"
#include "host/paths.h"
#include "host/regular_file.h"

namespace e2d {

namespace {

bool pathExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0;
}

// The bundle's answer for a resource: the full path of file inside the
// subfolder, or empty when the bundle has no such resource. The path is
// absolute even under a relative resource root ("--resources content"):
// a relative answer would be taken for a bundle name again and looked for
// under the root a second time, so a file that is there would be missing.
std::string bundleResourcePath(const std::string& subfolder, const std::string& file) {
  if (file.empty()) return std::string();
  std::string path = host::resourceRoot() + subfolder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += file;
  if (!pathExists(path)) return std::string();
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.string();
}

// ---------------------------------------------------------------------------
// Property list → engine objects

// All text directly inside an element (character data and CDATA sections).
std::string elementText(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
      text += child.value();
    }
  }
  return text;
}

std::string trimmed(const std::string& s) {
  const char* space = " \t\r\n";
  size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  size_t last = s.find_last_not_of(space);
  return s.substr(first, last - first + 1);
}

// Numbers reach the engine as text; this gives their usual short form:
// integers in decimal, reals in the shortest form that reads back the same.
// False when the text (spaces around it aside) is not one number of type T.
// An integer too wide for 64 bits (writers emit 18446744073709551615) keeps
// its own digits, without a leading '+' or leading zeros.
template <typename T>
bool numberText(const std::string& raw, std::string* out) {
  std::string text = trimmed(raw);
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  if (*begin == '+') ++begin;
  T value = 0;
  auto [stop, error] = std::from_chars(begin, end, value);
  if (error == std::errc::result_out_of_range && stop == end && std::is_integral_v<T>) {
    const bool negative = *begin == '-';
    const char* digits = begin + (negative ? 1 : 0);
    while (digits + 1 < end && *digits == '0') ++digits;
    *out = (negative ? "-" : "") + std::string(digits, end);
    return true;
  }
  if (error != std::errc() || stop != end || begin == end) return false;
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *out = std::string(buffer, result.ptr);
  return true;
}

class PlistReader {
 public:
  bool ok = true;

  explicit PlistReader(const std::string& path) : path_(path) {}

  // A new object (reference count 1) for a value element, or null for values
  // the engine has no form for (data, date) and for malformed ones (which
  // also clear ok).
  CCObject* convert(pugi::xml_node value) {
    std::string kind = value.name();
    if (kind == "dict") {
      if (!enter()) return nullptr;
      CCDictionary* dictionary = new CCDictionary();
      fillDictionary(value, dictionary);
      --depth_;
      return dictionary;
    }
    if (kind == "array") {
      if (!enter()) return nullptr;
      CCArray* array = new CCArray();
      array->initReserve(1);
      fillArray(value, array);
      --depth_;
      return array;
    }
    if (kind == "string") return new CCString(elementText(value));
    if (kind == "true") return new CCString("1");
    if (kind == "false") return new CCString("0");
    if (kind == "integer" || kind == "real") {
      std::string text;
      const bool parsed = kind == "integer" ? numberText<long long>(elementText(value), &text)
                                            : numberText<double>(elementText(value), &text);
      if (parsed) return new CCString(text);
      ok = false;
      return nullptr;
    }
    if (kind != "data" && kind != "date") ok = false;
    return nullptr;
  }

  void fillDictionary(pugi::xml_node node, CCDictionary* dictionary) {
    pugi::xml_node child = node.first_child();
    auto nextElement = [](pugi::xml_node n) {
      while (n && n.type() != pugi::node_element) n = n.next_sibling();
      return n;
    };
    for (child = nextElement(child); child && ok; child = nextElement(child.next_sibling())) {
      pugi::xml_node value = nextElement(child.next_sibling());
      if (std::strcmp(child.name(), "key") != 0 || !value) {
        ok = false;
        return;
      }
      addPlistValueToDictionary(value, elementText(child), dictionary);
      child = value;
    }
  }

  void fillArray(pugi::xml_node node, CCArray* array) {
    for (pugi::xml_node child = node.first_child(); child && ok; child = child.next_sibling()) {
      if (child.type() == pugi::node_element) addPlistItemToArray(child, array);
    }
  }

  // Converts the value and stores it under the key; the dictionary holds the
  // only reference afterwards.
  void addPlistValueToDictionary(pugi::xml_node value, const std::string& key,
                                 CCDictionary* dictionary) {
    CCObject* object = convert(value);
    if (!object) return;
    dictionary->putByString(object, key);
    object->releaseRef();
  }

  void addPlistItemToArray(pugi::xml_node value, CCArray* array) {
    CCObject* object = convert(value);
    if (!object) return;
    array->append(object);
    object->releaseRef();
  }

 private:
  // One level deeper into nested containers; past kMaxPlistDepth the file is
  // malformed (conversion recurses once per level, so the limit keeps a
  // hostile file from exhausting the stack).
  bool enter() {
    if (++depth_ <= kMaxPlistDepth) return true;
    --depth_;
    if (ok) engineLog("%s: property list nested deeper than %d levels", path_.c_str(), kMaxPlistDepth);
    ok = false;
    return false;
  }

  const std::string& path_;
  int depth_ = 1;  // the top-level container
};

// The top-level value of a property-list file, or an empty node.
pugi::xml_node loadPlistRoot(pugi::xml_document& document, const std::string& path) {
  std::string text;
  if (host::readRegularFile(path, kMaxInflatedBytes, text) != host::FileStatus::kRead) return pugi::xml_node();
  pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!parsed) return pugi::xml_node();
  pugi::xml_node plist = document.child("plist");
  if (!plist) return pugi::xml_node();
  for (pugi::xml_node child = plist.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) return child;
  }
  return pugi::xml_node();
}

// ---------------------------------------------------------------------------
// Engine objects → property list

void addObjectToPlistDictionary(CCObject* object, const std::string& key, pugi::xml_node dict);

// Appends the element for an object, or nothing for objects a property list
// has no form for (the boxed numbers and flags); true when one was added.
bool appendPlistValue(CCObject* object, pugi::xml_node parent) {
  if (auto* dictionary = dynamic_cast<CCDictionary*>(object)) {
    pugi::xml_node dict = parent.append_child("dict");
    for (CCDictionaryEntry* entry = dictionary->entries(); entry; entry = entry->next()) {
      addObjectToPlistDictionary(entry->value(), entry->stringKey(), dict);
    }
    return true;
  }
  if (auto* text = dynamic_cast<CCString*>(object)) {
    parent.append_child("string").append_child(pugi::node_pcdata).set_value(text->cStr());
    return true;
  }
  if (auto* list = dynamic_cast<CCArray*>(object)) {
    pugi::xml_node array = parent.append_child("array");
    for (uint32_t i = 0; i < list->itemCount(); ++i) appendPlistValue(list->itemAt(i), array);
    return true;
  }
  return false;
}

void addObjectToPlistDictionary(CCObject* object, const std::string& key, pugi::xml_node dict) {
  pugi::xml_node keyNode = dict.append_child("key");
  keyNode.append_child(pugi::node_pcdata).set_value(key.c_str());
  if (!appendPlistValue(object, dict)) dict.remove_child(keyNode);
}

// Writes the bytes to a temporary file beside the target and renames it over
// the target, so the target is either the old file or the whole new one.
bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, 0644) == 0;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

}  // namespace

CCFileUtilsIOS::CCFileUtilsIOS() = default;

CCFileUtilsIOS::~CCFileUtilsIOS() = default;

// The host's data folder already ends with "/".
std::string CCFileUtilsIOS::writableDir() { return host::dataFolder(); }

// The path split into its folder and file, looked for as fullPathIfExists
// looks: on disk when absolute, else in the bundle.
bool CCFileUtilsIOS::fileExists(const std::string& path) { return !pathInDir(path, "", "").empty(); }

std::string CCFileUtilsIOS::fullPathIfExists(const std::string& directory,
                                             const std::string& file) {
  if (!directory.empty() && directory[0] == '/') {
    std::string path = directory + file;
    return pathExists(path) ? path : std::string();
  }
  return bundleResourcePath(directory, file);
}

CCDictionary* CCFileUtilsIOS::readDictionaryFile(const std::string& name) {
  std::string path = CCFileUtils::shared()->resolveFullPath(name);
  pugi::xml_document document;
  pugi::xml_node root = loadPlistRoot(document, path);
  if (!root || std::strcmp(root.name(), "dict") != 0) return nullptr;
  PlistReader reader(path);
  CCDictionary* dictionary = new CCDictionary();
  reader.fillDictionary(root, dictionary);
  if (!reader.ok) {
    dictionary->releaseRef();
    return nullptr;
  }
  return dictionary;
}

CCArray* CCFileUtilsIOS::readArrayFile(const std::string& name) {
  std::string path = CCFileUtils::shared()->resolveFullPath(name);
  CCArray* array = new CCArray();
  pugi::xml_document document;
  pugi::xml_node root = loadPlistRoot(document, path);
  if (!root || std::strcmp(root.name(), "array") != 0) return array;
  PlistReader reader(path);
  reader.fillArray(root, array);
  if (!reader.ok) array->removeAll();
  return array;
}

bool CCFileUtilsIOS::writeDictionaryFile(CCDictionary* dictionary, const std::string& fullPath) {
  if (!dictionary || fullPath.empty()) return false;
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node plist = document.append_child("plist");
  plist.append_attribute("version") = "1.0";
  appendPlistValue(dictionary, plist);
  std::ostringstream text;
  document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
  return writeFileAtomically(fullPath, text.str());
}

}  // namespace e2d
