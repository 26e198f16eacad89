#include <string>
#include <utility>
#include <vector>

#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/image_fixtures.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string plistOf(const Entries& entries) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& e : entries) out += "  <key>" + e.first + "</key><string>" + e.second + "</string>\n";
  return out + "</dict>\n</plist>\n";
}

Entries common() {
  return {{"maxParticles", "20"},        {"angle", "90"},          {"angleVariance", "10"},
          {"duration", "-1"},            {"blendFuncSource", "1"}, {"blendFuncDestination", "771"},
          {"startColorRed", "1"},        {"startColorAlpha", "1"}, {"finishColorAlpha", "0"},
          {"startParticleSize", "8"},    {"finishParticleSize", "-1"},
          {"sourcePositionVariancex", "10"}, {"particleLifespan", "1.5"},
          {"particleLifespanVariance", "0.5"}};
}

}  // namespace

ZARN_FUZZ_SEEDS(particle_list) {
  Entries gravity = common();
  gravity.insert(gravity.end(), {{"emitterType", "0"}, {"gravityx", "0"}, {"gravityy", "-50"},
                                 {"speed", "40"}, {"radialAcceleration", "3"}, {"rotationIsDir", "1"}});
  const zarntest::Pixels pixels = zarntest::solidPixels(2, 2, 255, 255, 255, 200);
  Entries embedded = gravity;
  embedded.push_back({"textureFileName", "dot.png"});
  embedded.push_back({"textureImageData",
                      zarnfuzz::base64(zarnfuzz::deflated(zarntest::encodePng(2, 2, pixels, true), 31))});
  seeds.add("gravity-embedded.plist", plistOf(embedded));

  Entries radius = common();
  radius.insert(radius.end(), {{"emitterType", "1"}, {"maxRadius", "30"}, {"minRadius", "-1"},
                               {"rotatePerSecond", "45"}, {"textureFileName", "missing.png"}});
  seeds.add("radius-untextured.plist", plistOf(radius));

  // A setting nested far past the property lists' depth limit.
  std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>maxParticles</key>";
  for (int i = 0; i < 10000; ++i) deep += "<array>";
  for (int i = 0; i < 10000; ++i) deep += "</array>";
  seeds.add("nested-10000-levels.plist", deep + "</dict>\n</plist>\n");
}
