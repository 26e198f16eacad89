/*
 * Loads a whole .cedS file into a CCED_Sprite and draws its current frame. load reads a patch
 * table into temporary Patch_Data records, then header values and the actions, each built by
 * CCED_Action::load from that table. The records are deleted when load returns, while the actions
 * keep their own patches. setAction and setFrameIndexClamped pick the frame that drawSelf tints
 * with the sprite's colour and opacity.
 */
#include "game/runtime/CcedSprite.h"

#include <cstdlib>

#include "engine/base/CCLog.h"
#include "game/runtime/InputStream.h"

namespace {

// The records of the patch table live only while the file is read.
struct PatchTableHolder {
  PatchTable table;
  ~PatchTableHolder() {
    for (Patch_Data* data : table) delete data;  // also takes it out of the pool
  }
};

constexpr int kInvisibleImage = 207;

}  // namespace

CCED_Sprite::CCED_Sprite(const char* fileName) {
  // A broken file drops every action read, so the sprite draws nothing.
  if (!load(fileName)) releaseActions();
}

CCED_Sprite::~CCED_Sprite() { releaseActions(); }

void CCED_Sprite::releaseActions() {
  for (auto it = actions.rbegin(); it != actions.rend(); ++it) (*it)->releaseRef();
  actions.clear();
}

bool CCED_Sprite::load(const char* fileName) {
  if (!fileName) return false;
  RVX::InputStream stream;
  if (!stream.open(fileName)) return false;  // the stream logs the name

  PatchTableHolder patches;
  const int patchCount = stream.readShort();
  // A file with zero patches is logged but still read.
  if (patchCount == 0 && !stream.failed()) e2d::engineLog("-1error ceds:%s", fileName);
  for (int i = 0; i < patchCount; ++i) {
    const int image = stream.readShort();
    const int x = stream.readShort();
    const int y = stream.readShort();
    const int w = stream.readShort();
    const int h = stream.readShort();
    const int rotation = stream.readShort();
    const float scaleX = stream.readFloat();
    const float scaleY = stream.readFloat();
    int recordOpacity = stream.readShort();
    // A short record ends the table; the later reads fail too, so load answers false.
    if (stream.failed()) break;
    // width and height end as the size of the last patch record read.
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    // Records of image 207 get opacity 0, so drawTinted never draws them.
    if (image == kInvisibleImage) recordOpacity = 0;
    patches.table.push_back(Patch_Data::create(std::to_string(image) + ".png", x, y, w, h, rotation,
                                               recordOpacity, scaleX, scaleY));
  }

  std::free(stream.readUTFMalloc());  // the animation's name is not kept
  stream.readShort();                 // two values the game does not use
  stream.readShort();
  const int baseDelay = stream.readByte();
  const int actionCount = stream.readShort();
  bool whole = !stream.failed();
  // Every action gets the same base delay byte, and reading stops at the first failed action.
  for (int i = 0; i < actionCount && whole; ++i) {
    auto* action = new CCED_Action();
    action->baseDelay = baseDelay;
    actions.push_back(action);
    whole = action->load(&stream, patches.table);
  }
  if (!whole) e2d::engineLog("broken ceds:%s", fileName);
  return whole;
}

void CCED_Sprite::setAction(int n) {
  // An index outside the actions is ignored; a valid one restarts at frame 0.
  if (n < 0 || static_cast<size_t>(n) >= actions.size()) return;
  actionIndex = n;
  frameIndex = 0;
}

void CCED_Sprite::setFrameIndexClamped(int k) {
  int count = 0;
  if (actionIndex >= 0 && static_cast<size_t>(actionIndex) < actions.size())
    count = static_cast<int>(actions[actionIndex]->frames.size());
  // The unsigned compare sends a negative k to the last frame: with 5 frames, 7 and -1 both give
  // 4. With no frames the index becomes 0.
  int index = static_cast<unsigned>(k) >= static_cast<unsigned>(count) ? count - 1 : k;
  frameIndex = index < 0 ? 0 : index;
}

void CCED_Sprite::drawSelf() {
  // An out-of-range action or frame draws nothing.
  if (actionIndex < 0 || static_cast<size_t>(actionIndex) >= actions.size()) return;
  const std::vector<CCED_Frame*>& frames = actions[actionIndex]->frames;
  if (frameIndex < 0 || static_cast<size_t>(frameIndex) >= frames.size()) return;
  frames[frameIndex]->drawTinted(color, opacity);
}
