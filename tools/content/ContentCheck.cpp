/*
 * Checks content descriptions before they are packed, collecting problems as "where: what" lines.
 * checkContent first refuses every description whose nesting or value shapes are wrong, then sorts
 * the described files into pack, map and ceds lists, fills absent keys and registers each copy's
 * place with Places. For each pack, indexProblems checks the indexes and sizes the rules follow
 * and, with pictures, the module rectangles; only a pack without such problems gets a Checker.
 * Checker::pack copies the pack's tables, gathers per-map state and runs the rules in an order
 * later ones rely on, the scripts filling named maps and arrival cells before the map-number and
 * HUD rules read them. A WrongType raised while a rule reads a value is reported at that value's
 * place.
 */
#include "tools/content/ContentCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "game/runtime/UiGroups.h"
#include "tools/content/DigitFit.h"
#include "tools/content/ExitQuestionCheck.h"
#include "tools/content/HudClearance.h"
#include "tools/content/PanelCheck.h"
#include "tools/content/ScreenFit.h"
#include "tools/content/StageCheck.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/QuotedText.h"
// What the rules read, checked before they run.
#include "tools/content/DescriptionShape.h"
#include "tools/content/DescriptionValues.h"
#include "tools/content/ModuleFit.h"
#include "tools/content/PackToolCheck.h"
#include "tools/content/PictureFolder.h"

namespace zarncontent {
namespace {

using nlohmann::json;

// uiGroups and the screens expect groups 0 to 26; the count is compared with the size of the
// pack's uiGroups array.
constexpr int kFixedGroups = 27;

// Parts the screens read, as "group:frames:parts" with ranges "a-b".
const char* const kUiParts =
    "0:4:10 0:10:0 "
    "1:0:0-3 1:1:1-5 1:3:1-7 1:4:2 1:5:1-4 1:5:6-7 1:6:1-2 1:6:6 1:7:1-3 1:11:1 1:12:1 1:13:0-1 "
    "2:0:2-3 2:2:0 2:11-14:0 2:18:0 "
    "3:0:0-1 3:0:4-13 3:0:19-21 3:0:25-27 3:0:42-43 3:1:0-7 3:1:10-11 3:1:13 3:1:20-22 3:1:30 3:1:42-47 "
    "3:2-3:0 3:2-3:2 3:4:0-12 3:6:0-12 3:7:0-11 3:8:0-27 3:8:34 3:9:0 3:9:6 3:10:0 3:12:0-9 3:13:0-12 "
    "3:14:0-9 3:15:0-1 3:17:0-10 3:18:0-12 3:20:0-1 3:21:0-1 3:22:0-8 3:23:0-1 3:24:0-9 3:25:0-27 3:28:3 "
    "3:29:0-1 3:30:0-9 3:32-34:0-9 3:35:0-2 3:36:0 3:37:0-2 3:38:0-10 3:39:0-9 3:42:0 "
    "4:0:0-4 4:0:7 4:1:1-8 4:2:0-11 "
    "6:0:0-7 7:0:0-7 8:0-3:0 10:0-11:0 11:0-1:0-63 12:0-3:0 13:0-3:0 14:0:0-3 "
    "15:0:0-1 15:0:10-20 15:0:27-45 15:1:10-17 15:1:26-33 15:1:39-54 15:2:27-32 15:2:105-107 15:3-4:21-26 15:5:0 "
    "16:1:1-2 16:1:4-10 16:2:1 16:2:3-9 16:3:2 16:3:5 18:0-7:0 "
    "20:0:1-5 20:5:1-8 20:6:0-6 20:7:0-1 21:0:1-2 21:2:1-3 21:3:0-7 22:0-11:0 23:0-14:0 "
    "24:0:4-5 24:0:7-10 24:0:20-24 24:0:28 24:0:32 24:0:42-43 24:0:46 24:1:10 24:1:20 24:1:23-26 24:1:28 "
    "24:1:30 24:1:33-47 24:2:6-7 24:2:9-10 24:2:14-45 24:2:47-48 24:4:1-62 24:5:2 24:5:4-6 24:5:10 "
    "24:8:0-2 24:8:11-17 24:8:19 24:8:21 24:9:0-3 24:9:21 24:13:0-1 24:14:0-3 24:15:2-3 24:15:6-9 24:16:8-11 "
    "24:17:0-1 24:18:0-1 24:19:1 24:19:3 24:19:5-26 24:19:28 24:20:0-2 24:20:6-8 24:21:0-9 24:21:11 "
    "24:21:18-19 24:22:0-8 24:23:0-8 24:25:0-8 24:26:0-8 24:29:0-8 24:31:2-14 24:31:16-18 24:32:2-15 "
    "24:32:19-21 24:33:3-4 24:33:8-10 24:33:13-14 24:34:1-2 24:35-37:2 24:38:1-2 24:40:0 "
    "25:0-1:0-1 25:0-1:4 25:2:0-4 25:2:8";

// The hot zones that one screen (one panel of it) has live at the same time,
// as "group:frames:parts:WxH" rectangles centred on the parts' anchors around
// the screen centre. A touch goes to the first zone registered that holds it,
// so zones of one screen must not share a pixel (edges count, as in the hit
// test). The menu screens' tab boxes (60 x 40) are tested before any zone;
// a row marked "~" is one whose own boxes may overlap each other (the menu
// bar's: the last tab hit wins), but not the screen's other zones.
struct ScreenZones {
  // Name used in problem lines, and the key liveZones looks a screen up by.
  const char* screen;
  // Tokens in the form of kUiParts plus a "WxH" zone size, each optionally prefixed by "~".
  const char* zones;
};
// touchZones checks each entry on its own, so zones of different screens may overlap each other.
const ScreenZones kScreenZones[] = {
    {"goods screen", "24:1:30:40x40 24:1:23-26:40x40 24:1:33-47:40x40 24:17:0-1:40x40 24:20:1-2:40x40 ~24:21:0-8:60x40"},
    {"goods equipment menu", "1:3:6:60x60 1:3:1-5:160x30 1:3:7:60x30"},
    {"goods item menu", "1:3:6:60x60 1:6:1-2:160x30 1:6:6:60x30"},
    {"goods description", "24:34:1:60x60"},
    {"goods enchant panel", "24:32:2:60x60 24:32:20:100x60 24:20:7-8:60x60 24:32:3-14:44x44"},
    {"goods inlay panel", "24:31:2:60x60 24:31:17:100x60 24:20:7-8:60x60 24:35-37:2:44x44 24:31:3-14:44x44"},
    {"goods refine panel", "24:33:14:60x60 24:33:9:60x60 24:33:4:60x60"},
    {"item shop", "24:19:3:40x40 24:19:5-25:40x40 24:18:0-1:40x40 24:19:26:40x40"},
    {"single-item offer", "20:0:2:100x100 20:0:3:50x50"},
    {"system screen", "24:8:21:60x60 24:8:0-2:130x40 ~24:21:0-8:60x40 24:8:13-17:40x40 24:8:19:40x40"},
    {"world map", "24:4:1:40x40 ~24:21:0-8:60x40 24:4:3-62:16x16"},
};
// The world map's points: part m + 2 of its frame (group 24 frame 4) for
// maps 1-60, of which those of maps 1-45 take taps. A point must show on the
// narrowest canvas (448 x 320 around the centre), with its 16 x 16 zone.
constexpr int kWorldMapGroup = 24, kWorldMapFrame = 4, kFirstMapPoint = 1, kLastTappedPoint = 45;
// Half the narrowest canvas less half the 16-pixel zone: 224 - 8 = 216 across and 160 - 8 = 152
// down, so a point at dx 216 still has its whole zone inside the 448-wide canvas.
constexpr int kPointReachX = 224 - 8, kPointReachY = 160 - 8;
// A zone wholly outside the largest screen (800 x 480 around the centre)
// cannot be touched.
constexpr int kReachX = 400, kReachY = 240;

// "3-7" gives {3, 7} and "5" gives {5, 5}; the strings parsed are the constant tables above.
std::pair<int, int> range(const std::string& s) {
  const auto dash = s.find('-');
  if (dash == std::string::npos) return {std::stoi(s), std::stoi(s)};
  return {std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1))};
}

// Minimum rows of the data sets the game indexes directly.
const std::map<int, int> kMinRows = {{1, 2}, {3, 93}, {6, 52}, {10, 6}, {11, 8}, {13, 5}};
// Names for problem lines, indexed by set number; dataSets requires all fourteen sets.
const char* const kSetNames[14] = {"skillTable", "unitTable", "actionTable", "equipTable", "kitTable",
                                   "stuffTable", "itemTable", "taskTable", "treasureTable", "affixTable",
                                   "weaponOfferTable", "armourOfferTable", "stageTable", "itemOfferTable"};

// Empty fields are kept: "a//b" gives {"a", "", "b"} and an empty string gives one empty element,
// so element 0 always exists.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Where each value of the descriptions sits. The checker reads copies of the
// descriptions' parts; each copy is known with the place of its original,
// and a value is found in them by its address.
class Places {
 public:
  // The copy is known by its address together with the file and path of the value it was copied
  // from.
  void add(const json* copy, std::string file, std::string path) {
    roots_.push_back({copy, std::move(file), std::move(path)});
  }
  // A copy of a value that has a place.
  void addCopyOf(const json* copy, const json* original) {
    // A copy whose original has no registered place stays unregistered, so a WrongType raised in
    // it falls back to naming the pack.
    std::string file, path;
    if (find(original, &file, &path)) add(copy, file, path);
  }
  // Roots are searched in the order added and the first holding the value wins; the path found
  // begins with that root's path.
  bool find(const json* value, std::string* file, std::string* path) const {
    for (const Root& root : roots_) {
      std::string below = root.path;
      if (search(*root.copy, value, &below)) {
        *file = root.file;
        *path = below;
        return true;
      }
    }
    return false;
  }

 private:
  struct Root {
    const json* copy;
    std::string file, path;
  };
  // The rules read values a few levels deep only: the search goes no deeper
  // than that, so a deeply nested value elsewhere costs no deep recursion.
  static constexpr int kDeepestRead = 12;
  // The match is by address, not by equal value, so only the very node a rule read is found. Keys
  // and indexes are appended while descending and cut back on each miss: under the root
  // "files[2]", part 3 of its frames gives "files[2].frames[3]". With an empty root path the first
  // key gets no leading dot.
  static bool search(const json& at, const json* value, std::string* path, int depth = 0) {
    if (&at == value) return true;
    if (depth >= kDeepestRead) return false;
    const std::size_t length = path->size();
    if (at.is_object()) {
      for (auto it = at.begin(); it != at.end(); ++it) {
        *path += (length == 0 ? "" : ".") + zarnformats::placeKey(it.key());
        if (search(*it, value, path, depth + 1)) return true;
        path->resize(length);
      }
    } else if (at.is_array()) {
      for (std::size_t i = 0; i < at.size(); ++i) {
        *path += "[" + std::to_string(i) + "]";
        if (search(at[i], value, path, depth + 1)) return true;
        path->resize(length);
      }
    }
    return false;
  }
  std::vector<Root> roots_;
};

