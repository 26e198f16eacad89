#pragma once
// What the game reads from the resource packs between the title and a
// running level: the UI groups that the title, its exit question, the
// loading screen, the HUD and the dialogue box draw, the frames of those
// groups whose parts the code places by number, and the data sets a level
// reads. Every element of those screens sits at a numbered part of a
// numbered frame, and every touch zone of them around one, so a pack that
// gives less (a pack of zeros reads as one of empty items) shows a title
// without its START button, a question or a talk that no touch can answer,
// or a level without its HUD. The launch checks the packs against this list
// (GameCanvas::startResourceFault) and stops, naming the pack, when they fall
// short. The numbers follow the drawing and touch code.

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
    // the talk's buttons.
    {1, 14, 0, "the exit question and the dialogue box"},
    {2, 3, 0, "the loading screen and the questions"},  // frame 0 the yes and no buttons; 2 the dimming
    {3, 43, 0, "the loading screen, the HUD and the talk"},  // frame 35 the loading bar; the HUD draws up to frame 42
    {11, 2, 0, "the HUD"},  // frame 1 the potion pictures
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

// A level reads data sets 0 to GameCanvas::kDataSetCount - 1; each must
// have columns and records.

}  // namespace StartResources
