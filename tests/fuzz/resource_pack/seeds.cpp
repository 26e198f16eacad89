/*
 * Builds three resource packs from one ContentPack and writes each as the input the target splits.
 * The second lists UI picture 40, past the 12 the pack declares; the third brings the pictures
 * back inside and drops the screen block.
 */
#include "tests/fuzz/support/seed_writers.h"
#include "tests/fuzz/support/seeds.h"
#include "tools/formats/ResourcePack.h"

namespace {

// The target's takePart reads this count back as a four-byte length in front of the bytes.
std::string lengthPrefixed(const zarnformats::Bytes& bytes) {
  zarnformats::ByteWriter w;
  w.writeInt(static_cast<std::int64_t>(bytes.size()));
  w.writeBytes(bytes);
  return zarnfuzz::text(w.bytes());
}

}  // namespace

ZARN_FUZZ_SEEDS(resource_pack) {
  using zarnformats::Frame;
  using zarnformats::Module;
  zarnformats::ContentPack p;
  p.imageCount = 12;
  p.mapCount = 2;
  p.texts = {"a", "b"};
  p.scripts = {1};
  p.frameData = {4, 5};
  p.modules = {Module{1, 0, 0, 0, 10, 4}, Module{207, 2, 3, 1, 1, 1}};
  Frame f;
  f.parts = {{0, 0, 0}, {4, -4, 1, true}, {2, 2, 1}};
  f.attribute = 1;
  p.frames = {f, Frame{{{1, 1, 0}}, {}}};
  p.animRows = {{zarnformats::animKindWord(1), {{0, 1}}}};
  p.screen = zarnformats::ScreenBlock{1, 480, 320, {1, 2}};
  p.variantLists = {{1, 2}, {3}};
  p.uiGroups = {{{1, 2}, {1}, {0, 1}}, {{}, {}, {1}}};
  zarnformats::PackFiles files = zarnformats::buildPack(p);
  // resUI gets no length, since the target takes whatever follows the two counted parts as that
  // file.
  seeds.add("small-pack.bin", lengthPrefixed(files.res) + lengthPrefixed(files.resFrame) +
                                  zarnfuzz::text(files.resUI));
  // A UI group naming a picture past the 12 the pack declares: logged, never
  // loaded.
  p.uiGroups[0].images = {1, 40};
  files = zarnformats::buildPack(p);
  seeds.add("ui-picture-past-the-pack.bin", lengthPrefixed(files.res) + lengthPrefixed(files.resFrame) +
                                                zarnfuzz::text(files.resUI));
  // Back inside the 12 declared pictures, so the third seed differs from the first only in having
  // no screen block.
  p.uiGroups[0].images = {1, 2};
  // Resetting the optional screen block leaves the pack without one.
  p.screen.reset();
  files = zarnformats::buildPack(p);
  seeds.add("no-screen-block.bin", lengthPrefixed(files.res) + lengthPrefixed(files.resFrame) +
                                       zarnfuzz::text(files.resUI));
}
