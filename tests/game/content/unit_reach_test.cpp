// The reach of a strike in the demo content: the striking frames' hit-box
// corners against the units' box of frame-data word 0, with the target one
// cell in front, two cells in front and diagonally in front, for every
// facing. The hero and the slime strike with the same rectangles and carry
// the same box, so neither outreaches the other.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

json pack() {
  std::ifstream in(std::string(ZARN_BINARY_DIR) + "/content-json/pack_En.json");
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str())["files"][0];
}

// A 4-byte box word: left, top, right, bottom, each the offset plus 128.
struct Box {
  int l, t, r, b;
};
Box boxOf(long long word) {
  auto at = [&](int shift) { return static_cast<int>((word >> shift) & 0xFF) - 128; };
  return {at(24), at(16), at(8), at(0)};
}
// Overlap as the hit test counts it: edges that only touch do not.
bool overlaps(const Box& a, const Box& b) { return a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b; }

TEST(UnitReachTest, AStrikeReachesTheNextCellInFrontAndNoFurther) {
  const json p = pack();
  const Box unit = boxOf(p["frameData"][0].get<long long>());
  // Facing 0 down, 1 right, 2 up, 3 left: one cell's step, and the step to
  // the side.
  const int front[4][2] = {{0, 16}, {16, 0}, {0, -16}, {-16, 0}};
  const int side[4][2] = {{16, 0}, {0, 16}, {16, 0}, {0, 16}};
  // The hero's attack lists 24-27 and the slime's 24-27, by facing.
  const struct {
    const char* who;
    int word;
  } rows[] = {{"hero", 0x11}, {"slime", 0x21}};
  for (const auto& row : rows) {
    const json* lists = nullptr;
    for (const json& r : p["animRows"])
      if (r["word"].get<int>() == row.word) lists = &r["frameLists"];
    ASSERT_NE(lists, nullptr) << row.who;
    for (int facing = 0; facing < 4; ++facing) {
      SCOPED_TRACE(std::string(row.who) + " facing " + std::to_string(facing));
      const json& frame = p["frames"][(*lists)[static_cast<std::size_t>(24 + facing)][1].get<std::size_t>()];
      const json& parts = frame["parts"];
      const json& a = parts[parts.size() - 2];
      const json& b = parts[parts.size() - 1];
      const Box strike{a["dx"].get<int>(), a["dy"].get<int>(), b["dx"].get<int>(), b["dy"].get<int>()};
      auto at = [&](int dx, int dy) { return Box{unit.l + dx, unit.t + dy, unit.r + dx, unit.b + dy}; };
      const int fx = front[facing][0], fy = front[facing][1], sx = side[facing][0], sy = side[facing][1];
      EXPECT_TRUE(overlaps(strike, at(fx, fy))) << "the next cell in front";
      EXPECT_FALSE(overlaps(strike, at(2 * fx, 2 * fy))) << "two cells in front";
      EXPECT_FALSE(overlaps(strike, at(fx + sx, fy + sy))) << "diagonally in front";
      EXPECT_FALSE(overlaps(strike, at(fx - sx, fy - sy))) << "diagonally in front, the other side";
    }
  }
}

}  // namespace
