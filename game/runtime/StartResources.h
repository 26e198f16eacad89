#pragma once
// What the game reads from the resource packs by number: every UI group it
// loads and draws (the title, its exit question, the loading screen, the
// HUD, the dialogue box, the level's effects, the in-level screens and the
// offers), the frames of those groups whose parts the code places by number,
// and the data sets a level reads. Every element of those screens sits at a
// numbered part of a numbered frame, and every touch zone of them around
// one, so a pack that gives less (a pack of zeros reads as one of empty
// items, one flipped bit takes a group's offset away) shows a title without
// its START button or a game without a picture, a question or a talk that
// no touch can answer, a level without its HUD, or a screen that opens and
// that no touch can close. The launch checks the packs against this list
// (GameCanvas::startResourceFault) and stops, naming the pack and the group,
// when they fall short. The numbers follow the drawing and touch code.
#include "game/runtime/UiGroups.h"

namespace StartResources {

// A UI group that must name at least `frames` frames, each with at least
// `partsEach` parts. Every frame it names must be a frame of the pack,
// every part of it a module of the module table, every module a picture
// the pack declares or the hit-box picture, which is never drawn.
struct Group {
  int number;
  int frames;
  int partsEach;
  const char* drawnBy;
};
inline constexpr Group kGroups[] = {
    {4, 3, 0, "the title"},    // frame 0 the menu; frames 1 and 2 the slot screen
    {22, 12, 1, "the title"},  // the START button's twelve-frame animation
    // Frames 0 and 1 the question and choice boxes (the exit question's
    // zones and its box), 4 the chosen row, 11 the short message box, 13
    // the talk's buttons; frames 3, 5, 6 and 7 the item and skill screens'
    // menus.
    {1, 14, 0, "the exit question and the dialogue box"},
    {2, 3, 0, "the loading screen and the questions"},  // frame 0 the yes and no buttons; 2 the dimming
    {3, 43, 0, "the loading screen, the HUD and the talk"},  // frame 35 the loading bar; the HUD draws up to frame 42
    {11, 2, 0, "the HUD"},  // frame 1 the potion pictures
    // Loaded last at the first tick, and with it every picture the groups
    // name: it names the hero's picture sheet, which no other group does.
    {UiGroups::kDialogueMarks, UiGroups::kNextArrowFrame + 1, 0, "the hero's pictures and the dialogue box's marks"},
    {24, 39, 0, "the in-level screens' panels"},  // up to frame 38, the skill's description
    // The damage numbers and the level's effects: drawn whole, or a part
    // for each tick, from any number of frames.
    {UiGroups::kHitDigits, 0, 0, "the hit numbers"},
    {UiGroups::kCritDigits, 0, 0, "the critical hits' numbers"},
    {UiGroups::kFxBanner, 0, 0, "the level's banner"},
    {UiGroups::kFxCentre, 0, 0, "the level's centre effect"},
    {UiGroups::kFxCorners, 0, 0, "the hero's corner flash"},
    {UiGroups::kFxPulse, 0, 0, "the hero's centre flash"},
    {UiGroups::kFxBagWarning, 0, 0, "the bag warning"},
    {UiGroups::kFxScreen, 0, 0, "the level's screen effect"},
    // The groups every level map loads and some screen draws; group 26,
    // which a level map loads too, is drawn by nothing and may be missing.
    {15, 5, 0, "the in-app shops"},
    {16, 4, 0, "the pack offer and the purchase confirmation"},
    {18, 0, 0, "the guides' pointing hand"},
    {20, 6, 0, "the seven-day reward and the single-item offer"},
    {21, 3, 0, "the revive offer"},
    {25, 3, 0, "the video rewards"},
};

// A frame of one of those groups whose parts are placed by number: it must
// have at least `parts` parts.
struct Frame {
  int group;
  int frame;
  int parts;
};
inline constexpr Frame kFrames[] = {
    {4, 0, 8},    // START, the music switch, the page and extra buttons, the corner part 7
    {4, 1, 9},    // the slot screen: slots, delete buttons, back button
    {4, 2, 12},   // the slots' pictures, three of each kind
    {1, 0, 4},    // the question box: its lines (part 1), the yes and no zones (parts 2 and 3)
    {1, 1, 6},    // the choice box: lines or the exit question (part 1), rows (2-4), confirm (5)
    {1, 11, 2},   // the short message box: its lines (part 1)
    {1, 13, 2},   // the talk's skip (part 0) and next (part 1) buttons and zones
    {2, 0, 4},    // the questions' yes and no buttons (parts 2 and 3)
    {2, 2, 1},    // the dimming picture
    {3, 35, 3},   // the loading panel, its frame and its bar
    {3, 0, 43},   // the HUD's layout points, up to the bag warning (part 42)
    {3, 1, 48},   // the HUD's sheet, up to the boost overlays (part 47)
    {3, 2, 3},    // the talk panel of a speaker on the right: its name plate (part 2)
    {3, 3, 3},    // the same on the left; its part 0 places the talk's lines and portrait
    {3, 6, 10},   // the digits of the potion counts
    {3, 10, 1},   // the message banner
    {3, 20, 2},   // the fly button, on foot and flying
    {3, 21, 2},   // the purse: where the diamonds (part 0) and the gold (part 1) are written
    {3, 30, 10},  // the purse's digits
    {3, 33, 10},  // the hero level's digits
    {3, 42, 1},   // the daily-reward button
    {11, 1, 46},  // the potion pictures (parts 44 and 45)
    // The dialogue box's marks.
    {UiGroups::kDialogueMarks, UiGroups::kSkipMarkFrame, UiGroups::kSkipMarkPart + 1},
    {UiGroups::kDialogueMarks, UiGroups::kNextArrowFrame, UiGroups::kNextArrowPart + 1},
    // The touch zones of the in-level screens, the tutorials' targets on
    // them among them: a screen whose zones lie nowhere cannot be left by
    // touch. Closing zones are named first.
    {1, 3, 8},     // the goods' equipment menu: close (6), actions (1-5), sell (7)
    {1, 5, 8},     // the skill menu: close (4), actions (1-3), the tutorial's (6, 7)
    {1, 6, 7},     // the goods' item menu: actions (1, 2), sell (6); it closes at frame 3's part 6
    {1, 7, 4},     // the passive skill menu: close (3), actions (1, 2)
    {24, 0, 23},   // the status page: close (5), attribute cells (7-10), reset (22)
    {24, 1, 48},   // the goods' main panel: tabs (23-26), close (30), grid (33-47)
    {24, 2, 49},   // the skill page: close (48), reset (9), skills (14-41)
    {24, 4, 63},   // the world map: close (1), the points of maps 1-60 (3-62)
    {24, 5, 11},   // the quest log: button (10), rows (4-6)
    {24, 8, 22},   // the system screen: close (21), entries (0-2), buttons (13-17, 19)
    {24, 14, 4},   // the status page's add buttons
    {24, 15, 10},  // the shortcut chooser: back (2), confirm (3), the buttons (6-9)
    {24, 16, 10},  // the quest log's page arrows (8, 9)
    {24, 17, 2},   // the goods' page arrows
    {24, 18, 2},   // the item shop's page arrows
    {24, 19, 27},  // the item shop: close (3), slots (5-25), buy (26)
    {24, 20, 9},   // the goods' buttons (1, 2) and the inlay's and enchant's (7, 8)
    {24, 21, 12},  // the menu bar's tabs (0-8); the guides' steps on it (1, 11)
    {24, 31, 18},  // the inlay panel: close (2), gems (3-14), inlay (17)
    {24, 32, 22},  // the enchant panel: close (2), scrolls (3-14), enchant (20), the tutorial's (21)
    {24, 33, 15},  // the refine panel: close (14), refine (4, 9), the tutorial's (10)
    {24, 34, 2},   // the item detail of the goods, the pack offer and the shops: close (1)
    {24, 35, 3},   // the inlay's three sockets (part 2 of each)
    {24, 36, 3},
    {24, 37, 3},
    {24, 38, 2},   // the skill's description: close (1)
    {15, 0, 46},   // the in-app shop: tabs (10-14), weapons (27-32, 39-44), close (45)
    {15, 1, 55},   // armours (26-33, 47-54)
    {15, 2, 108},  // gifts (27-32), pack links (105, 106), restore (107)
    {15, 3, 27},   // gold packs (21-26)
    {15, 4, 27},   // diamond packs (21-26)
    {16, 1, 11},   // the pack offer of six pieces: back (1), buy (2), pieces (5-10)
    {16, 2, 10},   // the pack offer of five pieces: back (1), buy (3), pieces (5-9)
    {16, 3, 6},    // the purchase confirmation: back (2), buy (5)
    {20, 0, 4},    // the single-item offer: buy (2), close (3)
    {20, 5, 9},    // the seven-day reward: days (1-7), close (8)
    {21, 0, 3},    // the revive offer: revive (1), give up (2)
    {21, 2, 4},    // the same with the video button (3)
    {25, 0, 5},    // the video rewards: close (1), get (4)
    {25, 2, 9},    // the gem offer: close (1), get (8)
};

// The parts frame `frame` of a group must have: those the code places by
// number in it, and at least the group's own minimum (none for most
// groups: a frame may be drawn empty on purpose).
inline int partsNeeded(const Group& group, int frame) {
  int parts = group.partsEach;
  for (const Frame& f : kFrames) {
    if (f.group == group.number && f.frame == frame && f.parts > parts) parts = f.parts;
  }
  return parts;
}

// Every frame of the list lies in a group of the list that must name it.
constexpr bool framesListedInTheirGroups() {
  for (const Frame& f : kFrames) {
    bool named = false;
    for (const Group& g : kGroups) named = named || (g.number == f.group && f.frame < g.frames);
    if (!named) return false;
  }
  return true;
}
static_assert(framesListedInTheirGroups(), "a frame whose group is not listed, or asks for fewer frames");

// A level reads data sets 0 to GameCanvas::kDataSetCount - 1; each must
// have columns and records.

}  // namespace StartResources
