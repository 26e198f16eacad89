#pragma once
// Seed inputs of the fuzz targets, made by the project's own writers and
// encoders. Each target's seeds.cpp registers one function:
//
//   ZARN_FUZZ_SEEDS(property_list) {
//     seeds.add("small.plist", bytes);
//   }
//
// The name must be the target's folder name. The fuzz_seeds program runs
// every registered function and writes the seeds to <out>/<target>/<name>.
#include <string>
#include <utility>
#include <vector>

namespace zarnfuzz {

class SeedSet {
 public:
  void add(const std::string& name, const std::string& bytes) { seeds_.emplace_back(name, bytes); }
  const std::vector<std::pair<std::string, std::string>>& seeds() const { return seeds_; }

 private:
  std::vector<std::pair<std::string, std::string>> seeds_;
};

using SeedMaker = void (*)(SeedSet& seeds);

// Adds a target's seed function to the program's list; used by the macro.
bool registerSeeds(const char* target, SeedMaker make);

}  // namespace zarnfuzz

#define ZARN_FUZZ_SEEDS(target)                                                          \
  static void zarnFuzzSeeds_##target(zarnfuzz::SeedSet& seeds);                          \
  static const bool zarnFuzzSeedsRegistered_##target =                                   \
      zarnfuzz::registerSeeds(#target, zarnFuzzSeeds_##target);                          \
  static void zarnFuzzSeeds_##target(zarnfuzz::SeedSet& seeds)
