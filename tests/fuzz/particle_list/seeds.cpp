/*
 * Writes three particle property lists: a gravity emitter whose texture is embedded in the list, a
 * radius emitter naming missing.png, and a list nested 10,000 arrays deep. Both emitters start
 * from the settings common() returns and append their own keys; plistOf turns the key-value
 * entries into list text.
 */
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/platform/zlib_fixtures.h"
#include "tests/engine/render/pvr_fixtures.h"
#include "tests/engine/scene/particle_test_support.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/image_fixtures.h"

namespace {

using particletest::Entries;
using particletest::plistOf;

// Settings both emitters share, each value given as text, as the entries hold it.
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
  // Appends the gravity-mode keys after the shared ones.
  gravity.insert(gravity.end(), {{"emitterType", "0"}, {"gravityx", "0"}, {"gravityy", "-50"},
                                 {"speed", "40"}, {"radialAcceleration", "3"}, {"rotationIsDir", "1"}});
  // A 2 x 2 picture, white at alpha 200, to embed as the texture.
  const zarntest::Pixels pixels = zarntest::solidPixels(2, 2, 255, 255, 255, 200);
  // A copy of gravity, so the texture keys are added to this seed alone.
  Entries embedded = gravity;
  embedded.push_back({"textureFileName", "dot.png"});
  // The picture goes through three layers: PNG encoding, then gzip, then base64 text, which the
  // loader must undo in reverse order.
  embedded.push_back({"textureImageData",
                      zarntest::encode64(zarntest::gzipped(zarntest::encodePng(2, 2, pixels, true)))});
  seeds.add("gravity-embedded.plist", plistOf(embedded));

  // The radius emitter gets no embedded data, only a file name.
  Entries radius = common();
  radius.insert(radius.end(), {{"emitterType", "1"}, {"maxRadius", "30"}, {"minRadius", "-1"},
                               {"rotatePerSecond", "45"}, {"textureFileName", "missing.png"}});
  seeds.add("radius-untextured.plist", plistOf(radius));

  // A setting nested far past the property lists' depth limit.
  std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>maxParticles</key>";
  // Opens 10,000 arrays as the value of maxParticles and closes them all, so the document stays
  // well formed and only its depth is extreme.
  for (int i = 0; i < 10000; ++i) deep += "<array>";
  for (int i = 0; i < 10000; ++i) deep += "</array>";
  seeds.add("nested-10000-levels.plist", deep + "</dict>\n</plist>\n");
}
