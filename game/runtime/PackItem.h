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

// Where an item of a pack is read from: the offset that entry `entry` of
// offset table `table` of the index ("res.bin") gives it, in the pack of
// `packLength` bytes that the table points into.
struct PackOffset {
  const char* index;
  int table;
  int entry;
  int64_t offset;
  const char* pack;
  uint64_t packLength;
};

// The index's part in the refusal of an item read at one of its offsets,
// alike for every such table: the offset, the entry and table that give it,
// and where it falls in the pack ("res.bin gives data set 7 the offset
// 70000 at entry 7 of its table 1, past the end of resDataSets.bin (5000
// bytes)"; inside the pack "6 bytes before the end of", at its end "at
// the end of", below 0 "before the start of").
std::string offsetGiven(const PackOffset& at, const std::string& item);

// The refusal of an item that its pack ends inside or before (`cut`, as
// "inside UI group 24"): the pack may be short, or the index's offset
// wrong, so both are named ("resUI.bin ends inside UI group 24: res.bin
// gives it the offset 51234 at entry 24 of its table 4, 6 bytes before the
// end of resUI.bin (51240 bytes)"). `item` names the item after "gives".
std::string packEndsAt(const PackOffset& at, const std::string& cut, const std::string& item);