// The fields decode splits a 32-bit command word into.
struct Command {
  int type, sub, op;
  std::int64_t o;   // operand bits
  // Inclusive bit range hi..lo of the operand: bits(19, 14) shifts by 14 and keeps 6 bits (mask
  // 63).
  int bits(int hi, int lo) const { return static_cast<int>((o >> lo) & ((1LL << (hi - lo + 1)) - 1)); }
};

// Cell (x, y) of a map description: tiles as rows, as one flat list, or absent.
std::int64_t cellOf(const json& m, int x, int y) {
  // Cells outside the map or past the tile data read as 0, an empty cell. In a flat list with 10
  // columns, (3, 2) is entry 23; the x bound uses the column count in both layouts.
  const json& tiles = m["tiles"];
  const int F = static_cast<int>(num(m["columns"]));
  if (tiles.empty() || x < 0 || y < 0 || x >= F) return 0;
  if (tiles[0].is_array()) {
    if (static_cast<std::size_t>(y) >= tiles.size() || static_cast<std::size_t>(x) >= tiles[static_cast<std::size_t>(y)].size()) return 0;
    return num(tiles[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
  }
  const auto i = static_cast<std::size_t>(y * F + x);
  return i < tiles.size() ? num(tiles[i]) : 0;
}

// One field of a cell: 1 tile, 2 building, 3 unit, 4 trigger id (the map's
// shift byte and mask of that field).
int fieldOf(const json& m, std::int64_t cell, int field) {
  // Field n's shift is header byte n and its mask cellMasks[n - 1]; a header that is not 12 bytes,
  // or masks that are not 5, make every field read 0.
  const json& h = m["header"];
  const json& masks = m["cellMasks"];
  if (h.size() != 12 || masks.size() != 5) return 0;
  // As the game reads a cell: a shift outside the 32-bit word gives 0.
  const std::int64_t shift = num(h[static_cast<std::size_t>(field)]);
  if (shift < 0 || shift > 31) return 0;
  return static_cast<int>((cell >> shift) & num(masks[static_cast<std::size_t>(field - 1)]));
}

// Ids that a map's cells give in one field.
std::set<int> placedIds(const json& m, int field) {
  // A field value of 0 means nothing is placed, so only positive ids are kept.
  std::set<int> ids;
  const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
  for (int y = 0; y < G; ++y)
    for (int x = 0; x < F; ++x)
      if (const int id = fieldOf(m, cellOf(m, x, y), field); id > 0) ids.insert(id);
  return ids;
}

// Top four bits the type, then four the sub id, four the opcode and the low 20 the operand:
// 0x41100000 decodes as type 4, sub 1, opcode 1, operand 0.
Command decode(std::int64_t w) {
  const auto u = static_cast<std::uint32_t>(w);
  return Command{static_cast<int>(u >> 28), static_cast<int>((u >> 24) & 15), static_cast<int>((u >> 20) & 15),
                 static_cast<std::int64_t>(u & 0xFFFFF)};
}

// --- what the rules rely on -----------------------------------------------------
// The rules read the descriptions' keys and follow their indexes (a part's
// module, a group's or a row's frames, a map's rows) without checking each
// read. So before they run, every description must nest no deeper than it
// needs to and hold values of the kinds the rules read, each number within
// the field that stores it (DescriptionShape.h), and every key they read
// that a description leaves out is filled in as absent (null, read as
// nothing or 0). Before they run on a pack, its indexes, its map count and
// (with the pictures) whether each module fits its image are checked: a
// pack with any of those wrong is refused with those problems alone.

// The folder a pack's files go to, as the rules find it, without the '/'
// it may end in; empty when it has none (the output folder itself).
std::string packFolder(const json& pack) {
  // A "path" key takes precedence even when it is not a string, and the folder is then empty;
  // "paths" is read only without it. "res_En/" gives "res_En".
  const json& path = member(pack, "path");
  const json& paths = member(pack, "paths");
  std::string folder;
  if (path.is_string()) folder = path.get<std::string>();
  else if (!pack.contains("path") && paths.is_array() && !paths.empty() && paths[0].is_string()) folder = paths[0].get<std::string>();
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

// The number N of the file at path when it is the one the game reads by that
// number from a pack's folder: the folder's file prefix + N + suffix, N
// written as the game writes it (decimal, no sign, no leading zero), as in
// "res_En/resmap4.bin" or "res_En/12.cedS"; none for any other path.
std::optional<int> numberedFile(const std::string& path, const std::string& folder, const std::string& prefix,
                                const std::string& suffix) {
  // The size test leaves at least one digit between prefix and suffix. With folder "res_En",
  // prefix "resmap" and suffix ".bin", "res_En/resmap4.bin" gives 4, while "res_En/resmap04.bin"
  // and "res_En/resmap.bin" give none. Nine digits at most keep stoi within int.
  const std::string start = zarnformats::pathIn(folder, prefix);
  if (path.size() <= start.size() + suffix.size() || path.compare(0, start.size(), start) != 0 ||
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  const std::string digits = path.substr(start.size(), path.size() - start.size() - suffix.size());
  constexpr std::size_t kMostDigits = 9;
  if (digits.size() > kMostDigits || digits.find_first_not_of("0123456789") != std::string::npos ||
      (digits.size() > 1 && digits[0] == '0'))
    return std::nullopt;
  return std::stoi(digits);
}

// Problems of the indexes and sizes the rules follow in one pack and the maps
// of its folder; with the pack's pictures, of modules that do not fit them.
std::vector<std::string> indexProblems(const std::string& file, const json& pack,
                                       const std::vector<std::pair<std::string, json>>& maps, PictureFolder* pictures) {
  // Runs before the Checker, whose rules index these tables without checks; any problem found here
  // keeps the pack from the rules.
  std::vector<std::string> problems;
  auto bad = [&](const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); };
  // Each entry of a list as the rules walk it (a lone value counts as one).
  auto each = [](const json& list, const auto& visit) {
    std::size_t i = 0;
    for (const json& entry : list) visit(entry, i++);
  };
  // Only whole numbers are tested, values of other kinds being left to the shape rules; a valid
  // index n has 0 <= n < table size.
  auto inTable = [&](const json& v, const json& table, const std::string& where, const std::string& what,
                     const std::string& tableName) {
    std::int64_t n = 0;
    if (wholeNumber(v, &n) && (n < 0 || n >= static_cast<std::int64_t>(table.size())))
      bad(where, what + " " + std::to_string(n) + " does not exist (the pack has " + std::to_string(table.size()) + " " +
                     tableName + ")");
  };
  // The rules find a pack's folder from a "path" key or a non-empty "paths" list.
  if (!pack.contains("path") && member(pack, "paths").empty()) bad(file + ": paths", "no path given");
  std::int64_t mapCount = 0;
  // A count of 80 is accepted: it covers maps 0-79.
  if (wholeNumber(member(pack, "mapCount"), &mapCount) && (mapCount < 0 || mapCount > 80))
    bad(file + ": mapCount", "map numbers must stay below 80");
  const json& frames = member(pack, "frames");
  const json& modules = member(pack, "modules");
  const json& rows = member(pack, "animRows");
  // Fields that are not whole numbers keep ModuleRect's defaults. The fit test runs only with
  // pictures, for modules drawnFromPicture accepts, and when the folder has that image.
  each(modules, [&](const json& module, std::size_t m) {
    ModuleRect r;
    const std::pair<std::int64_t*, const char*> fields[] = {
        {&r.image, "image"}, {&r.x, "x"}, {&r.y, "y"}, {&r.width, "width"}, {&r.height, "height"}};
    for (const auto& [value, key] : fields) wholeNumber(member(module, key), value);
    if (pictures != nullptr && drawnFromPicture(r))
      if (const zarnformats::Picture* picture = (*pictures)(static_cast<int>(r.image)))
        if (const std::string fit = fitProblem(r, *picture); !fit.empty()) bad(file + ": modules[" + std::to_string(m) + "]", fit);
  });
  each(frames, [&](const json& frame, std::size_t f) {
    each(member(frame, "parts"), [&](const json& part, std::size_t p) {
      const std::string w = file + ": frames[" + std::to_string(f) + "].parts[" + std::to_string(p) + "]";
      inTable(member(part, "module"), modules, w, "module", "modules");
    });
  });
  each(member(pack, "uiGroups"), [&](const json& group, std::size_t g) {
    each(member(group, "frames"), [&](const json& frame, std::size_t i) {
      inTable(frame, frames, file + ": uiGroups[" + std::to_string(g) + "].frames[" + std::to_string(i) + "]", "frame", "frames");
    });
  });
  each(rows, [&](const json& row, std::size_t r) {
    each(member(row, "frameLists"), [&](const json& list, std::size_t l) {
      each(list, [&](const json& frame, std::size_t i) {
        inTable(frame, frames,
                file + ": animRows[" + std::to_string(r) + "].frameLists[" + std::to_string(l) + "][" + std::to_string(i) + "]",
                "frame", "frames");
      });
    });
  });
  const std::string folder = packFolder(pack);
  // Only maps whose path is a numbered resmap file of this pack's folder belong to this pack;
  // others are skipped.
  for (const auto& [name, m] : maps) {
    const json& path = member(m, "path");
    if (!path.is_string()) continue;
    const std::optional<int> number = numberedFile(path.get_ref<const std::string&>(), folder, "resmap", ".bin");
    if (!number) continue;
    const std::string w = name + ": map " + std::to_string(*number);
    // A map's unit and building rows name animation rows by index, and the rules read those rows'
    // words and lists.
    for (const char* key : {"unitRows", "buildingRows"})
      each(member(m, key), [&](const json& row, std::size_t i) {
        inTable(row, rows, w + " " + key + "[" + std::to_string(i) + "]", "row", "animation rows");
      });
  }
  return problems;
}

// Holds copies of one pack's tables, which the rules index freely because indexProblems has
// already refused bad indexes. Problems go into the caller's list, and places_ maps each copy back
// to its place in a description.
class Checker {
 public:
  Checker(std::vector<std::string>& problems, std::string root, Places& places, PictureFolder& pictures)
      : problems_(problems), root_(std::move(root)), places_(places), pictures_(pictures) {}

  void pack(const std::string& file, const json& p, const std::vector<std::pair<std::string, json>>& maps,
            const std::vector<std::pair<std::string, json>>& ceds);

 private:
  void fail(const std::string& where, const std::string& what) { problems_.push_back(where + ": " + what); }
  // Data-set access by set, row and column name.
  int rows(int set) const {
    // A set the pack lacks counts as zero rows, so loops over it do nothing.
    return set < static_cast<int>(sets_.size()) ? static_cast<int>(sets_[static_cast<std::size_t>(set)]["records"].size()) : 0;
  }
  // A record is either an object keyed "c0", "c1", ... or an array by position; a missing row or
  // column gives null.
  const json* cell(int set, int row, int column) const {
    if (row < 0 || row >= rows(set)) return nullptr;
    const json& rec = sets_[static_cast<std::size_t>(set)]["records"][static_cast<std::size_t>(row)];
    const std::string name = "c" + std::to_string(column);
    if (rec.is_object()) return rec.contains(name) ? &rec[name] : nullptr;
    return static_cast<std::size_t>(column) < rec.size() ? &rec[static_cast<std::size_t>(column)] : nullptr;
  }
  // Strings, nulls and missing cells read as 0.
  std::int64_t ival(int set, int row, int column) const {
    const json* c = cell(set, row, column);
    return c && !c->is_string() && !c->is_null() ? num(*c) : 0;
  }
  std::string sval(int set, int row, int column) const {
    const json* c = cell(set, row, column);
    return c && c->is_string() ? text(*c) : "";
  }
  // Frame indexes passed here come from lists indexProblems has checked.
  int partCount(int frame) const {
    return static_cast<int>(frames_[static_cast<std::size_t>(frame)]["parts"].size());
  }
  int partImage(int frame, int part) const {
    const json& pt = frames_[static_cast<std::size_t>(frame)]["parts"][static_cast<std::size_t>(part)];
    return static_cast<int>(num(modules_[static_cast<std::size_t>(num(pt["module"]))]["image"]));
  }
  std::string frameName(int frame) const { return file_ + ": frames[" + std::to_string(frame) + "]"; }
  // Whether the picture of an image id is there (without a root, taken to
  // be). One there is decoded too: one the game could not decode is refused
  // by the folder, naming it and why.
  bool picture(std::int64_t image) const {
    // Without a root no pictures are read and every image counts as present.
    return root_.empty() || pictures_.present(static_cast<int>(image));
  }

  void dataSets();
  void texts();
  void uiGroups();
  void touchZones();
  void opaquePanels();
  void screensFit();
  void digitsFit();
  // The parts of frame `frame` of a UI group, as the pixel rules read them.
  std::vector<PlacedPart> placedParts(int group, int frame) const;
  void rowsAndFrames();
  void mapStates(int number, const std::string& name, const json& m);
  void noteNamedMaps(const std::vector<std::int64_t>& words);
  void mapNumbers();
  void stageEntries();
  bool placeholder(const json& m) const { return !m.contains("name") || text(m["name"]).empty(); }
  void placeholderMap(const std::string& w, const json& m);
  void mapFile(int number, const std::string& name, const json& m, const std::vector<std::pair<std::string, json>>& maps);
  void script(const std::string& where, const std::vector<std::int64_t>& words, int set, int texts,
              const std::vector<std::string>& textList, const json& map);
  void cedsFiles(const std::vector<std::pair<std::string, json>>& ceds, const std::set<int>& spawned);
  void exitsClearOfHud(int number, const std::string& name, const json& m);
  void boxesClearOfSmallMap(int number, const json& m);

  std::vector<std::string>& problems_;
  std::string root_, file_, folder_;
  Places& places_;
  // Copies of the pack's arrays, each registered with places_ so a wrong-typed value read in them
  // can be named by its place.
  json frames_, modules_, rows_, groups_, sets_, frameData_;
  std::vector<std::string> texts_;
  int mapCount_ = 0;
  // Points into the maps list given to pack, which outlives the rules.
  std::map<int, const json*> mapsByNumber_;
  std::set<int> namedMaps_;  // maps the scripts enter or set variables of
  std::map<int, std::set<std::pair<int, int>>> arrivals_;  // entry cells of the scripts, by map
  // Filled by script for one trigger set at a time: values below 1000 are row kinds the set looks
  // up, and 1000 + kind * 64 + list names a head-mark list of that kind.
  std::set<int> kindsNeeded_;
  std::set<int> unitRows_;        // rows in some map's unit rows
  std::set<int> placedUnitRows_;  // rows some map's cells place as units
  std::set<int> spriteRows_;      // rows placed from cells and drawn from ".cedS" files
  // Bits 4-9 of the row word: a kind from 0 to 63.
  int kindOf(int row) const { return static_cast<int>((num(rows_[static_cast<std::size_t>(row)]["word"]) >> 4) & 63); }
  // Pictures of the pack's folder read for pixel checks.
  PictureFolder& pictures_;
};

void Checker::dataSets() {
  if (sets_.size() < 14) fail(file_ + ": dataSets", "sets 0-13 must all be present, found " + std::to_string(sets_.size()));
  for (std::size_t s = 0; s < sets_.size(); ++s) {
    const std::string w = file_ + ": dataSets[" + std::to_string(s) + "]";
    if (sets_[s]["columns"].empty()) fail(w, "no columns");
    if (sets_[s]["records"].empty()) fail(w, "no records");
  }
  // Each set in kMinRows needs at least that many rows; kSetNames names the set in the message.
  for (const auto& [set, min] : kMinRows)
    if (rows(set) < min)
      fail(file_ + ": dataSets[" + std::to_string(set) + "] (" + kSetNames[set] + ")",
           std::to_string(rows(set)) + " rows, at least " + std::to_string(min) + " needed");
  // Icons are counted as the parts of frame 0 of group 11; without that frame every icon column
  // fails.
  const int icons = groups_.size() > 11 && !groups_[11]["frames"].empty()
                        ? partCount(static_cast<int>(num(groups_[11]["frames"][0]))) : 0;
  auto icon = [&](int set, int row, int col) {
    const auto v = ival(set, row, col);
    if (v < 0 || v >= icons)
      fail(file_ + ": dataSets[" + std::to_string(set) + "] row " + std::to_string(row) + " c" + std::to_string(col),
           "icon " + std::to_string(v) + " is not a part of group 11");
  };
  for (int r = 0; r < rows(3); ++r) {
    const std::string w = file_ + ": dataSets[3] row " + std::to_string(r);
    const auto kind = ival(3, r, 1);
    // Only named rows (neither empty nor "-/-") need a kind from 1 to 8.
    if (!sval(3, r, 0).empty() && sval(3, r, 0) != "-/-" && (kind < 1 || kind > 8)) fail(w + " c1", "equipment kind must be 1-8");
    if (ival(3, r, 35) < 0 || ival(3, r, 35) > 3) fail(w + " c35", "sockets must be 0-3");
    icon(3, r, 22);
  }
  for (int r = 0; r < rows(6); ++r) icon(6, r, 14);
  for (int r = 0; r < rows(5); ++r) icon(5, r, 6);
  for (int r = 0; r < rows(8); ++r) icon(8, r, 10);
  for (int r = 0; r < rows(7); ++r)
    if (ival(7, r, 0) < 0 || ival(7, r, 0) >= 70) fail(file_ + ": dataSets[7] row " + std::to_string(r) + " c0", "task number must be 0-69");
  for (int r = 0; r < rows(1); ++r) {
    const std::string w = file_ + ": dataSets[1] row " + std::to_string(r);
    // Because the value is a row number plus one, the upper bound is the row count itself rather
    // than one less.
    if (r == 0) {   // the hero's starting gear: equipment numbers (row + 1)
      for (int c = 14; c <= 18; ++c)
        if (ival(1, r, c) < 0 || ival(1, r, c) > rows(3)) fail(w + " c" + std::to_string(c), "not an equipment number");
    }
    // Rows from 2 on carry four loot entries, kinds at c14, c17, c20 and c23, each value in the
    // column after its kind.
    if (r > 1)
      for (int i = 0; i < 4; ++i) {
        const auto kind = ival(1, r, 14 + 3 * i);
        const std::string cw = w + " c" + std::to_string(14 + 3 * i);
        if (!(kind >= 0 && kind <= 5) && kind != 9) fail(cw, "loot kind must be 0-5 or 9");
        // Loot values name a row of the table of their kind.
        static const int kLootSet[5] = {-1, 3, 5, 6, 8};
        // kLootSet maps kinds 1-4 to sets 3, 5, 6 and 8; kinds 0, 5 and 9 get no value check.
        const auto value = ival(1, r, 15 + 3 * i);
        if (kind >= 1 && kind <= 4 && (value < 0 || value >= rows(kLootSet[kind])))
          fail(w + " c" + std::to_string(15 + 3 * i), "loot row " + std::to_string(value) + " is not in " + kSetNames[kLootSet[kind]]);
      }
    // The part of c40 before the first '%', split on '/': "3/7/12%5" gives actions 3, 7 and 12,
    // each a row of set 2. A non-numeric id reads as 0 through atoi.
    const std::string acts = sval(1, r, 40);
    if (acts.empty()) continue;
    const auto ids = split(split(acts, '%')[0], '/');
    if (ids.size() > 10) fail(w + " c40", "more than 10 actions");
    for (const auto& id : ids)
      if (std::atoi(id.c_str()) < 0 || std::atoi(id.c_str()) >= rows(2)) fail(w + " c40", "action " + id + " is not a row of the action table");
  }
  // An empty c38 splits into one empty id, read as 0, which passes because the bound is at least
  // 1.
  for (int r = 0; r < rows(3); ++r)
    for (const auto& a : split(sval(3, r, 38), '/'))
      if (std::atoi(a.c_str()) < 0 || std::atoi(a.c_str()) >= std::max(rows(9), 1))
        fail(file_ + ": dataSets[3] row " + std::to_string(r) + " c38", "affix " + a + " is not a row of the affix table");
  // Skill animations are lists of the hero's row: c14 (+ facing for rows 0-3, 9-11, 20).
  const int heroLists = rows_.empty() ? 0 : static_cast<int>(rows_[0]["frameLists"].size());
  // A facing row uses its base list and the three after it, so on a hero row of 82 lists its base
  // can be at most 78; other rows need only the base itself.
  for (int r = 0; r < rows(0); ++r) {
    const auto base = ival(0, r, 14);
    const bool facing = r <= 3 || (r >= 9 && r <= 11) || r == 20;
    if (base < 0 || base >= heroLists - (facing ? 3 : 0))
      fail(file_ + ": dataSets[0] row " + std::to_string(r) + " c14", "animation list " + std::to_string(base) + " is not in the hero's row");
  }
  // Rows whose c0 is negative are not checked.
  for (int r = 0; r < rows(13); ++r)
    if (ival(13, r, 0) >= 0 && (ival(13, r, 1) < 0 || ival(13, r, 1) >= rows(3)))
      fail(file_ + ": dataSets[13] row " + std::to_string(r) + " c1", "not an equipment row");
  // c0 of both offer tables names an equipment row.
  for (int set : {10, 11})
    for (int r = 0; r < rows(set); ++r)
      if (ival(set, r, 0) < 0 || ival(set, r, 0) >= rows(3))
        fail(file_ + ": dataSets[" + std::to_string(set) + "] row " + std::to_string(r) + " c0", "not an equipment row");
}

// Takes the highest task number below 70 (0 with none), and 19 + that number texts are needed:
// task 40 needs 59 texts, the last being element 58.
void Checker::texts() {
  const std::string w = file_ + ": texts";
  int quests = 0;
  // Task numbers outside 0-69 are refused by the data-set rule.
  for (int r = 0; r < rows(7); ++r)
    if (ival(7, r, 0) < 70) quests = std::max(quests, static_cast<int>(ival(7, r, 0)));
  if (static_cast<int>(texts_.size()) < 19 + quests) fail(w, "quest " + std::to_string(quests) + " needs element " + std::to_string(18 + quests));
  // Text 8 is read by lines; with fewer than 9 texts only the count rule above applies.
  if (texts_.size() <= 8) return;
  const auto lines = split(texts_[8], '\n');
  if (lines.size() < 91) {
    fail(w + "[8]", std::to_string(lines.size()) + " lines, at least 91 needed");
  } else {
    for (int i = 82; i <= 84; ++i)
      if (lines[static_cast<std::size_t>(i)] == lines[81]) fail(w + "[8] line " + std::to_string(i), "equals the empty-slot caption (line 81)");
  }
}

// Checks that the fixed groups exist and hold frames, that each group lists every image its parts
// draw, that the parts screens read exist, and that the listed pictures are present.
void Checker::uiGroups() {
  if (groups_.size() < kFixedGroups) fail(file_ + ": uiGroups", "groups 0-26 must all be present");
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const std::string w = file_ + ": uiGroups[" + std::to_string(g) + "]";
    const json& fr = groups_[g]["frames"];
    if (fr.empty()) fail(w, "holds no frame");
    std::set<int> listed;
    // A part of the hidden image needs no listing.
    for (const auto& im : groups_[g]["images"]) listed.insert(static_cast<int>(num(im)));
    for (std::size_t i = 0; i < fr.size(); ++i) {
      const int f = static_cast<int>(num(fr[i]));
      if (f < 0 || f >= static_cast<int>(frames_.size())) {
        fail(w + ".frames[" + std::to_string(i) + "]", "frame " + std::to_string(f) + " does not exist");
        continue;
      }
      for (int p = 0; p < partCount(f); ++p) {
        const int im = partImage(f, p);
        if (im != kHiddenImage && !listed.count(im))
          fail(w + " frame " + std::to_string(i) + " part " + std::to_string(p), "image " + std::to_string(im) + " is not in the group's image list");
      }
    }
  }
  // Screens draw item icons from frame 0 of group 11, ground loot from frame 1.
  if (groups_.size() > 11 && groups_[11]["frames"].size() >= 2) {
    const json& icons = groups_[11]["frames"];
    const json& a = frames_[static_cast<std::size_t>(num(icons[0]))]["parts"];
    const json& b = frames_[static_cast<std::size_t>(num(icons[1]))]["parts"];
    // The two part lists are compared as whole JSON values, so modules and offsets must match in
    // order.
    if (a != b) fail(file_ + ": uiGroups[11]", "frames 0 and 1 must hold the same icons");
  }
  // Each token names a group, a frame range and a part range.
  std::istringstream refs(kUiParts);
  std::string ref;
  while (refs >> ref) {
    const auto bits = split(ref, ':');
    const int g = std::stoi(bits[0]);
    const auto [f0, f1] = range(bits[1]);
    const auto [p0, p1] = range(bits[2]);
    // A group past the end is already reported by the count rule.
    if (g >= static_cast<int>(groups_.size())) continue;
    const json& fr = groups_[static_cast<std::size_t>(g)]["frames"];
    for (int f = f0; f <= f1; ++f) {
      const std::string w = file_ + ": uiGroups[" + std::to_string(g) + "] frame " + std::to_string(f);
      if (f >= static_cast<int>(fr.size())) {
        fail(w, "is missing (the group has " + std::to_string(fr.size()) + " frames)");
        continue;
      }
      const int id = static_cast<int>(num(fr[static_cast<std::size_t>(f)]));
      if (id < 0 || id >= static_cast<int>(frames_.size())) continue;
      // Parts are numbered without gaps, so a frame holding part p1 holds the whole range; only
      // the highest is tested.
      if (partCount(id) <= p1) fail(w + " part " + std::to_string(p1), "is missing (the frame has " + std::to_string(partCount(id)) + " parts)");
      (void)p0;
    }
  }
  // Group 0's missing pictures get a problem that names the group.
  for (const auto& im : groups_.size() ? groups_[0]["images"] : json::array())
    if (!picture(num(im))) fail(file_ + ": uiGroups[0]", "picture " + std::to_string(num(im)) + ".png is missing");
  std::set<int> images;
  for (const auto& g : groups_)
    for (const auto& im : g["images"]) images.insert(static_cast<int>(num(im)));
  // Image 73 is added because it is always loaded, as the imageCount rule states, whether or not a
  // group lists it.
  images.insert(73);
  for (int im : images)
    if (!picture(im)) fail(file_, "picture " + std::to_string(im) + ".png is missing");
}

// For each screen, builds one rectangle per zone part and reports any two that share a pixel,
// edges included.
void Checker::touchZones() {
  struct Rect {
    std::string name;
    int x1, y1, x2, y2;
    int row;   // the ref it came from, -1 when its boxes must not overlap each other
  };
  for (const ScreenZones& screen : kScreenZones) {
    std::vector<Rect> rects;
    std::istringstream refs(screen.zones);
    std::string ref;
    for (int token = 0; refs >> ref; ++token) {
      // A "~" token's rectangles get its token number as row, so only they may overlap one
      // another.
      const bool ownOverlapAllowed = ref[0] == '~';
      if (ownOverlapAllowed) ref = ref.substr(1);
      const auto bits = split(ref, ':');
      const int g = std::stoi(bits[0]);
      const auto [f0, f1] = range(bits[1]);
      const auto [p0, p1] = range(bits[2]);
      const auto size = split(bits[3], 'x');
      const int w = std::stoi(size[0]), h = std::stoi(size[1]);
      if (g >= static_cast<int>(groups_.size())) continue;
      const json& fr = groups_[static_cast<std::size_t>(g)]["frames"];
      // Frames and parts past the end are skipped here; uiGroups reports the ones screens read.
      for (int f = f0; f <= f1 && f < static_cast<int>(fr.size()); ++f) {
        const int id = static_cast<int>(num(fr[static_cast<std::size_t>(f)]));
        if (id < 0 || id >= static_cast<int>(frames_.size())) continue;
        for (int p = p0; p <= p1 && p < partCount(id); ++p) {
          const json& pt = frames_[static_cast<std::size_t>(id)]["parts"][static_cast<std::size_t>(p)];
          // The zone is centred on the part's anchor: a 40 x 40 zone at dx 100 spans x 80 to 120.
          const int x = static_cast<int>(num(pt["dx"])) - w / 2, y = static_cast<int>(num(pt["dy"])) - h / 2;
          // Zones wholly outside the 800 x 480 reach are dropped, for example one whose left edge
          // lies past x 400.
          if (x > kReachX || x + w < -kReachX || y > kReachY || y + h < -kReachY) continue;
          rects.push_back({std::to_string(g) + ":" + std::to_string(f) + ":" + std::to_string(p), x, y, x + w, y + h,
                           ownOverlapAllowed ? token : -1});
        }
      }
    }
    for (std::size_t a = 0; a < rects.size(); ++a)
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        const Rect& r = rects[a];
        const Rect& s = rects[b];
        if (r.row >= 0 && r.row == s.row) continue;
        // Comparisons are inclusive: two 40 x 40 zones with anchors 40 apart share the edge x = 20
        // and are reported; they need 41 pixels between anchors.
        if (r.x1 <= s.x2 && s.x1 <= r.x2 && r.y1 <= s.y2 && s.y1 <= r.y2)
          fail(file_ + ": " + screen.screen, "touch zones " + r.name + " and " + s.name + " overlap");
      }
  }
}

// A bad group, frame or frame id gives an empty list, and a part whose module is missing empties
// the whole list, so the pixel rules never see half a frame.
std::vector<PlacedPart> Checker::placedParts(int group, int frame) const {
  std::vector<PlacedPart> parts;
  if (group >= static_cast<int>(groups_.size())) return parts;
  const json& ids = groups_[static_cast<std::size_t>(group)]["frames"];
  if (frame >= static_cast<int>(ids.size())) return parts;
  const auto id = static_cast<std::size_t>(num(ids[static_cast<std::size_t>(frame)]));
  if (id >= frames_.size()) return parts;
  for (const json& pt : frames_[id]["parts"]) {
    const auto m = static_cast<std::size_t>(num(pt["module"]));
    if (m >= modules_.size()) return std::vector<PlacedPart>{};
    const json& mod = modules_[m];
    parts.push_back({static_cast<int>(num(mod["image"])), static_cast<int>(num(mod["x"])),
                     static_cast<int>(num(mod["y"])), static_cast<int>(num(mod["width"])),
                     static_cast<int>(num(mod["height"])), static_cast<int>(num(pt["dx"])),
                     static_cast<int>(num(pt["dy"]))});
  }
  return parts;
}

void Checker::opaquePanels() {
  // The folder is passed with std::ref, so the rule reads through the checker's own folder and its
  // refusals stay there; failures are prefixed with the pack's file name.
  const auto partsOf = [this](int group, int frame) { return placedParts(group, frame); };
  checkOpaquePanels(partsOf, std::ref(pictures_),
                    [this](const std::string& where, const std::string& what) { fail(file_ + ": " + where, what); });
}

void Checker::screensFit() {
  const auto partsOf = [this](int group, int frame) { return placedParts(group, frame); };
  checkScreensFit(partsOf, std::ref(pictures_),
                  [this](const std::string& where, const std::string& what) { fail(file_ + ": " + where, what); });
}

void Checker::digitsFit() {
  const auto partsOf = [this](int group, int frame) { return placedParts(group, frame); };
  checkDigitsFit(partsOf, std::ref(pictures_),
                 [this](const std::string& where, const std::string& what) { fail(file_ + ": " + where, what); });
}

// Checks part modules, then per animation row the list counts, the hit box of the first frame and
// the hit-box corners of attack frames.
void Checker::rowsAndFrames() {
  for (std::size_t f = 0; f < frames_.size(); ++f)
    for (std::size_t p = 0; p < frames_[f]["parts"].size(); ++p) {
      const auto m = num(frames_[f]["parts"][p]["module"]);
      if (m < 0 || m >= static_cast<std::int64_t>(modules_.size())) fail(frameName(static_cast<int>(f)) + ".parts[" + std::to_string(p) + "]", "module does not exist");
    }
  // Attack lists of monsters come from the action table: base number 3.
  std::set<int> monsterAttack;
  // Each action-table c0 is split on '%': field 2 is the base list, field 3 the mode, and mode 4
  // adds four lists, so "a%b%30%4" marks lists 30-33.
  for (int r = 0; r < rows(2); ++r) {
    const auto n = split(sval(2, r, 0), '%');
    if (n.size() >= 4) {
      const int base = std::atoi(n[2].c_str()), mode = std::atoi(n[3].c_str());
      for (int f = 0; f < (mode == 4 ? 4 : 1); ++f) monsterAttack.insert(base + f);
    }
  }
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const std::string w = file_ + ": animRows[" + std::to_string(r) + "]";
    const int kind = static_cast<int>((num(rows_[r]["word"]) >> 4) & 63);
    const json& lists = rows_[r]["frameLists"];
    for (std::size_t l = 0; l < lists.size(); ++l)
      if (lists[l].empty()) fail(w + ".frameLists[" + std::to_string(l) + "]", "is empty");
    std::size_t need = 0;
    std::set<int> attack;
    // A row counts as a unit's when some map of the pack lists it and it is the hero (1), the pet
    // (47) or a row some map's cells place.
    const bool placed = placedUnitRows_.count(static_cast<int>(r)) != 0;
    const bool unit = unitRows_.count(static_cast<int>(r)) && (kind == 1 || kind == 47 || placed);
    if (!unit) {
      // Effect, portrait, mark and building rows: any list count.
    } else if (kind == 1) {
      // The hero needs 82 lists with attacks at 24-47, the pet 24, monsters (kinds 2-44) 28 with
      // the action table's attack lists, kind 49 four; other units have no minimum.
      need = 82;
      for (int l = 24; l < 48; ++l) attack.insert(l);
    } else if (kind == 47) {
      need = 24;
    } else if (kind >= 2 && kind <= 44) {
      need = 24 + 4;
      attack = monsterAttack;
    } else if (kind == 49) {
      need = 4;
    }
    if (lists.size() < need) fail(w, std::to_string(lists.size()) + " frame lists, at least " + std::to_string(need) + " needed");
    // The low 14 bits of frame 0's attribute index frameData: attribute 0x4005 reads entry 5. An
    // index of 255, an index past frameData or a zero entry counts as no hit box.
    if (unit && !lists.empty() && !lists[0].empty()) {
      const int f0 = static_cast<int>(num(lists[0][0]));
      const json& fr = frames_[static_cast<std::size_t>(f0)];
      bool ok = false;
      if (fr.contains("attribute")) {
        const auto index = num(fr["attribute"]) & 0x3FFF;
        ok = index != 255 && index < static_cast<std::int64_t>(frameData_.size()) && num(frameData_[static_cast<std::size_t>(index)]) != 0;
      }
      if (!ok) fail(w + " list 0 frame 0 (frames[" + std::to_string(f0) + "])", "has no hit box");
    }
    // Attack lists past the row's end are skipped; within one, every frame from the second on
    // needs at least three parts, the last two of the hidden image.
    for (int l : attack) {
      if (l >= static_cast<int>(lists.size())) continue;
      for (std::size_t i = 1; i < lists[static_cast<std::size_t>(l)].size(); ++i) {
        const int f = static_cast<int>(num(lists[static_cast<std::size_t>(l)][i]));
        const int n = partCount(f);
        if (n < 3 || partImage(f, n - 1) != kHiddenImage || partImage(f, n - 2) != kHiddenImage)
          fail(w + " list " + std::to_string(l) + " frame " + std::to_string(i), "an attack frame must end in two hit-box corner parts");
      }
    }
  }
}


