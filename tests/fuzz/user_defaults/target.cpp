// The user defaults file ("defaults.json"): the input as the file, read
// back through every typed getter, then written again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/user_defaults.h"
#include "tests/fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = zarnfuzz::writeScratch("defaults.json", data, size);
  host::UserDefaults defaults(path);
  for (const char* key : {"kAppiraterCurrentVersion", "kAppiraterUseCount", "kAppiraterRatedCurrentVersion",
                          "kAppiraterReminderRequestDate", "missing"}) {
    defaults.hasKey(key);
    defaults.stringForKey(key);
    defaults.integerForKey(key);
    defaults.doubleForKey(key);
    defaults.boolForKey(key);
  }
  defaults.setInteger("written", 1);
  defaults.synchronize();
  return 0;
}
