#pragma once
// A particle system: a node that emits many short-lived textured squares from
// an emitter and moves them every frame, in one of two modes (gravity: each
// particle flies with a velocity under gravity, radial and tangential
// acceleration; radius: each particle circles the emitter on a shrinking or
// growing radius).
//
// The settings come from a property-list file (loadFromPlist) or from the
// setters. Particles live in one fixed pool of records, the live ones packed
// at the front; a dying particle's slot is refilled by the last live one, so
// nothing is allocated per frame. The random terms use the C library's rand,
// the generator the rest of the program shares; the engine never seeds it.
//
// The per-frame step runs as the node's scheduled update (priority 1, made
// by initWithMaxParticles). What turns particles into pixels is left to the
// subclass through writeParticleQuad and afterStep (CCParticleSystemQuad).
#include <cstdint>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCTextureProtocol.h"

namespace e2d {

class CCDictionary;
class CCTexture2D;

// One pool slot. Both mode groups are present; only the emitter type's group
// is written and read.
struct CCParticleRecord {
  CCPos2 position;       // relative to the emitter (see the position types)
  CCPos2 startPosition;  // where the emitter was at birth (free and relative types)
  CCColorRGBAF color;
  CCColorRGBAF colorStep;  // per second
  float size;              // edge length in points, never below 0
  float sizeStep;
  float rotation;  // degrees
  float rotationStep;
  float remainingLife;  // seconds; the particle dies when it is no longer above 0
  uint32_t atlasIndex;  // quad index in a batch node's atlas (batch use only)
  // Gravity mode.
  CCPos2 direction;  // velocity, points per second
  float radialAcceleration;
  float tangentialAcceleration;
  // Radius mode.
  float angle;     // radians
  float turnRate;  // radians per second
  float radius;
  float radiusStep;
};

// Position types: where particles live as the emitter node moves.
enum CCParticlePositionType : uint32_t {
  kParticlePositionFree = 0,      // stay where they were born, in world terms
  kParticlePositionRelative = 1,  // stay where they were born, in the parent's terms
  kParticlePositionGrouped = 2,   // move with the node
};

// Emitter types.
enum CCParticleEmitterType : uint32_t {
  kParticleModeGravity = 0,
  kParticleModeRadius = 1,
};

// A duration of -1 emits forever; a finish size or end radius of -1 means the
// same as the start.
constexpr float kParticleDurationInfinity = -1.0f;
constexpr float kParticleStartSizeEqualToEnd = -1.0f;
constexpr float kParticleStartRadiusEqualToEnd = -1.0f;

class CCParticleSystem : public CCNode, public CCTextureProtocol {
 public:
  CCParticleSystem();
  ~CCParticleSystem() override;

  // initWithMaxParticles(150).
  bool initialise() override;
  // The per-frame step: emits, ages, moves and writes the live particles.
  void onUpdate(float dt) override;

