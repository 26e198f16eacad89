// The object save record: round trips, the byte layout of its parts, and
// records that loading refuses.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/ArrayLength.h"
#include "game/objects/XBuilding.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"
#include "tests/game/objects/objects_fixture.h"

namespace zarntest {
namespace {

// record() saves into a memory stream, and load() reads bytes back through a resource file. Every
// case therefore checks the bytes save produces against what load accepts.
class SaveRecordTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    setTable(1, {tableRow(1, {{0, std::string("Slime")}}), tableRow(1, {{0, std::string("Hero")}})},
             1);
  }
  // The record of an object.
  std::string record(XObj* obj) {
    RVX::OutputStream out;
    EXPECT_TRUE(out.open("gameSave1", 0));
    obj->save(out);
    EXPECT_FALSE(out.failed());
    // position() bounds the copy, so the string holds only the bytes written and none of the rest
    // of the buffer.
    return std::string(reinterpret_cast<const char*>(out.buffer()),
                       static_cast<size_t>(out.position()));
  }
  // Loads bytes into an object through a stream over a file of exactly
  // those bytes.
  bool load(XObj* obj, const std::string& bytes) {
    // The file is rewritten on every call, so each load in a loop sees only the bytes passed in.
    writeResource("res_En/", "record.bin", bytes);
    RVX::InputStream in;
    EXPECT_TRUE(in.open("record.bin"));
    return obj->load(in, 0);
  }
  // A filled unit with one monster action entry.
  XObj* unitWithOneAction(int seed) {
    XObj* obj = unit();
    fill(obj, seed);
    obj->pActionTable = new int8_t*[1];
    // This single 32-byte entry gives the record an action entry count of 1, and the refusal case
    // checks that value before it corrupts the count.
    obj->pActionTable[0] = new int8_t[32]();
    return obj;
  }
  // Fills an object's arrays and members with recognisable values.
  static void fill(XObj* obj, int seed) {
    // The seed shifts every value, so two objects filled with different seeds save different
    // records; with seed 2, cState[i] is 2 + i and sAttr[i] is 300 * i - 2.
    const uint32_t n = e2d::arrayLength(obj->cState);
    for (uint32_t i = 0; i < n; ++i) obj->cState[i] = static_cast<int8_t>(seed + i);
    for (uint32_t i = 0; i < e2d::arrayLength(obj->sAttr); ++i) obj->sAttr[i] = static_cast<int16_t>(300 * i - seed);
    for (uint32_t i = 0; i < e2d::arrayLength(obj->nHp); ++i) obj->nHp[i] = 70000 + static_cast<int>(i);
    for (uint32_t i = 0; i < e2d::arrayLength(obj->sCombat); ++i) obj->sCombat[i] = static_cast<int16_t>(-i);
    for (uint32_t s = 0; s < e2d::arrayLength(obj->pSkillSlots); ++s) {
      for (int k = 0; k < 7; ++k) obj->pSkillSlots[s][k] = static_cast<int16_t>(s * 256 + k + seed);
    }
    obj->pHitBox[0] = -3;
    obj->pHitBox[3] = 9;
    obj->sFrameBoxes[2] = 513;
    obj->nFrameHeight = 40;
    obj->nFrameWidth = 30;
    obj->nTableId = 12;
    // Kind number 5 sits above the low four bits, as in unit(). Every copy reads back nKindNo 5,
    // even for the hero and the pet, whose own numbers are 1 and 47.
    obj->nKind = (5 << 4) | 3 | (0x0A0B << 16);
    obj->nTableRow = 0;
    obj->cCritBonus = 7;
    obj->bReservedD = true;
    obj->cReservedC = -2;
    obj->nHealCooldown = 300;
    obj->nReservedCountdownA = 4;
    obj->nReservedCountdownB = 5;
    obj->bPetAssist = true;
    obj->bReservedA = true;
    obj->nReservedB = -7;
    obj->boostTimers[3] = 99;
    obj->nHpPotionDelay = 50;
    obj->nMpPotionDelay = 49;
    obj->cReservedByte = 3;
    obj->bSolid = true;
    // The flag matches the set the object really has, and the round trip compares the copy's flag
    // against hasFullSet().
    obj->bFullAttributes = obj->hasFullSet();
  }
};

