#pragma once
// The hero's skill screen of a level (level state 8, menu tab 2): a grid of
// the 28 skills with their levels, the unspent skill points, the name and
// text of the selected skill and the four skill buttons of the HUD. A tap
// selects a skill, a second tap opens its action menu: add a point (after
// the prerequisites, the maximum level and the points), put it on a skill
// button, or read its text in a larger popup. A button asks whether to buy
// back all skill points (the dialogue box does the reset). While the skill
// tutorial runs the screen takes only the tutorial's taps.
//
// One instance, made by `shared` on first use and never destroyed. Owns
// only its texts; the hero's skill records and buttons belong to the hero.
//
// Code by concern: UI_Skill.cpp (life, skill rules, touch, tutorial),
// UI_SkillPaint.cpp.
#include <cstdint>
#include <string>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Skill : public GameUI {
 public:
  static constexpr int kSkillCount = 28;
  static constexpr int kLineCapacity = 20;
  static constexpr int kButtonCount = 4;
  // The modes of `nMode`.
  enum Mode { kModeGrid = 0, kModeMenu = 1, kModeDescription = 2, kModeChooser = 3 };

  explicit UI_Skill(Game* game);

  // The singleton (made on first use).
  static UI_Skill* shared(Game* game);
  // Skill 0 described and selected, the grid shown.
  void open();
  // The singleton opened and fading in, as the menu bar opens it.
  static UI_Skill* openWithFade(Game* game);
  // The singleton fading in as it was left, as the HUD's skill command
  // shows it.
  static UI_Skill* showWithFade(Game* game);
  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  // Name and text of a skill wrapped to 180 pixels into strLines.
  void describe(int skill);
  // The same wrapped to 200 pixels into strPopupLines.
  void describeLarge(int skill);
  // Whether a skill may sit on a skill button (passive skills may not).
  static bool hasShortcut(int skill);
  // One point into a skill when its prerequisites, its maximum level and
  // the points allow; a toast tells which.
  void addPoint(int skill);
  // The skill's name (skill table column 0).
  std::string skillName(int skill) const;

  std::string strLines[kLineCapacity];       // the selected skill's text, 180 pixels
  int32_t nLineCount = 0;
  std::string strPopupLines[kLineCapacity];  // the same, 200 pixels
  int32_t nPopupLineCount = 0;
  std::string strSkillName;                  // name of the described skill
  int32_t nSelectedSkill = 0;                // 0-27
  int32_t nMode = kModeGrid;
  int32_t nShortcutSlot = 0;                 // button chosen in the chooser, 0-3

 private:
  // The level of a skill; -1 when the hero has no record of it.
  int skillLevel(int skill) const;
  // Whether the prerequisites of the skill's table text are met.
  bool prerequisitesMet(int skill) const;
  // Puts the selected skill on the chosen button (code 344).
  void putOnButton();
  // The wrap of describe and describeLarge.
  int wrapDescription(int skill, int width, std::string* lines);
  // The skill tutorial from step 2 on: true while it runs (it takes the
  // tick).
  bool runTutorial(int touch);
  void registerZones();
  void actOnCode(int code);

  // Painting (UI_SkillPaint.cpp).
  void paintGrid(RVX::Graphics* g);
  void paintDescription(RVX::Graphics* g);
  void paintMenu(RVX::Graphics* g);
  void paintPopup(RVX::Graphics* g);
  void paintChooser(RVX::Graphics* g);
  // The icon of a skill (hudFrames frame 25) at a point.
  void paintIcon(RVX::Graphics* g, int skill, int x, int y);
};
