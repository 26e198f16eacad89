#pragma once
// The hero: the object the player controls. Besides everything an object
// has it carries the player's possessions and progress (experience, bag,
// worn gear, stacks, shortcut buttons, waypoints, skill and status points)
// and the state of the touch controls and the HUD.
//
// Owns: its bag, depot and pickup-text lists with their records, the worn
// gear, stack, treasure, kit, shortcut and waypoint records and their
// arrays, the scroll and gem lists, and the small arrays below. The overlay
// and special-state nodes belong to the scene.
//
// The code is split by concern: XPlayer.cpp (members, life, death and
// revival), XPlayerInput.cpp (controls), XPlayerItems.cpp (experience,
// items, bag), XPlayerGear.cpp (what worn gear adds), XPlayerSkills.cpp
// (skill rows, passive bonuses, scene effects), XPlayerHud.cpp (the HUD).
#include <cstdint>

#include "game/objects/XObj.h"

class GameCanvas;

// The hero is flying (it then moves in state 11 and hovers in state 12):
// the level's flight flag under the name the hero's code uses.
extern uint8_t& flyMode;
// The menu tab before the HUD opened an extra screen.
extern uint8_t prevMenuTab;

class XPlayer : public XObj {
 public:
  // ---- Life (XPlayer.cpp) ----
  // The object part, the hero's containers and defaults, the pad centre
  // published on the canvas, and the full attribute set.
  explicit XPlayer(Game* game);
  ~XPlayer() override;

  void onDeath() override;
  // A fresh level-1 hero.
  void resetState() override;
  // Stands up where the hero fell with full hit points and mana.
  void reviveInPlace();
  void clearBuffs();
  // Unlocks and selects the waypoint of a map.
  void unlockWaypoint(int map);
  // The map a defeated or returning hero goes to.
  int respawnMapId();
  void notifyMenu(int flag);
  bool canWalkInState(int state);
  bool canAttack();
  bool isBasicSkill(int id);
  int cooldownMastery();
  int manaCost(int id);
  static int maxOf(int a, int b);
  int zero();
  void showEffectNode();
  // Skill slot record id, or null outside the slots.
  int16_t* skillSlot(int id) const;
  // The worn gear's record [0] of a slot (0 = empty), for the equipment look.
  static int gearSlotItem(const XPlayer* hero, int slot);

  // ---- Controls (XPlayerInput.cpp) ----
  // Pad key code of a point, 0 outside the pad.
  int joystickCommand(int x, int y, bool strict);
  // Registers the HUD zones and answers the code hit, else the pad's answer.
  int commandAtTouch(int x, int y);
  int handleInput(int command, bool advanced, int touch) override;
  bool stepForward(int mode, int state) override;
  // Runs a HUD command; true when the command ends the input step.
  bool runCommand(int command);
  // Uses the first filled potion stack of firstRow + 3 down to firstRow;
  // with all four empty asks for the potion purchase.
  void usePotionButton(int firstRow);
  // The first of the potion rows firstRow + 3 down to firstRow whose stack
  // holds one; -1 when all four are empty.
  int firstHeldPotion(int firstRow) const;
  // Skill button k (0-3): casts its skill when ready and paid for.
  bool runSkillButton(int k);
  // The special state of the action key 205.
  void startSpecialState();
  // The attack key: queues an attack trigger of the unit ahead, or arms the
  // attack (true).
  bool armAttack();
  // Frames of the current animation list.
  int currentFrameCount() const;
  // Level state of a screen with the screen flag and return state 4.
  void openScreenState(int levelState);
  // The menu look (click, effect node), a screen state and a menu tab (-1
  // leaves it).
  void openMenu(int levelState, int tab);
  // Input, touch and zones cleared.
  void clearAllInput();
  // What ends the potion and skill buttons.
  void endButtonCommand();

