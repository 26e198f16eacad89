// Magic effects: start, movement, hits and drawing.
#include "game/objects/Magic.h"

Magic::Magic(Game* game) : XObj(game), pEffectGame(game) {
  nRecordLen = static_cast<int>(sizeof(EffectRecord));
  rEffect = new EffectRecord();
  rEffect->bytes[3] = static_cast<int8_t>(255);
  sHitRects = new int16_t[4]();
  cHitBox = new int8_t[4]();
  sPos = new int16_t[6]();
  cEffectStep = 1;
}

Magic::~Magic() {
  delete rEffect;
  delete[] sHitRects;
  delete[] cHitBox;
  delete[] sPos;
}

void Magic::init(int, int, int16_t**, int, int, int, int, XObj*, int, const EffectRecord*) {}

void Magic::update(int) {}

int Magic::loadFrameData(int, int, int) { return 0; }

void Magic::applyHit(XObj*, XObj*, int) {}

void Magic::applyDamage(XObj*, int, int, XObj*, int) {}

int16_t Magic::rollCritical(XObj*, XObj*) { return 0; }

void Magic::paint(RVX::Graphics*, const int16_t*) {}

e2d::CCPos2 XObj::lineStep(int, int, int, int, int, int, int) { return e2d::CCPos2{}; }

bool XObj::isPullable(XObj*) { return false; }
