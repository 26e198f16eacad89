/*
 * Simulates a particle emitter over a fixed pool of records. initWithMaxParticles allocates the
 * pool and registers onUpdate with the scheduler; loadFromDictionary and loadTexture fill it from
 * a property list. Live particles occupy the first liveCount_ records: emitOne seeds the next free
 * one through seedParticle, and a dead one is replaced by the last live record. Each frame
 * onUpdate emits by rate, advances every live particle in gravity or radius mode and hands its
 * draw position to writeParticleQuad. It then calls afterStep when no batch node is set; both
 * hooks do nothing here.
 */
#include "engine/scene/CCParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCMatrix.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCCompression.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

namespace e2d {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr uint32_t kDefaultPoolSize = 150;

// A random term in [-1, 1) from one call of the shared C generator.
float randomMinus1To1() {
  return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f;
}

// base + variance * R, each call drawing its own R.
float vary(float base, float variance) { return base + variance * randomMinus1To1(); }

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Each channel gets its own random draw and is clamped to 0..1, so a variance can never push a
// colour or alpha outside that range.
CCColorRGBAF varyColor(const CCColorRGBAF& base, const CCColorRGBAF& variance) {
  CCColorRGBAF c;
  c.r = clamp01(vary(base.r, variance.r));
  c.g = clamp01(vary(base.g, variance.g));
  c.b = clamp01(vary(base.b, variance.b));
  c.a = clamp01(vary(base.a, variance.a));
  return c;
}

}  // namespace

// Every field starts at zero, null or its default mode; the pool, rates and texture are set only
// by initialisation or loading.
CCParticleSystem::CCParticleSystem()
    : elapsed_(0),
      speed_(0),
      speedVariance_(0),
      tangentialAccel_(0),
      tangentialAccelVariance_(0),
      radialAccel_(0),
      radialAccelVariance_(0),
      rotationIsDir_(false),
      startRadius_(0),
      startRadiusVariance_(0),
      endRadius_(0),
      endRadiusVariance_(0),
      turnRate_(0),
      turnRateVariance_(0),
      particles_(nullptr),
      emissionCounter_(0),
      cursor_(0),
      batchNode_(nullptr),
      atlasIndex_(0),
      capacity_(0),
      active_(true),
      liveCount_(0),
      duration_(0),
      lifespan_(0),
      lifespanVariance_(0),
      angle_(0),
      angleVariance_(0),
      startSize_(0),
      startSizeVariance_(0),
      finishSize_(0),
      finishSizeVariance_(0),
      startColor_{0, 0, 0, 0},
      startColorVariance_{0, 0, 0, 0},
      finishColor_{0, 0, 0, 0},
      finishColorVariance_{0, 0, 0, 0},
      rotationStart_(0),
      rotationStartVariance_(0),
      rotationEnd_(0),
      rotationEndVariance_(0),
      emissionRate_(0),
      maxParticles_(0),
      texture_(nullptr),
      blendPair_(kBlendPremultiplied),
      opacityScalesColor_(false),
      positionType_(kParticlePositionFree),
      removeWhenFinished_(false),
      emitterType_(kParticleModeGravity) {}

// The pool came from calloc, so it goes back through free; the texture reference taken in
// setTexture is dropped.
CCParticleSystem::~CCParticleSystem() {
  std::free(particles_);
  particles_ = nullptr;
  if (texture_ != nullptr) texture_->releaseRef();
  texture_ = nullptr;
}

// A plain node gets a pool of 150 records and default modes but a zero emission rate, so nothing
// is emitted until the properties are set.
bool CCParticleSystem::initialise() { return initWithMaxParticles(kDefaultPoolSize); }