  // ---- Experience, items and the bag (XPlayerItems.cpp) ----
  void addExp(int amount, bool raw);
  bool giveItem(int value, int type, int count, bool tip, bool flag);
  bool useItem(int itemRow, bool silent);
  // Uses a potion of an item table row that its stack holds and, when
  // that went through, takes one from the stack with the row's own bag
  // kind. Every potion use goes through here.
  bool drinkPotion(int itemRow, bool silent);
  bool hasEnough(int kind, int id, int amount);
  void giveRandomStuff();
  void pushPickupText(const char* text);
  void advanceCollectTasks(int stuffRow, int count);
  // The two halves of giveItem: stacks (types 5-7) and equipment.
  bool giveStack(int value, int type, int count, bool tip);
  bool giveEquipment(int value, int type, int count, bool tip);
  // Fills a new equipment record ([1]-[20]) from an equipment row, its
  // affixes rolled.
  void fillEquipRecord(int16_t* record, int row);
  // Frames of the level-up glow (the length of its frame list).
  int levelUpGlowLength() const;

  // ---- What worn gear adds (XPlayerGear.cpp) ----
  // Wearing adds (sign +1) and taking off subtracts (sign -1) exactly the
  // same amounts, so the hero's values come back unchanged.
  // The set bonuses of the gear as worn now, then (row >= 0) the base
  // columns of one equipment row.
  void applyEquipBonus(int row, int sign);
  // Every complete set of the worn gear adds its pieces' set columns.
  void applySetBonuses(int sign);
  // The nine combat values the complete sets of eight gear numbers (id + 1,
  // 0 empty; one per slot) add, into out; every set counts once.
  void setBonusTotals(const int* wornNumbers, int* out) const;
  // The base columns of an equipment row.
  void applyGearBase(int row, int sign);
  // What a worn record's own upgrades add: excellent flag, gems, affixes
  // and refine level.
  void applyWornUpgrades(const int16_t* record, int sign);
  // What one socketed gem id adds (sign +1) or takes away (sign -1):
  // strength, agility, vitality with ten hit points each, critical,
  // intelligence with ten mana each, and armour break.
  void applyGemBonus(int gem, int sign);
  // What refine level `level` of an equipment row adds: attack q x 3 x
  // (1 + ... + level) for a weapon (kind 1), else defence q x 5 x level,
  // q being the row's quality (column 21). 0 below level 1.
  int refineBonus(int row, int kind, int level) const;
  // Rebuilds the worn records from the gear numbers of attributes 15-22
  // (rolling their affixes) and adds everything they give.
  void wearStartingGear();

  // ---- Skills and scene effects (XPlayerSkills.cpp) ----
  // Copies a skill row into the state bytes before the skill runs.
  void prepareSkill(int row, bool flag);
  int skillEvasionBonus();
  int skillDamageBonus();
  int skillAttackBonus();
  int skillCritBonus();
  int skillCritDamageBonus();
  int skillDefenceBonus();
  int skillHitRollBonus();
  int skillStatusBonus();
  int skillDamageReduction();
  void shakeScreen();
  void pulseScene();
  void hideEffectNode();

  // ---- HUD (XPlayerHud.cpp) ----
  void paintHud(RVX::Graphics* g);
  void paintHudHidden(RVX::Graphics* g);
  void drawSmallDigits(RVX::Graphics* g, int x, int y, const char* text);
  // Where the HUD draws the portrait of the hero's class (a point of the HUD
  // layout from the top-left corner); the status zone is centred on it.
  // False, with `out` untouched, when the layout lacks the point.
  bool portraitPoint(int16_t* out) const;
  // The portrait of the hero's class at that point (the top-left corner when
  // the layout lacks it): the HUD's status element, which the screen guides'
  // first step also draws above their darkening.
  void paintPortrait(RVX::Graphics* g) const;

  // ---- Links and shortcut buttons ----
  GameCanvas* pCanvas = nullptr;      // the Game's canvas
  int32_t nSkillTimer[6] = {};        // cool-down ticks of shortcut button i
  int16_t** pShortcut = nullptr;      // nShortcut ShortcutRecords; 0-3 the HUD skill buttons
  int8_t nShortcut = 0;               // 7
  int8_t bAwaitingCombo = 0;          // an attack waits for the next combo step

