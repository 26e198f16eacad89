#include "game/runtime/PackItem.h"

#include "game/runtime/InputStream.h"

namespace {

// The first window: larger than the content's groups and sets, so most
// items take one read.
constexpr uint64_t kFirstWindow = 16 * 1024;

// Whether `offset` lies past the end of the pack, so that nothing of the
// item can be there whatever the pack holds.
bool pastEnd(const char* pack, uint64_t offset) {
  const int64_t length = RVX::InputStream::resourceLength(pack);
  return length >= 0 && offset > static_cast<uint64_t>(length);
}

}  // namespace

PackRead readPackItem(const char* pack, uint64_t offset,
                      const std::function<void(RVX::InputStream&)>& read,
                      const std::function<void()>& drop) {
  for (uint64_t window = kFirstWindow;; window *= 2) {
    RVX::InputStream in;
    if (!in.openResourcePart(pack, offset, window)) return PackRead::kNoFile;
    read(in);
    if (!in.failed()) return PackRead::kWhole;
    if (in.reachesFileEnd()) return pastEnd(pack, offset) ? PackRead::kPastEnd : PackRead::kCut;
    drop();
  }
}

std::string unreadablePack(const char* pack) {
  const std::string why = RVX::InputStream::resourceProblem(pack);
  return std::string(pack) + " cannot be read" + (why.empty() ? "" : " (" + why + ")");
}

std::string offsetPastPack(const char* index, const std::string& item, uint64_t offset,
                           const char* pack, uint64_t packLength) {
  return std::string(index) + " gives " + item + " the offset " + std::to_string(offset) +
         ", past the end of " + pack + " (" + std::to_string(packLength) + " bytes)";
}