TEST_F(SaveRecordTest, ObjectsRoundTripByteForByte) {
  setTable(2, {tableRow(1, {{0, std::string("1%2%3")}})}, 1);
  XPlayer* h = hero();
  XPet* p = pet();
  XObj* cell = new XObj(game);
  made.push_back(cell);
  cell->allocAttributes(false);
  XObj* actor = unit();
  actor->pActionTable = new int8_t*[2];
  for (int e = 0; e < 2; ++e) {
    actor->pActionTable[e] = new int8_t[32]();
    // Each entry gets a different last byte (1 and 2), so an entry that is lost or swapped would
    // change the saved record.
    actor->pActionTable[e][31] = static_cast<int8_t>(e + 1);
  }
  XObj* plain = unit();
  int seed = 0;
  for (XObj* obj : {static_cast<XObj*>(h), static_cast<XObj*>(p), cell, actor, plain}) {
    fill(obj, ++seed);
    const std::string bytes = record(obj);
    XObj* copy = new XObj(game);
    made.push_back(copy);
    ASSERT_TRUE(load(copy, bytes)) << seed;
    // Saving the loaded copy must give back the same bytes, which proves that load read every
    // field that save wrote.
    EXPECT_EQ(record(copy), bytes) << seed;
    EXPECT_EQ(copy->nKindNo, 5);
    EXPECT_EQ(copy->bFullAttributes, obj->hasFullSet());
  }
  // The light set writes fields 1-11 and 26 only, its hit points as count 0.
  XObj* light = new XObj(game);
  made.push_back(light);
  ASSERT_TRUE(load(light, record(cell)));
  EXPECT_EQ(light->nHp, nullptr);
  EXPECT_EQ(light->pSkillSlots, nullptr);
  EXPECT_EQ(e2d::arrayLength(light->cState), 14u);
  // The sum is 56 bytes in all. It includes the 14 state bytes behind a one-byte count and the hit
  // points as a two-byte count of 0.
  EXPECT_EQ(record(cell).size(), 1u + 2 + (2 + 6) + 2 + (1 + 14) + (2 + 8) + (1 + 4) + 4 + 8 + 1);
}

TEST_F(SaveRecordTest, SkillSlotsAreStoredLowByteFirst) {
  XPlayer* h = hero();
  h->pSkillSlots[0][0] = 0x1234;
  const std::string bytes = record(h);
  // Fields 1-13 of the hero: flag, 3 ints, 28 shorts, no head mark, 101
  // state bytes, one box, 4 hit-box bytes, sizes, ids, row, 15 combat values.
  const size_t slots = 1 + (2 + 12) + (2 + 56) + 2 + (1 + 101) + (2 + 8) + (1 + 4) + 4 + 8 + 2 +
                       (2 + 30);
  ASSERT_GT(bytes.size(), slots + 7);
  // The slot count is written high byte first, while each slot's shorts are written low byte
  // first: 0x1234 appears as 0x34 then 0x12.
  EXPECT_EQ(bytes.substr(slots, 4), std::string("\0\0\0\xA7", 4)) << "167 slots";
  EXPECT_EQ(bytes[slots + 4], 7);
  EXPECT_EQ(static_cast<uint8_t>(bytes[slots + 5]), 0x34);
  EXPECT_EQ(static_cast<uint8_t>(bytes[slots + 6]), 0x12);
}

TEST_F(SaveRecordTest, AUnitWithoutActionsKeepsTheActionsItHas) {
  XObj* plain = unit();
  fill(plain, 1);
  const std::string bytes = record(plain);
  XObj* rebuilt = unit();
  rebuilt->pActionTable = new int8_t*[1];
  rebuilt->pActionTable[0] = new int8_t[32]();
  // The record of `plain` carries no action entries, and the one entry `rebuilt` had before the
  // load must still be there afterwards.
  ASSERT_TRUE(load(rebuilt, bytes));
  EXPECT_EQ(e2d::arrayLength(rebuilt->pActionTable), 1u);
}

