// The per-frame step of particle systems on fed deltas and a seeded C
// generator: emission, seeding, motion in both modes, colour, size and
// rotation, deaths, duration, hidden systems and removal when finished.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/scene/CCNode.h"
#include "tests/engine/scene/particle_test_support.h"

namespace {

using e2d::CCParticleRecord;
using e2d::CCParticleSystemQuad;
using e2d::CCPos2;
using particletest::ParticleTest;

constexpr float kDegToRad = 0.017453292f;

// The random term the system draws, replayed from the same generator.
float nextR() { return 2.0f * (static_cast<float>(std::rand()) / 2147483648.0f) - 1.0f; }

// A gravity system with long-lived, unvarying particles.
CCParticleSystemQuad* steady(CCParticleSystemQuad* s, float rate, float lifespan) {
  s->setEmissionRate(rate);
  s->setParticleLifespan(lifespan);
  s->setDuration(e2d::kParticleDurationInfinity);
  s->setPositionType(e2d::kParticlePositionGrouped);
  return s;
}

TEST_F(ParticleTest, EmissionFollowsTheAccumulator) {
  CCParticleSystemQuad* s = steady(makeSystem(50), 10, 100);
  // Emission is 10 per second, so one particle per 0.1 s of banked time: 0.25 s gives 2 with 0.05
  // left over, then 0.05 + 0.25 = 0.3 gives 3 more with nothing left, 5 in all.
  s->onUpdate(0.25f);
  EXPECT_EQ(s->getLiveParticleCount(), 2u);
  EXPECT_NEAR(s->getEmissionCounter(), 0.05f, 1e-5f);
  s->onUpdate(0.25f);
  EXPECT_EQ(s->getLiveParticleCount(), 5u);
  EXPECT_NEAR(s->getEmissionCounter(), 0.0f, 1e-5f);
  // Particles emitted in a step are aged in that same step.
  EXPECT_FLOAT_EQ(s->particles()[4].remainingLife, 100 - 0.25f);
  // The cursor matches the live count here, 5.
  EXPECT_EQ(s->getCursor(), 5u);
}

TEST_F(ParticleTest, FullPoolBanksNoTime) {
  CCParticleSystemQuad* s = steady(makeSystem(4), 10, 0.6f);
  s->onUpdate(0.45f);  // four emitted, counter 0.05
  EXPECT_EQ(s->getLiveParticleCount(), 4u);
  // The leftover from the first step is 0.45 - 4 * 0.1 = 0.05.
  const float banked = s->getEmissionCounter();
  s->onUpdate(0.1f);  // full: the counter does not grow
  EXPECT_FLOAT_EQ(s->getEmissionCounter(), banked);
  EXPECT_EQ(s->getLiveParticleCount(), 4u);
  s->onUpdate(0.1f);  // all die (0.6 - 0.65 < 0), nothing emitted at the start of the step
  EXPECT_EQ(s->getLiveParticleCount(), 0u);
  // Had the full step banked its 0.1 s, the counter would hold 0.15 + 0.1 and a second particle
  // would come out here; only 0.05 + 0.1 is banked, so exactly one does.
  s->onUpdate(0.1f);  // room again: one particle per 0.1 s, no burst
  EXPECT_EQ(s->getLiveParticleCount(), 1u);
}

TEST_F(ParticleTest, DurationStopsTheEmitter) {
  CCParticleSystemQuad* s = steady(makeSystem(50), 2, 100);
  // At 2 per second with a 1 s duration the emitter should run for two 0.5 s steps only.
  s->setDuration(1);
  s->onUpdate(0.5f);
  s->onUpdate(0.5f);
  // Elapsed equal to the duration still counts as active; only going past it stops the emitter.
  EXPECT_TRUE(s->isActive());
  s->onUpdate(0.5f);
  EXPECT_FALSE(s->isActive());
  // Elapsed stops at the duration instead of reaching 1.5, and the banked emission time is
  // dropped.
  EXPECT_FLOAT_EQ(s->getElapsed(), 1);
  EXPECT_FLOAT_EQ(s->getEmissionCounter(), 0);
  const uint32_t live = s->getLiveParticleCount();
  // Lifespan 100 means nothing dies, so an unchanged count shows nothing more is emitted once
  // stopped.
  s->onUpdate(0.5f);
  EXPECT_EQ(s->getLiveParticleCount(), live);

  // The pool of 500 holds the roughly 100 particles of 50 s at 2 per second, so emission never
  // stalls on a full pool.
  CCParticleSystemQuad* forever = steady(makeSystem(500), 2, 100);
  for (int i = 0; i < 100; ++i) forever->onUpdate(0.5f);
  EXPECT_TRUE(forever->isActive());
  EXPECT_FLOAT_EQ(forever->getElapsed(), 50);
}

TEST_F(ParticleTest, SeedingDrawsRandomTermsInOrder) {
  CCParticleSystemQuad* s = makeSystem(1);
  s->setParticleLifespan(2);
  s->setParticleLifespanVariance(0.5f);
  s->setSourcePosition(CCPos2(1, 2));
  s->setSourcePositionVariance(CCPos2(10, 20));
  s->setStartColor({0.5f, 0.5f, 0.5f, 0.5f});
  s->setStartColorVariance({0.1f, 0.2f, 0.3f, 0.4f});
  s->setFinishColor({0.2f, 0.3f, 0.4f, 0.9f});
  s->setFinishColorVariance({0.05f, 0.05f, 0.05f, 0.5f});
  s->setStartParticleSize(10);
  s->setStartParticleSizeVariance(4);
  s->setFinishParticleSize(30);
  s->setFinishParticleSizeVariance(6);
  s->setRotationStart(10);
  s->setRotationStartVariance(5);
  s->setRotationEnd(90);
  s->setRotationEndVariance(15);
  s->setAngle(45);
  s->setAngleVariance(30);
  s->setSpeed(100);
  s->setSpeedVariance(20);
  s->setRadialAcceleration(3);
  s->setRadialAccelVariance(1);
  s->setTangentialAcceleration(-4);
  s->setTangentialAccelVariance(2);
  s->setPositionType(e2d::kParticlePositionGrouped);

  // Reseeding before the system and again before the replay makes both see the same rand()
  // sequence.
  std::srand(1234);
  CCParticleRecord p{};
  s->seedParticle(&p);

  std::srand(1234);
  // The replay draws in the order the system must: life, x, y, the four start channels, the four
  // finish channels, start and finish size, start and end rotation, angle, speed, radial,
  // tangential, 19 draws in all; any other order gives different values.
  const float life = std::max(0.0f, 2 + 0.5f * nextR());
  const float x = 1 + 10 * nextR();
  const float y = 2 + 20 * nextR();
  auto clamp = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
  const float sr = clamp(0.5f + 0.1f * nextR()), sg = clamp(0.5f + 0.2f * nextR()),
              sb = clamp(0.5f + 0.3f * nextR()), sa = clamp(0.5f + 0.4f * nextR());
  const float fr = clamp(0.2f + 0.05f * nextR()), fg = clamp(0.3f + 0.05f * nextR()),
              fb = clamp(0.4f + 0.05f * nextR()), fa = clamp(0.9f + 0.5f * nextR());
  const float size = std::max(0.0f, 10 + 4 * nextR());
  const float finish = std::max(0.0f, 30 + 6 * nextR());
  const float ra = 10 + 5 * nextR();
  const float rb = 90 + 15 * nextR();
  // The angle is in degrees and turned into radians before cos and sin.
  const float a = (45 + 30 * nextR()) * kDegToRad;
  const float speed = 100 + 20 * nextR();
  const float radial = 3 + 1 * nextR();
  const float tangential = -4 + 2 * nextR();

  EXPECT_FLOAT_EQ(p.remainingLife, life);
  EXPECT_FLOAT_EQ(p.position.x, x);
  EXPECT_FLOAT_EQ(p.position.y, y);
  EXPECT_FLOAT_EQ(p.color.r, sr);
  EXPECT_FLOAT_EQ(p.color.a, sa);
  // Each step is a per-second rate: the change from start to finish spread over the particle's
  // drawn life.
  EXPECT_FLOAT_EQ(p.colorStep.g, (fg - sg) / life);
  EXPECT_FLOAT_EQ(p.colorStep.b, (fb - sb) / life);
  EXPECT_FLOAT_EQ(p.colorStep.r, (fr - sr) / life);
  EXPECT_FLOAT_EQ(p.colorStep.a, (fa - sa) / life);
  EXPECT_FLOAT_EQ(p.size, size);
  EXPECT_FLOAT_EQ(p.sizeStep, (finish - size) / life);
  EXPECT_FLOAT_EQ(p.rotation, ra);
  EXPECT_FLOAT_EQ(p.rotationStep, (rb - ra) / life);
  EXPECT_FLOAT_EQ(p.direction.x, std::cos(a) * speed);
  EXPECT_FLOAT_EQ(p.direction.y, std::sin(a) * speed);
  EXPECT_FLOAT_EQ(p.radialAcceleration, radial);
  EXPECT_FLOAT_EQ(p.tangentialAcceleration, tangential);
  // The same number of draws: the next value matches.
  const int following = std::rand();
  std::srand(1234);
  s->seedParticle(&p);
  EXPECT_EQ(std::rand(), following);
}

TEST_F(ParticleTest, GravityParticlesMoveByTheirAccelerations) {
  // Rate 0 keeps onUpdate from emitting, so the only particle is the one emitOne adds.
  CCParticleSystemQuad* s = steady(makeSystem(1), 0, 10);
  s->setSpeed(10);
  s->setAngle(0);
  s->setGravity(CCPos2(0, -20));
  s->setRadialAcceleration(100);
  s->setTangentialAcceleration(50);
  ASSERT_TRUE(s->emitOne());
  const CCParticleRecord& p = s->particles()[0];

  // At the emitter's centre there is no radial or tangential push.
  s->onUpdate(0.5f);
  CCPos2 dir(10, 0);
  dir = dir + CCPos2(0, -20) * 0.5f;
  CCPos2 pos = dir * 0.5f;
  EXPECT_FLOAT_EQ(p.direction.x, dir.x);
  EXPECT_FLOAT_EQ(p.direction.y, dir.y);
  EXPECT_FLOAT_EQ(p.position.x, pos.x);
  EXPECT_FLOAT_EQ(p.position.y, pos.y);

  // Second step: from (5, -5), the unit vector is about (0.707, -0.707); radial pushes along it at
  // 100, tangential along its left-hand normal at 50.
  s->onUpdate(0.5f);
  const CCPos2 n = pos.normalized();
  const CCPos2 radial = n * 100;
  const CCPos2 tangential = CCPos2(-n.y, n.x) * 50;
  dir = dir + (radial + tangential + CCPos2(0, -20)) * 0.5f;
  pos = pos + dir * 0.5f;
  EXPECT_FLOAT_EQ(p.position.x, pos.x);
  EXPECT_FLOAT_EQ(p.position.y, pos.y);

  // Rotation follows the direction when asked.
  s->setRotationIsDir(true);
  s->setAngle(90);
  // All variances are zero, so the seed does not change the result; angle 90 with rotation
  // following direction gives rotation -90.
  std::srand(1);
  CCParticleRecord q{};
  s->seedParticle(&q);
  EXPECT_NEAR(q.rotation, -90, 1e-3);
}

TEST_F(ParticleTest, RadiusParticlesCircleTheEmitter) {
  // Max radius is the start radius and min radius the end; -1 for the end keeps the radius fixed.
  for (float endRadius : {20.0f, -1.0f}) {
    CCParticleSystemQuad* s = steady(makeSystem(1), 0, 2);
    s->setEmitterType(e2d::kParticleModeRadius);
    s->setMaxRadius(10);
    s->setMinRadius(endRadius);
    s->setRotatePerSecond(90);
    s->setAngle(30);
    ASSERT_TRUE(s->emitOne());
    s->onUpdate(0.5f);
    const CCParticleRecord& p = s->particles()[0];
    // The angle moves 90 degrees per second from 30, so after 0.5 s it is 30 + 45 degrees.
    const float angle = 30 * kDegToRad + 90 * kDegToRad * 0.5f;
    // With end 20 and life 2 the radius grows (20 - 10) / 2 = 5 per second, so 10 + 2.5 = 12.5
    // after 0.5 s.
    const float radius = endRadius == -1 ? 10 : 10 + (20 - 10) / 2.0f * 0.5f;
    EXPECT_FLOAT_EQ(p.radius, radius) << endRadius;
    EXPECT_FLOAT_EQ(p.angle, angle);
    // Positions lie opposite the angle: both coordinates are negated.
    EXPECT_FLOAT_EQ(p.position.x, -std::cos(angle) * radius);
    EXPECT_FLOAT_EQ(p.position.y, -std::sin(angle) * radius);
  }
}

TEST_F(ParticleTest, ColourSizeAndRotationChangeOverLife) {
  for (float finishSize : {30.0f, -1.0f}) {
    CCParticleSystemQuad* s = steady(makeSystem(1), 0, 2);
    s->setStartColor({1, 0, 0, 1});
    s->setFinishColor({0, 0, 1, 0});
    s->setStartParticleSize(10);
    s->setFinishParticleSize(finishSize);
    s->setRotationEnd(90);
    ASSERT_TRUE(s->emitOne());
    s->onUpdate(0.5f);
    const CCParticleRecord& p = s->particles()[0];
    // Over a 2 s life, 0.5 s is a quarter of the way: red 1 to 0 gives 0.75, blue 0 to 1 gives
    // 0.25, alpha 1 to 0 gives 0.75.
    EXPECT_FLOAT_EQ(p.color.r, 0.75f);
    EXPECT_FLOAT_EQ(p.color.g, 0);
    EXPECT_FLOAT_EQ(p.color.b, 0.25f);
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    // Size 10 to 30 over 2 s is 10 per second, so 15; finish -1 keeps the start size.
    EXPECT_FLOAT_EQ(p.size, finishSize == -1 ? 10 : 15);
    // Rotation 0 to 90 over 2 s is 45 per second, so 22.5 after 0.5 s.
    EXPECT_FLOAT_EQ(p.rotation, 22.5f);
  }
}

TEST_F(ParticleTest, DeadParticlesMakeRoomForTheLastLiveOne) {
  CCParticleSystemQuad* s = steady(makeSystem(3), 0, 1);
  const float lives[] = {0.1f, 1.0f, 0.1f};
  for (int i = 0; i < 3; ++i) {
    s->setParticleLifespan(lives[i]);
    // Sizes 1, 2 and 3 tag the three particles so the survivor can be identified after compaction.
    s->setStartParticleSize(float(i + 1));
    s->setFinishParticleSize(-1);
    ASSERT_TRUE(s->emitOne());
  }
  EXPECT_TRUE(s->isFull());
  EXPECT_FALSE(s->emitOne());
  // After 0.2 s the two 0.1 s particles are dead; only the size-2 one, with life 1.0, remains.
  s->onUpdate(0.2f);
  ASSERT_EQ(s->getLiveParticleCount(), 1u);
  EXPECT_EQ(s->getCursor(), 1u);
  EXPECT_FLOAT_EQ(s->particles()[0].size, 2);  // the long-lived one moved to the front
  s->onUpdate(1.0f);
  // The survivor's age is now 1.2, past its life of 1.0.
  EXPECT_EQ(s->getLiveParticleCount(), 0u);
  EXPECT_EQ(s->getCursor(), 0u);
}

TEST_F(ParticleTest, RestartKillsTheLiveParticles) {
  CCParticleSystemQuad* s = steady(makeSystem(10), 10, 100);
  // A 0.25 s step overruns the 0.1 s duration, stopping the emitter after a couple of particles.
  s->setDuration(0.1f);
  s->onUpdate(0.25f);
  EXPECT_FALSE(s->isActive());
  s->restartEmitting();
  EXPECT_TRUE(s->isActive());
  EXPECT_FLOAT_EQ(s->getElapsed(), 0);
  // With rate 0 nothing new appears, so a zero count shows the restart removed the particles,
  // which had a lifespan of 100.
  s->setEmissionRate(0);
  s->onUpdate(0.01f);
  EXPECT_EQ(s->getLiveParticleCount(), 0u);
}

TEST_F(ParticleTest, HiddenSystemsEmitButDoNotAge) {
  CCParticleSystemQuad* s = steady(makeSystem(5), 10, 0.3f);
  s->setVisible(false);
  // Ten 0.25 s steps are 2.5 s, far past the 0.3 s life; the particles survive only because hidden
  // systems skip ageing.
  for (int i = 0; i < 10; ++i) s->onUpdate(0.25f);
  EXPECT_EQ(s->getLiveParticleCount(), 5u);
  EXPECT_EQ(s->getCursor(), 0u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(s->particles()[i].remainingLife, 0.3f);
  EXPECT_FLOAT_EQ(s->getElapsed(), 2.5f);
  s->setVisible(true);
  // Life 0.3 - 0.25 = 0.05 left, so all five survive this step.
  s->onUpdate(0.25f);
  EXPECT_EQ(s->getLiveParticleCount(), 5u);
  // All five die; the pool was full at the start of the step, so nothing replaces them.
  s->onUpdate(0.25f);
  EXPECT_EQ(s->getLiveParticleCount(), 0u);
}

TEST_F(ParticleTest, GrowingThePoolRestartsTheEmitter) {
  CCParticleSystemQuad* s = steady(makeSystem(2), 10, 100);
  s->onUpdate(0.5f);
  EXPECT_EQ(s->getLiveParticleCount(), 2u);
  s->setMaxParticles(6);
  EXPECT_EQ(s->getCapacity(), 6u);
  EXPECT_EQ(s->getMaxParticles(), 6u);
  // Six indices per quad: the fourth index of quad 5 is its vertex 5 * 4 + 3 = 23, showing the
  // index data covers the new capacity.
  EXPECT_EQ(s->indices()[5 * 6 + 3], 23);
  s->setEmissionRate(0);
  // Rate 0 rules out new particles, so a zero count shows growing the pool also removed the two
  // live ones.
  s->onUpdate(0.01f);
  EXPECT_EQ(s->getLiveParticleCount(), 0u);
  // Shrinking keeps the arrays.
  s->setMaxParticles(3);
  EXPECT_EQ(s->getCapacity(), 6u);
  EXPECT_EQ(s->getMaxParticles(), 3u);
}

// A system that notes its end and its uploads.
class TrackedSystem : public CCParticleSystemQuad {
 public:
  // The destructor writes through freed, so freed must point at a live bool before the object is
  // destroyed.
  ~TrackedSystem() override { *freed = true; }
  // Counts each call, then hands on to the base so normal behaviour continues.
  void afterStep() override {
    ++*uploads;
    CCParticleSystemQuad::afterStep();
  }
  bool* freed = nullptr;
  int* uploads = nullptr;
};

TEST_F(ParticleTest, FinishedSystemLeavesItsParentAfterItsStep) {
  auto* root = e2d::CCNode::createNode();
  root->enterRunningScene();
  bool freed = false;
  int uploads = 0;
  auto* s = new TrackedSystem();
  s->freed = &freed;
  s->uploads = &uploads;
  ASSERT_TRUE(s->initWithMaxParticles(1));
  steady(s, 10, 0.3f);
  s->setDuration(0.05f);
  s->setRemoveWhenFinished(true);
  root->addChild(s);
  s->releaseRef();  // the parent and the scheduler hold it now

  // 0.15 s banks enough for one particle at 10 per second, and passes the 0.05 s duration,
  // stopping the emitter.
  scheduler()->onUpdate(0.15f);  // one particle, then the emitter stops
  EXPECT_EQ(s->getLiveParticleCount(), 1u);
  EXPECT_FALSE(s->isActive());
  // The particle is 0.25 s old, under its 0.3 s life, so the system stays and uploads a second
  // time.
  scheduler()->onUpdate(0.1f);
  EXPECT_EQ(root->getChildCount(), 1u);
  EXPECT_EQ(uploads, 2);
  EXPECT_FALSE(freed);
  scheduler()->onUpdate(0.1f);  // the particle dies: the system leaves, no upload
  EXPECT_EQ(root->getChildCount(), 0u);
  EXPECT_EQ(uploads, 2);
  // The scheduler let go of it at the end of its tick.
  EXPECT_TRUE(freed);
  // A further tick runs with the system gone.
  scheduler()->onUpdate(0.1f);
  root->exitRunningScene();
}

// Stepped by hand outside any tick, the system may be freed by its own
// removal; it touches nothing of itself afterwards.
TEST_F(ParticleTest, FinishedSystemSteppedByHandEndsCleanly) {
  auto* root = e2d::CCNode::createNode();
  bool freed = false;
  int uploads = 0;
  auto* s = new TrackedSystem();
  s->freed = &freed;
  s->uploads = &uploads;
  ASSERT_TRUE(s->initWithMaxParticles(2));
  steady(s, 0, 0.1f);
  s->setRemoveWhenFinished(true);
  ASSERT_TRUE(s->emitOne());
  root->addChild(s);
  s->releaseRef();
  // The particle, with life 0.1, dies in this 0.2 s step; with only the parent holding it, removal
  // frees the system inside onUpdate, before any upload.
  s->onUpdate(0.2f);
  EXPECT_TRUE(freed);
  EXPECT_EQ(uploads, 0);
  EXPECT_EQ(root->getChildCount(), 0u);
}

}  // namespace
