// The launch's check of the packs against what the title, its exit
// question, the loading screen, the HUD, the dialogue box, a level and its
// screens read from them (StartResources.h).
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/PackItem.h"
#include "game/runtime/StartResources.h"
#include "game/runtime/Vector.h"

namespace {

// These indexes into resFileNames serve only to name the pack file in fault messages.
constexpr int kResBin = 0;  // indexes in resFileNames
constexpr int kResUiBin = 1;
constexpr int kResDataSetsBin = 2;
constexpr int kResFrameBin = 5;

// "no frames", "2 frames".
std::string count(int n, const char* what) { return (n == 0 ? "no" : std::to_string(n)) + " " + what; }

}  // namespace

// Checks each UI group in StartResources::kGroups in order, then data sets 0 to kDataSetCount - 1,
// stopping at the first fault. It returns an empty string when every check passes and logs the
// fault text otherwise.
std::string GameCanvas::startResourceFault() {
  std::string fault;
  for (const StartResources::Group& g : StartResources::kGroups) {
    fault = startGroupFault(g);
    if (!fault.empty()) break;
  }
  for (int n = 0; fault.empty() && n < kDataSetCount; ++n) fault = startDataSetFault(n);
  if (!fault.empty()) e2d::engineLog("%s", fault.c_str());
  return fault;
}

// Reads the group's frame list and checks, in this order: the pack item itself, the count of frame
// ids against g.frames, each id against the size of pFrames, each frame's part count against
// partsNeeded, and then each part's module and picture. The first fault ends all checks.
std::string GameCanvas::startGroupFault(const StartResources::Group& g) {
  const std::string group = "UI group " + std::to_string(g.number) + " (" + g.drawnBy + ")";
  const std::string resFile = resFileNames[kResBin];
  const std::string uiFile = resFileNames[kResUiBin];
  const std::string frameFile = resFileNames[kResFrameBin];
  Vector list;
  std::string fault = packItemFault(readUiGroupFromPack(g.number, &list), kUiGroupTable, g.number, group);
  const int16_t* ids = groupFrameIds(&list);
  const int named = static_cast<int>(e2d::arrayLength(ids));
  // The loop below also tests fault.empty(), so a fault reading the item skips every frame check
  // and only that first fault is reported.
  if (fault.empty() && named < g.frames) {
    fault = uiFile + " gives " + group + " " + count(named, "frames") + ", " + std::to_string(g.frames) +
            " needed";
  }
  // Frame ids must index pFrames: with 40 entries, ids 0 to 39 pass and an id of 40 or -1 is
  // reported.
  const int frameTable = static_cast<int>(e2d::arrayLength(pFrames));
  for (int i = 0; fault.empty() && i < named; ++i) {
    const int id = ids[i];
    if (id < 0 || id >= frameTable) {
      fault = uiFile + " names frame " + std::to_string(id) + " in " + group + ", past the " +
              std::to_string(frameTable) + " frames of " + resFile;
      break;
    }
    // Where the frame is drawn, after what is wrong with it.
    const std::string where = " (frame " + std::to_string(i) + " of UI group " +
                              std::to_string(g.number) + ", " + g.drawnBy + ")";
    const std::string record = "frame " + std::to_string(id);
    const int parts = framePartCount(id);
    const int needed = StartResources::partsNeeded(g, i);
    if (parts < needed) {
      fault = frameFile + " gives " + record + " " + count(parts, "parts") + ", " + std::to_string(needed) +
              " needed" + where;
      break;
    }
    for (int p = 0; p < parts; ++p) {
      FramePart part;
      ModuleInfo module;
      framePart(id, p, &part);
      if (!decodeModule(part.module, &module)) {
        fault = frameFile + " gives " + record + " module " + std::to_string(part.module) + ", past the " +
                std::to_string(moduleCount()) + " modules of " + resFile + where;
        break;
      }
      // A hit box's picture is never drawn: the pack need not declare it.
      if (module.image >= imageCount() && module.image != kHitBoxImage) {
        // where.substr(2) drops the leading space and parenthesis because this message opens its
        // own, giving for example "(frame 12, frame 3 of UI group 4, ...)".
        fault = resFile + " gives module " + std::to_string(part.module) + " picture " +
                std::to_string(module.image) + ", past its " + std::to_string(imageCount()) + " pictures (" +
                record + ", " + where.substr(2);
        break;
      }
    }
  }
  // Reached on every path, because the break statements only leave the loops, so the list is
  // cleared after a fault too.
  clearGroup(&list);
  return fault;
}

// A data set passes when it reads without a pack fault, its second entry is a non-empty column
// array, and it holds at least four entries.
std::string GameCanvas::startDataSetFault(int n) {
  const std::string set = "data set " + std::to_string(n) + " (a level reads data sets 0 to " +
                          std::to_string(kDataSetCount - 1) + ")";
  const std::string sets = resFileNames[kResDataSetsBin];
  Vector list;
  std::string fault = packItemFault(readDataSetFromPack(n, &list), kDataSetTable, n, set);
  if (fault.empty()) {
    // Names and descriptors, then two arrays per record.
    if (list.size() < 2 || e2d::arrayLength(static_cast<const int32_t*>(list.at(1))) == 0) {
      fault = sets + " gives " + set + " no columns";
    } else if (list.size() < 4) {
      fault = sets + " gives " + set + " no records";
    }
  }
  // Released whether or not the checks passed.
  releaseDataSet(&list);
  return fault;
}