TEST_F(SaveRecordTest, TheSecondCopyOfTheReservedFlagCounts) {
  XObj* plain = unit();
  fill(plain, 1);
  plain->bReservedD = false;
  std::string bytes = record(plain);
  // Field 18 is the byte after the crit bonus; it sits 1 + 1 + 1 + 6 + 1 +
  // 1 + 14 + 1 + 1 bytes before the end.
  const size_t field18 = bytes.size() - 27;
  ASSERT_EQ(bytes[field18 - 1], 7) << "crit bonus";
  // The object was saved with bReservedD false, and field 18 is now forced to 1. The copy, which
  // started true, must still end false, so the flag is read from the later copy and not from field
  // 18.
  bytes[field18] = 1;
  XObj* copy = unit();
  copy->bReservedD = true;
  ASSERT_TRUE(load(copy, bytes));
  EXPECT_FALSE(copy->bReservedD);
}

TEST_F(SaveRecordTest, LoadingRefusesRecordsCutShortAndLeavesTheObject) {
  const std::string bytes = record(unitWithOneAction(2));
  XObj* target = unitWithOneAction(9);
  const std::string before = record(target);
  for (size_t cut = 0; cut < bytes.size(); cut += 13) {
    // Lengths 0, 13, 26 and so on, plus one byte short below. Target is filled with seed 9, unlike
    // the source's seed 2, so any partial write would show up in its record.
    EXPECT_FALSE(load(target, bytes.substr(0, cut))) << cut;
  }
  EXPECT_FALSE(load(target, bytes.substr(0, bytes.size() - 1)));
  EXPECT_EQ(record(target), before);
}

TEST_F(SaveRecordTest, LoadingRefusesCountsThatDoNotFitTheSet) {
  const std::string good = record(unitWithOneAction(3));
  XObj* target = unitWithOneAction(4);
  const std::string before = record(target);
  const size_t hpCount = 1;
  const size_t stateCount = 1 + 14 + 58 + 2;
  const size_t hitBoxCount = stateCount + 102 + 10;
  const size_t combatCount = hitBoxCount + 5 + 4 + 8 + 2;
  const size_t slotCount = combatCount + 32;
  const size_t firstSlotLength = slotCount + 4;
  // The offsets are 1, 75, 187, 206, 238, 242 and 2747. Each of the 167 slots takes 15 bytes: a
  // length byte and 7 shorts.
  const size_t entryCount = firstSlotLength + 167 * 15;
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  };
  const Case cases[] = {
      {"two hit points", hpCount, std::string("\0\x02", 2)},
      {"fifty state bytes", stateCount, std::string("\x32")},
      {"three hit-box bytes", hitBoxCount, std::string("\x03")},
      {"fourteen combat values", combatCount, std::string("\0\x0e", 2)},
      {"166 skill slots", slotCount, std::string("\0\0\0\xa6", 4)},
      {"a slot of 8 shorts", firstSlotLength, std::string("\x08")},
      {"eleven action entries", entryCount, std::string("\x0b")},
      {"a negative entry count", entryCount, std::string("\xff")},
  };
  ASSERT_EQ(good[entryCount], 1);
  for (const Case& c : cases) {
    std::string bad = good;
    // The count is overwritten in place at the same size, so only the count is wrong and the
    // record keeps its length.
    bad.replace(c.at, c.bytes.size(), c.bytes);
    EXPECT_FALSE(load(target, bad)) << c.what;
  }
  // All refused loads left the target as it was, and the good record still loads and saves back
  // byte for byte.
  EXPECT_EQ(record(target), before);
  EXPECT_TRUE(load(target, good));
  EXPECT_EQ(record(target), good);
}

}  // namespace
}  // namespace zarntest
