// The skill screen's life, its skill rules (points, buttons), its touch
// handling and the skill tutorial.
#include "game/screens/UI_Skill.h"

#include <cstdlib>

#include "engine/base/ArrayLength.h"
#include "game/objects/ObjectRecords.h"
#include "game/objects/TableCells.h"
#include "game/objects/XPlayer.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/GameLanguage.h"
#include "game/screens/Toast.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

// Layout frames: the skill page, the button chooser, the popup.
constexpr int kPageFrame = 2;
constexpr int kChooserFrame = 15;
constexpr int kPopupFrame = 38;
// Popup frames of the action menus (with a button, passive).
constexpr int kMenuFrame = 5;
constexpr int kPassiveMenuFrame = 7;
// Codes of the zones.
constexpr int kFirstSkillCode = 300;
constexpr int kResetCode = 350;
// Skill codes run from 300 to 327 and button codes from 340 to 343, so neither range reaches the
// fixed codes 344 to 346, 350 or 360 to 366 that actOnCode handles by name.
constexpr int kFirstButtonCode = 340;
// The toggle skills and their places in the hero's toggles.
constexpr int kToggleSkills[3] = {8, 18, 27};
// Prerequisite parts that count.
constexpr int kPrerequisiteParts = 3;

// Each message holds two entries, English first and Chinese second, and is handed whole to
// byLanguage.
const char* const kNotLearnt[2] = {"not learn this skill！", "该技能并未学会！"};
const char* const kHandled[2] = {"handle success！", "操作成功！"};
const char* const kNeedPrerequisite[2] = {"need uper skill max level", "需要前置技能满级,请加满上一层技能"};
const char* const kAtMaximum[2] = {"already max level", "该技能已达最高等级"};
const char* const kNoPoints[2] = {"no skill points, upgrade first", "技能点数不够，请升级主角"};
const char* const kAdded[2] = {"add point success！", "加点成功！"};
// The gold quoted in this question is not charged here; the answer goes to the dialogue box opened
// in reset-skills mode.
const char* const kResetQuestion[2] = {"Cost 10000 gold reset skill points?", "是否花费10000金重置技能点数？"};

}  // namespace

UI_Skill::UI_Skill(Game* game) : GameUI(game) {}

UI_Skill* UI_Skill::shared(Game* game) { return sharedScreen<UI_Skill>(game); }

// Describes skill 0 before selecting it, so the text shown always matches the selection; the mode
// goes back to the grid even if the screen was left in a popup.
void UI_Skill::open() {
  describe(0);
  nSelectedSkill = 0;
  nMode = kModeGrid;
}

UI_Skill* UI_Skill::openWithFade(Game* game) {
  UI_Skill* skill = shared(game);
  skill->open();
  skill->startFadeIn();
  return skill;
}

// Does not call open, so the selected skill, its wrapped text, the mode and the chosen button stay
// as they were when the screen was last left.
UI_Skill* UI_Skill::showWithFade(Game* game) {
  UI_Skill* skill = shared(game);
  skill->startFadeIn();
  return skill;
}

// ---- texts ----

std::string UI_Skill::skillName(int skill) const {
  return tables::text(tables::skillTable(pCanvas), skill, 0);
}

// Sets strSkillName as a side effect, builds "name:" plus column 7 of the skill's row and returns
// the number of wrapped lines; describe and describeLarge differ only in width and target array.
int UI_Skill::wrapDescription(int skill, int width, std::string* lines) {
  strSkillName = skillName(skill);
  // All lines are emptied first, so a shorter text never leaves lines of a longer earlier text
  // behind.
  for (int i = 0; i < kLineCapacity; ++i) lines[i].clear();
  const std::string text = strSkillName + ":" + tables::text(tables::skillTable(pCanvas), skill, 7);
  // The wrap keeps to the lines the screen holds.
  return pCanvas->wrapText(text.c_str(), width, true, 0, true, lines, kLineCapacity);
}

// The two widths go to separate arrays, so opening the large popup leaves the grid's text intact;
// only strSkillName is shared between them.
void UI_Skill::describe(int skill) { nLineCount = wrapDescription(skill, 180, strLines); }

