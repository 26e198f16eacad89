// Image reference counting, the UI groups that drive it, image variants and
// the start of the overlay animation.
#include <cstdio>
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/Image.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/PackItem.h"
#include "game/runtime/Vector.h"
#include "game/world/Game.h"

namespace {

// The image that is always kept loaded: its texture never leaves the cache.
constexpr int kKeptImage = 73;

// The fixed groups, loaded without their images; group 0 comes last and
// loads everything.
constexpr int kFixedGroups[] = {1, 2, 3, 4, 24, 6, 7, 8, 10, 11, 12, 13, 14, 22, 23};
// The groups shared by every level map, in loading order.
constexpr int kSharedGroups[] = {16, 25, 26, 15, 20, 21, 18};

// Index of the UI pack in resFileNames; the name stored there also appears in the load messages.
constexpr int kResUiBin = 1;  // index in resFileNames
// Mode bits of updateImageRefs. With kModeAdd each id gains one reference and without it each
// loses one. kModeApply then frees and loads images to match the counts.
constexpr int kModeAdd = 1;
constexpr int kModeApply = 2;

// Does no bounds check, because callers check the list size first.
const int16_t* groupElement(const Vector* list, int i) {
  return static_cast<const int16_t*>(list->at(i));
}

}  // namespace

// Ids outside 0..imageCount() are skipped. With fromMap set, imageIds is ignored and the game's
// map list is counted instead, but only in apply mode and only after filterMapImages has set the
// ids of own-picture units to -1. Freeing runs before loading, so images whose count fell to zero
// are gone before new ones are read.
void GameCanvas::updateImageRefs(const int16_t* imageIds, const int16_t* variantIds, int mode,
                                 bool fromMap) {
  (void)variantIds;
  const int d = (mode & kModeAdd) ? 1 : -1;
  const int count = imageCount();
  auto countList = [this, d, count](const int16_t* ids) {
    for (uint32_t i = 0; i < e2d::arrayLength(ids); ++i) {
      if (ids[i] >= 0 && ids[i] < count) pImageRefs[ids[i]] += d;
    }
  };
  if (!fromMap) countList(imageIds);
  if (mode & kModeApply) {
    if (fromMap && pGame) {
      filterMapImages(pGame);
      countList(pGame->mapImageIds);
    }
    for (int id = 0; id < count; ++id) {
      if (pImageRefs[id] > 0 || !pImages[id]) continue;
      // The kept image loses its Image object like any other image, but its cached texture stays.
      if (id != kKeptImage) pImages[id]->removeTexture();
      delete pImages[id];
      pImages[id] = nullptr;
    }
    for (int id = 0; id < count; ++id) {
      if (pImageRefs[id] <= 0 || pImages[id]) continue;
      char name[24];
      // The file name is the decimal id followed by .png, so id 12 gives 12.png.
      std::snprintf(name, sizeof name, "%d%s", id, ".png");
      if (id == kKeptImage) e2d::engineLog("%s", name);
      pImages[id] = Image::create(name);
    }
  }
  // Runs in every mode, so the kept image is recreated after any release whenever the slot array
  // has room for it.
  if (imageSlots() > kKeptImage && !pImages[kKeptImage]) pImages[kKeptImage] = Image::create("73.png");
}

// Reports only the first id at or past imageCount() and then stops; negative ids are never
// reported.
void GameCanvas::notePicturesPastPack(const int16_t* imageIds, const std::string& namedBy) const {
  const int count = imageCount();
  for (uint32_t i = 0; i < e2d::arrayLength(imageIds); ++i) {
    if (imageIds[i] < count) continue;
    e2d::engineLog("image %d named by %s is past the pack's %d images", imageIds[i], namedBy.c_str(), count);
    return;
  }
}

// Every element is an int16_t array allocated with new[]. Image reference counts are not touched
// here.
void GameCanvas::clearGroup(Vector* list) {
  if (!list) return;
  for (int i = 0; i < list->size(); ++i) delete[] static_cast<int16_t*>(list->at(i));
  list->removeAll();
}

// Mode 0 subtracts the group's references without applying, then the arrays are freed. An empty
// list is left alone, which makes a second call harmless.
void GameCanvas::releaseResourceGroup(Vector* list, int mode) {
  if (!list || list->size() == 0) return;
  updateImageRefs(groupElement(list, 0), list->size() > 2 ? groupElement(list, 2) : nullptr, mode,
                  false);
  clearGroup(list);
}

