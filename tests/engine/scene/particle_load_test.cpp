// Particle systems loaded from property lists: every setting, both emitter
// types, textures by file name or embedded, refusals, and the pool bound.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/CCDictionary.h"
#include "tests/engine/platform/zlib_fixtures.h"
#include "tests/engine/scene/particle_test_support.h"

namespace {

using e2d::CCParticleSystem;
using e2d::CCParticleSystemQuad;
using particletest::Entries;
using particletest::ParticleTest;
using particletest::plistOf;

// Every key a gravity-mode list can carry, each with a distinct value, so a swapped or unread key
// shows up as a mismatch. The two radius keys near the end must leave their settings at 0.
Entries gravityEntries() {
  return {
      {"maxParticles", "40"},
      {"angle", "90"},
      {"angleVariance", "10"},
      {"duration", "2.5"},
      {"blendFuncSource", "770"},
      {"blendFuncDestination", "1"},
      {"startColorRed", "0.1"},
      {"startColorGreen", "0.2"},
      {"startColorBlue", "0.3"},
      {"startColorAlpha", "0.4"},
      {"startColorVarianceRed", "0.01"},
      {"startColorVarianceGreen", "0.02"},
      {"startColorVarianceBlue", "0.03"},
      {"startColorVarianceAlpha", "0.04"},
      {"finishColorRed", "0.5"},
      {"finishColorGreen", "0.6"},
      {"finishColorBlue", "0.7"},
      {"finishColorAlpha", "0.8"},
      {"finishColorVarianceRed", "0.05"},
      {"finishColorVarianceGreen", "0.06"},
      {"finishColorVarianceBlue", "0.07"},
      {"finishColorVarianceAlpha", "0.08"},
      {"startParticleSize", "12"},
      {"startParticleSizeVariance", "3"},
      {"finishParticleSize", "-1"},
      {"finishParticleSizeVariance", "2"},
      {"sourcePositionx", "160"},
      {"sourcePositiony", "240"},
      {"sourcePositionVariancex", "30"},
      {"sourcePositionVariancey", "5"},
      {"rotationStart", "15"},
      {"rotationStartVariance", "5"},
      {"rotationEnd", "180"},
      {"rotationEndVariance", "20"},
      {"emitterType", "0"},
      {"gravityx", "1.5"},
      {"gravityy", "-98"},
      {"speed", "60"},
      {"speedVariance", "6"},
      {"radialAcceleration", "-7"},
      {"radialAccelVariance", "0.7"},
      {"tangentialAcceleration", "8"},
      {"tangentialAccelVariance", "0.8"},
      {"rotationIsDir", "true"},
      // Radius keys are not read in gravity mode.
      {"maxRadius", "99"},
      {"rotatePerSecond", "99"},
      {"particleLifespan", "4"},
      {"particleLifespanVariance", "0.5"},
  };
}

// One float setting to check. The name is streamed with a failure so the failing entry can be told
// apart, get reads the value from the system, and expected is what it must hold.
struct FloatSetting {
  const char* name;
  std::function<float(CCParticleSystem*)> get;
  float expected;
};

void expectSettings(CCParticleSystem* s, const std::vector<FloatSetting>& settings) {
  for (const FloatSetting& f : settings) EXPECT_FLOAT_EQ(f.get(s), f.expected) << f.name;
}

TEST_F(ParticleTest, GravityListSetsEverySetting) {
  // The list is written into the test bundle and loaded by its relative name. getPlistName then
  // reports the bundle's full path for it.
  ASSERT_TRUE(bundle_.write("rain.plist", plistOf(gravityEntries())));
  CCParticleSystemQuad* s = keep(CCParticleSystemQuad::createFromPlist("rain.plist"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getPlistName(), bundle_.file("rain.plist"));
  // Capacity follows the pool size: 40 records for 40 particles.
  EXPECT_EQ(s->getMaxParticles(), 40u);
  EXPECT_EQ(s->getCapacity(), 40u);
  EXPECT_EQ(s->getEmitterType(), e2d::kParticleModeGravity);
  // The list has no position type key, so the type is free. A loaded system starts active and is
  // not set to remove itself when finished.
  EXPECT_EQ(s->getPositionType(), e2d::kParticlePositionFree);
  EXPECT_TRUE(s->getRotationIsDir());
  EXPECT_TRUE(s->isActive());
  EXPECT_FALSE(s->removesWhenFinished());
  EXPECT_EQ(s->getBlendFunc().src, 770u);
  EXPECT_EQ(s->getBlendFunc().dst, 1u);
  // Source factor 770 with destination 1 is what isBlendAdditive reports as additive. With no
  // texture key in the list, the system has no texture.
  EXPECT_TRUE(s->isBlendAdditive());
  EXPECT_EQ(s->getTexture(), nullptr);
  // The source position moves the node; the emitter's own offset stays zero.
  EXPECT_FLOAT_EQ(s->getPosition().x, 160);
  EXPECT_FLOAT_EQ(s->getPosition().y, 240);
  EXPECT_FLOAT_EQ(s->getSourcePosition().x, 0);
  EXPECT_FLOAT_EQ(s->getSourcePosition().y, 0);
  // Worked rate: 40 particles over a lifespan of 4 gives 10. The two 99 entries leave maxRadius
  // and rotatePerSecond at 0.
  expectSettings(
      s, {
             {"angle", [](CCParticleSystem* p) { return p->getAngle(); }, 90},
             {"angleVariance", [](CCParticleSystem* p) { return p->getAngleVariance(); }, 10},
             {"duration", [](CCParticleSystem* p) { return p->getDuration(); }, 2.5f},
             {"startColor.r", [](CCParticleSystem* p) { return p->getStartColor().r; }, 0.1f},
             {"startColor.g", [](CCParticleSystem* p) { return p->getStartColor().g; }, 0.2f},
             {"startColor.b", [](CCParticleSystem* p) { return p->getStartColor().b; }, 0.3f},
             {"startColor.a", [](CCParticleSystem* p) { return p->getStartColor().a; }, 0.4f},
             {"startColorVar.r", [](CCParticleSystem* p) { return p->getStartColorVariance().r; }, 0.01f},
             {"startColorVar.g", [](CCParticleSystem* p) { return p->getStartColorVariance().g; }, 0.02f},
             {"startColorVar.b", [](CCParticleSystem* p) { return p->getStartColorVariance().b; }, 0.03f},
             {"startColorVar.a", [](CCParticleSystem* p) { return p->getStartColorVariance().a; }, 0.04f},
             {"finishColor.r", [](CCParticleSystem* p) { return p->getFinishColor().r; }, 0.5f},
             {"finishColor.g", [](CCParticleSystem* p) { return p->getFinishColor().g; }, 0.6f},
             {"finishColor.b", [](CCParticleSystem* p) { return p->getFinishColor().b; }, 0.7f},
             {"finishColor.a", [](CCParticleSystem* p) { return p->getFinishColor().a; }, 0.8f},
             {"finishColorVar.r", [](CCParticleSystem* p) { return p->getFinishColorVariance().r; }, 0.05f},
             {"finishColorVar.g", [](CCParticleSystem* p) { return p->getFinishColorVariance().g; }, 0.06f},
             {"finishColorVar.b", [](CCParticleSystem* p) { return p->getFinishColorVariance().b; }, 0.07f},
             {"finishColorVar.a", [](CCParticleSystem* p) { return p->getFinishColorVariance().a; }, 0.08f},
             {"startSize", [](CCParticleSystem* p) { return p->getStartParticleSize(); }, 12},
             {"startSizeVar", [](CCParticleSystem* p) { return p->getStartParticleSizeVariance(); }, 3},
             {"finishSize", [](CCParticleSystem* p) { return p->getFinishParticleSize(); }, -1},
             {"finishSizeVar", [](CCParticleSystem* p) { return p->getFinishParticleSizeVariance(); }, 2},
             {"sourceVar.x", [](CCParticleSystem* p) { return p->getSourcePositionVariance().x; }, 30},
             {"sourceVar.y", [](CCParticleSystem* p) { return p->getSourcePositionVariance().y; }, 5},
             {"rotationStart", [](CCParticleSystem* p) { return p->getRotationStart(); }, 15},
             {"rotationStartVar", [](CCParticleSystem* p) { return p->getRotationStartVariance(); }, 5},
             {"rotationEnd", [](CCParticleSystem* p) { return p->getRotationEnd(); }, 180},
             {"rotationEndVar", [](CCParticleSystem* p) { return p->getRotationEndVariance(); }, 20},
             {"gravity.x", [](CCParticleSystem* p) { return p->getGravity().x; }, 1.5f},
             {"gravity.y", [](CCParticleSystem* p) { return p->getGravity().y; }, -98},
             {"speed", [](CCParticleSystem* p) { return p->getSpeed(); }, 60},
             {"speedVar", [](CCParticleSystem* p) { return p->getSpeedVariance(); }, 6},
             {"radial", [](CCParticleSystem* p) { return p->getRadialAcceleration(); }, -7},
             {"radialVar", [](CCParticleSystem* p) { return p->getRadialAccelVariance(); }, 0.7f},
             {"tangential", [](CCParticleSystem* p) { return p->getTangentialAcceleration(); }, 8},
             {"tangentialVar", [](CCParticleSystem* p) { return p->getTangentialAccelVariance(); }, 0.8f},
             {"maxRadius", [](CCParticleSystem* p) { return p->getMaxRadius(); }, 0},
             {"rotatePerSecond", [](CCParticleSystem* p) { return p->getRotatePerSecond(); }, 0},
             {"lifespan", [](CCParticleSystem* p) { return p->getParticleLifespan(); }, 4},
             {"lifespanVar", [](CCParticleSystem* p) { return p->getParticleLifespanVariance(); }, 0.5f},
             // Pool size over lifespan.
             {"emissionRate", [](CCParticleSystem* p) { return p->getEmissionRate(); }, 10},
         });
}

TEST_F(ParticleTest, RadiusListSetsItsSettingsAndIgnoresGravityKeys) {
  // emitterType 1 selects radius mode. gravityx, speed and rotationIsDir are present but must come
  // out 0, 0 and false.
  const Entries entries = {
      {"maxParticles", "12"},        {"emitterType", "1"},      {"maxRadius", "50"},
      {"maxRadiusVariance", "5"},    {"minRadius", "-1"},       {"minRadiusVariance", "9"},
      {"rotatePerSecond", "180"},    {"rotatePerSecondVariance", "30"},
      {"gravityx", "7"},             {"speed", "7"},            {"rotationIsDir", "true"},
      {"particleLifespan", "3"},
  };
  ASSERT_TRUE(bundle_.write("fx/swirl.plist", plistOf(entries)));
  auto* dictionary = e2d::CCDictionary::createFromFile("fx/swirl.plist");
  ASSERT_NE(dictionary, nullptr);
  CCParticleSystemQuad* s = makeSystem(1);
  s->setMinRadiusVariance(4);  // cleared by loading whatever it was
  // Loads into an existing system from a dictionary; afterwards the test releases its own
  // reference to the dictionary.
  ASSERT_TRUE(s->loadFromDictionary(dictionary, "fx/"));
  dictionary->releaseRef();
  EXPECT_EQ(s->getEmitterType(), e2d::kParticleModeRadius);
  EXPECT_FALSE(s->getRotationIsDir());
  // Expected rate: 12 particles over a lifespan of 3 gives 4. The minimum radius keeps its -1 as
  // given.
  expectSettings(
      s, {
             {"maxRadius", [](CCParticleSystem* p) { return p->getMaxRadius(); }, 50},
             {"maxRadiusVar", [](CCParticleSystem* p) { return p->getMaxRadiusVariance(); }, 5},
             {"minRadius", [](CCParticleSystem* p) { return p->getMinRadius(); }, -1},
             {"minRadiusVar", [](CCParticleSystem* p) { return p->getMinRadiusVariance(); }, 0},
             {"turnRate", [](CCParticleSystem* p) { return p->getRotatePerSecond(); }, 180},
             {"turnRateVar", [](CCParticleSystem* p) { return p->getRotatePerSecondVariance(); }, 30},
             {"gravity.x", [](CCParticleSystem* p) { return p->getGravity().x; }, 0},
             {"speed", [](CCParticleSystem* p) { return p->getSpeed(); }, 0},
             {"emissionRate", [](CCParticleSystem* p) { return p->getEmissionRate(); }, 4},
         });
}

TEST_F(ParticleTest, SparseListsLoadWithZeroesAndOddRates) {
  // Without "maxParticles" the pool is empty and nothing is ever emitted.
  ASSERT_TRUE(bundle_.write("empty.plist", plistOf({{"particleLifespan", "1"}})));
  // With no maxParticles the pool is 0 and the rate is 0 / 1 = 0, so a full second of update emits
  // nothing.
  CCParticleSystemQuad* empty = keep(CCParticleSystemQuad::createFromPlist("empty.plist"));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->getMaxParticles(), 0u);
  EXPECT_FLOAT_EQ(empty->getEmissionRate(), 0);
  empty->onUpdate(1.0f);
  EXPECT_EQ(empty->getLiveParticleCount(), 0u);

  // A lifespan of 0 gives an infinite rate, stored as it comes.
  ASSERT_TRUE(bundle_.write("instant.plist", plistOf({{"maxParticles", "3"}})));
  // With maxParticles 3 and no lifespan, 3 / 0 gives positive infinity.
  CCParticleSystemQuad* instant = keep(CCParticleSystemQuad::createFromPlist("instant.plist"));
  ASSERT_NE(instant, nullptr);
  EXPECT_TRUE(std::isinf(instant->getEmissionRate()));
  instant->onUpdate(0.1f);  // fills the pool at once; all die in the same step
  EXPECT_EQ(instant->getLiveParticleCount(), 0u);
}

TEST_F(ParticleTest, RefusedListsGiveNoSystem) {
  // Each list must be refused. emitterType 2 is neither gravity (0) nor radius (1), the second
  // list's data is not base64, the third is base64 of uncompressed text, and the fourth
  // decompresses as gzip (window bits 31) but holds no image. A missing file is refused too.
  ASSERT_TRUE(bundle_.write("bad_type.plist", plistOf({{"maxParticles", "5"}, {"emitterType", "2"}})));
  ASSERT_TRUE(bundle_.write("bad_base64.plist",
                            plistOf({{"maxParticles", "5"}, {"textureImageData", "!!!!"}})));
  ASSERT_TRUE(bundle_.write("bad_gzip.plist",
                            plistOf({{"maxParticles", "5"},
                                     {"textureImageData", zarntest::encode64("not compressed")}})));
  ASSERT_TRUE(bundle_.write(
      "bad_image.plist",
      plistOf({{"maxParticles", "5"},
               {"textureImageData", zarntest::encode64(zarntest::deflateWith("no image", 31))}})));
  for (const char* name :
       {"missing.plist", "bad_type.plist", "bad_base64.plist", "bad_gzip.plist", "bad_image.plist"}) {
    EXPECT_EQ(CCParticleSystemQuad::createFromPlist(name), nullptr) << name;
  }
  // Draining the current autorelease pool releases anything the refused loads autoreleased before
  // the fixture tears down.
  e2d::CCAutoreleasePoolStack::shared()->current()->drain();
}

TEST_F(ParticleTest, TextureFilesAreFoundNextToTheList) {
  const std::string png = zarntest::encodePng(4, 2, zarntest::solidPixels(4, 2, 0, 255, 0, 255), true);
  struct Case {
    const char* list;
    const char* textureName;
    const char* placedAt;  // where the file must be for the lookup to find it
  } cases[] = {
      {"fx/a.plist", "spark.png", "fx/spark.png"},
      {"b.plist", "img/flake.png", "flake.png"},
      {"fx/c.plist", "fx/drop.png", "fx/drop.png"},
      {"fx/d.plist", "other/leaf.png", "fx/leaf.png"},
  };
  // The cases show that the lookup drops any directory from textureFileName and looks for the bare
  // file name beside the list. other/leaf.png named by fx/d.plist is found at fx/leaf.png, and
  // img/flake.png named by b.plist is found at flake.png.
  for (const Case& c : cases) {
    ASSERT_TRUE(bundle_.write(c.list, plistOf({{"maxParticles", "2"},
                                               {"blendFuncSource", "1"},
                                               {"blendFuncDestination", "771"},
                                               {"textureFileName", c.textureName}})));
    ASSERT_TRUE(bundle_.write(c.placedAt, png));
    CCParticleSystemQuad* s = keep(CCParticleSystemQuad::createFromPlist(c.list));
    ASSERT_NE(s, nullptr) << c.list;
    ASSERT_NE(s->getTexture(), nullptr) << c.list;
    // A width of 4 confirms that the 4 by 2 image written for this case was the one decoded.
    EXPECT_EQ(s->getTexture()->pixelWidth(), 4u) << c.list;
    // Decoded images are premultiplied: the default pair stays and colours
    // are premultiplied.
    EXPECT_TRUE(s->getTexture()->isAlphaPremultiplied());
    // The list's pair 1 / 771 suits a premultiplied texture, so it is kept as given and opacity
    // scales colour.
    EXPECT_EQ(s->getBlendFunc().src, 1u) << c.list;
    EXPECT_EQ(s->getBlendFunc().dst, 771u) << c.list;
    EXPECT_TRUE(s->opacityScalesColor()) << c.list;
  }
}

TEST_F(ParticleTest, MissingTextureWithoutDataLoadsWithoutTexture) {
  ASSERT_TRUE(bundle_.write("bare.plist", plistOf({{"maxParticles", "2"}, {"textureFileName", "gone.png"}})));
  // Stdout is captured to show that the failed texture lookup prints nothing about gone.png.
  testing::internal::CaptureStdout();
  CCParticleSystemQuad* s = keep(CCParticleSystemQuad::createFromPlist("bare.plist"));
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getTexture(), nullptr);
  // The lookup does not report the missing file, and the flag is restored.
  EXPECT_EQ(out.find("gone.png"), std::string::npos) << out;
  // notifyOnMissingFile lives on the shared CCFileUtils, so it must read true again after loading.
  EXPECT_TRUE(e2d::CCFileUtils::shared()->notifyOnMissingFile());
}

