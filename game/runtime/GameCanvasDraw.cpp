// Drawing frames and modules through the drawing port: module clipping and
// the hero's equipment look, digit strings, text along a frame, framed
// panels, the overlay animation and the port's screen dimming.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/base/ArrayLength.h"
#include "engine/director/CCDirector.h"
#include "engine/scene/CCNode.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Graphics.h"
#include "game/runtime/Image.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

namespace {

// Digit glyph parts: 18 marks a character that only advances.
constexpr int kGapPart = 18;

// Digits map to parts 0 to 9 through c - '0', so '7' gives part 7, and the listed signs share
// parts 10 to 12. drawDigits draws only parts from 0 up to but not including kGapPart, so '$' (18)
// and any character below '0' that is not listed (a negative part) only move the pen.
int digitPart(char c) {
  switch (c) {
    case '$':
      return kGapPart;
    case '%':
    case '@':
      return 10;
    case '*':
    case '+':
      return 12;
    case '-':
    case '/':
    case ':':
      return 11;
    default:
      return c - '0';
  }
}

// Tile kinds whose width and height swap.
bool kindSwaps(int kind) { return kind == 1 || kind == 3 || kind == 6 || kind == 7; }

// First entry of a variant list, or -1 when the list is missing or empty.
int firstVariant(int16_t* const* lists, int i) {
  if (i < 0 || static_cast<uint32_t>(i) >= e2d::arrayLength(lists)) return -1;
  const int16_t* list = lists[i];
  return e2d::arrayLength(list) > 0 ? list[0] : -1;
}

// Null when no scene is active or when the scene has no child with that tag.
e2d::CCNode* sceneNode(int tag) {
  e2d::CCNode* scene = e2d::CCDirector::shared()->getActiveScene();
  return scene != nullptr ? scene->findChildByTag(tag) : nullptr;
}

// Tells a watching tool which frame is drawn (nodes do not say).
void reportFrame(RVX::Graphics* graphics, const Vector* group, const int16_t* frameIds, int x,
                 int y, int frame, int part, const int16_t* clip, int alpha, bool applyLook) {
  // With no observer nothing is built, so drawing costs nothing extra while unwatched.
  if (graphics == nullptr || graphics->drawObserver() == nullptr) return;
  RVX::FrameDraw draw{};
  draw.group = group;
  draw.frameIds = frameIds;
  draw.frame = frame;
  draw.part = part;
  draw.x = x;
  draw.y = y;
  draw.clipped = clip != nullptr;
  // The clip's four values are left, top, right and bottom, as drawModule reads them.
  if (clip != nullptr) std::copy(clip, clip + 4, draw.clip);
  draw.alpha = alpha;
  draw.applyLook = applyLook;
  graphics->drawObserver()->frameDrawn(draw);
}

// The parts of frame frameIds[frame mod n], each module at its offset.
void drawFrameParts(GameCanvas* canvas, RVX::Graphics* graphics, const int16_t* frameIds, int x,
                    int y, int frame, int part, const int16_t* clip, int alpha, bool applyLook) {
  // A negative id means the frame has no entry, and nothing is drawn.
  const int frameId = GameCanvas::frameIdAt(frameIds, frame);
  if (frameId < 0) return;
  // A right or bottom clip edge of -1 means unbounded, so the canvas size is used instead.
  const int rightLimit = clip != nullptr && clip[2] != -1 ? clip[2] : canvas->nCanvasWidth;
  const int bottomLimit = clip != nullptr && clip[3] != -1 ? clip[3] : canvas->nCanvasHeight;
  const int parts = canvas->framePartCount(frameId);
  for (int i = 0; i < parts; ++i) {
    // A part of -1 draws every part; otherwise only that index is drawn. A part that framePart
    // cannot read is skipped.
    if (part != -1 && i != part) continue;
    GameCanvas::FramePart p;
    if (!canvas->framePart(frameId, i, &p)) continue;
    canvas->drawModule(graphics, p.module, x + p.dx, y + p.dy, clip, rightLimit, bottomLimit,
                       applyLook, alpha);
  }
}

// The image a module shows: -1 for the hit-box image and for the default
// weapon and armour pictures while those slots are empty; with applyLook the
// selected variant of a variant list's compared picture.
int lookImage(const GameCanvas& canvas, int image, bool applyLook) {
  const Game* game = canvas.pGame;
  int16_t* const* variantLists = canvas.pVariantLists;
  const int16_t* variantSel = canvas.pVariantSel;
  const GameCanvas::EquipmentSlotReader equipmentSlotReader = canvas.equipmentSlotReader;
  // Default pictures of the weapon and armour lists stand for empty slots.
  if (game != nullptr && game->player != nullptr && variantLists != nullptr &&
      equipmentSlotReader != nullptr) {
    // An empty slot 0 hides the first picture of list 0, and an empty slot 4 hides that of list 2.
    // This is checked before the hit-box test and before any variant swap.
    if ((equipmentSlotReader(game->player, 0) == 0 && image == firstVariant(variantLists, 0)) ||
        (equipmentSlotReader(game->player, 4) == 0 && image == firstVariant(variantLists, 2))) {
      return -1;
    }
  }
  if (image == GameCanvas::kHitBoxImage) return -1;
  if (!applyLook || variantLists == nullptr || variantSel == nullptr) return image;
  // Taking the shorter of the two lengths keeps variantSel[i] in range for every list that is
  // visited.
  const uint32_t lists = std::min(e2d::arrayLength(variantLists), e2d::arrayLength(variantSel));
  const bool heroClassOne = game != nullptr && game->nHeroClass == 1;
  for (uint32_t i = 0; i < lists; ++i) {
    const int16_t* list = variantLists[i];
    const int length = static_cast<int>(e2d::arrayLength(list));
    // For hero class 1 the picture compared is column 7 of list 0 and column 9 of the other lists;
    // for other classes it is column 0.
    const int column = heroClassOne ? (i == 0 ? 7 : 9) : 0;
    const int selected = variantSel[i];
    // A selection of 0 keeps the picture. For example, list {5,6,8} with selection 2 and column 0
    // turns picture 5 into 8. The loop goes on after a match, so a later list can remap the result
    // of an earlier one.
    if (selected > 0 && selected < length && column < length && list[column] == image) {
      image = list[selected];
    }
  }
  return image;
}

}  // namespace

