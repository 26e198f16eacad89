#include <string>

#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(json_description) {
  seeds.add("stream.json", R"({"files": [{"type": "stream", "path": "res_En/a.bin", "fields": [
      {"int": 5}, {"short": -2}, {"utf": "text"}, {"array": "int16", "values": [1, 2]},
      {"dataset": {"columns": [{"name": "n", "string": 0}, {"name": "v", "int": 0, "width": 8}],
                   "records": [{"n": "x", "v": 3}]}}]}]})");
  seeds.add("save.json", R"({"files": [{"type": "save", "path": "gameSave1", "fields": [{"byte": 1}, {"float": 0.5}]}]})");
  seeds.add("map.json", R"({"files": [{"type": "map", "path": "m", "columns": 2, "rows": 1, "tiles": [1, 2]}]})");
  // A value nested 70,000 levels deep where an integer belongs (too large to
  // keep as a regression input).
  seeds.add("deeply-nested-value.json", R"({"files": [{"type": "map", "path": "m", "rows": 1, "columns": )" +
                                            std::string(70000, '[') + std::string(70000, ']') + "}]}");
  // Control bytes where a refusal quotes them: in a type, a path and a key.
  seeds.add("control-byte-type.json", R"({"files": [{"type": "map\u0000x", "path": "m"}]})");
  seeds.add("control-byte-path.json", R"({"files": [{"type": "stream", "path": "a\u0000\u001b", "fields": []}]})");
  seeds.add("control-byte-key.json", R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset":
      {"columns": [{"name": "n", "int": 0}], "records": [{"n\u0007": 1}]}}]}]})");
  seeds.add("picture.json", R"({"files": [{"type": "png", "path": "p.png", "width": 2, "height": 2, "fill": "#ff000080"}]})");
}
