#include "game/runtime/PackItem.h"

#include "game/runtime/InputStream.h"

namespace {

// The first window: larger than the content's groups and sets, so most
// items take one read.
constexpr uint64_t kFirstWindow = 16 * 1024;

}  // namespace

PackRead readPackItem(const char* pack, uint64_t offset,
                      const std::function<void(RVX::InputStream&)>& read,
                      const std::function<void()>& drop) {
  for (uint64_t window = kFirstWindow;; window *= 2) {
    RVX::InputStream in;
    if (!in.openResourcePart(pack, offset, window)) return PackRead::kNoFile;
    read(in);
    if (!in.failed()) return PackRead::kWhole;
    if (in.reachesFileEnd()) return PackRead::kCut;
    drop();
  }
}

std::string unreadablePack(const char* pack) {
  const std::string why = RVX::InputStream::resourceProblem(pack);
  return std::string(pack) + " cannot be read" + (why.empty() ? "" : " (" + why + ")");
}