// Returns kNoOffset when the UI table of res.bin has no entry n or gives a negative offset. The
// three arrays are read into a scratch list, which is freed after any partial read, so list gains
// elements only on kWhole.
PackRead GameCanvas::readUiGroupFromPack(int n, Vector* list) {
  const int32_t* offsets = offsetTable(kUiGroupTable);
  if (n < 0 || static_cast<uint32_t>(n) >= e2d::arrayLength(offsets) || offsets[n] < 0) {
    return PackRead::kNoOffset;
  }
  Vector read;
  const PackRead got = readPackItem(
      resFileNames[kResUiBin], static_cast<uint64_t>(offsets[n]),
      [&read](RVX::InputStream& in) {
        for (int i = 0; i < 3; ++i) read.append(readArray(&in, 0, kArrayInt16));
      },
      [&read] { clearGroup(&read); });
  if (got != PackRead::kWhole) {
    clearGroup(&read);
    return got;
  }
  // Stored as image ids, variant ids, frame ids; kept as images, frames,
  // variants.
  list->append(read.at(0));
  list->append(read.at(2));
  list->append(read.at(1));
  return PackRead::kWhole;
}

// Whatever the list held is released first, so after a failure the list stays empty and its old
// references are gone. On success the new references are added, and images are loaded at once only
// when loadNow is set.
bool GameCanvas::loadUiGroup(int n, Vector* list, bool loadNow) {
  if (!list) return false;
  releaseResourceGroup(list, 0);
  const PackRead read = readUiGroupFromPack(n, list);
  if (read != PackRead::kWhole) {
    // A pack that cannot be read is logged by the stream.
    if (read != PackRead::kNoFile) {
      e2d::engineLog("%s", packItemFault(read, kUiGroupTable, n, "UI group " + std::to_string(n)).c_str());
    }
    return false;
  }
  notePicturesPastPack(groupElement(list, 0),
                       "UI group " + std::to_string(n) + " of " + resFileNames[kResUiBin]);
  updateImageRefs(groupElement(list, 0), groupElement(list, 2),
                  loadNow ? kModeAdd | kModeApply : kModeAdd, false);
  return true;
}

// The fixed groups pass loadNow false, so their images are created only when the call on group 0
// applies the counts.
void GameCanvas::loadUiGroups() {
  for (int n : kFixedGroups) loadUiGroup(n, *uiGroupList(n), false);
  loadUiGroup(0, pUiGroup0, true);
}

// Only groups that are still empty are read, so repeated calls leave loaded groups and their
// counts unchanged.
void GameCanvas::ensureSharedResources() {
  for (int n : kSharedGroups) {
    Vector* list = *uiGroupList(n);
    if (list && list->size() == 0) loadUiGroup(n, list, false);
  }
  ensureDataSets();
}

// Moves one reference from the list's selected image to the chosen one and then applies. With list
// {40, 41} and selection 0, variant 1 takes image 40 down by one and 41 up by one, and frees 40 if
// its count reaches zero. Nothing happens when the selection table's length differs from the list
// count or either index is out of range.
void GameCanvas::switchImageVariant(int listIndex, int variant) {
  uint32_t lists = e2d::arrayLength(pVariantLists);
  if (listIndex < 0 || static_cast<uint32_t>(listIndex) >= lists ||
      e2d::arrayLength(pVariantSel) != lists) {
    return;
  }
  const int16_t* list = pVariantLists[listIndex];
  int length = static_cast<int>(e2d::arrayLength(list));
  int selected = pVariantSel[listIndex];
  if (variant < 0 || variant >= length || selected < 0 || selected >= length) return;
  const int count = imageCount();
  if (list[selected] >= 0 && list[selected] < count) pImageRefs[list[selected]] -= 1;
  if (list[variant] >= 0 && list[variant] < count) pImageRefs[list[variant]] += 1;
  pVariantSel[listIndex] = static_cast<int16_t>(variant);
  updateImageRefs(nullptr, nullptr, kModeApply, false);
}

// loadUiGroup releases the list again, finds it empty and does nothing; the group's images are
// then loaded at once.
void GameCanvas::startOverlayAnimation(int n) {
  releaseResourceGroup(pOverlayGroup, 0);
  loadUiGroup(n, pOverlayGroup, true);
  bOverlayRestart = 1;
}
