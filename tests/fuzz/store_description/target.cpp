// The local store's description (the --store file): the input as its JSON
// text, given directly and as the file the shell names, then what a launch
// asks of the configured store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/main_queue.h"
#include "host/store.h"
#include "tests/fuzz/support/fuzz_support.h"

namespace {

void askAsALaunchDoes(host::LocalStore& store) {
  store.canMakePayments();
  store.transactions();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    host::LocalStore store;
    if (store.configure(std::string(reinterpret_cast<const char*>(data), size))) askAsALaunchDoes(store);
  }
  {
    // Read from a file, a refusal names the file and why.
    host::LocalStore store;
    if (store.configureFromFile(zarnfuzz::writeScratch("store.json", data, size))) askAsALaunchDoes(store);
  }
  // Answers posted for a store that is gone are dropped.
  host::MainQueue::shared().drain();
  return 0;
}
