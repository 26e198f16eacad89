// The object family's model: attribute sets, small queries, construction
// defaults and the release of everything an object owns.
#include <gtest/gtest.h>

#include "engine/base/ArrayLength.h"
#include "game/objects/BattleSystem.h"
#include "game/objects/Magic.h"
#include "game/objects/XBuilding.h"
#include "game/objects/XPet.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/Vector.h"

namespace {

// With a null game the constructor alone sets a frame step of 1, a full white tint, table id 0,
// four-entry frame and hit boxes and an empty path, and it leaves the hit point and state arrays
// null until allocAttributes runs.
TEST(ObjectModel, FreshObjectDefaults) {
  XObj obj(nullptr);
  EXPECT_EQ(obj.cFrameStep, 1);
  EXPECT_EQ(obj.nTint.r, 255);
  EXPECT_EQ(obj.nTint.g, 255);
  EXPECT_EQ(obj.nTint.b, 255);
  EXPECT_EQ(obj.nTableId, 0);
  EXPECT_EQ(e2d::arrayLength(obj.sFrameBoxes), 4u);
  EXPECT_EQ(e2d::arrayLength(obj.pHitBox), 4u);
  EXPECT_EQ(obj.nHp, nullptr);
  EXPECT_EQ(obj.cState, nullptr);
  EXPECT_EQ(obj.vPath->size(), 0);
}

// The full set should give 3 hit point words, 28 attribute words, 101 state bytes, 15 combat words
// and 167 skill slots of 7 bytes each; the small set gives only 3 attribute words and 14 state
// bytes and leaves the other arrays empty.
TEST(ObjectModel, AttributeSetsByStateByteCount) {
  struct Case {
    bool full;
    uint32_t hp, attr, state, combat, slots;
  };
  for (const Case& c : {Case{true, 3, 28, 101, 15, 167}, Case{false, 0, 3, 14, 0, 0}}) {
    XObj obj(nullptr);
    // The flag is set before allocation so the check below shows that allocAttributes clears it.
    obj.bScripted = true;
    obj.allocAttributes(c.full);
    EXPECT_EQ(e2d::arrayLength(obj.nHp), c.hp);
    EXPECT_EQ(e2d::arrayLength(obj.sAttr), c.attr);
    EXPECT_EQ(e2d::arrayLength(obj.cState), c.state);
    EXPECT_EQ(e2d::arrayLength(obj.sCombat), c.combat);
    EXPECT_EQ(e2d::arrayLength(obj.pSkillSlots), c.slots);
    for (uint32_t i = 0; i < c.slots; ++i) EXPECT_EQ(e2d::arrayLength(obj.pSkillSlots[i]), 7u);
    EXPECT_EQ(obj.hasFullSet(), c.full);
    EXPECT_FALSE(obj.bScripted);
    // Both sets start at animation index -1, so a freshly allocated object shows no animation.
    EXPECT_EQ(obj.cState[7], -1);
  }
}

TEST(ObjectModel, InactiveByAnimationStateAndKind) {
  XObj obj(nullptr);
  obj.allocAttributes(true);
  EXPECT_TRUE(obj.isInactive(false));  // animation index 255
  obj.cState[7] = 0;
  obj.cState[10] = 5;
  EXPECT_TRUE(obj.isInactive(false));
  obj.cState[10] = 0;
  EXPECT_FALSE(obj.isInactive(false));
  // The kind sits above the low four bits, so 45 << 4 is kind 45; it counts as inactive only when
  // the argument is true, and kind 44 does not count either way.
  obj.nKind = 45 << 4;
  EXPECT_FALSE(obj.isInactive(false));
  EXPECT_TRUE(obj.isInactive(true));
  obj.nKind = 44 << 4;
  EXPECT_FALSE(obj.isInactive(true));
}

TEST(ObjectModel, PackColourAndCreatureKinds) {
  // Red lands in the low byte and blue in the high one, so (0x12, 0x34, 0x56) packs to 0x563412;
  // channels of 0x1FF still give 0xFF each.
  EXPECT_EQ(XObj::packColour(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(XObj::packColour(0x1FF, 0x1FF, 0x1FF), 0xFFFFFF);
  XObj obj(nullptr);
  for (int kind : {0, 1, 45, 47, 50}) {
    obj.nKind = (kind << 4) | 3;
    EXPECT_FALSE(obj.isCreatureKind()) << kind;
  }
  // Kinds 2, 36 and 44 count as creatures while 45, 47 and 50 do not, so the check is not a plain
  // upper bound on the kind.
  for (int kind : {2, 36, 44}) {
    obj.nKind = (kind << 4) | 0x70000;
    EXPECT_TRUE(obj.isCreatureKind()) << kind;
  }
}

TEST(ObjectModel, ReleasesListRecordsAndTablesOnce) {
  // Run under the address sanitizer: a leak or a second release fails.
  XObj* obj = new XObj(nullptr);
  obj->allocAttributes(true);
  obj->vActionQueue->append(new ActionRecord());
  obj->vFloatingTexts->append(new FloatingText());
  obj->vPath->append(new PathPoint());
  obj->vPath->append(new PathPoint());
  obj->pActionTable = new int8_t*[2];
  obj->pActionTable[0] = new int8_t[kActionEntryBytes]();
  obj->pActionTable[1] = new int8_t[kActionEntryBytes]();
  // clearPath releases both points and empties the vector; the point appended after it, the action
  // record, the floating text and the two-entry action table are all left for the destructor.
  obj->clearPath();
  EXPECT_EQ(obj->vPath->size(), 0);
  obj->vPath->append(new PathPoint());
  delete obj;
}

// Each member of the family is destroyed right after construction with a null game and no
// attributes, and must not fail under the sanitizer.
TEST(ObjectModel, NeverPlacedObjectsDestroyQuietly) {
  delete new XObj(nullptr);
  delete new XPet(nullptr);
  delete new XBuilding(nullptr);
  delete new Magic(nullptr);
}

TEST(ObjectModel, HeroConstructionDefaults) {
  XPlayer hero(nullptr);
  // The hero already holds the full set without any call to allocAttributes.
  EXPECT_TRUE(hero.hasFullSet());
  EXPECT_EQ(hero.nBagCapacity, 32000);
  EXPECT_EQ(hero.nBagUsed, 0);
  EXPECT_EQ(hero.nFlyTries, 10);
  EXPECT_EQ(hero.nDirKey, -1);
  EXPECT_EQ(hero.nActionKey, -1);
  EXPECT_EQ(hero.bPadActive, 255);
  EXPECT_EQ(hero.nSkillButton, 255);
  EXPECT_EQ(hero.nSideStepDir, 255);
  EXPECT_EQ(hero.cPetSide, 47);
  EXPECT_EQ(hero.nBossBarDuration, 600);
  EXPECT_EQ(hero.nEliteBarDuration, 50);
  EXPECT_EQ(hero.nGemRowBase, 8);
  EXPECT_EQ(hero.nEnchantRowBase, 35);
  EXPECT_EQ(hero.nSavedIntB, 50);
  ASSERT_EQ(e2d::arrayLength(hero.pFurnishment), 8u);
  EXPECT_EQ(e2d::arrayLength(hero.pFurnishment[7]), 21u);
  EXPECT_EQ(hero.pWaypoints[0][0], 22);
  EXPECT_EQ(hero.pWaypoints[1][0], -89);
  EXPECT_EQ(hero.pWaypoints[1][3], 1);
  EXPECT_EQ(e2d::arrayLength(hero.rEnemyBar), 6u);
  EXPECT_EQ(e2d::arrayLength(hero.pSpecialAnchor), 2u);
  // The bag entry and the pickup text are never deleted here, so the hero's destructor must
  // release both lists.
  hero.pBag->append(new int16_t[kEquipRecordLen]());
  hero.vPickupTexts->append(new PickupText{"gain", 1, 2});
}

TEST(ObjectModel, BattleSystemOwnsEffectsAndDrops) {
  // Building a BattleSystem resets the global flyMode, here from 1 to 0.
  flyMode = 1;
  BattleSystem battle(nullptr);
  EXPECT_EQ(flyMode, 0);
  battle.vEffects.append(new Magic(nullptr));
  battle.vDrops.append(new LootDrop());
  // clearDrops empties and releases the drops; the later drop and the effect are left for the
  // destructor.
  battle.clearDrops();
  EXPECT_EQ(battle.vDrops.size(), 0);
  battle.vDrops.append(new LootDrop());
}

TEST(ObjectModel, MagicStartsFree) {
  Magic effect(nullptr);
  EXPECT_EQ(effect.nRecordLen, 27);
  EXPECT_FALSE(effect.isLive());
  EXPECT_EQ(effect.cEffectStep, 1);
  EXPECT_EQ(e2d::arrayLength(effect.sPos), 6u);
  // Side 1 counts as hero side and side 47, the hero's default cPetSide, does not.
  EXPECT_TRUE(Magic::isHeroSide(1));
  EXPECT_FALSE(Magic::isHeroSide(47));
}

}  // namespace