// Checks one command list: set is the trigger set's number (0 for the prologue), texts and
// textList its texts, map the map it belongs to (null for the prologue). A scene change's target
// map is carried in pendingMap to the entry command that follows it.
void Checker::script(const std::string& where, const std::vector<std::int64_t>& words, int set, int texts,
                     const std::vector<std::string>& textList, const json& map) {
  int pendingMap = -1;
  const int unitRowCount = map.is_null() ? 0 : static_cast<int>(map["unitRows"].size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Command c = decode(words[i]);
    const std::string w = where + ".commands[" + std::to_string(i) + "]";
    if (set == 0 && c.sub != 0) fail(w, "commands of set 0 must carry sub id 0");
    auto bad = [&](const std::string& what) { fail(w, "opcode " + std::to_string(c.op) + ": " + what); };
    switch (c.op) {
      case 0: {
        // Text index in bits 19-14, text kind in bits 13-10; the index is checked before textList
        // is read.
        const int text = c.bits(19, 14), kind = c.bits(13, 10);
        if (text >= texts) {
          bad("text " + std::to_string(text) + " is past the set's " + std::to_string(texts) + " texts");
          break;
        }
        const std::string& t = textList[static_cast<std::size_t>(text)];
        if (kind != 6 && t.empty()) bad("empty text");
        // Kinds 1 and 2 are talk: every line opens with '@' or '^', kind 1 lines also name a '$'
        // target, and the map needs a row of kind 51.
        if (kind == 1 || kind == 2) {
          kindsNeeded_.insert(51);
          for (const auto& line : split(t, '\n')) {
            if (line.empty() || (line[0] != '@' && line[0] != '^')) bad("talk line " + zarnformats::quotedText(line) + " must start with '@' or '^'");
            else if (kind == 1 && line.find('$') == std::string::npos) bad("talk line " + zarnformats::quotedText(line) + " names no '$' target");
          }
        }
        break;
      }
      case 1: {
        // Sub-command 0 sets the target map; 1 enters it at the cell in bits 17-10 (column) and
        // 9-2 (row).
        const int k = c.bits(19, 18);
        if (k == 0) {
          pendingMap = c.bits(17, 10);
          if (!mapsByNumber_.count(pendingMap)) bad("map " + std::to_string(pendingMap) + " does not exist");
        } else if (k == 1) {
          const int col = c.bits(17, 10), row = c.bits(9, 2);
          auto it = mapsByNumber_.find(pendingMap);
          if (pendingMap < 0) {
            bad("entering a scene with no target map before it");
          } else if (it != mapsByNumber_.end()) {
            const json& m = *it->second;
            // The entry is recorded before the bounds test; exitsClearOfHud reads these cells
            // after every script has run.
            arrivals_[pendingMap].insert({col, row});
            const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
            if (col >= F || row >= G) {
              bad("entry cell (" + std::to_string(col) + ", " + std::to_string(row) + ") is outside map " + std::to_string(pendingMap));
              break;
            }
            auto cellAt = [&](int x, int y) { return cellOf(m, x, y); };
            const std::int64_t here = cellAt(col, row);
            const int tile = fieldOf(m, here, 1);
            const json& attrs = m["tileAttributes"];
            // The tile's second attribute; a mask may let any id through.
            const std::size_t attribute = 2 * static_cast<std::size_t>(tile) - 1;
            const bool free = tile >= 1 && attribute < attrs.size() && (num(attrs[attribute]) & 15) == 0 &&
                              fieldOf(m, here, 2) == 0 && fieldOf(m, here, 3) == 0 && fieldOf(m, here, 4) == 0;
            const std::string cellName = "entry cell (" + std::to_string(col) + ", " + std::to_string(row) + ") of map " + std::to_string(pendingMap);
            if (!free) bad(cellName + " is not a free tile");
            // None of the eight neighbours may be a trigger cell that holds no unit.
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) {
                const int x = col + dx, y = row + dy;
                if ((dx || dy) && x >= 0 && y >= 0 && x < F && y < G && fieldOf(m, cellAt(x, y), 4) != 0 &&
                    fieldOf(m, cellAt(x, y), 3) == 0)
                  bad(cellName + " touches a trigger cell");
              }
          }
        } else {
          bad("scene sub-command " + std::to_string(k) + " does not exist");
        }
        break;
      }
      case 3:
      case 8: {   // a byte of a map's variable array: one per further trigger set, plus one
        // Target map in bits 19-12 and position in bits 11-5; the position must be below the
        // target map's trigger-set count.
        const int target = c.bits(19, 12), position = c.bits(11, 5);
        auto it = mapsByNumber_.find(target);
        if (target >= mapCount_ || it == mapsByNumber_.end()) {
          bad("map " + std::to_string(target) + " does not exist");
        } else {
          const int size = static_cast<int>((*it->second)["triggerSets"].size());
          if (position >= size) bad("position " + std::to_string(position) + " is past map " + std::to_string(target) + "'s " + std::to_string(size) + " variables");
        }
        break;
      }
      case 4: {
        // Fields s (bits 19-17), d (16-10) and p (9-5): s 1 with p other than 5 or 7, or s 2 with
        // d 2, opens a shop or offer; s 4 names map d; s 5 names counter p.
        const int s = c.bits(19, 17), d = c.bits(16, 10), p = c.bits(9, 5);
        const bool shop = (s == 1 && p != 7 && p != 5) || (s == 2 && d == 2);
        if (s == 4 && !mapsByNumber_.count(d)) bad("map " + std::to_string(d) + " does not exist");
        if (s == 5 && (p < 1 || p > 31)) bad("counter " + std::to_string(p) + " must be 1-31");
        if (shop)
          for (std::size_t j = i + 1; j < words.size(); ++j) {
            const Command n = decode(words[j]);
            // A later command of the same type with the same sub id, or with sub id 0 on either
            // side, counts as a following command of the event.
            if (n.type == c.type && (n.sub == 0 || c.sub == 0 || n.sub == c.sub)) {
              bad("a shop or offer must be the last command of its event (command " + std::to_string(j) + " follows)");
              break;
            }
          }
        break;
      }
      case 5: {
        // Bits 12-2 name a row of the unit table.
        const int row = c.bits(12, 2);
        if (row >= rows(1)) bad("unit row " + std::to_string(row) + " is past the unit table's " + std::to_string(rows(1)) + " rows");
        break;
      }
      case 6: {
        const int k = c.bits(19, 18), id = c.bits(17, 10);
        // k 1, 2 and 3 name rows of sets 3, 6 and 5; k 0 is not checked.
        const int set6 = k == 1 ? 3 : k == 2 ? 6 : k == 3 ? 5 : -1;
        if (set6 >= 0 && id >= rows(set6)) bad("row " + std::to_string(id) + " is past " + kSetNames[set6]);
        break;
      }
      case 10: {
        // h 1-4 need task n in the task table; h 0 needs a row of kind 53 and, unless g is 5, its
        // list g, encoded as 1000 + 53 * 64 + g (g 2 gives 4394); h 5 needs a row of kind 52.
        const int h = c.bits(19, 16), n = c.bits(15, 10), g = c.bits(9, 2);
        if (h >= 1 && h <= 4) {
          bool known = false;
          for (int r = 0; r < rows(7); ++r) known = known || ival(7, r, 0) == n;
          if (!known) bad("task " + std::to_string(n) + " is not in the task table");
        }
        if (h == 0) kindsNeeded_.insert(53);
        if (h == 0 && g != 5) kindsNeeded_.insert(1000 + 53 * 64 + g);
        if (h == 5) kindsNeeded_.insert(52);
        break;
      }
      case 11:
      case 12: {   // question and choice texts
        // Opcode 11 carries a 3-bit text index, opcode 12 a 6-bit one.
        const int text = c.op == 11 ? c.bits(19, 17) : c.bits(19, 14);
        if (text >= texts) bad("text " + std::to_string(text) + " is past the set's texts");
        break;
      }
      case 13:
        // With bits 15-14 equal to 1, bits 19-16 index the map's unit rows; the prologue has none,
        // so such a command there fails.
        if (c.bits(15, 14) == 1 && c.bits(19, 16) >= unitRowCount) bad("unit row entry " + std::to_string(c.bits(19, 16)) + " does not exist");
        break;
      default:
        break;
    }
  }
}

