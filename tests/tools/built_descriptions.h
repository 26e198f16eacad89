#pragma once
// The built demo content's descriptions, for tests that run the tools that
// read them (zarncheck, zarnpack) over copies changed in one place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/run_program.h"

namespace zarntest {

inline std::string toolsDir() {
  const char* dir = std::getenv("ZARN_TEST_TOOLS_DIR");
  return dir ? dir : ZARN_BINARY_DIR "/tools";
}

inline constexpr const char* kBuiltDescriptions[] = {"pack_En.json", "pack_Chs.json", "maps_En.json",
                                                     "maps_Chs.json", "ceds.json",     "saves.json"};

// The built content's descriptions, by file name.
inline std::map<std::string, nlohmann::json> builtDescriptions() {
  std::map<std::string, nlohmann::json> out;
  for (const char* name : kBuiltDescriptions)
    out[name] = nlohmann::json::parse(readFile(std::string(ZARN_BINARY_DIR) + "/content-json/" + name));
  return out;
}

// The place in its file of the entry of the English maps that writes the
// demo map of that number.
inline std::string mapEntry(const nlohmann::json& maps, int number) {
  const std::string path = "/resmap" + std::to_string(number) + ".bin";
  const nlohmann::json& files = maps["files"];
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string p = files[i].value("path", "");
    if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0)
      return "files[" + std::to_string(i) + "]";
  }
  ADD_FAILURE() << "no map " << number;
  return "files[0]";
}

// The value at a place such as "files[0].frames[3].parts[0].dx".
inline nlohmann::json& valueAt(nlohmann::json& doc, const std::string& place) {
  nlohmann::json* v = &doc;
  std::size_t i = 0;
  while (i < place.size()) {
    if (place[i] == '.') ++i;
    if (place[i] == '[') {
      const std::size_t end = place.find(']', i);
      v = &(*v)[std::stoul(place.substr(i + 1, end - i - 1))];
      i = end + 1;
    } else {
      const std::size_t end = place.find_first_of(".[", i);
      v = &(*v)[place.substr(i, end == std::string::npos ? std::string::npos : end - i)];
      i = end == std::string::npos ? place.size() : end;
    }
  }
  return *v;
}

}  // namespace zarntest
