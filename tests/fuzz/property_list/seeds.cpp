/*
 * Seeds property lists: two made by the engine's own writer from dictionaries built in memory, one
 * written by hand with the element kinds that writer does not make, and one nested 10,000
 * dictionaries deep. The objects built here come from the engine's create functions, and all
 * autorelease pools are drained at the end.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/temp_dir.h"

namespace {

// A file written by the engine's own property-list writer.
std::string written(e2d::CCDictionary* dictionary) {
  // The file is read back into a string here, while dir is still in scope.
  zarntest::TempDir dir;
  const std::string path = dir.file("seed.plist");
  e2d::CCFileUtils::shared()->writeDictionaryFile(dictionary, path);
  return zarntest::readFile(path);
}

// Stores value as a CCString under key.
void put(e2d::CCDictionary* d, const std::string& key, const std::string& value) {
  d->putByString(e2d::CCString::createFrom(value), key);
}

}  // namespace

ZARN_FUZZ_SEEDS(property_list) {
  e2d::CCDictionary* root = e2d::CCDictionary::createEmpty();
  // A value holding '&', a character XML text cannot hold bare.
  put(root, "name", "snow & ice");
  put(root, "count", "3");
  // An array of a string and an empty dictionary, so the written file nests one container kind in
  // the other.
  e2d::CCArray* list = e2d::CCArray::createReserve(2);
  list->append(e2d::CCString::createFrom("a"));
  list->append(e2d::CCDictionary::createEmpty());
  root->putByString(list, "list");
  seeds.add("values.plist", written(root));

  // The shape of an alias list: a metadata dictionary and a filenames dictionary; it maps a.png to
  // b.png, the name the target looks up.
  e2d::CCDictionary* aliases = e2d::CCDictionary::createEmpty();
  e2d::CCDictionary* metadata = e2d::CCDictionary::createEmpty();
  put(metadata, "version", "1");
  e2d::CCDictionary* names = e2d::CCDictionary::createEmpty();
  put(names, "a.png", "b.png");
  aliases->putByString(metadata, "metadata");
  aliases->putByString(names, "filenames");
  seeds.add("aliases.plist", written(aliases));

  // The element kinds the writer does not make: numbers, flags, data, dates,
  // and an integer too wide for 64 bits.
  seeds.add("kinds.plist",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>"
            "<key>i</key><integer>-12</integer><key>r</key><real>0.5</real>"
            "<key>t</key><true/><key>f</key><false/><key>d</key><data>AAEC</data>"
            "<key>w</key><date>2020-01-01T00:00:00Z</date>"
            "<key>big</key><integer>18446744073709551615</integer>"
            "<key>a</key><array><integer>7</integer><array/></array></dict>\n</plist>\n");
  // Containers nested far past the depth limit (too large to keep as a
  // regression input).
  std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
  // Each level opens a dict whose key k holds the next dict; all 10,000 are closed after.
  for (int i = 0; i < 10000; ++i) deep += "<dict><key>k</key>";
  for (int i = 0; i < 10000; ++i) deep += "</dict>";
  seeds.add("nested-10000-levels.plist", deep + "\n</plist>\n");
  // Drains every autorelease pool, so objects put there while building the seeds do not outlive
  // this function.
  e2d::CCAutoreleasePoolStack::shared()->drainAll();
}