// Drops any old pool and live particles, so it also resets the system before loading. On
// allocation failure it returns false with capacity_ and liveCount_ at 0, which makes emitOne
// refuse every emission.
bool CCParticleSystem::initWithMaxParticles(uint32_t n) {
  maxParticles_ = n;
  std::free(particles_);
  particles_ = nullptr;
  capacity_ = 0;
  liveCount_ = 0;
  // calloc(0) may answer null; a pool of 0 is still a pool.
  particles_ =
      static_cast<CCParticleRecord*>(std::calloc(std::max<size_t>(n, 1), sizeof(CCParticleRecord)));
  if (particles_ == nullptr) return false;
  capacity_ = n;
  // Records come zeroed from calloc, so with a batch node each must be given its slot number
  // again.
  if (batchNode_ != nullptr) numberAtlasIndices(n);
  active_ = true;
  blendPair_ = kBlendPremultiplied;
  positionType_ = kParticlePositionFree;
  emitterType_ = kParticleModeGravity;
  removeWhenFinished_ = false;
  // Registers onUpdate at priority 1; a node that is not running yet registers paused and resumes
  // when it enters.
  scheduleFrameUpdate(1);
  return true;
}

void CCParticleSystem::numberAtlasIndices(uint32_t n) {
  // Record i gets atlas slot i; the bound on capacity_ keeps a larger n from writing past the
  // pool.
  for (uint32_t i = 0; i < n && i < capacity_; ++i) particles_[i].atlasIndex = i;
}

// The batch node is stored without a reference of its own; setting one renumbers the slot of every
// record in the pool.
void CCParticleSystem::setBatchNode(CCNode* batchNode) {
  batchNode_ = batchNode;
  if (batchNode != nullptr) numberAtlasIndices(capacity_);
}

// --- blending and texture

bool CCParticleSystem::isBlendAdditive() {
  return blendPair_ == kBlendAdditive;
}

// Turning additive off picks the straight-alpha pair for a texture without premultiplied alpha,
// and the premultiplied pair otherwise, including when there is no texture yet.
void CCParticleSystem::setBlendAdditive(bool additive) {
  if (additive) {
    blendPair_ = kBlendAdditive;
  } else if (texture_ != nullptr && !texture_->isAlphaPremultiplied()) {
    blendPair_ = kBlendStraightAlpha;
  } else {
    blendPair_ = kBlendPremultiplied;
  }
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
  if (texture == texture_) return;
  if (texture != nullptr) texture->retainRef();
  if (texture_ != nullptr) texture_->releaseRef();
  texture_ = texture;
  chooseBlendFunc();
}

void CCParticleSystem::setBlendFunc(CCBlendPair pair) {
  if (pair == blendPair_) return;
  blendPair_ = pair;
  chooseBlendFunc();
}

// Fits the blend pair to the texture. The premultiplied pair with a premultiplied texture turns on
// opacityScalesColor_; with a straight texture it becomes the straight-alpha pair. Any other pair
// is kept and the flag cleared. Without a texture nothing changes, so a later setTexture does the
// fitting.
void CCParticleSystem::chooseBlendFunc() {
  if (texture_ == nullptr) return;
  const bool premultiplied = texture_->isAlphaPremultiplied();
  opacityScalesColor_ = false;
  if (blendPair_ == kBlendPremultiplied) {
    if (premultiplied) {
      opacityScalesColor_ = true;
    } else {
      blendPair_ = kBlendStraightAlpha;
    }
  }
}

// --- loading

bool CCParticleSystem::loadFromPlist(const std::string& name) {
  // The list is read from the resolved path, but the texture directory comes from the name as
  // given: fx/fire.plist gives fx/, and a bare name gives an empty directory.
  plistName_ = CCFileUtils::shared()->resolveFullPath(name);
  CCDictionary* dictionary = CCDictionary::createFromFile(plistName_.c_str());
  if (dictionary == nullptr) return false;
  const size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const bool loaded = loadFromDictionary(dictionary, directory);
  dictionary->releaseRef();
  return loaded;
}