// Checks one map file: header, size and masks, then, unless it is a placeholder, its rows and
// images, every cell, and every trigger set's script.
void Checker::mapFile(int number, const std::string& name, const json& m, const std::vector<std::pair<std::string, json>>&) {
  const std::string w = name + ": map " + std::to_string(number);
  // Header bytes marked -1 are free; the others must hold these values, byte 10 (16) being the
  // cell size exitsClearOfHud reads.
  static const int kHeader[12] = {0, -1, -1, -1, -1, -1, 16, 0, 16, 0, 16, 16};
  const json& h = m["header"];
  for (int i = 0; i < 12; ++i)
    if (kHeader[i] >= 0 && (h.size() != 12 || num(h[static_cast<std::size_t>(i)]) != kHeader[i]))
      fail(w + " header byte " + std::to_string(i), "must be " + std::to_string(kHeader[i]));
  const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
  if (F > 127 || G > 127 || F < 1 || G < 1) fail(w, "size must be 1-127 cells each way");
  const json& masks = m["cellMasks"];
  // Without five masks every field reads 0, so the cell rules below would test nothing; the check
  // stops here.
  if (masks.size() != 5) {
    fail(w + " cellMasks", "five masks needed");
    return;
  }
  if (placeholder(m)) {
    placeholderMap(w, m);
    return;
  }
  const json& sets = m["triggerSets"];
  // Leaving set 0 aside, u is the highest trigger id a cell may carry: a map with sets 0-3 allows
  // ids up to 3.
  const int u = static_cast<int>(sets.size()) - 1;
  if (u < 1) fail(w, "needs set 1 (the map entry)");
  const json& units = m["unitRows"];
  const json& buildings = m["buildingRows"];
  if (units.empty() || num(units[0]) != 0) fail(w + " unitRows", "entry 0 must be the hero's row 0");
  // Kinds of the map's listed unit rows, which the script lookups, the pet rule and the glow rule
  // test against.
  std::set<int> rowKinds;
  for (const auto& r : units)
    if (num(r) >= 0 && num(r) < static_cast<std::int64_t>(rows_.size()))
      rowKinds.insert(static_cast<int>((num(rows_[static_cast<std::size_t>(num(r))]["word"]) >> 4) & 63));
  // Images the map's rows draw (the hero's row excepted) must be in its list.
  std::set<int> listed;
  for (const auto& im : m["imageIds"]) listed.insert(static_cast<int>(num(im)));
  // Rows placed from cells are drawn from their ".cedS" sprites; the others
  // (the pet, sparks, portraits, marks, effects, glows) from frames.
  const std::set<int> placedUnits = placedIds(m, 3);
  for (const json* list : {&units, &buildings})
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto row = num((*list)[i]);
      if (row < 0 || row >= static_cast<std::int64_t>(rows_.size())) {
        fail(w, "row " + std::to_string(row) + " does not exist");
        continue;
      }
      const int kind = static_cast<int>((num(rows_[static_cast<std::size_t>(row)]["word"]) >> 4) & 63);
      // Cell unit id i + 1 places unit entry i, so placed entries other than the pet draw from
      // ".cedS" sprites, as do building entries from index 2 (building ids 3 and up); the hero's
      // row is skipped too.
      const bool sprite = list == &units ? placedUnits.count(static_cast<int>(i) + 1) && kind != 47
                                         : i >= 2;
      if (kind == 1 || sprite) continue;
      for (const auto& l : rows_[static_cast<std::size_t>(row)]["frameLists"])
        for (const auto& f : l)
          for (int p = 0; p < partCount(static_cast<int>(num(f))); ++p) {
            const int im = partImage(static_cast<int>(num(f)), p);
            if (im != kHiddenImage && !listed.count(im))
              fail(w + " imageIds", "image " + std::to_string(im) + " of row " + std::to_string(row) + " is missing");
          }
    }
  for (int im : listed)
    if (!picture(im)) fail(w + " imageIds", "picture " + std::to_string(im) + ".png is missing");
  if (masks.size() != 5 || num(masks[3]) > 0x7F) fail(w + " cellMasks", "the trigger id mask must keep ids within 0-127");
  // Per cell: a tile id needs an attribute pair, a building id lies in 3 to the building row
  // count, a unit id at most the unit row count and needs a trigger id of 2 or more, and a trigger
  // id is at most u.
  for (int y = 0; y < G; ++y)
    for (int x = 0; x < F; ++x) {
      const std::int64_t cell = cellOf(m, x, y);
      const int t = fieldOf(m, cell, 1), b = fieldOf(m, cell, 2), un = fieldOf(m, cell, 3), v = fieldOf(m, cell, 4);
      const std::string cw = w + " cell (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (t > static_cast<int>(m["tileAttributes"].size()) / 2) fail(cw, "tile " + std::to_string(t) + " has no attributes");
      if (b > 0 && (b < 3 || b > static_cast<int>(buildings.size()))) fail(cw, "building id " + std::to_string(b) + " must be 3-" + std::to_string(buildings.size()));
      if (un > static_cast<int>(units.size())) fail(cw, "unit id " + std::to_string(un) + " is past the unit rows");
      if (un > 0 && v == 0) fail(cw, "a unit needs a trigger id");
      if (un > 0 && v == 1) fail(cw, "units use trigger sets 2 and up (set 1 is the map entry)");
      if (v > u) fail(cw, "trigger id " + std::to_string(v) + " has no set (the map has " + std::to_string(u) + ")");
    }
  for (std::size_t s = 0; s < sets.size(); ++s) {
    std::vector<std::string> texts;
    for (const auto& t : sets[s]["texts"]) texts.push_back(text(t));
    std::vector<std::int64_t> words;
    for (const auto& c : sets[s]["commands"]) words.push_back(num(c));
    // Cleared per set, so each set's lookups are checked on their own.
    kindsNeeded_.clear();
    script(w + " triggerSets[" + std::to_string(s) + "]", words, static_cast<int>(s), static_cast<int>(texts.size()), texts, m);
    for (int k : kindsNeeded_) {
      // A head-mark entry is split back into kind and list, and every unit row of that kind must
      // hold that list.
      if (k >= 1000) {
        const int kind = (k - 1000) / 64, list = (k - 1000) % 64;
        for (const auto& r : units) {
          const json& row = rows_[static_cast<std::size_t>(num(r))];
          if (((num(row["word"]) >> 4) & 63) == kind && list >= static_cast<int>(row["frameLists"].size()))
            fail(w + " triggerSets[" + std::to_string(s) + "]", "head mark list " + std::to_string(list) + " does not exist");
        }
        continue;
      }
      if (!rowKinds.count(k)) fail(w + " unitRows", "no row of kind " + std::to_string(k) + ", which set " + std::to_string(s) + " looks up");
    }
  }
  // Every named map lists a pet row.
  if (!rowKinds.count(47)) fail(w + " unitRows", "no pet row (kind 47)");
  // Glow rows of the enchantments.
  for (int r = 0; r < rows(6); ++r)
    if (ival(6, r, 1) == 12 && !rowKinds.count(static_cast<int>(ival(6, r, 3))))
      fail(w + " unitRows", "no glow row of kind " + std::to_string(ival(6, r, 3)) + " (itemTable row " + std::to_string(r) + ")");
}

