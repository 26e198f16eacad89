// fuzz_seeds OUT: writes the seeds of every fuzz target to OUT/<target>/.
// Each target folder is emptied first, so seeds that are no longer made go.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/fuzz/support/seeds.h"

namespace fs = std::filesystem;

namespace zarnfuzz {

namespace {

std::map<std::string, SeedMaker>& registry() {
  static std::map<std::string, SeedMaker> makers;
  return makers;
}

}  // namespace

bool registerSeeds(const char* target, SeedMaker make) {
  registry()[target] = make;
  return true;
}

}  // namespace zarnfuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds OUT\n");
    return 2;
  }
  for (const auto& [target, make] : zarnfuzz::registry()) {
    zarnfuzz::SeedSet seeds;
    make(seeds);
    const fs::path dir = fs::path(argv[1]) / target;
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    if (error) {
      std::fprintf(stderr, "cannot make %s\n", dir.c_str());
      return 1;
    }
    for (const auto& [name, bytes] : seeds.seeds()) {
      std::ofstream out(dir / name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
        return 1;
      }
    }
  }
  return 0;
}
