#pragma once
// The process's resident-memory high-water mark, for tests that check a
// reader does not hold what a misbehaving peer sends. Being a high-water
// mark, a rise shows memory that was held; no rise proves nothing if the
// process had already peaked higher.
#include <sys/resource.h>

namespace zarntest {

inline long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace zarntest
