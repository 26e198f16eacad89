#pragma once
// UI group numbers (entries of the UI group table in "resUI.bin") for the
// roles that the code names without a number, and the few fixed frames and
// parts those roles use. The demo content is built against these values.

namespace UiGroups {

// Always-loaded group holding the hero's pictures; also the dialogue's own
// group (skip mark, next arrow).
constexpr int kDialogueMarks = 0;
// Frame and part of the skip mark, and of the next-line arrow, in that group.
constexpr int kSkipMarkFrame = 4;
constexpr int kSkipMarkPart = 10;
constexpr int kNextArrowFrame = 10;
constexpr int kNextArrowPart = 0;

// Dialogue boxes, choice boxes, popup menus.
constexpr int kDialogueFrames = 1;
// Yes / no buttons of questions (frame 0, parts 2 and 3), dim picture, cursor.
constexpr int kButtons = 2;
// HUD layout, HUD sheet, digits, and the talk panels (frames 2 and 3).
constexpr int kHud = 3;
constexpr int kTalkPanels = kHud;

// Damage numbers: slot frames for ordinary and critical hits.
constexpr int kHitDigits = 6;
constexpr int kCritDigits = 7;
// Full-screen and corner effects of the level.
constexpr int kFxBanner = 8;
constexpr int kFxCentre = 10;
constexpr int kFxCorners = 12;
constexpr int kFxPulse = 13;
constexpr int kFxBagWarning = 14;
constexpr int kFxScreen = 23;

// The move pad is drawn as this part of this frame of the HUD group.
constexpr int kMovePadGroup = kHud;
constexpr int kMovePadFrame = 1;
constexpr int kMovePadPart = 7;

// Smallest group number a script may load as an overlay animation.
constexpr int kFirstOverlayGroup = 9;
// Groups loaded by number: 0 up to this count.
constexpr int kFixedGroupCount = 27;

}  // namespace UiGroups