void GameCanvas::drawFrame(RVX::Graphics* graphics, const Vector* group, int x, int y, int frame,
                           int part, const int16_t* clip, int alpha) {
  // Alpha is clamped once, here, so the observer and every module get the same value. Frames drawn
  // by drawFrame never apply the look.
  alpha = std::clamp(alpha, 0, 255);
  const int16_t* frameIds = groupFrameIds(group);
  if (frameIds == nullptr) return;
  reportFrame(graphics, group, frameIds, x, y, frame, part, clip, alpha, false);
  drawFrameParts(this, graphics, frameIds, x, y, frame, part, clip, alpha, false);
}

void GameCanvas::drawFrameModules(RVX::Graphics* graphics, const int16_t* frameIds, int x, int y,
                                  int frame, int part, const int16_t* clip, int alpha,
                                  bool applyLook, int, int) {
  reportFrame(graphics, nullptr, frameIds, x, y, frame, part, clip, alpha, applyLook);
  drawFrameParts(this, graphics, frameIds, x, y, frame, part, clip, alpha, applyLook);
}

void GameCanvas::drawModule(RVX::Graphics* graphics, int module, int x, int y, const int16_t* clip,
                            int rightLimit, int bottomLimit, bool applyLook, int alpha) {
  ModuleInfo m;
  // A module that cannot be decoded draws nothing, and so does one whose look maps to a negative
  // image.
  if (graphics == nullptr || !decodeModule(module, &m)) return;
  const int image = lookImage(*this, m.image, applyLook);
  if (image < 0) return;
  // A module's own alpha, when it is not 255, overrides the alpha of the caller.
  if (m.alpha != 255) alpha = m.alpha;
  Image* picture = imageAt(image);
  if (picture == nullptr) return;

  // A rotated module is drawn whole at x, y, with no clipping and no limit checks.
  if (m.angle != 0) {
    graphics->drawRegion(picture, x, y, m.srcX, m.srcY, m.width, m.height, m.width, m.height, 0, 17,
                         alpha, m.scaleX, m.scaleY, static_cast<float>(m.angle));
    return;
  }
  int w = m.width;
  int h = m.height;
  if (kindSwaps(m.kind)) std::swap(w, h);
  // The module is centred on x, y. For example, w 20, h 10 at (100, 50) gives left 90, top 45,
  // right 110, bottom 55.
  int left = x - (w >> 1);
  int top = y - (h >> 1);
  int right = left + w;
  int bottom = top + h;
  int srcX = m.srcX;
  int srcY = m.srcY;
  // A clip that is the same array as the game's view rect is compared by pointer and not applied
  // here. Left and top edges of -1 are unbounded.
  if (clip != nullptr && (pGame == nullptr || clip != pGame->viewRect)) {
    const int clipLeft = clip[0] == -1 ? INT_MIN : clip[0];
    const int clipTop = clip[1] == -1 ? INT_MIN : clip[1];
    const int clipRight = clip[2] == -1 ? nCanvasWidth : clip[2];
    const int clipBottom = clip[3] == -1 ? nCanvasHeight : clip[3];
    if (std::min(right, clipRight) < std::max(left, clipLeft) ||
        std::min(bottom, clipBottom) <= std::max(top, clipTop)) {
      return;
    }
    // Trimming the left or top edge moves the source origin by the same amount. For example, left
    // 90 with clip left 95 gives srcX + 5 and left 95.
    const int cutLeft = std::max(left, clipLeft);
    const int cutTop = std::max(top, clipTop);
    srcX += cutLeft - left;
    srcY += cutTop - top;
    left = cutLeft;
    top = cutTop;
    right = std::min(right, clipRight);
    bottom = std::min(bottom, clipBottom);
  }
  // Rejects a rect that is empty after clipping, one that lies wholly at or past the limits, and
  // one that lies wholly left of or above 0.
  if (!(right > left && bottom > top && left < rightLimit && top < bottomLimit && right > 0 &&
        bottom > 0)) {
    return;
  }
  // The source size is capped at the picture's edge. A source origin past the edge makes it
  // negative, and then nothing is drawn.
  const int srcW = std::min(right - left, picture->width() - srcX);
  const int srcH = std::min(bottom - top, picture->height() - srcY);
  if (srcW < 0 || srcH < 0) return;
  graphics->drawRegion(picture, left, top, srcX, srcY, srcW, srcH, srcW, srcH, 0, 17, alpha,
                       m.scaleX, m.scaleY, 0);
}

