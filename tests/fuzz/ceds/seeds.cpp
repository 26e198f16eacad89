#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/CedsFile.h"

namespace {

zarnformats::CedsPatch patch(int image, int w, int h, int opacity) {
  zarnformats::CedsPatch p;
  p.image = image;
  p.width = w;
  p.height = h;
  p.opacity = opacity;
  return p;
}

}  // namespace

ZARN_FUZZ_SEEDS(ceds) {
  // Three patches (one see-through, one invisible), two actions with boxes
  // and a frameless third.
  zarnformats::CedsFile c;
  c.patches = {patch(1, 8, 8, 255), patch(1, 4, 4, 300), patch(207, 8, 8, 255)};
  c.patches[1].rotation = 45;
  c.patches[1].scaleX = 2.0;
  c.name = "walk";
  c.baseDelay = -2;
  zarnformats::CedsFrame f;
  f.delay = 3;
  f.firstBoxes = {{1, 2, 3, 4}};
  f.secondBoxes = {{-1, -2, 5, 6}, {0, 0, 1, 1}};
  f.patches = {{0, 1.5, -2.0}, {1, 4, 4}, {2, 0, 0}};
  zarnformats::CedsFrame g;
  g.patches = {{1, -3, 3}};
  c.actions = {{"a", {f, g}}, {"b", {g, g, g}}, {"c", {}}};
  seeds.add("three-actions.cedS", zarnfuzz::text(zarnformats::writeCeds(c)));

  // No patch records: logged, and the rest read.
  zarnformats::CedsFile empty;
  empty.actions = {{"idle", {zarnformats::CedsFrame{}}}};
  seeds.add("no-patches.cedS", zarnfuzz::text(zarnformats::writeCeds(empty)));
}
