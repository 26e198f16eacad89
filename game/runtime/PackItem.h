#pragma once
// Reading one item of a resource pack (a UI group of "resUI.bin", a data set
// of "resDataSets.bin") from the bytes at its offset, without reading the
// rest of the file: an item costs what it holds, however large the file.
#include <cstdint>
#include <functional>
#include <string>

namespace RVX {
class InputStream;
}

// How reading one item of a pack ended.
enum class PackRead {
  kWhole,     // the item was read whole
  kCut,       // the file ends inside the item, or where it starts
  kPastEnd,   // the offset "res.bin" gives the item lies past the file's end
  kNoFile,    // the pack cannot be read
  kNoOffset,  // "res.bin" gives the item no offset
};

// Runs `read` over a window of the pack that starts at `offset`. While the
// item runs past the window and the file goes on, `drop` undoes what `read`
// kept and the window doubles. On kCut what `read` kept of the item stays.
// An offset past the file's end gives kPastEnd: the offset is wrong, not
// the pack.
PackRead readPackItem(const char* pack, uint64_t offset,
                      const std::function<void(RVX::InputStream&)>& read,
                      const std::function<void()>& drop);

// The refusal of a pack that cannot be read, alike for every pack: its
// name, "cannot be read" and why ("resUI.bin cannot be read (No such file
// or directory)").
std::string unreadablePack(const char* pack);

// The refusal of an item whose offset, as the index `index` gives it, lies
// past the end of its pack, alike for every table read through the index's
// offsets: the index is to blame ("res.bin gives data set 7 the offset
// 70000, past the end of resDataSets.bin (5000 bytes)").
std::string offsetPastPack(const char* index, const std::string& item, uint64_t offset,
                           const char* pack, uint64_t packLength);
