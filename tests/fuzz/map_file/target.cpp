// A level map file ("resmap0.bin", the input) measured as a slot's load
// measures it before anything changes (for a hero class with a unit row, one
// past them and none), loaded twice into a level controller, skimmed for the
// per-map states and dropped again. The canvas
// has one map, one animation row of the kind whose pictures the map's list
// leaves out, and one frame over one module, so the picture filter runs.
// Its table lists a second map whose file is missing, and the loads of that
// map and of one past the table fail, saying why.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "game/runtime/GameCanvas.h"
#include "game/world/Game.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::create_directories(zarnfuzz::scratchDir() + "/res_En");
  zarnfuzz::writeScratch("res_En/resmap0.bin", data, size);

  GameCanvas canvas{GameCanvas::NoPacks{}};
  canvas.pOffsetTables = new int32_t*[6]();
  canvas.pOffsetTables[3] = new int32_t[80]();  // the pack declares 80 pictures
  canvas.pOffsetTables[5] = new int32_t[2]();  // "resmap1.bin" is never written
  // Module 0 shows image 3 (10 x 10); frame 0 places it once.
  canvas.pModules = new int32_t[4]{3 << 22, (10 << 12) | 10, 255, (100 << 16) | 100};
  canvas.pFrames = new int32_t*[1]{new int32_t[2]{0x80200, 0}};
  canvas.pAnimKinds = new int32_t[2]{1 << 4, 2 << 4};
  canvas.pAnimFrameLists = new int16_t**[2]{new int16_t*[1]{new int16_t[1]{0}}, new int16_t*[0]};
  canvas.pImages = new Image*[80]();
  canvas.pImageRefs = new int32_t[80]();
  canvas.pGame = new Game(&canvas, 1);

  for (int heroClass : {0, 7, -1}) {
    GameCanvas::MapMeasure measure;
    canvas.measureMap(0, heroClass, &measure);
  }
  for (int missing : {1, 2}) canvas.loadMap(missing, canvas.pGame, true);
  canvas.loadMap(0, canvas.pGame, true);
  canvas.loadMap(0, canvas.pGame, true);
  canvas.initMapStates(true);
  canvas.unloadMap(canvas.pGame);
  zarnfuzz::drainAutoreleased();
  return 0;
}