  // ---- Bag, depot and attribute spending ----
  Vector* pBag = nullptr;             // EquipRecords in the bag (owned with their records)
  int8_t nEquipRecordLen = 0;         // 21
  Vector* pDepot = nullptr;           // depot records (owned with their records)
  int8_t nDepotRecordLen = 0;         // 11
  int32_t nSavedIntA = 0;             // kept in the save; 0 after a reset
  int32_t nSavedIntB = 0;             // kept in the save; 50 after a reset
  int32_t nAddedStr = 0, nAddedVit = 0, nAddedAgi = 0, nAddedSpi = 0;  // spent status points

  // ---- Worn gear, stacks and lists of the goods screen ----
  int16_t** pFurnishment = nullptr;   // nFurnishment EquipRecords, one per gear slot
  int8_t nFurnishment = 0;            // 8
  int16_t** pStacks = nullptr;        // item then stuff StackRecords
  int16_t** pTreasures = nullptr;     // treasure StackRecords
  int16_t* pScrollList = nullptr;     // enchant scrolls held, 3 shorts each
  int16_t nScrollCount = 0;
  int16_t* pGemList = nullptr;        // gems held, 3 shorts each
  int16_t nGemCount = 0;
  int16_t nItemRows = 0, nEquipRows = 0;  // row counts of the item and equipment tables
  int16_t nGemRowBase = 0;            // item table row of gem 1 (8)
  int16_t nEnchantRowBase = 0;        // item table row of enchantment 1 (35)
  int16_t nBagCapacity = 0, nBagUsed = 0;  // bag places and places in use
  int16_t** pKit = nullptr;           // KitRecords of the new-game kit

  // ---- Progress ----
  int32_t* nExp = nullptr;            // {current, needed for the next level}
  Vector* vPickupTexts = nullptr;     // PickupTexts for the HUD (owned with their records)
  int32_t nSavedIntC = 0;             // kept in the save only
  int16_t nSkillPoints = 0;           // unspent skill points
  int32_t* rEnemyBar = nullptr;       // {maximum, current, level, rank, attack kind, trailing}
  int8_t nEliteBarTicks = 0;          // countdown of the elite bar
  int16_t nBossBarDuration = 0;       // 600
  int8_t nEliteBarDuration = 0;       // 50
  uint8_t nSideStepDir = 0;           // side step against a wall, 255 none
  int8_t nSavedByte = 0;              // kept in the save only
  int8_t nWaypoint = 0;               // current waypoint record
  int16_t nStatusPoints = 0;          // unspent status points
  int16_t* sBaseAttr = nullptr;       // base STR, AGI, VIT, INT
  int16_t nLevelCounter = 0;          // grows by 5 with every level; saved
  int16_t* sSavedShorts = nullptr;    // 4 shorts kept in the save only

  // ---- Display, combo and flying ----
  bool bHeroHidden = false;           // a script hides the hero and the pet
  bool bHudHidden = false;            // the HUD draws nothing
  int16_t nComboHits = 0;             // hits of the current combo
  int8_t nComboTimer = 0;             // ticks left of the combo
  int16_t nFlyTries = 0;              // free uses of the fly action (10)

  // ---- Tutorial flags, in tutorial-command order ----
  bool bHudTutorial = false;          // tutorials 6 and 20
  bool bEquipTutorial = false;        // 7
  bool bEnchantTutorial = false;      // 8
  bool bStatusTutorial = false;       // 9
  bool bTutorial4 = false;            // 4
  bool bRefineTutorial = false;       // 5
  bool bTutorial12 = false;           // 12
  bool bTutorial14 = false;           // 14
  bool bTutorial10 = false;           // 10
  bool bTutorialSpare = false;        // no tutorial
  bool bTutorial18 = false;           // 18; cleared by every scene entry
  bool bTutorialFlagA = false;        // set on map 3 by the counter hook
  bool bSkillTutorial = false;        // 13
  bool bTutorial19 = false;           // 19
  int32_t nTutorialStep = 0;          // step of the running tutorial
  bool bTutorial21 = false;           // 21

