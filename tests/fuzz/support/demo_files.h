#pragma once
// The demo content's game files as zarnpack builds them from the content
// generator's descriptions (packs, maps and sprite animations of both
// languages), for targets whose readers need a whole level and for seeds,
// and a canvas over them.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"
#include "engine/director/CCDirector.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "tests/fuzz/support/fuzz_support.h"
#include "tools/formats/JsonDescription.h"

namespace zarnfuzz {

// Every built file, by path relative to the resource root ("res_En/res.bin",
// "res_En/resmap0.bin", ...).
std::vector<zarnformats::BuiltFile> demoFiles();

// Writes the English pack's files and maps into the scratch folder (the
// resource root) once a process.
inline void writeDemoPack() {
  static const bool written = [] {
    for (const zarnformats::BuiltFile& file : demoFiles())
      if (file.path.rfind("res_En/", 0) == 0) writeScratch(file.path, file.bytes.data(), file.bytes.size());
    return true;
  }();
  (void)written;
}

// A canvas over the demo pack (written by writeDemoPack), its UI groups and
// shared resources loaded, made once a process for a 568 x 320 window in
// English; also the program's canvas (`gameCanvas`). It is deleted at exit,
// as the program's own canvas is, so that what the inputs left in it is
// released (a zero-length array is out of the leak checker's sight).
inline GameCanvas* demoCanvas() {
  static GameCanvas* canvas = [] {
    writeDemoPack();
    gameLanguage = 0;
    e2d::CCDirector::shared()->setWindowSize(e2d::CCExtent(568, 320));
    auto* made = new GameCanvas();
    gameCanvas = made;
    made->loadUiGroups();
    made->ensureSharedResources();
    std::atexit([] {
      gameCanvas = nullptr;
      delete canvas;
    });
    return made;
  }();
  return canvas;
}

}  // namespace zarnfuzz