bool CCParticleSystem::loadFromDictionary(CCDictionary* dictionary, const std::string& directory) {
  auto text = [dictionary](const char* key) { return dictionary->findText(key); };
  auto toF = [&text](const char* key) { return text(key)->toFloat(); };
  auto toI = [&text](const char* key) { return text(key)->toInt(); };

  // A negative count from the file means no particles, not four billion.
  const int32_t maxParticles = toI("maxParticles");
  // Initialising first resets the pool and the modes, so every value read below, the blend pair
  // included, overrides those defaults rather than being overwritten by them.
  if (!initWithMaxParticles(static_cast<uint32_t>(std::max(maxParticles, 0)))) return false;

  angle_ = toF("angle");
  angleVariance_ = toF("angleVariance");
  duration_ = toF("duration");
  // The file's blend factors replace the pair as they are; they are fitted to a texture only when
  // loadTexture calls setTexture.
  blendPair_.src = static_cast<uint32_t>(toI("blendFuncSource"));
  blendPair_.dst = static_cast<uint32_t>(toI("blendFuncDestination"));

  startColor_ = {toF("startColorRed"), toF("startColorGreen"), toF("startColorBlue"),
                 toF("startColorAlpha")};
  startColorVariance_ = {toF("startColorVarianceRed"), toF("startColorVarianceGreen"),
                         toF("startColorVarianceBlue"), toF("startColorVarianceAlpha")};
  finishColor_ = {toF("finishColorRed"), toF("finishColorGreen"), toF("finishColorBlue"),
                  toF("finishColorAlpha")};
  finishColorVariance_ = {toF("finishColorVarianceRed"), toF("finishColorVarianceGreen"),
                          toF("finishColorVarianceBlue"), toF("finishColorVarianceAlpha")};

  startSize_ = toF("startParticleSize");
  startSizeVariance_ = toF("startParticleSizeVariance");
  finishSize_ = toF("finishParticleSize");
  finishSizeVariance_ = toF("finishParticleSizeVariance");

  // The source position of the list places the node itself.
  const float x = toF("sourcePositionx");
  const float y = toF("sourcePositiony");
  setPosition(CCPos2(x, y));
  sourcePositionVariance_ = CCPos2(toF("sourcePositionVariancex"), toF("sourcePositionVariancey"));

  rotationStart_ = toF("rotationStart");
  rotationStartVariance_ = toF("rotationStartVariance");
  rotationEnd_ = toF("rotationEnd");
  rotationEndVariance_ = toF("rotationEndVariance");

  emitterType_ = static_cast<uint32_t>(toI("emitterType"));
  // Only the chosen mode's keys are read; the other mode's fields are left as they were.
  if (emitterType_ == kParticleModeGravity) {
    const float gx = toF("gravityx");
    const float gy = toF("gravityy");
    gravity_ = CCPos2(gx, gy);
    speed_ = toF("speed");
    speedVariance_ = toF("speedVariance");
    radialAccel_ = toF("radialAcceleration");
    radialAccelVariance_ = toF("radialAccelVariance");
    tangentialAccel_ = toF("tangentialAcceleration");
    tangentialAccelVariance_ = toF("tangentialAccelVariance");
    rotationIsDir_ = text("rotationIsDir")->toBool();
  } else if (emitterType_ == kParticleModeRadius) {
    // The file's maximum radius is where a particle starts and the minimum where it ends, with no
    // variance on the end.
    startRadius_ = toF("maxRadius");
    startRadiusVariance_ = toF("maxRadiusVariance");
    endRadius_ = toF("minRadius");
    endRadiusVariance_ = 0;
    turnRate_ = toF("rotatePerSecond");
    turnRateVariance_ = toF("rotatePerSecondVariance");
  } else {
    // An unknown emitter type fails after the pool has already been made and the update scheduled.
    return false;
  }

  lifespan_ = toF("particleLifespan");
  lifespanVariance_ = toF("particleLifespanVariance");
  // One pool's worth of particles per lifespan keeps the pool just full at steady state: 100
  // particles over a 2 second lifespan gives 50 per second.
  emissionRate_ = static_cast<float>(maxParticles_) / lifespan_;

  // With a batch node set, no texture is loaded here.
  if (batchNode_ != nullptr) return true;
  return loadTexture(dictionary, directory);
}