void UI_Skill::describeLarge(int skill) { nPopupLineCount = wrapDescription(skill, 200, strPopupLines); }

// Nine skills answer false; they get the passive menu, which offers only adding a point and
// reading the text.
bool UI_Skill::hasShortcut(int skill) {
  switch (skill) {
    case 5: case 6: case 7: case 15: case 16: case 17: case 24: case 25: case 26: return false;
    default: return true;
  }
}

// ---- skill rules ----

int UI_Skill::skillLevel(int skill) const {
  XPlayer* player = hero();
  const int16_t* slot = player != nullptr ? player->skillSlot(skill) : nullptr;
  // Index 1 of a skill record holds its level, so a record at level 0 gives 0, while a missing
  // hero or record gives -1.
  return slot != nullptr ? slot[1] : -1;
}

bool UI_Skill::prerequisitesMet(int skill) const {
  // Column 10 holds up to three "id/level" pairs joined by '%', for example "3/5%-1/0": skill 3
  // must reach level 5, and the -1 pair is skipped.
  const std::string req = tables::text(tables::skillTable(pCanvas), skill, 10);
  std::string parts[kPrerequisiteParts];
  const int n = GameCanvas::splitString(req.c_str(), '%', parts, kPrerequisiteParts);
  // Part 0 is always checked; later parts only while p is below the split count, and anything past
  // the third part is ignored.
  for (int p = 0; p < kPrerequisiteParts && (p == 0 || p < n); ++p) {
    std::string pieces[2];
    GameCanvas::splitString(parts[p].c_str(), '/', pieces, 2);
    const int id = std::atoi(pieces[0].c_str());
    const int need = std::atoi(pieces[1].c_str());
    if (id == -1) continue;
    // A prerequisite on a skill the hero has no record of is never met.
    const int level = skillLevel(id);
    if (level < 0 || level < need) return false;
  }
  return true;
}

// The checks run in a fixed order and only the first failure is toasted: a skill at its maximum
// with no points left reports the maximum, not the missing points.
void UI_Skill::addPoint(int skill) {
  XPlayer* player = hero();
  int16_t* slot = player != nullptr ? player->skillSlot(skill) : nullptr;
  if (slot == nullptr) return;
  Vector* table = tables::skillTable(pCanvas);
  // Column 9 is read as a signed byte, so the maximum stays within -128 to 127.
  const int maximum = static_cast<int8_t>(tables::number(table, skill, 9));
  if (!prerequisitesMet(skill)) {
    showToast(byLanguage(kNeedPrerequisite));
  } else if (slot[1] >= maximum) {
    showToast(byLanguage(kAtMaximum));
  } else if (player->nSkillPoints < 1) {
    showToast(byLanguage(kNoPoints));
  } else {
    // Only after all three checks pass is a point moved from the hero's pool to the skill's level.
    slot[1] += 1;
    player->nSkillPoints -= 1;
    // Indices 2 to 5 are refilled from columns 1, 4 and 8 on every point; the values come from the
    // skill's row alone, not from its new level.
    slot[3] = static_cast<int8_t>(tables::number(table, skill, 1));
    slot[5] = static_cast<int8_t>(tables::number(table, skill, 8));
    slot[2] = slot[4] = static_cast<int8_t>(tables::number(table, skill, 4));
    showToast(byLanguage(kAdded));
  }
}