// A placeholder holds its number only: no script, no unit or building, no
// exit or other trigger cell.
void Checker::placeholderMap(const std::string& w, const json& m) {
  for (const auto& set : member(m, "triggerSets"))
    if (!member(set, "commands").empty()) fail(w + " triggerSets", "a placeholder (a map without a name) runs no script");
  for (const char* rows : {"unitRows", "buildingRows"})
    if (!member(m, rows).empty()) fail(w + " " + rows, "a placeholder (a map without a name) holds no unit or building");
  // Cells are read with the map's own masks, so building, unit and trigger fields must all read 0.
  const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
  for (int y = 0; y < G; ++y)
    for (int x = 0; x < F; ++x) {
      const std::int64_t cell = cellOf(m, x, y);
      if (fieldOf(m, cell, 2) != 0 || fieldOf(m, cell, 3) != 0 || fieldOf(m, cell, 4) != 0)
        fail(w + " cell (" + std::to_string(x) + ", " + std::to_string(y) + ")",
             "a placeholder (a map without a name) has no building, unit or trigger cell");
    }
}

// Exits (cells whose trigger set changes the scene when the hero touches
// them) and the cells scripts enter a map at must show, off the HUD, on every
// canvas when the view is scrolled to them.
void Checker::exitsClearOfHud(int number, const std::string& name, const json& m) {
  // Group 3's frames are taken as the HUD; each part becomes an offset and size, hidden or unknown
  // modules sized 0 so they cover nothing.
  HudFrames hud;
  if (groups_.size() > 3)
    for (const auto& id : groups_[3]["frames"]) {
      std::vector<HudPart> parts;
      const int f = static_cast<int>(num(id));
      if (f >= 0 && f < static_cast<int>(frames_.size()))
        for (const auto& pt : frames_[static_cast<std::size_t>(f)]["parts"]) {
          const auto module = num(pt["module"]);
          const bool known = module >= 0 && module < static_cast<std::int64_t>(modules_.size());
          static const json kNoModule;
          const json& mod = known ? modules_[static_cast<std::size_t>(module)] : kNoModule;
          const bool drawn = known && num(mod["image"]) != kHiddenImage;
          parts.push_back({static_cast<int>(num(pt["dx"])), static_cast<int>(num(pt["dy"])),
                           drawn ? static_cast<int>(num(mod["width"])) : 0, drawn ? static_cast<int>(num(mod["height"])) : 0});
        }
      hud.push_back(parts);
    }
  const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
  const json& header = m["header"];
  if (header.size() != 12) return;  // mapFile names the header
  // Header byte 10 is the cell size in pixels, which mapFile requires to be 16.
  const int tile = static_cast<int>(num(header[10]));
  const json& sets = m["triggerSets"];
  auto report = [&](const std::vector<std::string>& found) {
    for (const auto& f : found) fail(name + ": map " + std::to_string(number), f);
  };
  for (int y = 0; y < G; ++y)
    for (int x = 0; x < F; ++x) {
      const std::int64_t cell = cellOf(m, x, y);
      const int v = fieldOf(m, cell, 4);
      // Cells with a unit, no trigger or a trigger past the sets are skipped; an exit is a cell
      // whose set holds a command of type 4 and opcode 1.
      if (v <= 0 || fieldOf(m, cell, 3) != 0 || v >= static_cast<int>(sets.size())) continue;
      bool exit = false;
      for (const auto& w : sets[static_cast<std::size_t>(v)]["commands"]) {
        const Command c = decode(num(w));
        exit = exit || (c.type == 4 && c.op == 1);
      }
      if (exit) report(cellUnderHud(hud, tile, F, G, x, y, "exit cell"));
    }
  // Arrival cells come from every script of the pack, recorded by script before this runs.
  for (const auto& [x, y] : arrivals_[number]) report(cellUnderHud(hud, tile, F, G, x, y, "arrival cell"));
}