void GameCanvas::drawDigits(RVX::Graphics* graphics, int x, int y, const char* text, bool centre,
                            const int16_t* clip, int frame, int advance) {
  if (text == nullptr) return;
  const int length = static_cast<int>(std::strlen(text));
  // Centring moves x left by half the total advance: 4 characters with advance 8 give x - 16.
  if (centre) x -= (length * advance) / 2;
  for (int i = 0; i < length; ++i) {
    const int part = digitPart(text[i]);
    // Each character is one part of the given frame in pUiGroup3, drawn at full alpha.
    if (part >= 0 && part < kGapPart) drawFrame(graphics, pUiGroup3, x, y, frame, part, clip, 255);
    x += advance;
  }
}

void GameCanvas::drawTextAlongFrame(RVX::Graphics* graphics, const Vector* group, int x, int y,
                                    int tick, const char* text, const int16_t* clip) {
  // The tick picks the frame. Character i sits at part i's offset, and characters beyond the part
  // count are not drawn.
  const int frameId = frameIdAt(groupFrameIds(group), tick);
  if (frameId < 0 || text == nullptr) return;
  const int length = static_cast<int>(std::strlen(text));
  const int parts = std::min(framePartCount(frameId), length);
  for (int i = 0; i < parts; ++i) {
    FramePart p;
    ModuleInfo m;
    if (!framePart(frameId, i, &p) || !decodeModule(p.module, &m)) continue;
    // The glyph frame depends only on whether the part's module shows image 4.
    const int glyphFrame = m.image == 4 ? 12 : 7;
    const char one[2] = {text[i], '\0'};
    // The run is centred by half of length times module width, moved a further 7 left, and each
    // character is drawn on its own.
    drawDigits(graphics, x + p.dx - (length * m.width) / 2 - 7, y + p.dy, one, false, clip,
               glyphFrame, m.width);
  }
}