bool CCParticleSystem::loadTexture(CCDictionary* dictionary, const std::string& directory) {
  opacityScalesColor_ = false;
  std::string name = dictionary->findText("textureFileName")->cStr();

  // A texture named with another directory than the list's is looked up by
  // its bare file name next to the list.
  const size_t slash = name.rfind('/');
  // With directory fx/, spark.png becomes fx/spark.png, art/spark.png becomes fx/spark.png, and
  // fx/spark.png is kept as it is.
  if (slash == std::string::npos) {
    name = directory + name;
  } else if (name.compare(0, slash + 1, directory) != 0) {
    name = directory + name.substr(slash + 1);
  }

  textureFileName_ = name;
  CCTexture2D* texture = nullptr;
  if (!name.empty()) {
    CCFileUtils* files = CCFileUtils::shared();
    // The missing-file notice is silenced only for this lookup, since a miss falls back to the
    // embedded image data; the earlier setting is restored afterwards.
    const bool notify = files->notifyOnMissingFile();
    files->setNotifyOnMissingFile(false);
    texture = CCTextureCache::shared()->textureForFile(name);
    files->setNotifyOnMissingFile(notify);
  }
  if (texture != nullptr) {
    setTexture(texture);
    return true;
  }

  CCString* data = dictionary->findText("textureImageData");
  // With no texture file and no embedded data, loading still succeeds and leaves the system
  // without a texture.
  if (data->length() == 0) return true;

  unsigned char* decoded = nullptr;
  // The embedded image is base64 text holding compressed bytes. Each stage allocates its own
  // buffer, and both buffers are freed with delete[] whatever the outcome.
  const uint32_t decodedLength =
      base64DecodeAlloc(reinterpret_cast<const unsigned char*>(data->cStr()), data->length(), &decoded);
  if (decoded == nullptr) return false;

  unsigned char* inflated = nullptr;
  const uint32_t inflatedLength = inflateBuffer(decoded, decodedLength, &inflated);
  bool loaded = false;
  if (inflated != nullptr) {
    auto* image = new CCImage();
    if (image->initFromBytes(inflated, static_cast<int32_t>(inflatedLength),
                             kCCImageFormatUnspecified, 0, 0, 8)) {
      CCTexture2D* made = CCTextureCache::shared()->textureForImage(image, name.c_str());
      if (made != nullptr) {
        setTexture(made);
        loaded = true;
      }
    }
    // The image is released here whether or not a texture came of it.
    image->releaseRef();
  }
  delete[] inflated;
  delete[] decoded;
  return loaded;
}

// --- simulation

bool CCParticleSystem::isFull() { return liveCount_ == maxParticles_; }

bool CCParticleSystem::emitOne() {
  // The pool size is checked too: a maximum changed by the base setter alone
  // must not reach past the records that exist.
  if (isFull() || liveCount_ >= capacity_) return false;
  // Live records are packed at the front, so the new one always takes the first free slot.
  seedParticle(&particles_[liveCount_]);
  ++liveCount_;
  return true;
}