void UI_Skill::putOnButton() {
  XPlayer* player = hero();
  // With no hero the count is 0, so the range check below returns before player is used.
  const uint32_t buttons = player != nullptr ? e2d::arrayLength(player->pShortcut) : 0;
  if (nShortcutSlot < 0 || static_cast<uint32_t>(nShortcutSlot) >= buttons) return;
  int16_t* button = player->pShortcut[nShortcutSlot];
  const int16_t* slot = player->skillSlot(nSelectedSkill);
  if (button == nullptr || slot == nullptr) return;
  // A running toggle skill taken off its button stops.
  for (int t = 0; t < 3; ++t) {
    // kToggleSkills[t] and skillToggles[t] share the index t, so the button's old skill finds its
    // own toggle.
    if (button[0] == kToggleSkills[t] && player->skillToggles[t].active != 0) {
      player->skillToggles[t].active = 0;
      player->skillToggles[t].ticks = 0;
    }
  }
  // The toggle check has to run before this write, because it reads the skill being replaced in
  // button[0].
  button[0] = static_cast<int16_t>(nSelectedSkill);
  button[1] = static_cast<int16_t>(nSelectedSkill);
  // Copies index 2 of the skill record, which addPoint fills with the same column as index 4.
  button[2] = button[4] = slot[2];
  // A skill sits on one button at most.
  for (uint32_t k = 0; k < kButtonCount && k < buttons; ++k) {
    int16_t* other = player->pShortcut[k];
    // Only index 0 is cleared to -1, the value the paint code treats as an empty button; the other
    // fields of that button keep their values.
    if (static_cast<int>(k) != nShortcutSlot && other != nullptr && other[0] == nSelectedSkill) other[0] = -1;
  }
}

// ---- touch ----

void UI_Skill::registerZones() {
  Vector* layout = pCanvas->pUiGroup24;
  Vector* popups = pCanvas->pUiGroup1;
  // Zone indices restart at 0 in each mode. Grid: 0 close, 1 reset, 2 to 29 the skills. Menu: 0
  // back, then 360 to 362, or 330 and 331 for passive skills. Popup: back 346. Chooser: 344
  // confirm, 345 cancel, 340 to 343 the buttons.
  switch (nMode) {
    case kModeGrid:
      centredZone(0, layout, kPageFrame, 48, 40, 40, -7);
      centredZone(1, layout, kPageFrame, 9, 40, 40, kResetCode);
      // Skill i uses part 14 + i of the page frame, the same anchor paintGrid draws its icon at,
      // so each tap zone covers its icon.
      for (int i = 0; i < kSkillCount; ++i) centredZone(2 + i, layout, kPageFrame, 14 + i, 40, 40, kFirstSkillCode + i);
      break;
    case kModeMenu:
      if (hasShortcut(nSelectedSkill)) {
        centredZone(0, popups, kMenuFrame, 4, 40, 40, 366);
        for (int k = 0; k < 3; ++k) centredZone(1 + k, popups, kMenuFrame, 1 + k, 120, 40, 360 + k);
      } else {
        centredZone(0, popups, kPassiveMenuFrame, 3, 40, 40, 366);
        for (int k = 0; k < 2; ++k) centredZone(1 + k, popups, kPassiveMenuFrame, 1 + k, 120, 40, 330 + k);
      }
      break;
    case kModeDescription:
      centredZone(0, layout, kPopupFrame, 1, 40, 40, 346);
      break;
    case kModeChooser:
      centredZone(0, layout, kChooserFrame, 3, 40, 40, 344);
      centredZone(1, layout, kChooserFrame, 2, 40, 40, 345);
      for (int k = 0; k < kButtonCount; ++k) centredZone(2 + k, layout, kChooserFrame, 6 + k, 40, 40, kFirstButtonCode + k);
      break;
    default:
      break;
  }
}

// The tutorial runs before the hidden and fade checks, so it takes every call while it is active.
void UI_Skill::handleTouch(int code, int levelState, int touch) {
  (void)levelState;
  if (runTutorial(touch)) return;
  if (bHidden) return;
  if (fadeInTick()) return;
  pCanvas->clearTouchZones();
  // Unlike the status screen, this screen does not wait for nTouchCooldown before rebuilding its
  // zones; any tap resets the cool-down to 8.
  if (touch != 0) {
    pCanvas->clearTouch();
    pGame->nTouchCooldown = 8;
    registerZones();
  }
  // Only the grid shares the tap with the menu bar.
  if (resolveTouch(touch, nMode == kModeGrid, false, &code)) return;
  // After acting, input, touch and zones are all cleared, so the next tick starts with no zones
  // until another tap arrives.
  actOnCode(code);
  pCanvas->clearInput();
  pCanvas->clearTouch();
  pCanvas->clearTouchZones();
}