TEST_F(ParticleTest, EmbeddedTexturesAreDecodedAndCachedUnderTheName) {
  zarntest::Pixels px = zarntest::solidPixels(8, 4, 255, 0, 0, 255);
  const std::string png = zarntest::encodePng(8, 4, px, true);
  // Window bits 31 make zlib write a gzip header and 15 a zlib header; the loader must accept
  // both.
  for (int windowBits : {31, 15}) {  // gzip and zlib
    // A different key on each pass keeps the second pass from finding the first pass's texture in
    // the cache.
    const std::string key = "embedded" + std::to_string(windowBits) + ".png";
    ASSERT_TRUE(bundle_.write("e.plist",
                              plistOf({{"maxParticles", "2"},
                                       {"textureFileName", key},
                                       {"textureImageData", zarntest::encode64(zarntest::deflateWith(png, windowBits))}})));
    CCParticleSystemQuad* s = keep(CCParticleSystemQuad::createFromPlist("e.plist"));
    ASSERT_NE(s, nullptr) << windowBits;
    ASSERT_NE(s->getTexture(), nullptr) << windowBits;
    EXPECT_EQ(s->getTexture()->pixelWidth(), 8u);
    EXPECT_EQ(s->getTexture()->pixelHeight(), 4u);
    // The decoded texture is stored in the shared cache under the textureFileName key.
    EXPECT_EQ(e2d::CCTextureCache::shared()->findTexture(key), s->getTexture());
  }
}