// The level keeps its small map up while the dialogue box is open, so the
// boxes it draws at the screen's centre must keep off the small map of every
// map on every canvas.
void Checker::boxesClearOfSmallMap(int number, const json& m) {
  // Frames 0, 1 and 11 of the dialogue group are the boxes drawn at the screen's centre.
  static const struct {
    int frame;
    const char* name;
  } kBoxes[] = {{0, "the question box"}, {1, "the choice box"}, {11, "the message box"}};
  const int F = static_cast<int>(num(m["columns"])), G = static_cast<int>(num(m["rows"]));
  for (const auto& box : kBoxes) {
    std::vector<ScreenBox> pieces;
    // Only drawn parts count, each as its screen box.
    for (const PlacedPart& p : placedParts(UiGroups::kDialogueFrames, box.frame))
      if (drawnPart(p)) {
        const PartBox b = partBox(p);
        pieces.push_back({b.l, b.t, b.r, b.b});
      }
    const std::string where = file_ + ": " + uiFrameName(UiGroups::kDialogueFrames, box.frame);
    // Every canvas on which the centred box meets this map's small map is reported.
    for (const CanvasSize& c : canvasesWhereCentredBoxMeetsSmallMap(pieces, F, G))
      fail(where + " (" + box.name + ")", "drawn at the centre, it lies under the small map of map " +
                                              std::to_string(number) + " (" + std::to_string(F) + " x " +
                                              std::to_string(G) + " cells) on the " + std::to_string(c.width) + "x" +
                                              std::to_string(c.height) + " canvas");
  }
}