void UI_Skill::actOnCode(int code) {
  switch (code) {
    case -7:
      closeScreen();
      break;
    // 330 is "add" in the passive menu and 360 in the menu with a button; 331 and 362 open the
    // text popup in the same way.
    case 330: case 360:
      addPoint(nSelectedSkill);
      break;
    case 331: case 362:
      describeLarge(nSelectedSkill);
      nMode = kModeDescription;
      break;
    case 366:
      nMode = kModeGrid;
      break;
    case 361:
      // Only a learnt skill (level 1 or more) may go to the chooser; level 0 and a missing record
      // (-1) both show the not-learnt toast.
      if (skillLevel(nSelectedSkill) < 1) {
        showToast(byLanguage(kNotLearnt));
      } else {
        nMode = kModeChooser;
      }
      break;
    case 344:
      putOnButton();
      showToast(byLanguage(kHandled));
      nMode = kModeMenu;
      break;
    // Cancel in the chooser and back in the popup both return to the action menu, not to the grid.
    case 345: case 346:
      nMode = kModeMenu;
      break;
    case kResetCode: {
      DialogBox* box = DialogBox::shared(pGame);
      // The screen itself becomes the single context entry given to the dialogue box.
      void* context = this;
      box->prepare(pGame, nullptr, 0, nullptr, 0, &context, 1, DialogBox::kModeResetSkills);
      box->showQuestion(byLanguage(kResetQuestion), 0);
      break;
    }
    default:
      // Reaching the menu takes two taps: with skill 0 selected, code 305 selects skill 5 and
      // describes it, and a second 305 opens skill 5's menu.
      if (code >= kFirstSkillCode && code < kFirstSkillCode + kSkillCount) {
        const int i = code - kFirstSkillCode;
        if (i == nSelectedSkill) {
          nMode = kModeMenu;
        } else {
          nSelectedSkill = i;
          describe(i);
        }
      } else if (code >= kFirstButtonCode && code < kFirstButtonCode + kButtonCount) {
        // Choosing a button only records it and moves the chooser's highlight; nothing changes on
        // the hero until 344 confirms.
        nShortcutSlot = code - kFirstButtonCode;
      }
      break;
  }
}

// ---- the skill tutorial ----

bool UI_Skill::runTutorial(int touch) {
  // Returns false only with no hero or no skill tutorial; otherwise it returns true on every path,
  // so handleTouch does nothing else while the tutorial runs.
  XPlayer* player = hero();
  if (player == nullptr || !player->bSkillTutorial) return false;
  pCanvas->clearTouchZones();
  Vector* layout = pCanvas->pUiGroup24;
  Vector* popups = pCanvas->pUiGroup1;
  // The target of each step from 2 to 7.
  struct Target {
    const Vector* group;
    int frame, part;
  };
  // targets[step - 2] is the only place step takes a tap: 2 opens the menu, 3 levels skill 0, 4
  // opens the chooser, 5 only advances, 6 returns to the grid, 7 ends the tutorial.
  const Target targets[6] = {{layout, kPageFrame, 22},   {popups, kMenuFrame, 6},
                             {popups, kMenuFrame, 7},    {layout, kChooserFrame, 6},
                             {layout, kChooserFrame, 3}, {layout, kPageFrame, 6}};
  const int step = player->nTutorialStep;
  // A step outside 2 to 7 still returns true, so all input stays blocked until the step comes back
  // into range.
  if (step < 2 || step > 7) return true;
  const Target& t = targets[step - 2];
  if (!tutorialTargetHit(t.group, t.frame, t.part, touch)) return true;
  switch (step) {
    case 2: nMode = kModeMenu; break;
    case 3:
      // The tutorial's point costs nothing.
      if (int16_t* slot = player->skillSlot(0)) slot[1] += 1;
      break;
    case 4: nMode = kModeChooser; break;
    // The chooser is left without putOnButton, so no button changes during the tutorial.
    case 6: nMode = kModeGrid; break;
    case 7:
      player->nTutorialStep = -1;
      player->bSkillTutorial = false;
      Game::endGuide(pGame);
      pGame->bScreenOpen = false;
      close();
      // Returns before the step increment below, so the step stays at -1.
      return true;
    default: break;
  }
  // Each hit on the current target advances exactly one step; a miss leaves the step unchanged.
  player->nTutorialStep = step + 1;
  return true;
}
