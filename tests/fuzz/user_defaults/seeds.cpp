// Seeds written by the user defaults themselves.
#include <string>

#include "host/user_defaults.h"
#include "tests/fuzz/support/seeds.h"
#include "tests/support/temp_dir.h"

ZARN_FUZZ_SEEDS(user_defaults) {
  const zarntest::TempDir dir;
  const std::string path = dir.file("defaults.json");
  {
    // This object is scoped so that it is gone before the file is read back, once synchronize has
    // written the four typed values to defaults.json.
    host::UserDefaults defaults(path);
    defaults.setString("kAppiraterCurrentVersion", "1.0");
    defaults.setInteger("kAppiraterUseCount", 3);
    defaults.setDouble("kAppiraterReminderRequestDate", 1.7e9);
    defaults.setBool("kAppiraterRatedCurrentVersion", true);
    defaults.synchronize();
  }
  seeds.add("written.json", zarntest::readFile(path));
  seeds.add("empty", "");
  // These are 58000 nested arrays under one key, the depth the damaged-files test also launches
  // the program with.
  const int levels = 58000;
  seeds.add("nested-58000-levels.json", "{\"deep\": " + std::string(levels, '[') + std::string(levels, ']') + "}");
}