// Maps each numbered ".cedS" path of the pack's folder to its file, "res_En/12.cedS" for row 12; a
// later file for the same row replaces an earlier one.
void Checker::cedsFiles(const std::vector<std::pair<std::string, json>>& ceds, const std::set<int>& spawned) {
  std::map<int, std::pair<std::string, const json*>> byRow;
  for (const auto& [name, c] : ceds) {
    std::vector<std::string> paths;
    if (c.contains("path")) paths.push_back(text(c["path"]));
    if (c.contains("paths")) for (const auto& p : c["paths"]) paths.push_back(text(p));
    for (const auto& p : paths)
      if (const std::optional<int> row = numberedFile(p, folder_, "", ".cedS")) byRow[*row] = {name, &c};
  }
  // Each sprite row needs its file, one action per frame list of the row, and each patch's
  // picture.
  for (int row : spawned) {
    auto it = byRow.find(row);
    if (it == byRow.end()) {
      fail(file_, "row " + std::to_string(row) + " is placed as a sprite but " + zarnformats::pathIn(folder_, std::to_string(row) + ".cedS") + " is missing");
      continue;
    }
    const std::size_t lists = rows_[static_cast<std::size_t>(row)]["frameLists"].size();
    const json& c = *it->second.second;
    if (c["actions"].size() != lists)
      fail(it->second.first + ": " + std::to_string(row) + ".cedS", std::to_string(c["actions"].size()) + " actions, the row has " + std::to_string(lists) + " lists");
    for (const auto& p : c["patches"])
      if (!picture(num(p["image"])))
        fail(it->second.first + ": " + std::to_string(row) + ".cedS", "picture " + std::to_string(num(p["image"])) + ".png is missing");
  }
}

// The maps a script names: the targets of its scene changes and the maps
// whose variables it sets.
void Checker::noteNamedMaps(const std::vector<std::int64_t>& words) {
  // Reads the same bit fields as script: scene targets (opcode 1, sub-command 0), variable targets
  // (opcodes 3 and 8) and s 4 of opcode 4.
  for (std::int64_t word : words) {
    const Command c = decode(word);
    if (c.op == 1 && c.bits(19, 18) == 0) namedMaps_.insert(c.bits(17, 10));
    if (c.op == 3 || c.op == 8) namedMaps_.insert(c.bits(19, 12));
    if (c.op == 4 && c.bits(19, 17) == 4) namedMaps_.insert(c.bits(16, 10));
  }
}

// The game reads the states of every map below the map count when a game
// starts or loads, so each has a file. A map with a name is a place of the
// world map: a number the game loads, a point that takes a tap, on the
// screen, and a name to show there. A map without one is a placeholder that
// only holds its number: nothing enters it, and its point, off the screen,
// takes no tap that would show no name.
void Checker::mapNumbers() {
  // Names are the lines of text 7, line n naming map n.
  const std::vector<std::string> names = texts_.size() > 7 ? split(texts_[7], '\n') : std::vector<std::string>{};
  int frame = -1;
  // Part n + 2 of this frame is map n's point, so map 10's point is part 12.
  if (groups_.size() > kWorldMapGroup && groups_[kWorldMapGroup]["frames"].size() > kWorldMapFrame)
    frame = static_cast<int>(num(groups_[kWorldMapGroup]["frames"][kWorldMapFrame]));
  auto file = [&](int n) { return zarnformats::pathIn(folder_, "resmap" + std::to_string(n) + ".bin"); };
  // Every number below the count needs its file; a file past the count is reported below.
  for (int n = 0; n < mapCount_; ++n)
    if (!mapsByNumber_.count(n)) fail(file_, "map " + std::to_string(n) + " (" + file(n) + ") is missing");
  for (const auto& [n, m] : mapsByNumber_) {
    const std::string w = file_ + ": map " + std::to_string(n) + " (" + file(n) + ")";
    if (n >= mapCount_) fail(w, "is past the map count " + std::to_string(mapCount_) + ": the game never loads it");
    const bool tapped = n >= kFirstMapPoint && n <= kLastTappedPoint;
    std::string onScreen;  // the point's part and place, when it shows
    if (tapped && frame >= 0 && frame < static_cast<int>(frames_.size()) && n + 2 < partCount(frame)) {
      const json& pt = frames_[static_cast<std::size_t>(frame)]["parts"][static_cast<std::size_t>(n + 2)];
      const std::int64_t x = num(pt["dx"]), y = num(pt["dy"]);
      const std::string where = "world-map point (" + std::to_string(kWorldMapGroup) + ":" +
                                std::to_string(kWorldMapFrame) + ":" + std::to_string(n + 2) + ") at (" +
                                std::to_string(x) + ", " + std::to_string(y) + ")";
      // The point must lie within ±216 across and ±152 down of the centre; a placeholder's point
      // may lie off the screen.
      if (x < -kPointReachX || x > kPointReachX || y < -kPointReachY || y > kPointReachY) {
        if (!placeholder(*m)) fail(w, "has its " + where + ", off the screen");
      } else {
        onScreen = where;
      }
    }
    if (placeholder(*m)) {
      if (namedMaps_.count(n)) fail(w, "has no name, so it is a placeholder, but a script enters it or sets its variables");
      if (!onScreen.empty()) fail(w, "has no name but its " + onScreen + " is on the screen, where a tap shows none");
      continue;
    }
    // A named map must be one of the tapped maps 1-45 and have a non-empty line in text 7.
    if (!tapped)
      fail(w, "has no world-map point that takes a tap (maps " + std::to_string(kFirstMapPoint) + "-" +
                  std::to_string(kLastTappedPoint) + ")");
    if (n >= static_cast<int>(names.size()) || names[static_cast<std::size_t>(n)].empty())
      fail(w, "has no name (line " + std::to_string(n) + " of text 7)");
  }
}

// The stage table's rows against the maps of the pack.
void Checker::stageEntries() {
  // Columns 1-3 of each stage row go to checkStageEntries with every map's size and the map count.
  constexpr int kStageSet = 12;
  std::vector<StageEntry> stages;
  for (int r = 0; r < rows(kStageSet); ++r)
    stages.push_back({ival(kStageSet, r, 1), ival(kStageSet, r, 2), ival(kStageSet, r, 3)});
  std::map<int, MapCells> maps;
  for (const auto& [n, m] : mapsByNumber_) maps[n] = {num((*m)["columns"]), num((*m)["rows"])};
  const std::string table = file_ + ": dataSets[" + std::to_string(kStageSet) + "] (" + kSetNames[kStageSet] + ")";
  checkStageEntries(stages, maps, mapCount_,
                    [&](std::size_t stage, const std::string& column, const std::string& what) {
                      fail(table + " row " + std::to_string(stage) + " " + column, what);
                    });
}

