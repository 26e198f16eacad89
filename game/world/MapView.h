#pragma once
// The level's camera and map painter. It bakes the static tile layer of the
// current map into one texture per scene, shows the part of it under the
// view every frame, moves the camera after a unit, shakes the picture,
// draws the cinematic bars and paints the level's objects in map order.
// One per Game, made by the first scene load and kept.
//
// Owns nothing: the baked texture belongs to the map sprite that shows it,
// and the sprite to the scene's map layer.
#include <cstdint>

class Game;
class XObj;
namespace RVX {
class Graphics;
}
namespace e2d {
class CCTexture2D;
}

class MapView {
 public:
  // Scene layers the map sprite lives under: scene child 2, its child 5,
  // the sprite itself tagged 100.
  static constexpr int kMapLayerTag = 2;
  static constexpr int kMapSubLayerTag = 5;
  static constexpr int kMapSpriteTag = 100;
  // nShakeTicks of an endless shake.
  static constexpr int16_t kEndlessShake = 30000;
  static constexpr int16_t kBarMaxHeight = 40;

  explicit MapView(Game* game);

  // Clears the hide flag, the shake and the bars.
  void reset();
  // Draws the map's static tiles into a new texture and puts a hidden
  // sprite of it into the map layer. Nothing without a tile layer, with a
  // map size of zero, or one past the largest texture the GPU takes.
  void bakeTileLayer();
  // Points the map sprite at the view (texture rectangle at minus the
  // scroll) and shows it.
  void showMapSprite();
  // One camera step toward a unit at map pixel (x, y) whose base speed is
  // speed: 17 px or more away on an axis at twice the speed, nearer at the
  // speed or onto the unit when nearer than a step. A camera already on the
  // point is left alone; else the view is re-placed and the draw list is
  // marked for rebuilding.
  void followPoint(int x, int y, int speed);
  // The same toward a unit's pixel position at its base speed.
  void follow(XObj* unit);
  // One shake step; translates the port by the offsets.
  void applyShake(RVX::Graphics* port);
  bool isMapCovered() const { return bHideScene; }
  // Paints buildings, then units and effects merged in the bake's cell
  // order, then the units' hit sparks, then the flying hero on top.
  // Things still ahead of a cursor at the end of the walk are not painted.
  void drawObjects(RVX::Graphics* port);
  // One step of the cinematic bars.
  void drawCinematicBars(RVX::Graphics* port);
  // Draws one module into the current capture, centred at (x, y) in map
  // pixels (y down).
  void drawTile(RVX::Graphics* port, int module, int x, int y, int srcXOffset);

  e2d::CCTexture2D* pBakedTexture = nullptr;  // the last baked texture
  Game* pGame = nullptr;
  int16_t nScreenWidth = 0;   // the canvas screen width at construction
  bool bHideScene = false;  // map, units, buildings, HUD and weather are not shown
  int16_t nShakeTicks = 0;    // paint frames of shake left
  uint8_t nShakeLock = 0;     // bit 0 no horizontal, bit 1 no vertical shake
  int8_t nShakeX = 0, nShakeY = 0;  // current shake offsets
  bool bBarsOn = false;       // cinematic bars wanted
  int16_t nBarHeight = 0;     // current bar height, 0-40
};