void CCParticleSystem::seedParticle(CCParticleRecord* p) {
  // Lifespan is varied once and clamped at zero. Every per-second step below divides by it, so the
  // particle reaches its finish values as its life runs out. Example: start alpha 1, finish alpha
  // 0 and a life of 2 s give a step of -0.5 per second.
  p->remainingLife = std::max(0.0f, vary(lifespan_, lifespanVariance_));

  // This offset from the source is in emitter space; the emitter's own place at birth is kept
  // separately in startPosition.
  p->position.x = vary(sourcePosition_.x, sourcePositionVariance_.x);
  p->position.y = vary(sourcePosition_.y, sourcePositionVariance_.y);

  const CCColorRGBAF start = varyColor(startColor_, startColorVariance_);
  const CCColorRGBAF finish = varyColor(finishColor_, finishColorVariance_);
  const float life = p->remainingLife;
  p->color = start;
  p->colorStep.r = (finish.r - start.r) / life;
  p->colorStep.g = (finish.g - start.g) / life;
  p->colorStep.b = (finish.b - start.b) / life;
  p->colorStep.a = (finish.a - start.a) / life;

  p->size = std::max(0.0f, vary(startSize_, startSizeVariance_));
  // The special finish size keeps the start size for the whole life.
  if (finishSize_ == kParticleStartSizeEqualToEnd) {
    p->sizeStep = 0;
  } else {
    const float endSize = std::max(0.0f, vary(finishSize_, finishSizeVariance_));
    p->sizeStep = (endSize - p->size) / life;
  }

  const float rotationA = vary(rotationStart_, rotationStartVariance_);
  const float rotationB = vary(rotationEnd_, rotationEndVariance_);
  p->rotation = rotationA;
  p->rotationStep = (rotationB - rotationA) / life;

  // Records the emitter's place at birth: its world origin in free mode, its position in its
  // parent in relative mode. onUpdate measures the emitter the same way each frame and compares.
  if (positionType_ == kParticlePositionFree) {
    p->startPosition = localToWorldPoint(CCPos2(0, 0));
  } else if (positionType_ == kParticlePositionRelative) {
    p->startPosition = getPosition();
  }

  // One angle per particle, in radians: the launch direction in gravity mode, the starting angle
  // in radius mode.
  const float a = vary(angle_, angleVariance_) * kDegreesToRadians;

  if (emitterType_ == kParticleModeGravity) {
    const float s = vary(speed_, speedVariance_);
    p->direction = CCPos2(std::cos(a) * s, std::sin(a) * s);
    p->radialAcceleration = vary(radialAccel_, radialAccelVariance_);
    p->tangentialAcceleration = vary(tangentialAccel_, tangentialAccelVariance_);
    // When rotation follows direction, the launch heading replaces the varied start rotation. It
    // is negated because node rotation is clockwise.
    if (rotationIsDir_) p->rotation = -std::atan2(p->direction.y, p->direction.x) * kRadiansToDegrees;
  } else {
    const float startRadius = vary(startRadius_, startRadiusVariance_);
    const float endRadius = vary(endRadius_, endRadiusVariance_);
    p->radius = startRadius;
    // The test is on the configured end radius, not the varied one, so the special value keeps the
    // radius fixed.
    p->radiusStep =
        endRadius_ == kParticleStartRadiusEqualToEnd ? 0.0f : (endRadius - startRadius) / life;
    p->angle = a;
    p->turnRate = vary(turnRate_, turnRateVariance_) * kDegreesToRadians;
  }
}

// Setting elapsed_ to the duration makes the stop look like a finished run; live particles keep
// moving until their life runs out.
void CCParticleSystem::stopEmitting() {
  active_ = false;
  elapsed_ = duration_;
  emissionCounter_ = 0;
}

// Zeroing each live particle's life makes the next visible update remove them all, even with a dt
// of 0, while emission starts over.
void CCParticleSystem::restartEmitting() {
  active_ = true;
  elapsed_ = 0;
  for (uint32_t i = 0; i < liveCount_; ++i) particles_[i].remainingLife = 0;
}

// A zero-length step writes the quads again at the current state without moving time on.
void CCParticleSystem::refreshWithoutTime() { onUpdate(0.0f); }

void CCParticleSystem::writeParticleQuad(CCParticleRecord*, const CCPos2&) {}

void CCParticleSystem::afterStep() {}