// A map's state array (one byte per trigger set) goes into a slot with a
// one-byte count that is read back signed: from 128 sets every slot would be
// refused as damaged, and from 256 the count wraps.
void Checker::mapStates(int number, const std::string& name, const json& m) {
  // A map with 127 sets passes; one with 128 is refused.
  const std::size_t states = m["triggerSets"].size();
  if (states > 127)
    fail(name + ": map " + std::to_string(number) + " triggerSets",
         std::to_string(states) + " sets, at most 127: the saves store the map's states with a one-byte count");
}

// Resets and fills per-pack state, then runs the rules in order: scripts' named maps are gathered
// before mapNumbers, and mapFile runs every map's scripts, filling arrivals_, before
// exitsClearOfHud reads them.
void Checker::pack(const std::string& file, const json& p, const std::vector<std::pair<std::string, json>>& maps,
                   const std::vector<std::pair<std::string, json>>& ceds) {
  file_ = file;
  folder_ = packFolder(p);
  const std::pair<json*, const char*> copies[] = {{&frames_, "frames"}, {&modules_, "modules"},
                                                   {&rows_, "animRows"},  {&groups_, "uiGroups"},
                                                   {&sets_, "dataSets"},  {&frameData_, "frameData"}};
  // value() yields an empty array for a key the pack lacks; each copy is registered at the place
  // of its original.
  for (const auto& [copy, key] : copies) {
    *copy = p.value(key, json::array());
    places_.addCopyOf(copy, &member(p, key));
  }
  texts_.clear();
  for (const auto& t : member(p, "texts")) texts_.push_back(text(t));
  mapCount_ = static_cast<int>(num(member(p, "mapCount")));
  if (num(p["imageCount"]) < 74) fail(file_ + ": imageCount", "must be at least 74 (image 73 is always loaded)");
  const auto T = p.value("variantLists", json::array()).size();
  // variantLists holds either nothing or at least four lists.
  if (T > 0 && T < 4) fail(file_ + ": variantLists", "none or at least 4");
  if (mapCount_ > 80) fail(file_ + ": mapCount", "map numbers must stay below 80");
  mapsByNumber_.clear();
  unitRows_.clear();
  placedUnitRows_.clear();
  spriteRows_.clear();
  arrivals_.clear();
  // Only maps whose path is a numbered resmap file of this pack's folder join the pack.
  for (const auto& [name, m] : maps) {
    const std::optional<int> number =
        numberedFile(m.contains("path") ? text(m["path"]) : std::string(), folder_, "resmap", ".bin");
    if (!number) continue;
    mapsByNumber_[*number] = &m;
    const json& units = member(m, "unitRows");
    const json& buildings = member(m, "buildingRows");
    for (const auto& r : units) unitRows_.insert(static_cast<int>(num(r)));
    // Rows placed from cells are drawn as sprites, but for the hero and the pet.
    for (int u : placedIds(m, 3))
      if (u <= static_cast<int>(units.size())) {
        // Cell unit ids are 1-based: id u places unitRows[u - 1]; ids past the list are left to
        // mapFile.
        const int row = static_cast<int>(num(units[static_cast<std::size_t>(u - 1)]));
        placedUnitRows_.insert(row);
        if (row >= 0 && row < static_cast<int>(rows_.size()) && kindOf(row) != 1 && kindOf(row) != 47)
          spriteRows_.insert(row);
      }
    // Building ids 3 and up place buildingRows[b - 1], each as a sprite.
    for (int b : placedIds(m, 2))
      if (b >= 3 && b <= static_cast<int>(buildings.size())) spriteRows_.insert(static_cast<int>(num(buildings[static_cast<std::size_t>(b - 1)])));
  }
  dataSets();
  texts();
  uiGroups();
  touchZones();
  checkExitQuestion([this](int group, int frame) { return placedParts(group, frame); },
                    [this](const std::string& where, const std::string& what) { fail(file_ + ": " + where, what); });
  // The pictures' pixels, when the checker has them.
  if (!root_.empty()) {
    opaquePanels();
    screensFit();
    digitsFit();
  }
  rowsAndFrames();
  // The pack's "scripts" list is the prologue.
  std::vector<std::int64_t> prologueWords;
  for (const auto& c : member(p, "scripts")) prologueWords.push_back(num(c));
  namedMaps_.clear();
  noteNamedMaps(prologueWords);
  for (const auto& [n, m] : mapsByNumber_)
    for (const auto& set : member(*m, "triggerSets")) {
      std::vector<std::int64_t> words;
      for (const auto& c : member(set, "commands")) words.push_back(num(c));
      noteNamedMaps(words);
    }
  mapNumbers();
  stageEntries();
  // The prologue must set a target map and later enter it, and may hold no command that waits:
  // opcodes 0, 11 and 12, or opcode 9 with bits 19-17 from 1 to 5.
  bool sceneMap = false, enter = false;
  for (std::int64_t word : prologueWords) {
    const Command c = decode(word);
    if (c.op == 1 && c.bits(19, 18) == 0) sceneMap = true;
    if (c.op == 1 && c.bits(19, 18) == 1 && sceneMap) enter = true;
    if (c.op == 0 || c.op == 11 || c.op == 12 || (c.op == 9 && c.bits(19, 17) >= 1 && c.bits(19, 17) <= 5))
      fail(file_ + ": scripts", "the prologue must not wait");
  }
  if (!enter) fail(file_ + ": scripts", "the prologue must name a map and then enter it");
  // The prologue has no texts and no map, so any text or unit-row-entry command in it is refused.
  script(file_ + ": scripts", prologueWords, 0, 0, {}, json());
  // The inner loop finds each numbered map's description name by address.
  for (const auto& [n, m] : mapsByNumber_)
    for (const auto& [name, mj] : maps)
      if (&mj == m) mapFile(n, name, *m, maps);
  for (const auto& [n, m] : mapsByNumber_)
    for (const auto& [name, mj] : maps)
      if (&mj == m) exitsClearOfHud(n, name, *m);
  // Placeholders are left out of the small-map test.
  for (const auto& [n, m] : mapsByNumber_)
    if (!placeholder(*m)) boxesClearOfSmallMap(n, *m);
  // The sprite rows are those placed from cells of any map of the pack.
  cedsFiles(ceds, spriteRows_);
  for (const auto& [n, m] : mapsByNumber_)
    for (const auto& [name, mj] : maps)
      if (&mj == m) mapStates(n, name, *m);
}

}  // namespace

// Empty string for a screen not in the table.
std::string liveZones(const std::string& screen) {
  for (const ScreenZones& z : kScreenZones)
    if (screen == z.screen) return z.zones;
  return "";
}

std::vector<std::string> checkContent(const std::vector<Description>& descriptions, const std::string& root,
                                      PackToolRun packTool) {
  std::vector<std::string> problems;
  std::vector<std::pair<std::string, json>> packs, maps, ceds;
  struct Origin {
    std::vector<std::pair<std::string, json>>* list;
    std::size_t index;
    std::string file, path;
  };
  std::vector<Origin> origins;
  // A description the rules cannot read is refused before anything copies
  // its values or follows them.
  for (const Description& d : descriptions) {
    // Nesting is checked first; the shape rules run only on a description nested within limits.
    const std::string nesting = nestingProblem(d.name, d.doc);
    const auto shape = nesting.empty() ? shapeProblems(d.name, d.doc, d.numbers) : std::vector<std::string>{nesting};
    problems.insert(problems.end(), shape.begin(), shape.end());
  }
  // Any shape problem refuses everything before values are copied.
  if (!problems.empty()) return problems;
  // problems is empty here, so the pack tool's problems start the list.
  if (packTool == PackToolRun::kRun) problems = packToolProblems(descriptions);
  for (const Description& d : descriptions) {
    const json& files = member(d.doc, "files");
    for (std::size_t i = 0; i < files.size(); ++i) {
      const json& f = files[i];
      const json& typeValue = member(f, "type");
      const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : std::string();
      // Files of other types are ignored.
      auto* list = type == "pack" ? &packs : type == "map" ? &maps : type == "ceds" ? &ceds : nullptr;
      if (list == nullptr) continue;
      list->emplace_back(d.name, f);
      origins.push_back({list, list->size() - 1, d.name, "files[" + std::to_string(i) + "]"});
    }
  }
  Places described;
  // Copies are registered only after every list is filled, since emplace_back may move earlier
  // elements and change their addresses; absent keys are filled in the copies the rules read.
  for (const Origin& o : origins) {
    fillAbsentKeys((*o.list)[o.index].second);
    described.add(&(*o.list)[o.index].second, o.file, o.path);
  }
  if (packs.empty()) problems.push_back("no pack among the descriptions");
  for (const auto& [name, p] : packs) {
    // The checker outlives the catch: the copies it registered are searched.
    PictureFolder pictures(root + "/" + packFolder(p));
    // Pictures go to indexProblems only with a root; without one the module fit test is skipped.
    auto dangling = indexProblems(name, p, maps, root.empty() ? nullptr : &pictures);
    // A picture that cannot be read refuses the pack before the rules read it.
    for (std::string& refused : pictures.takeRefusals()) dangling.push_back(std::move(refused));
    if (!dangling.empty()) {
      problems.insert(problems.end(), dangling.begin(), dangling.end());
      continue;
    }
    // A fresh copy of the places per pack, so copies one pack registers are not kept for the next.
    Places places = described;
    Checker checker(problems, root, places, pictures);
    try {
      checker.pack(name, p, maps, ceds);
    } catch (const WrongType& e) {
      std::string file, path;
      // A value with a place is named by file and path; without one, the pack's name is given
      // instead.
      if (places.find(e.value, &file, &path)) {
        problems.push_back(file + ": " + path + ": " + e.what());
      } else {
        problems.push_back(name + ": a value " + e.what());
      }
    } catch (const std::exception& e) {
      // Any other exception ends this pack's rules with one problem; the problems found before it
      // are kept.
      problems.push_back(name + ": malformed content (" + e.what() + ")");
    }
    // Refusals of pictures read during the rules are added last.
    for (std::string& refused : pictures.takeRefusals()) problems.push_back(std::move(refused));
  }
  return problems;
}

}  // namespace zarncontent