  // --- settings
  virtual CCNode* getBatchNode() { return batchNode_; }
  // With a non-null node, numbers the records' atlas indices 0..n-1. The
  // engine has no particle batch node, so this is never the case in use.
  virtual void setBatchNode(CCNode* batchNode);
  virtual uint32_t getAtlasIndex() { return atlasIndex_; }
  virtual void setAtlasIndex(uint32_t index) { atlasIndex_ = index; }
  virtual uint32_t getLiveParticleCount() { return liveCount_; }
  virtual float getDuration() { return duration_; }
  virtual void setDuration(float duration) { duration_ = duration; }
  virtual const CCPos2& getSourcePosition() { return sourcePosition_; }
  virtual void setSourcePosition(const CCPos2& p) { sourcePosition_ = p; }
  virtual const CCPos2& getSourcePositionVariance() { return sourcePositionVariance_; }
  virtual void setSourcePositionVariance(const CCPos2& p) { sourcePositionVariance_ = p; }
  virtual float getParticleLifespan() { return lifespan_; }
  virtual void setParticleLifespan(float v) { lifespan_ = v; }
  virtual float getParticleLifespanVariance() { return lifespanVariance_; }
  virtual void setParticleLifespanVariance(float v) { lifespanVariance_ = v; }
  virtual float getAngle() { return angle_; }
  virtual void setAngle(float v) { angle_ = v; }
  virtual float getAngleVariance() { return angleVariance_; }
  virtual void setAngleVariance(float v) { angleVariance_ = v; }
  virtual const CCPos2& getGravity() { return gravity_; }
  virtual void setGravity(const CCPos2& g) { gravity_ = g; }
  virtual float getSpeed() { return speed_; }
  virtual void setSpeed(float v) { speed_ = v; }
  virtual float getSpeedVariance() { return speedVariance_; }
  virtual void setSpeedVariance(float v) { speedVariance_ = v; }
  virtual float getTangentialAcceleration() { return tangentialAccel_; }
  virtual void setTangentialAcceleration(float v) { tangentialAccel_ = v; }
  virtual float getTangentialAccelVariance() { return tangentialAccelVariance_; }
  virtual void setTangentialAccelVariance(float v) { tangentialAccelVariance_ = v; }
  virtual float getRadialAcceleration() { return radialAccel_; }
  virtual void setRadialAcceleration(float v) { radialAccel_ = v; }
  virtual float getRadialAccelVariance() { return radialAccelVariance_; }
  virtual void setRadialAccelVariance(float v) { radialAccelVariance_ = v; }
  virtual bool getRotationIsDir() { return rotationIsDir_; }
  virtual void setRotationIsDir(bool v) { rotationIsDir_ = v; }
  virtual float getMaxRadius() { return startRadius_; }
  virtual void setMaxRadius(float v) { startRadius_ = v; }
  virtual float getMaxRadiusVariance() { return startRadiusVariance_; }
  virtual void setMaxRadiusVariance(float v) { startRadiusVariance_ = v; }
  virtual float getMinRadius() { return endRadius_; }
  virtual void setMinRadius(float v) { endRadius_ = v; }
  virtual float getMinRadiusVariance() { return endRadiusVariance_; }
  virtual void setMinRadiusVariance(float v) { endRadiusVariance_ = v; }
  virtual float getRotatePerSecond() { return turnRate_; }
  virtual void setRotatePerSecond(float v) { turnRate_ = v; }
  virtual float getRotatePerSecondVariance() { return turnRateVariance_; }
  virtual void setRotatePerSecondVariance(float v) { turnRateVariance_ = v; }
  virtual bool isActive() { return active_; }
  // True exactly when the blend pair is (GL_SRC_ALPHA, GL_ONE).
  virtual bool isBlendAdditive();
  // True: (GL_SRC_ALPHA, GL_ONE). False: (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)
  // for a texture without premultiplied alpha, else (GL_ONE,
  // GL_ONE_MINUS_SRC_ALPHA). The blend choice does not run.
  virtual void setBlendAdditive(bool additive);
  virtual float getStartParticleSize() { return startSize_; }
  virtual void setStartParticleSize(float v) { startSize_ = v; }
  virtual float getStartParticleSizeVariance() { return startSizeVariance_; }
  virtual void setStartParticleSizeVariance(float v) { startSizeVariance_ = v; }
  virtual float getFinishParticleSize() { return finishSize_; }
  virtual void setFinishParticleSize(float v) { finishSize_ = v; }
  virtual float getFinishParticleSizeVariance() { return finishSizeVariance_; }
  virtual void setFinishParticleSizeVariance(float v) { finishSizeVariance_ = v; }
  virtual const CCColorRGBAF& getStartColor() { return startColor_; }
  virtual void setStartColor(const CCColorRGBAF& c) { startColor_ = c; }
  virtual const CCColorRGBAF& getStartColorVariance() { return startColorVariance_; }
  virtual void setStartColorVariance(const CCColorRGBAF& c) { startColorVariance_ = c; }
  virtual const CCColorRGBAF& getFinishColor() { return finishColor_; }
  virtual void setFinishColor(const CCColorRGBAF& c) { finishColor_ = c; }
  virtual const CCColorRGBAF& getFinishColorVariance() { return finishColorVariance_; }
  virtual void setFinishColorVariance(const CCColorRGBAF& c) { finishColorVariance_ = c; }
  virtual float getRotationStart() { return rotationStart_; }
  virtual void setRotationStart(float v) { rotationStart_ = v; }
  virtual float getRotationStartVariance() { return rotationStartVariance_; }
  virtual void setRotationStartVariance(float v) { rotationStartVariance_ = v; }
  virtual float getRotationEnd() { return rotationEnd_; }
  virtual void setRotationEnd(float v) { rotationEnd_ = v; }
  virtual float getRotationEndVariance() { return rotationEndVariance_; }
  virtual void setRotationEndVariance(float v) { rotationEndVariance_ = v; }
  virtual float getEmissionRate() { return emissionRate_; }
  virtual void setEmissionRate(float v) { emissionRate_ = v; }
  virtual uint32_t getMaxParticles() { return maxParticles_; }
  // Only stores the value here; the quad class resizes its pool.
  virtual void setMaxParticles(uint32_t n) { maxParticles_ = n; }
  CCTexture2D* getTexture() override { return texture_; }
  // Retains the new texture, releases the old one and runs the blend choice;
  // the same texture does nothing.
  void setTexture(CCTexture2D* texture) override;
  CCBlendPair getBlendFunc() override { return blendPair_; }
  // An unchanged pair does nothing; else it is stored and the blend choice
  // runs.
  void setBlendFunc(CCBlendPair pair) override;
  virtual bool opacityScalesColor() { return opacityScalesColor_; }
  virtual void setOpacityScalesColor(bool v) { opacityScalesColor_ = v; }
  virtual uint32_t getPositionType() { return positionType_; }
  virtual void setPositionType(uint32_t type) { positionType_ = type; }
  virtual bool removesWhenFinished() { return removeWhenFinished_; }
  virtual void setRemoveWhenFinished(bool v) { removeWhenFinished_ = v; }
  virtual uint32_t getEmitterType() { return emitterType_; }
  virtual void setEmitterType(uint32_t type) { emitterType_ = type; }

