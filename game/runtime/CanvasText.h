#pragma once
// Text drawing helpers beside the canvas's own, and the cursor stepping of
// menus and lists.
namespace RVX {
class Graphics;
}

// The text in shadowColour one pixel up (y - 1), then in colour at (x, y);
// opacity 255.
void drawStringShadowed(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                        int shadowColour, int anchor);
// Outline copies at (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), then the
// text at (x, y).
void drawStringOutlined(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                        int outlineColour, int anchor);

// Flag values of stepCursor: step with left and right, with up and down,
// and wrap around at the ends.
enum CursorFlags { kCursorLeftRight = 1, kCursorUpDown = 2, kCursorWraps = 4 };
// The index after a key: next entry on down (108 or -2, with flag 2) or
// right (106 or -4, with flag 1), previous entry on up (102 or -15, with
// flag 2) or left (104 or -3, with flag 1). At an end the index wraps with
// flag 4 and holds otherwise; other keys leave it.
int stepCursor(int index, int count, int key, int flags);
