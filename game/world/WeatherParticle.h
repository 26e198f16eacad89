#pragma once
// One drop, flake, drifting sprite or overlay of the level's weather. The
// trigger script fills the Game's particles with particles of one type,
// the level update moves them every tick and the level paint draws them.
// Positions are screen pixels, except type 4's, which are map pixels. The
// type is not kept: callers pass the Game's weather type each time.
//
// Owns nothing.
#include <cstdint>

class Game;
namespace RVX {
class Graphics;
}

class WeatherParticle {
 public:
  // Types 1-3 fall and slide left (a square, a grey line, a green line), 4
  // drifts left across the map, 5 is an overlay at the top right, 6 streaks
  // left; others do nothing.
  WeatherParticle(int range, int period, Game* game, int type);

  // One tick of motion.
  void update(int type);
  // Draws the particle.
  void paint(RVX::Graphics* port, int type);

  int32_t nPosX = 0, nPosY = 0;  // position
  int32_t nSpeed = 0;            // step length
  int32_t nDrift = 0;            // horizontal offset when drawing (types 1-3)
  int32_t nPeriod = 0;           // ticks per step
  int32_t nTick = 0;             // ticks toward the next step
  Game* pGame = nullptr;
  int32_t nRange = 0;            // size parameter of speed and drift
  int32_t nScreenWidth = 0, nScreenHeight = 0;

 private:
  // A new speed and drift from the range.
  void drawSpeedAndDrift();
};
