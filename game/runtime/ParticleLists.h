#pragma once
// The game's particle effects, made from the content's particle lists.
namespace e2d {
class CCParticleSystemQuad;
}

// The system of a particle list, as the engine makes it (null when the list
// cannot be read). A list whose texture file is not there still gives a
// system, which draws nothing: the file is then logged by name, once.
e2d::CCParticleSystemQuad* createParticles(const char* plist);