  // A fresh pool of n zeroed records and the default blend, position and
  // emitter settings; schedules the per-frame update. False when the pool
  // cannot be allocated.
  virtual bool initWithMaxParticles(uint32_t n);
  // Turns one live particle into drawing data at the given position; nothing
  // here.
  virtual void writeParticleQuad(CCParticleRecord* particle, const CCPos2& position);
  // Runs after every particle of a step was written; nothing here.
  virtual void afterStep();
  // The per-frame step with a delta of 0.
  virtual void refreshWithoutTime();
  // Fits the blend pair and the colour premultiplication to the texture.
  virtual void chooseBlendFunc();

  // --- loading
  // Reads the property list (the name is resolved by the file utilities) and
  // applies it; false when the file cannot be read or its settings are
  // refused.
  bool loadFromPlist(const std::string& name);
  // Applies the settings of a property list; texture files are looked up
  // relative to the directory (ending in '/', or empty).
  bool loadFromDictionary(CCDictionary* dictionary, const std::string& directory);

  // --- simulation
  // Seeds the record at the live count; false when the pool is full.
  bool emitOne();
  bool isFull();
  // Gives a record its randomised start values.
  void seedParticle(CCParticleRecord* particle);
  // Inactive; elapsed = duration; the emission counter 0. Live particles run
  // out their lives.
  void stopEmitting();
  // Active, elapsed 0, and every live particle dies on the next step.
  void restartEmitting();

  // --- inspection
  const std::string& getPlistName() const { return plistName_; }
  // The texture file the list names, as it was looked up; empty when none.
  const std::string& getTextureFileName() const { return textureFileName_; }
  float getElapsed() const { return elapsed_; }
  float getEmissionCounter() const { return emissionCounter_; }
  // Live particles written by the last step (the number drawn).
  uint32_t getCursor() const { return cursor_; }
  uint32_t getCapacity() const { return capacity_; }
  // The pool, getCapacity() records (the first getLiveParticleCount() live).
  CCParticleRecord* particles() const { return particles_; }

 protected:
  // Numbers the atlas indices of the first n records 0..n-1.
  void numberAtlasIndices(uint32_t n);
  // Reads the texture named in the list, or the embedded one. False when
  // embedded data cannot be decoded.
  bool loadTexture(CCDictionary* dictionary, const std::string& directory);

  std::string plistName_;
  std::string textureFileName_;
  float elapsed_;
  CCPos2 gravity_;
  float speed_;
  float speedVariance_;
  float tangentialAccel_;
  float tangentialAccelVariance_;
  float radialAccel_;
  float radialAccelVariance_;
  bool rotationIsDir_;
  float startRadius_;
  float startRadiusVariance_;
  float endRadius_;
  float endRadiusVariance_;
  float turnRate_;
  float turnRateVariance_;
  CCParticleRecord* particles_;  // calloc'd, capacity_ records
  float emissionCounter_;
  uint32_t cursor_;
  CCNode* batchNode_;  // not owned; always null in this engine
  uint32_t atlasIndex_;
  uint32_t capacity_;
  bool active_;
  uint32_t liveCount_;
  float duration_;
  CCPos2 sourcePosition_;
  CCPos2 sourcePositionVariance_;
  float lifespan_;
  float lifespanVariance_;
  float angle_;
  float angleVariance_;
  float startSize_;
  float startSizeVariance_;
  float finishSize_;
  float finishSizeVariance_;
  CCColorRGBAF startColor_;
  CCColorRGBAF startColorVariance_;
  CCColorRGBAF finishColor_;
  CCColorRGBAF finishColorVariance_;
  float rotationStart_;
  float rotationStartVariance_;
  float rotationEnd_;
  float rotationEndVariance_;
  float emissionRate_;
  uint32_t maxParticles_;
  CCTexture2D* texture_;  // retained
  CCBlendPair blendPair_;
  bool opacityScalesColor_;
  uint32_t positionType_;
  bool removeWhenFinished_;
  uint32_t emitterType_;
};

}  // namespace e2d
