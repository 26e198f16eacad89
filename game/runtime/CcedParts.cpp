/*
 * Builds and draws the owned parts of a .cedS animation. CCED_Action::load reads a name, then
 * frames. Each CCED_Frame::load reads a delay byte, two box lists and placed patches, each an
 * index into the caller's PatchTable plus a position, and turns the record into a new CCED_Patchs
 * with its own sprite. Frames and actions release their children last to first. Drawing goes
 * through CCED_Frame::drawTinted, which changes each sprite's colour and opacity only for that
 * draw.
 */
#include "game/runtime/CcedParts.h"

#include <cstdlib>

#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCSprite.h"
#include "game/runtime/GameLanguage.h"
#include "game/runtime/InputStream.h"

namespace {

// Releases owned objects from the last to the first and empties the list.
template <typename T>
void releaseBackwards(std::vector<T*>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->releaseRef();
  list.clear();
}

// Reads a counted list of boxes (unsigned byte count, four int16 each).
void readBoxes(RVX::InputStream* stream, std::vector<e2d::CCArea>* boxes) {
  boxes->clear();
  // The count is read as an unsigned byte, 0-255.
  const int count = stream->readByte() & 0xFF;
  // A failed stream stops the list, and the boxes read so far stay.
  for (int i = 0; i < count && !stream->failed(); ++i) {
    const float x = static_cast<float>(stream->readShort());
    const float y = static_cast<float>(stream->readShort());
    const float w = static_cast<float>(stream->readShort());
    const float h = static_cast<float>(stream->readShort());
    boxes->emplace_back(x, y, w, h);
  }
}

const e2d::CCColorRGB kWhite = e2d::makeColorRGB(255, 255, 255);

}  // namespace

Patch_Data* Patch_Data::create(const std::string& fileName, int x, int y, int width, int height, int rotation,
                               int opacity, float scaleX, float scaleY) {
  auto* data = new Patch_Data();
  data->rect = e2d::CCArea(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                           static_cast<float>(height));
  data->scaleX = scaleX;
  data->scaleY = scaleY;
  data->rotation = static_cast<int16_t>(rotation);
  data->opacity = static_cast<int16_t>(opacity);
  data->fileName = fileName;
  // The record is handed to the autorelease pool; the caller keeps the pointer without retaining
  // it.
  data->releaseLater();
  return data;
}

CCED_Patchs* CCED_Patchs::create(const std::string& fileName, const e2d::CCArea& rect, int rotation, int opacity,
                                 float scaleX, float scaleY) {
  auto* patch = new CCED_Patchs();
  patch->scaleX = scaleX;
  patch->scaleY = scaleY;
  e2d::CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
  // A fileName "12.png" is looked for inside the language folder.
  const std::string path = std::string(languageFolder()) + fileName;
  e2d::CCSprite* sprite = e2d::CCSprite::createFromFileRect(path.c_str(), rect);
  if (sprite) {
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    sprite->setRotation(static_cast<float>(rotation));
    // Only the low byte of opacity is used, so 300 becomes 44.
    sprite->setOpacity(static_cast<uint8_t>(opacity & 0xFF));
    // The patch takes its own reference, which its destructor releases.
    sprite->retainRef();
    patch->sprite = sprite;
  }
  return patch;
}

CCED_Patchs* CCED_Patchs::createFromData(const Patch_Data* data) {
  return create(data->fileName, data->rect, data->rotation, data->opacity, data->scaleX, data->scaleY);
}

CCED_Patchs::~CCED_Patchs() {
  if (sprite) sprite->releaseRef();
}

void CCED_Patchs::drawSelf() {
  if (sprite) sprite->visitTree();
}

CCED_Frame::~CCED_Frame() {
  releaseBackwards(patches);
  firstBoxes.clear();
  secondBoxes.clear();
}

bool CCED_Frame::load(RVX::InputStream* stream, const PatchTable& table) {
  delayCount = stream->readByte() & 0xFF;
  readBoxes(stream, &firstBoxes);
  readBoxes(stream, &secondBoxes);
  // Patches from an earlier load are released first, so reloading a frame replaces them.
  releaseBackwards(patches);
  const int count = stream->readShort();
  for (int i = 0; i < count && !stream->failed(); ++i) {
    const int index = stream->readShort();
    const float x = stream->readFloat();
    const float y = stream->readFloat();
    // A short read ends the list, and the method then answers false.
    if (stream->failed()) break;
    // A bad index stops at once; patches already made stay owned by the frame.
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return false;
    CCED_Patchs* patch = CCED_Patchs::createFromData(table[index]);
    // The file's y is negated for the engine position.
    if (patch->sprite) patch->sprite->setPosition(e2d::CCPos2(x, -y));
    patches.push_back(patch);
  }
  return !stream->failed();
}

void CCED_Frame::drawTinted(const e2d::CCColorRGB& color, int opacity) {
  for (CCED_Patchs* patch : patches) {
    e2d::CCSprite* s = patch->sprite;
    if (!s) continue;
    const uint8_t own = s->getOpacity();
    // For a sprite whose own opacity is 128, opacity 255 draws at 128 and opacity 60 draws at 60.
    const uint8_t shown = opacity == 255 ? own : static_cast<uint8_t>(opacity & 0xFF);
    if (own == 0 || shown == 0) continue;
    s->setColor(color);
    s->setOpacity(shown);
    patch->drawSelf();
    // Opacity and colour are restored, so the next draw starts from the sprite's own values.
    s->setOpacity(own);
    s->setColor(kWhite);
  }
}

CCED_Action::~CCED_Action() { releaseBackwards(frames); }

bool CCED_Action::load(RVX::InputStream* stream, const PatchTable& table) {
  releaseBackwards(frames);
  std::free(stream->readUTFMalloc());  // the action's name is not kept
  const int count = stream->readShort();
  for (int i = 0; i < count && !stream->failed(); ++i) {
    auto* frame = new CCED_Frame();
    // The frame is stored before loading, so one that fails is still released by the destructor.
    frames.push_back(frame);
    if (!frame->load(stream, table)) return false;
  }
  return !stream->failed();
}
