#pragma once
// What the game reads from the resource packs between the title and a
// running level: the UI groups that the title, the loading screen and the
// HUD draw, the frames of those groups whose parts the code places by
// number, and the data sets a level reads. Every element of those screens
// sits at a numbered part of a numbered frame, so a pack that gives less
// (a pack of zeros reads as one of empty items) shows a title without its
// START button or a level without its HUD. The launch checks the packs
// against this list (GameCanvas::startResourceFault) and stops, naming the
// pack, when they fall short. The numbers follow the drawing code.

namespace StartResources {

// A UI group that must name at least `frames` frames, each with at least
// `partsEach` parts. Every frame it names must be a frame of the pack,
// every part of it a module of the module table, every module a picture
// the pack declares.
struct Group {
  int number;
  int frames;
  int partsEach;
  const char* drawnBy;
};
inline constexpr Group kGroups[] = {
    {4, 3, 0, "the title"},    // frame 0 the menu; frames 1 and 2 the slot screen
    {22, 12, 1, "the title"},  // the START button's twelve-frame animation
    {2, 3, 0, "the loading screen"},  // frame 2 the dimming
    {3, 43, 0, "the loading screen and the HUD"},  // frame 35 the loading bar; the HUD draws up to frame 42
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
    {2, 2, 1},    // the dimming picture
    {3, 35, 3},   // the loading panel, its frame and its bar
    {3, 0, 43},   // the HUD's layout points, up to the bag warning (part 42)
    {3, 1, 48},   // the HUD's sheet, up to the boost overlays (part 47)
    {11, 1, 46},  // the potion pictures (parts 44 and 45)
};

// A level reads data sets 0 to GameCanvas::kDataSetCount - 1; each must
// have columns and records.

}  // namespace StartResources
