// Each source folder includes only the folders it is built on: inside the
// engine, base at the bottom, platform and render on it, scene and actions on
// those, input and director on top; the sound library stands on the engine's
// base and the host layer; the host layer includes nothing of ours. And each
// library's umbrella header includes all of its public headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The path of a line's #include "...", or "".
std::string quotedInclude(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return "";
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
  const size_t open = line.find('"', at + 7);
  const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// The project folder an include names ("engine/render", "audio", "host", ...),
// or "" for a system header.
std::string includedFolder(const std::string& path) {
  const size_t first = path.find('/');
  if (first == std::string::npos) return "";
  const std::string top = path.substr(0, first);
  if (top == "engine") {
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
  }
  if (top == "audio" || top == "host" || top == "game" || top == "tools" || top == "tests") return top;
  return "";
}

// Every include under dir naming a project folder outside allowed, as
// "file -> included path".
std::vector<std::string> includesLeaving(const std::string& dir,
                                         const std::set<std::string>& allowed) {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZARN_SOURCE_DIR) / dir)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      const std::string path = quotedInclude(line);
      const std::string folder = includedFolder(path);
      if (!folder.empty() && allowed.count(folder) == 0) {
        found.push_back(fs::relative(entry.path(), ZARN_SOURCE_DIR).string() + " -> " + path);
      }
    }
  }
  return found;
}

TEST(IncludeLayering, EachEngineFolderIncludesOnlyFoldersBelowIt) {
  const std::set<std::string> base = {"engine/base", "host"};
  std::set<std::string> middle = base;
  middle.insert({"engine/platform", "engine/render"});
  std::set<std::string> upper = middle;
  upper.insert({"engine/scene", "engine/actions"});
  // Nodes fetch the director's scheduler and action manager when they are
  // made, and layers register with the touch and keypad dispatchers: the one
  // designed reach upward.
  std::set<std::string> scene = upper;
  scene.insert({"engine/director", "engine/input"});
  std::set<std::string> top = upper;
  top.insert({"engine/input", "engine/director"});

  const std::map<std::string, std::set<std::string>> rules = {
      {"engine/base", base},         {"engine/platform", middle}, {"engine/render", middle},
      {"engine/scene", scene},       {"engine/actions", upper},   {"engine/input", top},
      {"engine/director", top},      {"audio", {"audio", "engine/base", "host"}},
      {"host", {"host"}},
  };
  for (const auto& [dir, allowed] : rules) {
    std::set<std::string> own = allowed;
    own.insert(dir);
    for (const std::string& violation : includesLeaving(dir, own)) ADD_FAILURE() << violation;
  }
}

// The headers under dir, as included ("engine/scene/CCNode.h").
std::set<std::string> headersUnder(const std::string& dir) {
  std::set<std::string> headers;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(ZARN_SOURCE_DIR) / dir)) {
    if (entry.is_regular_file() && entry.path().extension() == ".h") {
      headers.insert(fs::relative(entry.path(), ZARN_SOURCE_DIR).string());
    }
  }
  return headers;
}

// The headers an umbrella header includes.
std::set<std::string> umbrellaIncludes(const std::string& umbrella) {
  std::set<std::string> included;
  std::ifstream in(fs::path(ZARN_SOURCE_DIR) / umbrella);
  std::string line;
  while (std::getline(in, line)) {
    const std::string path = quotedInclude(line);
    if (!path.empty()) included.insert(path);
  }
  return included;
}

TEST(UmbrellaHeaders, IncludeEveryPublicHeaderOfTheirLibrary) {
  // The folders' own plumbing, included only by their implementation. A new
  // header goes into its library's umbrella header, or here when it is such
  // plumbing.
  const std::set<std::string> internal = {
      "engine/actions/ActionList.h",     "engine/actions/ActionSupport.h",
      "engine/actions/RunListTable.h",   "engine/actions/TargetTable.h",
      "engine/base/LocaleFreeNumbers.h", "engine/base/PointerStorage.h",
      "engine/platform/CCImageDecoders.h", "engine/render/DynamicAtlas.h",
      "engine/render/QuadBatcher.h",
  };
  for (const auto& [dir, umbrella] : std::map<std::string, std::string>{
           {"engine", "engine/engine.h"}, {"audio", "audio/audio.h"}}) {
    const std::set<std::string> included = umbrellaIncludes(umbrella);
    for (const std::string& header : headersUnder(dir)) {
      const bool expected = header != umbrella && internal.count(header) == 0;
      EXPECT_EQ(included.count(header) == 1, expected)
          << header << (expected ? " is missing from " : " should not be in ") << umbrella;
    }
  }
}

}  // namespace
