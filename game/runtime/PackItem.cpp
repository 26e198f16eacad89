/*
 * Reads one item of a resource pack through a window of bytes at its offset, widening the window
 * until the item fits. It also builds the refusal texts for packs and offsets that fail.
 * readPackItem opens a fresh stream for each attempt and leaves the caller's read and drop
 * callbacks to fill and undo their own state. Once a read hits the file's end, pastEnd tells a
 * wrong offset from a short pack. offsetGiven places an offset against the pack's length, and
 * packEndsAt puts the pack's name and where it stops in front of that text.
 */
#include "game/runtime/PackItem.h"

#include "game/runtime/InputStream.h"

namespace {

// The first window: larger than the content's groups and sets, so most
// items take one read.
constexpr uint64_t kFirstWindow = 16 * 1024;

// Whether `offset` lies past the end of the pack, so that nothing of the
// item can be there whatever the pack holds.
bool pastEnd(const char* pack, uint64_t offset) {
  // A negative length counts as unknown, and then no offset is judged past the end. An offset
  // equal to the length is not past it: a 5000-byte pack gives kPastEnd for offset 5001 and kCut
  // for 5000.
  const int64_t length = RVX::InputStream::resourceLength(pack);
  return length >= 0 && offset > static_cast<uint64_t>(length);
}

}  // namespace

PackRead readPackItem(const char* pack, uint64_t offset,
                      const std::function<void(RVX::InputStream&)>& read,
                      const std::function<void()>& drop) {
  // The windows run 16384, 32768, 65536 bytes and on; the loop is left only through a return.
  for (uint64_t window = kFirstWindow;; window *= 2) {
    RVX::InputStream in;
    if (!in.openResourcePart(pack, offset, window)) return PackRead::kNoFile;
    read(in);
    if (!in.failed()) return PackRead::kWhole;
    // A failure short of the file's end means only the window was too small. A failure at the
    // file's end puts the fault on the pack or the offset, and no retry could help.
    if (in.reachesFileEnd()) return pastEnd(pack, offset) ? PackRead::kPastEnd : PackRead::kCut;
    // drop runs only before a retry, which is why what read kept survives on kCut.
    drop();
  }
}

std::string unreadablePack(const char* pack) {
  const std::string why = RVX::InputStream::resourceProblem(pack);
  // With an empty reason the text has no brackets: "resUI.bin cannot be read".
  return std::string(pack) + " cannot be read" + (why.empty() ? "" : " (" + why + ")");
}

std::string offsetGiven(const PackOffset& at, const std::string& item) {
  std::string where;
  // Negative offsets are settled first, so the casts below only ever see non-negative values.
  if (at.offset < 0) {
    where = "before the start of ";
  } else if (static_cast<uint64_t>(at.offset) > at.packLength) {
    where = "past the end of ";
  } else if (static_cast<uint64_t>(at.offset) == at.packLength) {
    where = "at the end of ";
  } else {
    // Example: a pack of 51240 bytes and offset 51234 leave 6, giving "6 bytes before the end of";
    // a single byte left gives the singular "byte".
    const uint64_t left = at.packLength - static_cast<uint64_t>(at.offset);
    where = std::to_string(left) + (left == 1 ? " byte" : " bytes") + " before the end of ";
  }
  return std::string(at.index) + " gives " + item + " the offset " + std::to_string(at.offset) + " at entry " +
         std::to_string(at.entry) + " of its table " + std::to_string(at.table) + ", " + where + at.pack + " (" +
         std::to_string(at.packLength) + " bytes)";
}

std::string packEndsAt(const PackOffset& at, const std::string& cut, const std::string& item) {
  return std::string(at.pack) + " ends " + cut + ": " + offsetGiven(at, item);
}
