/*
 * Writes three map files from one MapFile: a small 3 x 2 map, the same map listing picture 90 as
 * well, and a 200 x 1 map with no tile attributes or trigger sets.
 */
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/MapFile.h"

ZARN_FUZZ_SEEDS(map_file) {
  zarnformats::MapFile m;
  m.name = "field";
  m.imageIds = {3, 4, 5};
  m.imageIds2 = {1};
  m.triggerSets = {{{"hello"}, {1, 2}}, {{}, {3}}};
  m.header = {2, 0, 8, 16, 24, 0, 16, 2, 8, 0xFC, 32, 16};
  m.cellMasks = {1, 2, 3, 4, 5};
  m.tileAttributes = {10, 11};
  m.buildingRows = {1};
  m.unitRows = {0, 1, 7};
  m.columns = 3;
  m.rows = 2;
  // Six tiles fill the 3 columns by 2 rows.
  m.tiles = {1, 2, 3, 4, 5, 6};
  seeds.add("small-map.bin", zarnfuzz::text(zarnformats::writeMapFile(m)));
  // A picture past the 80 the pack declares: logged, never loaded.
  m.imageIds.push_back(90);
  seeds.add("picture-past-the-pack.bin", zarnfuzz::text(zarnformats::writeMapFile(m)));
  // Removing the 90 again leaves the wide map with pictures 3 to 5 only.
  m.imageIds.pop_back();
  m.tileAttributes.clear();
  m.triggerSets.clear();
  m.columns = 200;
  m.rows = 1;
  // All 200 x 1 cells get tile 7, so the count matches columns times rows.
  m.tiles.assign(200, 7);
  seeds.add("wide-map.bin", zarnfuzz::text(zarnformats::writeMapFile(m)));
}