void CCParticleSystem::onUpdate(float dt) {
  // emissionRate_ is particles per second and rate its inverse, seconds per particle. Example: at
  // 50 per second with dt 0.05 the counter reaches 0.05. The strict test emits at 0.05 and again
  // at 0.03, leaving 0.01 for the next frame.
  if (active_ && emissionRate_ != 0) {
    const float rate = 1.0f / emissionRate_;
    // A full pool does not bank time, so no burst follows when slots free up.
    if (liveCount_ < maxParticles_) emissionCounter_ += dt;
    while (liveCount_ < maxParticles_ && emissionCounter_ > rate) {
      if (!emitOne()) break;
      emissionCounter_ -= rate;
    }
    elapsed_ += dt;
    // kParticleDurationInfinity never stops. Any other duration stops emission on the first frame
    // whose total time passes it.
    if (duration_ != kParticleDurationInfinity && duration_ < elapsed_) stopEmitting();
  }

  cursor_ = 0;
  CCPos2 current(0, 0);
  // current is measured the same way as startPosition in seedParticle. In any other position mode
  // it stays at the origin, and particles move with the node.
  if (positionType_ == kParticlePositionFree) {
    current = localToWorldPoint(CCPos2(0, 0));
  } else if (positionType_ == kParticlePositionRelative) {
    current = getPosition();
  }

  // An invisible emitter neither ages nor removes particles, and a finished one is not removed
  // from its parent while hidden.
  if (isVisible()) {
    while (cursor_ < liveCount_) {
      CCParticleRecord* p = &particles_[cursor_];
      p->remainingLife -= dt;
      if (p->remainingLife > 0) {
        if (emitterType_ == kParticleModeGravity) {
          CCPos2 radial(0, 0);
          // Radial is the unit vector from the emitter origin to the particle, and tangential is
          // that vector turned a quarter counter-clockwise. A particle exactly at the origin gets
          // no radial or tangential push.
          if (p->position.x != 0 || p->position.y != 0) radial = p->position.normalized();
          CCPos2 tangential(-radial.y, radial.x);
          tangential = tangential * p->tangentialAcceleration;
          radial = radial * p->radialAcceleration;
          p->direction = p->direction + (radial + tangential + gravity_) * dt;
          p->position = p->position + p->direction * dt;
        } else {
          p->angle += p->turnRate * dt;
          p->radius += p->radiusStep * dt;
          // The particle orbits the origin at its current angle and radius, negated so that angle
          // 0 places it at (-radius, 0).
          p->position = CCPos2(-std::cos(p->angle) * p->radius, -std::sin(p->angle) * p->radius);
        }
        p->color.r += p->colorStep.r * dt;
        p->color.g += p->colorStep.g * dt;
        p->color.b += p->colorStep.b * dt;
        p->color.a += p->colorStep.a * dt;
        p->size = std::max(0.0f, p->size + p->sizeStep * dt);
        p->rotation += p->rotationStep * dt;

        CCPos2 drawAt = p->position;
        if (positionType_ == kParticlePositionFree || positionType_ == kParticlePositionRelative) {
          // Subtracting how far the emitter moved since birth keeps an emitted particle where it
          // was in world or parent space. Example: born with the emitter at x 10 and the emitter
          // now at x 30, a particle at x 5 is drawn at x -15.
          drawAt = p->position - (current - p->startPosition);
        }
        writeParticleQuad(p, drawAt);
        ++cursor_;
      } else {
        // The last live record fills the dead slot and cursor_ stays put, so the moved record is
        // stepped in this same pass; the order of particles is not kept.
        const uint32_t last = liveCount_ - 1;
        if (cursor_ != last) particles_[cursor_] = particles_[last];
        --liveCount_;
        if (liveCount_ == 0 && removeWhenFinished_) {
          // Only a system that ran dry in this pass with removeWhenFinished_ set leaves its
          // parent, and its frame update is cancelled first.
          cancelFrameUpdate();
          // The parent may hold the last reference: nothing of this object
          // is touched after the removal.
          if (CCNode* parent = getParent()) parent->removeChildWithCleanup(this, true);
          return;
        }
      }
    }
  }

  // afterStep follows only a complete pass; a system removed above has already returned.
  if (batchNode_ == nullptr) afterStep();
}

}  // namespace e2d