void GameCanvas::drawPanel(RVX::Graphics* graphics, int x, int y, int w, int h, int colour,
                           int edgeStepX, int edgeStepY, int background, int backgroundFrame,
                           int borderFrame) {
  const Vector* group = pUiGroup2;
  if (background == 0 && graphics != nullptr) {
    // The solid fill is inset by 2 pixels on every side.
    graphics->fillRect(x + 2, y + 2, w - 4, h - 4, colour, 255);
  }
  if (background == 1) {
    // Background frames above 8 are wide: their tile is 2 pixels narrower.
    const bool wide = backgroundFrame > 8;
    FramePart first;
    ModuleInfo m;
    const int frameId = frameIdAt(groupFrameIds(group), backgroundFrame);
    if (frameId >= 0 && framePart(frameId, 0, &first) && decodeModule(first.module, &m)) {
      const int tileW = m.width - (wide ? 2 : 0);
      const int tileH = m.height;
      // A tile of no size would never cover the panel.
      if (tileW > 0 && tileH > 0) {
        // Ceiling division, so a partial tile still covers the rest: h 50 with tiles 16 high gives
        // 4 rows.
        const int rows = h > 0 ? (h + tileH - 1) / tileH : 0;
        const int columns = w > 0 ? (w + tileW - 1) / tileW : 0;
        for (int r = 0; r < rows; ++r) {
          for (int c = 0; c < columns; ++c) {
            // A wide panel 24 or fewer pixels across draws only its first column.
            if (wide && w <= 24 && c > 0) break;
            const int tileX = x + c * tileW;
            const int tileY = y + r * tileH;
            // A tile that would overrun the panel is clipped to the panel's right and bottom
            // edges. A wide one is then anchored 24 pixels from the right edge.
            if (tileX + tileW > x + w || tileY + tileH > y + h) {
              const int16_t cut[4] = {static_cast<int16_t>(tileX), static_cast<int16_t>(tileY),
                                      static_cast<int16_t>(x + w), static_cast<int16_t>(y + h)};
              drawFrame(graphics, group, wide ? x + w - 24 : tileX, tileY, backgroundFrame, 0, cut,
                        255);
            } else {
              // Wide panels use part 1 after their first column.
              drawFrame(graphics, group, tileX, tileY, backgroundFrame, wide && c > 0 ? 1 : 0,
                        nullptr, 255);
            }
          }
        }
      }
    }
  }
  // An edge step of no size would never reach the corner.
  if (borderFrame < 0 || edgeStepX <= 0 || edgeStepY <= 0) return;
  // Edges step until they are within one step of the far side: w 40 with step 8 draws at s 0, 8,
  // 16 and 24. The corners (parts 0 to 3) are drawn last, over the ends of the edges.
  for (int s = 0; s < w - edgeStepX; s += edgeStepX) {
    drawFrame(graphics, group, x + s, y, borderFrame, 4, nullptr, 255);
    drawFrame(graphics, group, x + s, y + h, borderFrame, 6, nullptr, 255);
  }
  for (int s = 0; s < h - edgeStepY; s += edgeStepY) {
    drawFrame(graphics, group, x, y + s, borderFrame, 5, nullptr, 255);
    drawFrame(graphics, group, x + w, y + s, borderFrame, 7, nullptr, 255);
  }
  drawFrame(graphics, group, x, y, borderFrame, 0, nullptr, 255);
  drawFrame(graphics, group, x + w, y, borderFrame, 1, nullptr, 255);
  drawFrame(graphics, group, x + w, y + h, borderFrame, 2, nullptr, 255);
  drawFrame(graphics, group, x, y + h, borderFrame, 3, nullptr, 255);
}

void GameCanvas::drawOverlayAnimation(RVX::Graphics* graphics, bool clearFlagAtEnd) {
  // A restart request resets the frame and tick counters before this frame is drawn.
  if (bOverlayRestart != 0) {
    nOverlayFrame = 0;
    nOverlayTicks = 0;
    bOverlayRestart = 0;
  }
  const int frameCount = static_cast<int>(e2d::arrayLength(groupFrameIds(pOverlayGroup)));
  e2d::CCNode* overlayNode = sceneNode(9);
  // Clearing the node on each call leaves only the current frame on it.
  if (overlayNode != nullptr) overlayNode->clearChildrenWithCleanup(true);
  if (graphics != nullptr) {
    graphics->setTargetNode(overlayNode);
    if (overlayNode != nullptr) {
      drawFrame(graphics, pOverlayGroup, nCanvasWidth / 2, nCanvasHeight / 2, nOverlayFrame, -1,
                nullptr, 255);
    }
    // Drawing is sent back to the scene child tagged 3 after the overlay is drawn.
    graphics->setTargetNode(sceneNode(3));
  }
  // A negative delay would divide by zero at -1: it counts as no delay.
  const int64_t period = static_cast<int64_t>(std::max(nOverlayArg, 0)) + 1;
  // With nOverlayArg 2 the period is 3, so the frame advances at ticks 0, 3, 6 and so on,
  // including on the very first call.
  if (nOverlayTicks % period == 0) ++nOverlayFrame;
  ++nOverlayTicks;
  // After the last frame the node is cleared and the counters reset, so the animation loops unless
  // the caller stops it through the flag.
  if (nOverlayFrame >= frameCount) {
    if (clearFlagAtEnd) bOverlayAnim = 0;
    if (overlayNode != nullptr) overlayNode->clearChildrenWithCleanup(true);
    nOverlayFrame = 0;
    nOverlayTicks = 0;
  }
}

// dimScreen does nothing while this pointer is null.
GameCanvas* gameCanvas = nullptr;

namespace RVX {

// The port dims through the shared dimming frame of the published canvas.
void Graphics::dimScreen(int, int, int, int, int, float alpha) {
  GameCanvas* canvas = gameCanvas;
  if (canvas == nullptr) return;
  // NaN counts as 0. Clamping before the cast keeps the float-to-int conversion in range, and
  // drawFrame then narrows the value to 0 to 255.
  const int a = std::isnan(alpha) ? 0 : static_cast<int>(std::clamp(alpha, -1.0e9f, 1.0e9f));
  canvas->drawFrame(this, canvas->pUiGroup2, canvas->nCanvasWidth / 2, canvas->nCanvasHeight / 2, 2,
                    0, nullptr, a);
}

}  // namespace RVX