  // ---- Buffs, toggles and the special state ----
  struct Buff {
    int8_t active;
    int32_t ticks;
  };
  Buff buffs[4] = {};                 // timed buffs
  struct SkillToggle {
    int32_t ticks;
    int8_t active;
  };
  SkillToggle skillToggles[3] = {};   // toggle skills 8, 18 and 27
  int8_t itemFirstFlags[8] = {};      // first gain of eight equipment ids
  bool bSpecialActive = false;        // the special state runs
  int32_t nSpecialCharges = 0;
  int32_t nSpecialTicks = 0;          // ticks left of the special state
  int32_t nSpecialLength = 0;         // 300 with the special state; saved
  int32_t nSpecialCooldown = 0;       // 14 at the special state's start; saved
  int32_t nFlyCooldown = 0;           // ticks before the fly command is taken
  uint8_t nSkillButton = 0;           // last skill button used, 255 none
  int8_t nStuffGiftCount = 0;         // the random stuff gift
  int16_t nStuffGiftGrade = 0;

  // ---- Waypoints and the pet ----
  int8_t** pWaypoints = nullptr;      // 2 records {map, tile x, tile y, unlocked}
  int8_t cPetSide = 0;                // the pet's side after its respawn (47)
  bool bPetOut = false;               // the pet is out; saved
  bool bPetShown = false;             // the pet is shown; saved

  // ---- Touch controls and HUD effects ----
  int16_t* pSpecialAnchor = nullptr;  // HUD point of the special state's effect
  uint8_t bPadActive = 0;             // 1 while the pad is held, 255 otherwise
  int32_t nMoveDir = 0;               // direction chosen this tick, -1 none
  e2d::CCNode* pOverlayNode = nullptr;  // overlay node in scene layer 5, or null
  int32_t nDirKey = 0;                // last pad key code, -1 none
  int32_t nActionKey = 0;             // last HUD command code, -1 none
  bool bCornerFlash = false;          // corner flash of a critical hit
  int32_t nCornerFlashTick = 0;
  bool bCentreFlash = false;          // centre effect of a boss kill
  int32_t nCentreFlashTick = 0;
  bool bHasAttacked = false;          // the attack command ran once
  e2d::CCNode* pSpecialNode = nullptr;  // particle node of the special state
  int32_t nHurtFlash = 0;             // ticks of the red hurt tint
  float fPadCos = 0.0f, fPadSin = 0.0f;  // unit vector of the last pad direction
  int32_t nAutosaveTicks = 0;         // ticks to the next autosave
  bool bResetPending = false;         // the next scene load resets the hero first

  // Tutorial guides: the tutorial flags above under the names of the guides
  // they run, and the running guide's step (-1 none). They are the same
  // fields: the script starts a guide with its flag and step 0, the level's
  // touch handling and the screens move the step on and clear the flag, the
  // guide overlay draws the step.
  bool& bGuideFly = bTutorial10;
  bool& bGuideControls = bHudTutorial;
  bool& bGuideEquip = bEquipTutorial;
  bool& bGuideEnchant = bEnchantTutorial;
  bool& bGuideEnchase = bTutorialSpare;  // no tutorial command starts it
  bool& bGuideRefine = bRefineTutorial;
  bool& bGuideStatus = bStatusTutorial;
  bool& bGuideSkill = bSkillTutorial;
  bool& bGuide4 = bTutorial4;    // guides without a card of their own
  bool& bGuide14 = bTutorial14;
  int32_t& nGuideStep = nTutorialStep;

  // The reaction a script asks of the hero toward a unit.
  int32_t nReactionKind = 0;          // 1-3
  int32_t nReactionValue = 0;
  int8_t nReactionByte = 0;
  // The unit reacted to (not owned): the character a receive (state 2)
  // takes its gift from. Freeing the unit clears it.
  XObj* reactionTarget = nullptr;
};
