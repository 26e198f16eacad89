// Dates written the way web servers write them (strftime in UTC).
#include <ctime>
#include <string>

#include "tests/fuzz/support/seeds.h"

ZARN_FUZZ_SEEDS(server_date) {
  for (time_t t : {time_t{1735763400}, time_t{1740758400}, time_t{1735689540}}) {
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    seeds.add(std::to_string(t), text);
  }
  seeds.add("zone", "Wed, 01 Jan 2025 20:30:00 CET");
}