TEST_F(ParticleTest, BlendChoiceFollowsTheTexture) {
  e2d::CCTexture2D* straight = solidTexture("straight", 2, 2, 255, 255, 255, 255, false);
  e2d::CCTexture2D* premultiplied = solidTexture("premultiplied", 2, 2, 255, 255, 255, 255, true);
  struct Case {
    e2d::CCBlendPair pair;
    e2d::CCTexture2D* texture;
    e2d::CCBlendPair expected;
    bool opacityScales;
  } cases[] = {
      {{1, 771}, premultiplied, {1, 771}, true},
      {{1, 771}, straight, {770, 771}, false},
      {{770, 1}, premultiplied, {770, 1}, false},
      {{770, 1}, straight, {770, 1}, false},
  };
  // The pair 1 / 771 is kept only with a premultiplied texture. With a straight texture it becomes
  // 770 / 771 and colours are not scaled. The additive pair 770 / 1 is kept with either texture
  // and never scales colour.
  for (const Case& c : cases) {
    CCParticleSystemQuad* s = makeSystem(1);
    s->setBlendFunc(c.pair);
    s->setTexture(c.texture);
    EXPECT_EQ(s->getBlendFunc().src, c.expected.src);
    EXPECT_EQ(s->getBlendFunc().dst, c.expected.dst);
    EXPECT_EQ(s->opacityScalesColor(), c.opacityScales);
  }
  // Additive blending on and off, without a blend choice.
  CCParticleSystemQuad* s = makeSystem(1);
  s->setTexture(straight);
  s->setBlendAdditive(true);
  EXPECT_TRUE(s->isBlendAdditive());
  // Turning additive off picks the default pair for the current texture: 770 / 771 for a straight
  // texture, and source 1 for a premultiplied one.
  s->setBlendAdditive(false);
  EXPECT_EQ(s->getBlendFunc().src, 770u);
  EXPECT_EQ(s->getBlendFunc().dst, 771u);
  s->setTexture(premultiplied);
  s->setBlendAdditive(false);
  EXPECT_EQ(s->getBlendFunc().src, 1u);
}

