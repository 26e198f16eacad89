#pragma once
// The quest log of a level (level state 11). In list mode it shows the
// running and finished quests, three titles a page, and the description
// and progress of one of them. In single-quest mode a trigger script
// offers one quest: the log shows that quest alone, and its button accepts
// it and shows its destination on the world map.
//
// One instance, made by `shared` on first use and never destroyed; making
// it clears the canvas's reward counters. Owns its lists and texts.
#include <cstdint>
#include <string>
#include <vector>

#include "game/screens/GameUI.h"

class Game;
namespace RVX {
class Graphics;
}

class UI_Task : public GameUI {
 public:
  static constexpr int kLineCapacity = 20;  // wrapped lines kept of a quest text
  static constexpr int kPartCapacity = 10;  // pieces kept of a quest's pack text
  static constexpr int kRowsPerPage = 3;

  explicit UI_Task(Game* game);

  // The singleton (made on first use).
  static UI_Task* shared(Game* game);
  // Single-quest mode: the offered quest's title and text. List mode: the
  // running and finished quests and the text of the first; an empty list
  // leaves the rest as it was. Page and row stay.
  void open(int quest);
  // List mode, as the menu bar and the HUD open it: open(0), fading in.
  static UI_Task* openWithFade(Game* game);
  // The offer of a trigger script: single-quest mode on the quest, shown
  // at once (the caller sets the level state and the return state).
  static UI_Task* openQuestOffer(Game* game, int quest);
  // Appends "\n进度：c/r" for a quest whose kind counts (not kind 0), and
  // empties the wrapped lines.
  void appendProgress(int quest, std::string& text);

  void paint(RVX::Graphics* g, int levelState);
  void handleTouch(int code, int levelState, int touch);

  std::vector<std::string> pTitles;   // title of each listed quest
  std::vector<int8_t> pQuestIndex;    // quest index of each listed quest
  int32_t nCount = 0;                 // listed quests
  std::string strLines[kLineCapacity];  // strText wrapped
  int32_t nLineCount = 0;
  std::string strTitle;               // the offered quest's title
  int32_t nPage = 0;                  // list page: entries 3p to 3p + 2
  bool bSingleQuest = false;          // a script offers one quest
  std::string strText;                // description and progress line shown
  int32_t nSingleQuest = 0;           // the offered quest
  int32_t nSelectedRow = 0;           // highlighted row of the page

 private:
  // The pieces of a quest's text (title, description, ...), at most
  // kPartCapacity; missing pieces are empty.
  void questParts(int quest, std::string* parts) const;
  // strText and its wrapped lines for a quest.
  void showQuestText(int quest);
  // Shows the first quest of the page, when the page has one.
  void showPageStart();
  void paintList(RVX::Graphics* g);
  void paintLines(RVX::Graphics* g, int dx);
  void registerZones();
};
