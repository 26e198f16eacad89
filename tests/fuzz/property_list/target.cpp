// Property-list files read as dictionaries, as arrays and as a file-name alias
// list.
#include <cstddef>
#include <cstdint>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/platform/CCFileUtils.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // All three readers below take this same file.
  zarnfuzz::writeScratch("input.plist", data, size);
  e2d::CCFileUtils* files = e2d::CCFileUtils::shared();
  // Either reader may refuse the input; only a non-null result is released.
  if (e2d::CCDictionary* dictionary = files->readDictionaryFile("input.plist")) dictionary->releaseRef();
  if (e2d::CCArray* array = files->readArrayFile("input.plist")) array->releaseRef();
  files->loadFilenameAliasesFromFile("input.plist");
  // a.png is the name the aliases seed maps to b.png, so a loaded alias table is consulted.
  files->aliasedFilename("a.png");
  // Clears the aliases, so the next input starts without any.
  files->setFilenameAliases(nullptr);
  // Releases what the readers left in the autorelease pool.
  zarnfuzz::drainAutoreleased();
  return 0;
}
