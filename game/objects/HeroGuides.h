#pragma once
// The hero's tutorial guides under their guide names: which of the hero's
// tutorial flags tells that a guide runs. The guide's step is the hero's
// nTutorialStep.
#include "game/objects/XPlayer.h"

enum class HeroGuide {
  kFly,       // fly across the map (tutorial 10)
  kControls,  // move, attack, use a skill (tutorials 6 and 20)
  kEquip,     // equip an item (7)
  kEnchant,   // enchant a weapon (8)
  kEnchase,   // inlay a gem (no tutorial command starts it)
  kRefine,    // refine an item (5)
  kStatus,    // spend status points (9)
  kSkill,     // spend skill points, set a shortcut (13)
  kGuide4,    // tutorial 4, without an overlay
  kGuide14,   // tutorial 14, without an overlay
};

// The flag of each guide, by HeroGuide.
inline bool XPlayer::* const kHeroGuideFlags[] = {
    &XPlayer::bTutorial10,     &XPlayer::bHudTutorial,   &XPlayer::bEquipTutorial,
    &XPlayer::bEnchantTutorial, &XPlayer::bTutorialSpare, &XPlayer::bRefineTutorial,
    &XPlayer::bStatusTutorial, &XPlayer::bSkillTutorial, &XPlayer::bTutorial4,
    &XPlayer::bTutorial14,
};

// Whether the guide runs on the hero (false without a hero).
inline bool heroGuideRuns(const XPlayer* hero, HeroGuide guide) {
  if (hero == nullptr) return false;
  return hero->*kHeroGuideFlags[static_cast<int>(guide)];
}