// Mended: the pool size from a list was taken as given. 16-bit indices reach
// 16,384 particles; anything above is cut to that, with a log line, and a
// negative count means no particles.
TEST_F(ParticleTest, PoolSizeIsBoundByTheIndexType) {
  struct Case {
    const char* value;
    uint32_t expected;
    bool logged;
  } cases[] = {
      {"16384", 16384, false},
      {"16385", 16384, true},
      {"2000000000", 16384, true},
      {"-5", 0, false},
  };
  for (const Case& c : cases) {
    // Each case writes over big.plist. 16385 and 2000000000 are cut to 16384 with a log line,
    // 16384 passes unchanged, and -5 gives an empty pool without logging.
    ASSERT_TRUE(bundle_.write("big.plist", plistOf({{"maxParticles", c.value}, {"particleLifespan", "1"}})));
    testing::internal::CaptureStdout();
    CCParticleSystemQuad* s = keep(CCParticleSystemQuad::createFromPlist("big.plist"));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(s, nullptr) << c.value;
    EXPECT_EQ(s->getMaxParticles(), c.expected) << c.value;
    EXPECT_EQ(s->getCapacity(), c.expected) << c.value;
    // The log line is recognised by its "e2d: particle system:" prefix.
    EXPECT_EQ(out.find("e2d: particle system:") != std::string::npos, c.logged) << c.value << out;
  }
  // The last index of the largest pool addresses the last vertex.
  CCParticleSystemQuad* largest = made_.empty() ? nullptr : static_cast<CCParticleSystemQuad*>(made_[1]);
  ASSERT_NE(largest, nullptr);
  // 16384 quads use 16384 × 4 = 65536 vertices. Entry 16384 × 6 - 3 is the fourth entry of the
  // last quad, 4 × 16383 + 3 = 65535, the highest value 16 bits hold.
  EXPECT_EQ(largest->indices()[16384 * 6 - 3], 65535);

  // Growing the pool later is bound the same way.
  CCParticleSystemQuad* s = makeSystem(2);
  testing::internal::CaptureStdout();
  // 2^30 is cut to 16384, and the log line names that bound.
  s->setMaxParticles(1u << 30);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("16384"), std::string::npos);
  EXPECT_EQ(s->getMaxParticles(), 16384u);
  EXPECT_EQ(s->getCapacity(), 16384u);
}

}  // namespace
