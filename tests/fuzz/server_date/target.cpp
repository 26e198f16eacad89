// The "Date" header of the time server's answer, as the server day reads it.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "game/app/ServerDate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string header(reinterpret_cast<const char*>(data), size);
  std::tm out{};
  if (shiftedServerClock(&header, &out) && (out.tm_mday < 1 || out.tm_mday > 31)) __builtin_trap();
  return 0;
}
