// The interface groups: every frame and part the screens read, at the places
// the screens expect them. Screens centred on the canvas keep their art within
// about 440 x 300 around the centre; the base canvas is 568 x 320.
#include <iterator>
#include <string>
#include <vector>

#include "game/runtime/UiGroups.h"
#include "tools/content/Art.h"
#include "tools/content/MapNumbers.h"
#include "tools/content/Words.h"

namespace zarncontent {
namespace {

// The talk panel and its next button: the narrowest canvas is 448 wide.
constexpr int kTalkWidth = 440, kTalkHeight = 80, kTalkNextX = 200;
// Part 1 of the HUD layout, placed from the right edge: the level clock's row
// hangs 50 below it. (The status zone lies on the portrait, not here.)
constexpr int kClockRowX = -510;
// HUD top: the top-left panel from the left edge, the purse centred.
constexpr int kTopLeftWidth = 144, kPurseWidth = 156;
// The level under the bars, right of the portrait: its word ends at
// kLevelWordRight, its digits (drawn 1 left of and 6 above part 0 of the
// HUD layout, centred on their points) start at kLevelDigitsX.
constexpr int kLevelWordRight = 96, kLevelDigitsX = 104, kLevelY = 50;
// The portrait's ring, around the 56-pixel face at (30, 30).
constexpr int kPortraitRing = 60;
// The status screen's selection mark, 3 wider than an attribute cell on
// each side.
constexpr int kSelectionWidth = 86, kSelectionHeight = 136;
// The top-right corner panel with the daily-reward button, drawn over what
// the HUD sheet shows at that corner (its widest piece reaches 76 left of the
// edge, its tallest 70 down), and its narrower foot.
constexpr int kCornerPanelWidth = 80, kCornerPanelHeight = 62, kCornerFootWidth = 50, kCornerFootHeight = 16;
// The message banner, centred at (W / 2, 75): below the top-left panel (64
// high) and the corner panel, left of the corner's foot on the narrowest
// canvas (448), and wide enough for the game's longest notice (about 300).
constexpr int kBannerWidth = 312, kBannerHeight = 22;
// The talk's skip button, placed from the top-right corner: between the purse
// and the corner panel with the daily-reward button on every canvas.
constexpr int kTalkSkipX = -113, kTalkSkipY = 24, kTalkSkipSize = 44;
// World-map markers and cursor: this far above their point.
constexpr int kMapMarkerDy = -24;
// The world map's picture (420 x 200) and where its top-left corner lies
// from the screen's centre.
constexpr int kMapPictureW = 420, kMapPictureH = 200, kMapPictureX = -210, kMapPictureY = -70;

// A place on the world map: its map number, its disc on the map's picture
// (centre in the picture's pixels: the map's point) and its name, drawn
// below the disc (the markers and the cursor stand above the point).
struct MapPlace {
  int map;
  const char* word;
  int x, y, radius;
  Rgba colour;
};
constexpr MapPlace kMapPlaces[] = {
    {kVillageMap, "VILLAGE", 70, 118, 22, rgba(200, 180, 130)},
    {kFieldMap, "FIELD", 220, 90, 26, rgba(110, 160, 90)},
    {kTownMap, "TOWN", 360, 50, 24, rgba(150, 140, 120)},
};
// The questions' yes and no buttons, around the screen centre.
constexpr int kYesX = -70, kNoX = 70, kAnswerY = 50;

struct Ui {
  Art& art;
  Content& c;
  explicit Ui(Art& a) : art(a), c(a.content()) {}

  int frame(const FramePlan& f) { return c.frame(f); }
  std::vector<int> frames(const std::vector<FramePlan>& fs) {
    std::vector<int> ids;
    for (const FramePlan& f : fs) ids.push_back(c.frame(f));
    return ids;
  }
  // A group whose frame numbers 0..n-1 are given; unlisted numbers are fillers.
  void group(int number, int count, const std::map<int, FramePlan>& plans, std::vector<int> extraImages = {}) {
    std::vector<int> ids;
    for (int f = 0; f < count; ++f) {
      auto it = plans.find(f);
      ids.push_back(c.frame(it == plans.end() ? FramePlan{} : it->second));
    }
    c.setGroup(number, UiGroupPlan{extraImages, ids});
  }
  FramePlan withPanel(int w, int h, int dx = 0, int dy = 0) {
    FramePlan f;
    f.background(art.panel(w, h), art.outline(w, h), dx, dy);
    return f;
  }
  // A light plate for the texts that screens draw in black.
  int plate(int w, int h) {
    return art.draw("plate" + std::to_string(w) + "x" + std::to_string(h), w, h,
                    [](Pen& p) { p.panel(rgba(238, 228, 200), rgba(150, 120, 70), 2); });
  }
  // A frame of glyphs: part n shows chars[n].
  FramePlan digits(const std::string& chars, int scale, Rgba colour, int cellW, int cellH) {
    FramePlan f;
    for (std::size_t i = 0; i < chars.size(); ++i)
      f.at(static_cast<int>(i), art.glyph(chars[i], scale, colour, cellW, cellH));
    return f;
  }
};

// The stat panels' rows (status screen and bag), top to bottom.
const char* const kPanelStats[9] = {"ATK", "DEF", "CRI", "DOD", "BRK", "HIT", "STN", "FRZ", "BLD"};

// Glyph order of digit frames: 0-9, then 10, 11, 12.
const std::string kDigitChars = "0123456789%-+";

// A button whose word has a fixed size, so a row of them shows its words
// alike (the menu bar's tabs, the title's buttons).
int wordButton(Art& a, int w, int h, const std::string& name, Rgba fill, int scale) {
  return a.draw(
      "wordbutton" + std::to_string(w) + "x" + std::to_string(h) + name + std::to_string(fill.r) +
          std::to_string(fill.g) + std::to_string(fill.b) + "s" + std::to_string(scale),
      w, h, [fill](Pen& p) { p.panel(fill, rgba(235, 235, 245), 2); },
      [name, scale](Pen& p, bool english) { p.centredText(pictureWord(name, english), scale, kWhite); });
}

// The questions' yes (green) and no (red) buttons.
int answerButton(Art& a, bool yes) {
  return yes ? a.button(110, 44, "YES", rgba(60, 140, 80)) : a.button(110, 44, "NO", rgba(160, 60, 60));
}

// The message box's next arrow, 14 wide (see messageBox): white edged in
// black, so that it reads on the panel and, beside it, on any ground.
int nextArrow(Art& a) {
  return a.draw("nextarrow", 14, 11, [](Pen& p) {
    p.triangle(0, 0, 14, 0, 7, 11, kBlack);
    p.triangle(2.5, 1.5, 11.5, 1.5, 7, 8.5, kWhite);
  });
}

// --- group 0: the hero's pictures and the dialogue marks ---------------------
void dialogueMarks(Ui& u, int group) {
  std::map<int, FramePlan> f;
  f[UiGroups::kSkipMarkFrame].at(UiGroups::kSkipMarkPart, u.art.button(60, 26, "SKIP", rgba(90, 90, 110)), -40, -24);
  f[UiGroups::kNextArrowFrame].at(UiGroups::kNextArrowPart, nextArrow(u.art));
  u.group(group, 11, f, group == UiGroups::kDialogueMarks ? std::vector<int>{kHeroImage} : std::vector<int>{});
}

// --- group 1: dialogue and popup frames --------------------------------------
// The level keeps its small map (SmallMapPlace: 6 from the left edge, 108
// from the top, a pixel a cell of maps up to 40 x 25) up while a box is
// open. The question and message boxes, drawn at the centre and as wide as
// their lines need, stand below it: their panels run from 22 above the
// centre (below the small map's last row on the 320-high canvases) to 98
// below it.
constexpr int kBoxTop = -22, kBoxHeight = 120, kBoxDy = kBoxTop + kBoxHeight / 2;

// The short message box: its lines start 80 left of and 30 above part 1, wrap
// at 380 and take at least four rows of 22; its next arrow stands 42 left of
// the canvas's right edge, about 10 above the centre, beside the first row.
// The panel, border and all, fits the narrowest canvas (448 wide), so it
// stays whole on every one; its arrow then lies on it on the 448- and
// 480-wide canvases and, on the wider ones, a few pixels clear of its right
// edge, never on the border.
void messageBox(FramePlan& f, Art& a) {
  constexpr int kLeft = -208, kRight = 208;
  f.at(0, a.panel(kRight - kLeft, kBoxHeight), (kLeft + kRight) / 2, kBoxDy).anchor(1, -110, kBoxTop + 34);
}

// The exit question: a panel that holds the question (written centred 100
// left of and 100 above part 1) and shows yes and no over the zones the
// question hits, frame 0's parts 2 and 3. The frame is also the choice list's
// (rows at parts 2-4, confirm at part 5): the rows stay anchors above the
// buttons, and the confirm is the yes button.
void exitQuestion(FramePlan& f, Art& a) {
  constexpr int kQuestionY = -45;
  f.at(0, a.panel(320, 160)).anchor(1, 100, kQuestionY + 100);
  for (int i = 0; i < 3; ++i) f.anchor(2 + i, 0, -48 + 30 * i);
  f.anchor(5, kYesX, kAnswerY);
  f.at(6, answerButton(a, true), kYesX, kAnswerY).at(7, answerButton(a, false), kNoX, kAnswerY);
}

void popups(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  // The question box: its lines start 80 left of and 50 above part 1, below
  // the panel's top edge, and run up to 400 wide above the answers. Its yes
  // and no zones (parts 2 and 3) are the buttons group 2 draws at the same
  // points.
  f[0].at(0, a.panel(420, kBoxHeight), 0, kBoxDy).anchor(1, -120, kBoxTop + 53);
  f[0].anchor(2, kYesX, kAnswerY).anchor(3, kNoX, kAnswerY);
  exitQuestion(f[1], a);
  // Equipment menu: five caption buttons, close, sell anchor. The close
  // zone (60 x 60, also the item menu's) stays clear of the first button's.
  const int menuY = -70, menuStep = 34, menuCloseX = 95, menuCloseY = -118, sellY = 108;
  f[3].at(0, a.panel(200, 270));
  for (int i = 0; i < 5; ++i) f[3].at(1 + i, a.button(160, 30, ""), 0, menuY + menuStep * i);
  f[3].at(6, a.closeButton(40), menuCloseX, menuCloseY).anchor(7, 0, sellY);
  f[4].at(0, a.strip(200, 30, rgba(255, 230, 120, 120))).anchor(2, 0, menuY + menuStep);
  f[5].at(0, a.panel(170, 200)).at(1, a.captionedButton(120, 40, "ADD"), 0, -60).at(2, a.captionedButton(120, 40, "SET"), 0, -15);
  f[5].at(3, a.captionedButton(120, 40, "INFO"), 0, 30).at(4, a.closeButton(40), 70, -85).anchor(6, 0, -60).anchor(7, 0, -15);
  f[6].at(0, a.panel(200, 270)).at(1, a.captionedButton(160, 30, "USE"), 0, menuY).at(2, a.captionedButton(160, 30, "INFO"), 0, menuY + menuStep);
  f[6].anchor(6, 0, sellY).at(7, a.closeButton(40), menuCloseX, menuCloseY);
  f[7].at(0, a.panel(170, 200)).at(1, a.captionedButton(120, 40, "ADD"), 0, -40).at(2, a.captionedButton(120, 40, "INFO"), 0, 5);
  f[7].at(3, a.closeButton(40), 70, -85);
  messageBox(f[11], a);
  f[12].at(0, a.panel(300, 70)).anchor(1, -60, 0);
  // The talk buttons: skip at the top right beside the HUD's corner panel
  // (which stays visible under the talk), next at the panel's right end,
  // inside the narrowest canvas (448 wide).
  f[13].at(0, a.button(kTalkSkipSize, kTalkSkipSize, "SKIP", rgba(90, 90, 110)), kTalkSkipX, kTalkSkipY);
  f[13].at(1, a.arrow(40, true), kTalkNextX, -22);
  u.group(UiGroups::kDialogueFrames, 14, f);
}

// --- group 2: buttons, dim, cursor --------------------------------------------
void buttons(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  f[0].at(2, answerButton(a, true), kYesX, kAnswerY).at(3, answerButton(a, false), kNoX, kAnswerY);
  f[2].at(0, u.c.module(kDimImage, 0, 0, 1280, 800));
  f[4].at(10, a.button(60, 26, "SKIP", rgba(90, 90, 110)), -40, -24);
  f[10].at(0, nextArrow(a));
  // The world map's cursor rings the markers above a point (see group 3
  // frame 15), off the place's name below it.
  for (int i = 0; i < 4; ++i)
    f[11 + i].at(0, a.draw("cursor" + std::to_string(i), 24, 24, [i](Pen& p) {
      p.ring(12, 12, 12 - i, 3, rgba(255, 240, 120, 255 - 40 * i));
    }), 0, kMapMarkerDy);
  f[18].at(0, a.captionedButton(60, 30, "SELL", rgba(170, 120, 40)));
  u.group(UiGroups::kButtons, 19, f);
}

// --- group 3: the HUD ---------------------------------------------------------
void hud(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  // Frame 0: layout points. Drawn whole at both bottom corners, so parts meant
  // for one corner fall off the screen at the other.
  FramePlan& l = f[0];
  // The level beside its label in the top-left panel; part 1 gives the clock
  // its row.
  l.anchor(0, kLevelDigitsX + 1, kLevelY + 6).anchor(1, kClockRowX, 30);
  l.anchor(4, -150, -30).anchor(5, -140, -92).anchor(6, -92, -140).anchor(7, -30, -150);
  l.anchor(8, -232, -30).anchor(9, -232, -115);
  l.at(10, a.roundButton(100, "ATK", rgba(180, 60, 50)), -70, -70);
  l.anchor(11, -30, -215).at(12, a.ring(120, rgba(255, 255, 255, 90)), 75, -75).anchor(13, -70, -70);
  l.anchor(19, 104, 34).anchor(20, 104, 22).anchor(21, 104, 10);
  // The portrait's ring stays inside the corner it is drawn for: the frame
  // is also drawn at the bottom-left corner, where nothing of it may show.
  l.anchor(25, 30, 30).at(26, a.ring(kPortraitRing, kGold), kPortraitRing / 2, kPortraitRing / 2).anchor(27, 30, 30);
  // The bag warning shows 200 below part 42: between the fly button and the
  // skill buttons, clear of the attack button.
  l.anchor(42, -95, -90).anchor(43, 100, 160);
  // Frame 1: the HUD sheet; every part sits on its own point.
  FramePlan& s = f[1];
  s.at(0, a.strip(60, 6, rgba(220, 40, 40))).at(1, a.strip(60, 6, rgba(50, 90, 230)));
  s.at(2, a.strip(60, 6, rgba(240, 210, 60))).at(3, a.strip(66, 8, rgba(220, 40, 40)));
  s.at(4, a.strip(66, 8, rgba(50, 90, 230))).at(5, a.strip(66, 8, rgba(240, 210, 60)));
  // The status screen's selection mark rings an attribute cell (80 x 130)
  // just outside its edge.
  s.at(6, a.draw("selglow", kSelectionWidth, kSelectionHeight, [](Pen& p) {
    p.frame(0, 0, kSelectionWidth, kSelectionHeight, 3, rgba(255, 230, 100, 200));
  }));
  s.at(7, a.draw("padknob", 56, 56, [](Pen& p) {
    p.disc(28, 28, 27, rgba(255, 255, 255, 110));
    p.ring(28, 28, 27, 3, rgba(255, 255, 255, 200));
  }));
  s.at(10, a.strip(151, 8, rgba(220, 40, 40)), 0, 22).at(11, a.ring(44, rgba(240, 240, 255)));
  s.at(13, a.draw("shield", 20, 20, [](Pen& p) { p.triangle(1, 2, 19, 2, 10, 19, rgba(120, 180, 255)); }));
  const Rgba faces[3] = {rgba(240, 200, 160), rgba(220, 180, 140), rgba(200, 160, 120)};
  for (int i = 0; i < 3; ++i)
    s.at(20 + i, a.draw("face" + std::to_string(i), 56, 56, [&, i](Pen& p) {
      p.disc(28, 28, 27, rgba(60, 80, 140));
      p.disc(28, 30, 17, faces[i]);
      p.rect(11, 10, 34, 10, rgba(90, 60, 30));
      p.rect(21, 28, 3, 4, kBlack);
      p.rect(33, 28, 3, 4, kBlack);
    }));
  s.at(30, a.draw("bagicon", 32, 32, [](Pen& p) {
    p.disc(16, 19, 12, rgba(170, 120, 60));
    p.rect(11, 3, 10, 7, rgba(140, 90, 40));
  }));
  s.at(42, a.draw("flag", 24, 24, [](Pen& p) {
    p.rect(3, 2, 3, 21, kWhite);
    p.rect(6, 2, 15, 10, rgba(220, 50, 50));
  }));
  for (int i = 0; i < 3; ++i) s.at(43 + i, a.roundButton(24, std::string(1, static_cast<char>('A' + i)), rgba(120, 60, 160)));
  s.at(46, a.ring(28, rgba(255, 255, 150))).at(47, a.ring(28, rgba(255, 200, 80)));
  // Drawn whole at the top-right corner as well: an opaque corner panel covers
  // the sheet there; the daily-reward button sits on it.
  s.at(48, a.panel(kCornerPanelWidth, kCornerPanelHeight), -kCornerPanelWidth / 2, kCornerPanelHeight / 2);
  // Its narrower foot hides the rest of the selection glow (86 x 136, so
  // 43 x 68 of it at the corner) and joins the panel without a seam: no
  // border on top.
  s.at(49, a.draw("cornerfoot", kCornerFootWidth, kCornerFootHeight, [](Pen& p) {
    p.fill(kPanelFill);
    p.rect(0, 0, 3, kCornerFootHeight, kPanelBorder);
    p.rect(kCornerFootWidth - 3, 0, 3, kCornerFootHeight, kPanelBorder);
    p.rect(0, kCornerFootHeight - 3, kCornerFootWidth, 3, kPanelBorder);
  }), -kCornerFootWidth / 2, kCornerPanelHeight - 3 + kCornerFootHeight / 2);
  // Talk panels (3 speaker on the left, 2 on the right), as wide as the
  // narrowest canvas (448) allows. Part 0 places the lines (from 80 left of
  // it, 400 wide, three rows from 30 above it) and the portrait (42 above it,
  // drawn standing on the panel); part 1 is the panel, part 2 the name plate.
  for (int side = 0; side < 2; ++side) {
    FramePlan& t = f[side == 0 ? 3 : 2];
    t.anchor(0, -132, -42).at(1, a.panel(kTalkWidth, kTalkHeight), 0, -kTalkHeight / 2);
    t.at(2, a.draw("nameplate", 100, 22, [](Pen& p) { p.panel(rgba(240, 230, 200), rgba(120, 90, 40), 2); }),
         side == 0 ? -95 : 95, -kTalkHeight - 12);
  }
  f[4] = u.digits(kDigitChars, 3, kWhite, 18, 24);
  f[6] = u.digits("0123456789%-/", 1, kWhite, 5, 7);
  f[7] = u.digits("0123456789%:+", 5, kWhite, 28, 36);
  for (int i = 0; i < 28; ++i) f[8].at(i, a.skillIcon(i));
  f[8].at(34, a.draw("noshade", 36, 36, [](Pen& p) { p.disc(18, 18, 18, rgba(0, 0, 0, 150)); }));
  // The bag's items tab: a tied pouch, like the HUD's bag.
  f[9].at(0, a.ring(44, rgba(255, 230, 100))).at(6, a.draw("bagtab", 40, 40, [](Pen& p) {
    p.disc(20, 24, 13, rgba(170, 120, 60));
    p.rect(15, 7, 10, 6, rgba(140, 90, 40));
    p.rect(13, 12, 14, 2, rgba(230, 200, 120));
  }));
  f[10].at(0, a.draw("banner", kBannerWidth, kBannerHeight, [](Pen& p) {
    p.panel(rgba(250, 245, 225, 230), rgba(160, 130, 60), 2);
  }));
  f[12] = u.digits(kDigitChars, 4, rgba(255, 150, 30), 24, 30);
  f[13] = u.digits("0123456789:-~", 4, kWhite, 24, 30);
  f[14] = u.digits(kDigitChars, 1, kWhite, 6, 8);
  // World-map markers stand above their point, like pins.
  f[15].at(0, a.draw("mapmark", 16, 16, [](Pen& p) { p.disc(8, 8, 7, rgba(60, 220, 80)); }), 0, kMapMarkerDy);
  f[15].at(1, a.draw("questmark", 16, 16, [](Pen& p) { p.centredText("!", 2, rgba(255, 220, 40)); }), 0,
           kMapMarkerDy - 18);
  f[17] = u.digits("0123456789_-+", 1, rgba(255, 80, 80), 6, 8);
  f[18] = u.digits("0123456789^-+", 1, rgba(90, 255, 90), 6, 8);
  // The top-left panel behind the portrait, the bars (74-134) and the level:
  // its word under the bars, ending left of the digits, in the pack's
  // language (the Chinese word is three times as wide).
  f[18].at(13, a.draw(
      "tlpanel", kTopLeftWidth, 64, [](Pen& p) { p.panel(rgba(20, 26, 50, 200), kPanelBorder, 2); },
      [](Pen& p, bool english) {
        const std::string w = pictureWord("LV", english);
        p.text(kLevelWordRight - textWidth(w, 1), kLevelY - textHeight(w, 1) / 2, w, 1, kGold);
      }), kTopLeftWidth / 2, 32);
  // The fly button fills its ring (44 across, as the zone): the Chinese
  // word needs the room.
  f[20].at(0, a.roundButton(44, "FLY")).at(1, a.roundButton(44, "FLY", rgba(200, 140, 40)));
  // The purse at the top centre: narrow enough to stay between the top-left
  // panel and the top-right corner panel on a 448-wide canvas.
  f[21].anchor(0, -26, 12).anchor(1, 42, 12).at(2, a.draw("topbar", kPurseWidth, 24, [](Pen& p) {
    p.panel(rgba(20, 26, 50, 210), kPanelBorder, 2);
  }), 0, 12);
  f[21].at(3, a.diamondIcon(16), -62, 12).at(4, a.goldIcon(16), 8, 12);
  // The equipment menu's captions (the Chinese menu writes its own), and the
  // wave label.
  const char* captions[] = {"EQUIP", "WAVE", "", "", "ENHANCE", "INLAY", "ENCHANT", "", "INFO"};
  for (int i = 0; i < 9; ++i) {
    if (!*captions[i]) continue;
    f[22].at(i, i == 1 ? a.caption(100, 20, captions[i]) : a.englishCaption(100, 20, captions[i]));
  }
  f[23].at(0, a.ring(44, rgba(255, 240, 120))).at(1, a.ring(40, rgba(255, 240, 120)));
  f[24] = u.digits(kDigitChars, 2, kWhite, 16, 20);
  for (int i = 0; i < 28; ++i) f[25].at(i, a.skillIcon(i));
  f[28].at(0, a.panel(200, 36), 0, 18).anchor(3, -70, 10);
  f[29].at(0, a.strip(58, 11, rgba(0, 0, 0, 180)), 31, 3).at(1, a.strip(52, 7, rgba(220, 120, 40)), 31, 3);
  f[30] = u.digits(kDigitChars, 1, kGold, 6, 9);
  f[32] = u.digits(kDigitChars, 1, kWhite, 8, 12);
  f[33] = u.digits(kDigitChars, 1, kWhite, 7, 10);
  f[34] = u.digits(kDigitChars, 2, kGold, 16, 20);
  // The loading tip's panel: the longest tip (about 375 pixels) fits, within
  // the narrowest canvas.
  f[35].at(0, a.panel(440, 50), 0, -40).at(1, a.draw("loadframe", 330, 16, [](Pen& p) {
    p.frame(0, 0, 330, 16, 2, kWhite);
  }), 0, 40).at(2, a.strip(322, 12, rgba(80, 200, 90)), 0, 40);
  f[36].at(0, a.draw("lock", 24, 24, [](Pen& p) {
    p.rect(4, 10, 16, 12, kGold);
    p.ring(12, 10, 7, 2, kGold);
  }));
  for (int i = 0; i < 3; ++i) f[37].at(i, a.roundButton(24, std::to_string(i + 1), rgba(60, 140, 140)), 20 + 28 * i, 92);
  for (int i = 0; i < 3; ++i)
    f[38].at(i, a.draw("glow" + std::to_string(i), 40, 40, [i](Pen& p) {
      const Rgba c[3] = {rgba(255, 120, 40, 200), rgba(80, 160, 255, 200), rgba(140, 255, 120, 200)};
      p.glow(20, 20, 20, c[i]);
    }));
  for (int k = 0; k < 3; ++k) {
    f[38].at(3 + k, a.ring(7, rgba(200, 200, 200)), -12 + 12 * k, 14);
    f[38].at(6 + k, a.draw("socketfull", 7, 7, [](Pen& p) { p.disc(3.5, 3.5, 3.5, rgba(230, 40, 80)); }), -12 + 12 * k, 14);
  }
  f[38].at(9, a.roundButton(12, "", rgba(80, 160, 80)), -10, -12).at(10, a.roundButton(12, "", rgba(180, 60, 60)), 12, 0);
  f[39] = u.digits(kDigitChars, 1, kWhite, 5, 7);
  f[42].at(0, a.roundButton(56, "GIFT", rgba(200, 80, 140)), -kCornerPanelWidth / 2, kCornerPanelHeight / 2);
  u.group(UiGroups::kHud, 43, f);
}

// --- group 4: title and save slots ---------------------------------------------
void titleAndSlots(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  // The music switch says which way the music is.
  f[0].anchor(0, 0, -90).at(1, wordButton(a, 128, 56, "MUSIC ON", kButtonFill, 2), 70, 50);
  f[0].at(2, wordButton(a, 128, 56, "HELP", kButtonFill, 2), 70, 120).at(3, wordButton(a, 128, 56, "MORE", kButtonFill, 2), 70, 190);
  f[0].at(4, wordButton(a, 128, 56, "MUSIC OFF", rgba(100, 100, 110), 2), 70, 50);
  f[0].at(7, a.draw(
      "badge", 180, 70, [](Pen& p) { p.panel(rgba(250, 220, 120), rgba(120, 80, 20), 3); },
      [](Pen& p, bool english) {
        const std::string w = pictureWord("DEMO", english);
        p.centredText(w, english ? 5 : 3, rgba(120, 60, 20));
      }), -110, 55);
  FramePlan& s = f[1];
  // Within the narrowest base canvas (448).
  s.at(0, a.panel(440, 300));
  const int cardX[3] = {-120, 0, 120};
  for (int i = 0; i < 3; ++i) {
    s.at(1 + i, a.draw("card", 80, 130, [](Pen& p) { p.panel(rgba(50, 60, 100), kPanelBorder, 2); }), cardX[i], -45);
    s.at(6 + i, a.button(80, 30, "DELETE", rgba(160, 60, 60)), cardX[i], 48);
  }
  s.at(4, a.draw("infoplate", 220, 58, [](Pen& p) { p.panel(rgba(15, 20, 40), kPanelBorder, 2); }), 0, 108);
  s.at(5, a.closeButton(50), 190, -120);
  FramePlan& c = f[2];
  for (int i = 0; i < 3; ++i) {
    c.at(i, a.caption(76, 20, "EMPTY", rgba(200, 200, 200)), cardX[i], -45);
    c.at(3 + i, a.draw("slothero", 40, 56, [](Pen& p) {
      p.disc(20, 14, 11, rgba(240, 200, 160));
      p.rect(8, 26, 24, 28, rgba(60, 110, 200));
    }), cardX[i], -50);
    c.at(6 + i, a.draw("usedcard", 76, 126, [](Pen& p) { p.fill(rgba(80, 100, 150)); }), cardX[i], -45);
    c.at(9 + i, a.caption(76, 16, "SAVED", kGold), cardX[i] + 5, -100);
  }
  u.group(4, 3, f);
}

// --- group 11: item icons (frames 0 and 1 alike) ------------------------------------
void itemIcons(Ui& u) {
  FramePlan icons;
  for (int n = 0; n < 64; ++n) icons.at(n, u.art.itemIcon(n));
  std::map<int, FramePlan> f{{0, icons}, {1, icons}};
  u.group(11, 2, f);
}

// --- group 15: the in-app shop ------------------------------------------------------
void inAppShop(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  auto tabArt = [&](FramePlan& s, bool asParts) {
    for (int k = 0; k < 5; ++k) {
      const int m = a.button(50, 50, std::to_string(k + 1));
      if (asParts)
        s.at(10 + k, m, -120 + 55 * k, -110);
      else
        s.after(m, -120 + 55 * k, -110);
    }
    if (asParts) {
      s.at(45, a.closeButton(44), 200, -110);
    } else {
      s.after(a.closeButton(44), 200, -110);
    }
  };
  for (int t = 0; t < 6; ++t) {
    FramePlan& s = f[t];
    s.background(a.panel(440, 280), a.outline(440, 280));
    s.anchor(0, -190, -130).anchor(1, -100, -130);
    if (t == 0) tabArt(s, true);
    else if (t < 5) tabArt(s, false);
    s.anchor(107, 400, 400);
  }
  for (int i = 0; i < 6; ++i) {
    const int y = -70 + 32 * i;
    f[0].anchor(15 + i, -120, y).at(27 + i, a.button(56, 28, "BUY"), 120, y).anchor(33 + i, 40, y);
    f[0].at(39 + i, a.roundButton(26, "I"), 180, y);
  }
  for (int i = 0; i < 8; ++i) {
    const int y = -75 + 24 * i;
    f[1].anchor(10 + i, -120, y).at(26 + i, a.button(56, 22, "BUY"), 120, y).anchor(39 + i, 40, y);
    f[1].at(47 + i, a.roundButton(22, "I"), 180, y);
  }
  for (int i = 0; i < 6; ++i) {
    f[2].at(27 + i, a.button(56, 28, "BUY"), -150 + 60 * i, 40);
    f[3].at(21 + i, a.button(56, 28, "BUY"), -150 + 60 * i, 40);
    f[4].at(21 + i, a.button(56, 28, "BUY"), -150 + 60 * i, 40);
  }
  f[2].at(105, a.button(70, 70, "INFO"), 90, 100).at(106, a.button(70, 70, "INFO"), -90, 100);
  // The restore button in the bottom-right corner, on the narrowest canvas
  // too (448 wide).
  for (int t = 2; t < 5; ++t) f[t].at(107, a.button(50, 50, "RST"), 198, 110);
  f[5].at(0, a.caption(200, 30, "SPECIAL", kGold), 0, -100);
  u.group(15, 6, f);
}

// --- group 16: pack screen and purchase confirmation ---------------------------------
void packScreens(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  for (int v = 1; v <= 2; ++v) {
    FramePlan& s = f[v];
    s = u.withPanel(440, 280);
    s.at(1, a.closeButton(50), 195, -115).anchor(4, -150, 20);
    s.at(v == 1 ? 2 : 3, a.button(100, 70, "BUY", rgba(60, 140, 80)), 150, 90);
    const int n = v == 1 ? 6 : 5;
    for (int i = 0; i < n; ++i) s.at(5 + i, a.draw("packslot", 50, 50, [](Pen& p) {
      p.frame(0, 0, 50, 50, 2, kPanelBorder);
    }), -40 + 55 * (i % 3), -40 + 60 * (i / 3));
  }
  f[3] = u.withPanel(320, 180);
  f[3].at(2, a.closeButton(50), 135, -65).at(5, a.button(120, 50, "BUY", rgba(60, 140, 80)), 0, 50);
  u.group(16, 4, f);
}

// --- group 18: pointing hand ------------------------------------------------------------
void pointingHand(Ui& u) {
  const int hand = u.art.draw("hand", 24, 36, [](Pen& p) {
    p.rect(9, 0, 6, 16, rgba(255, 225, 190));
    p.rect(4, 14, 18, 20, rgba(255, 225, 190));
    p.frame(4, 14, 18, 20, 1, rgba(120, 80, 50));
  });
  std::map<int, FramePlan> f;
  const int bob[8] = {0, 2, 4, 6, 8, 6, 4, 2};
  for (int i = 0; i < 8; ++i) f[i].at(0, hand, 0, 18 + bob[i]);
  u.group(18, 8, f);
}

// --- group 20: panels (single-item offer, seven-day reward) --------------------------------
// A seven-day card, 56 wide: its day's name in the top half, English as DAY
// over the number, Chinese on one line; the bottom half stays plain for the
// claimed mark.
constexpr int kDayCardWidth = 56, kDayCardHeight = 76;
int dayCard(Art& a, int day) {
  return a.draw(
      "daycard" + std::to_string(day), kDayCardWidth, kDayCardHeight,
      [](Pen& p) { p.panel(rgba(70, 80, 120), rgba(235, 235, 245), 2); },
      [day](Pen& p, bool english) {
        const std::string number = std::to_string(day);
        if (english) {
          p.text((kDayCardWidth - textWidth("DAY", 2)) / 2, 7, "DAY", 2, kWhite);
          p.text((kDayCardWidth - textWidth(number, 2)) / 2, 25, number, 2, kWhite);
        } else {
          const std::string word = pictureWord("DAY" + number, false);
          p.text((kDayCardWidth - textWidth(word, 1)) / 2, 8, word, 1, kWhite);
        }
      });
}

void panels(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  // The single-item offer: the icon beside its name and lines, which it
  // draws in black on a plate, from 10 right of the plate's left edge (its
  // name vertically centred 20 below the plate's top, three lines under
  // it); the plate runs 292 wide, so the lines keep a margin on its right
  // too. The price under them with a diamond.
  f[0] = u.withPanel(400, 220);
  f[0].anchor(1, -40, 65).at(2, a.button(100, 44, "BUY", rgba(60, 140, 80)), 110, 65).at(3, a.closeButton(44), 180, -90);
  f[0].at(4, a.draw("iconslot", 40, 40, [](Pen& p) { p.frame(0, 0, 40, 40, 2, kGold); }), -164, -40);
  f[0].anchor(5, -126, -68).at(6, u.plate(292, 100), 10, -38).at(7, a.diamondIcon(24), -72, 65);
  // The seven-day reward: each day's card names its day in its top half,
  // well inside its border; the claimed mark is drawn at the card's point
  // plus its own offset, in the bottom half, clear of the name. The panel
  // with its close button fits the narrowest canvas (448 wide); today's
  // highlight (4 wider than a card) stays clear of the next card.
  f[5] = u.withPanel(440, 240);
  for (int i = 0; i < 7; ++i) f[5].at(1 + i, dayCard(a, i + 1), -180 + 60 * i, 0);
  f[5].at(8, a.closeButton(44), 192, -92);
  // Each day's reward: gold on days 1 and 4, the Traveller's Boots (icon 6)
  // on day 3, diamonds on the others; the currencies in their one look.
  for (int i = 0; i < 7; ++i)
    f[6].at(i, i == 0 || i == 3 ? a.itemIcon(21) : i == 2 ? a.itemIcon(6) : a.diamondIcon(32), 0, 80);
  f[7].at(0, a.draw("check", 24, 24, [](Pen& p) { p.line(3, 12, 10, 20, 4, rgba(80, 230, 80)); p.line(10, 20, 21, 4, 4, rgba(80, 230, 80)); }),
          0, kDayCardHeight / 2 - 20);
  f[7].at(1, a.draw("today", 60, kDayCardHeight + 4, [](Pen& p) { p.frame(0, 0, 60, kDayCardHeight + 4, 3, rgba(255, 230, 90)); }));
  u.group(20, 8, f);
}

// --- group 21: revive offer -----------------------------------------------------------------
void revive(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  // The words: what happened, the price on the revive button, and what the
  // X does.
  const int reviveButton = a.draw(
      "revivebutton", 110, 45, [](Pen& p) { p.panel(rgba(60, 140, 80), rgba(235, 235, 245), 2); },
      [](Pen& p, bool english) {
        // The word over the price: 20 diamonds.
        const std::string w = pictureWord("REVIVE", english);
        const int scale = english ? 2 : 1, top = 22 - textHeight(w, scale);
        p.text((110 - textWidth(w, scale)) / 2, top, w, scale, kWhite);
        p.text(40, 28, "20", 1, kWhite);
        paintDiamond(p, 1.0, 54, 25);
      });
  for (int v : {0, 2}) {
    f[v] = u.withPanel(320, 170);
    f[v].at(1, reviveButton, v == 0 ? 0 : 50, 40);
    f[v].at(2, a.closeButton(36), 135, -60);
    f[v].after(a.caption(220, 36, "YOU HAVE FALLEN"), -20, -45).after(a.label(60, 18, "GIVE UP", kGold), 135, -30);
  }
  f[2].at(3, a.button(60, 40, "VIDEO"), -90, 40);
  for (int i = 0; i < 8; ++i)
    f[3].at(i, a.draw("videopulse" + std::to_string(i), 64, 44, [i](Pen& p) {
      p.frame(0, 0, 64, 44, 2, rgba(255, 255, 160, 60 + 24 * (i < 4 ? i : 8 - i)));
    }), -90, 40);
  u.group(21, 4, f);
}

// --- group 22: the title's start button, glowing ---------------------------------------------
void startButton(Ui& u) {
  std::map<int, FramePlan> f;
  for (int i = 0; i < 12; ++i) {
    const int phase = i < 6 ? i : 12 - i;
    f[i].at(0, u.art.draw(
        "start" + std::to_string(phase), 220, 70,
        [phase](Pen& p) { p.panel(rgba(200, 60 + 15 * phase, 40), rgba(255, 240, 160), 3); },
        [](Pen& p, bool english) { p.centredText(pictureWord("START", english), english ? 5 : 3, kWhite); }));
  }
  u.group(22, 12, f);
}

// The world map's words, over its picture: each place's name below its
// disc. They ride on the map's menu bar art (frame 25, drawn right after the
// map), so the map's frame keeps no parts past its points. The close
// button's zone (40 x 40) stays under the menu bar's.
void worldMapWords(Art& a, FramePlan& wm, FramePlan& mapBar) {
  mapBar.after(a.draw("worldmapnames", kMapPictureW, kMapPictureH, [](Pen&) {}, [](Pen& p, bool english) {
    for (const MapPlace& pl : kMapPlaces) {
      const std::string w = pictureWord(pl.word, english);
      const int scale = english ? 2 : 1;
      const int x = pl.x - textWidth(w, scale) / 2, y = pl.y + pl.radius + 12 - textHeight(w, scale) / 2;
      p.text(x + 1, y + 1, w, scale, rgba(0, 0, 0, 170));
      p.text(x, y, w, scale, kWhite);
    }
  }), kMapPictureX + kMapPictureW / 2, kMapPictureY + kMapPictureH / 2);
  wm.at(1, a.closeButton(40), 200, -88);
}

// --- group 24: screen layouts -------------------------------------------------------------------
void layouts(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  const int panelY = 18;
  auto screen = [&](int n) -> FramePlan& {
    f[n] = u.withPanel(440, 262, 0, panelY);
    return f[n];
  };
  // Menu bar: nine tabs; 3, 6 and 7 open nothing and stay off the screen.
  const char* tabNames[9] = {"STAT", "BAG", "SKILL", "", "MAP", "QUEST", "", "", "SYS"};
  auto tabX = [](int k) { return -200 + 50 * k; };
  auto tabY = [](int k) { return k == 3 || k == 6 || k == 7 ? -500 : -132; };
  // The purse sits in the tab row where tabs 3 and 6-7 leave room, clear of
  // every screen's panel: diamonds at part 18, gold at part 19 of frame 21,
  // their icons in each menu bar.
  const int purseY = -132;
  auto menuBar = [&](int n, int lit) {
    FramePlan& s = f[n];
    for (int k = 0; k < 9; ++k) {
      if (!*tabNames[k]) {
        s.anchor(k, tabX(k), tabY(k));
        continue;
      }
      s.at(k, wordButton(a, 48, 28, tabNames[k], k == lit ? rgba(200, 140, 40) : kButtonFill, 1), tabX(k), tabY(k));
    }
    s.after(a.diamondIcon(16), -68, purseY);
    s.after(a.goldIcon(16), 84, purseY);
  };
  menuBar(21, 0);
  f[21].anchor(9, tabX(1), tabY(1)).anchor(11, tabX(2), tabY(2)).anchor(18, -38, purseY + 3).anchor(19, 114, purseY + 3);
  menuBar(22, 1);
  menuBar(23, 2);
  menuBar(25, 4);
  menuBar(26, 5);
  menuBar(29, 8);
  // Status: bars and level top left, points and reset top middle, the help
  // line across the middle, the four cells below, the derived values with
  // their labels in the right column. The selection mark round a cell stays
  // a few pixels inside the panel's border and off the labels.
  FramePlan& st = screen(0);
  st.anchor(4, -155, -2).at(5, a.closeButton(36), 200, -95);
  const int cellX[4] = {-169, -85, -1, 83}, cellY = 74;
  const char* cellNames[4] = {"STR", "VIT", "AGI", "SPI"};
  for (int j = 0; j < 4; ++j) {
    // The value is drawn 20 above the centre; the name sits low in the cell.
    const std::string name = cellNames[j];
    st.at(7 + j, a.draw(
        "statcell" + name, 80, 130, [](Pen& p) { p.panel(rgba(50, 60, 100), rgba(235, 235, 245), 2); },
        [name](Pen& p, bool english) {
          const std::string w = pictureWord(name, english);
          const int scale = textWidth(w, 3) <= 76 ? 3 : 2;
          p.text((80 - textWidth(w, scale)) / 2, 92, w, scale, kWhite);
        }), cellX[j], cellY);
    f[14].at(j, a.roundButton(24, "+", rgba(60, 140, 80)), cellX[j] + 25, cellY - 48);
  }
  st.at(21, a.strip(70, 10, rgba(60, 20, 20)), -85, -100).at(23, a.strip(70, 10, rgba(20, 20, 60)), -85, -72);
  st.at(24, a.strip(70, 10, rgba(60, 60, 20)), -85, -44).at(22, a.button(60, 30, "RESET"), 30, -60);
  st.anchor(20, 45, -96).anchor(28, cellX[0], cellY).anchor(32, -190, -50).anchor(42, 143, -66).anchor(43, 30, -60);
  st.anchor(46, -190, -100);
  // The labels end where the English ones ended, so the longer Chinese
  // words grow to the left.
  int label = 50;
  st.at(label++, a.label(34, 18, "LV", kGold, true), -199, -103);
  const char* barNames[3] = {"HP", "MP", "EXP"};
  for (int k = 0; k < 3; ++k) st.at(label++, a.label(34, 18, barNames[k], kGold, true), -145, -100 + 28 * k);
  st.at(label++, a.label(40, 18, "POINTS", kGold), 10, -100);
  for (int k = 0; k < 9; ++k) st.at(label++, a.label(34, 18, kPanelStats[k], kGold, true), 148, -70 + 20 * k);
  // Goods: hero and stats on the left; at the top the selection's text (name
  // centred 70 right of and 20 above part 28, lines 250 wide from 60 left of
  // it, 20 apart), under it the equipment tabs with their page arrows on
  // their right, then the grid with its pager on its right. The text runs
  // down from the top, so a long one (the INFO panel's, which the bag writes
  // too) stays on the screen, under the INFO panel; two lines of it clear
  // the tabs' names. The top-left corner keeps clear for the level.
  f[1] = u.withPanel(440, 270, 0, 22);
  FramePlan& g = f[1];
  // The first tab stands just left of the item menus' buttons (160 wide at
  // the centre), so a tap there while a menu is open falls on none of them.
  const int slotStep = 43, slotTabY = -10, gridX = -82, gridY = 34;
  const int slot40 = a.draw("slot40", 40, 40, [](Pen& p) { p.frame(0, 0, 40, 40, 2, kPanelBorder); });
  // The stat panel's digits start 30 right of part 20, its rows 20 apart from
  // 4 above it; each row's name stands left of its digits.
  const int statX = -195, statY = -32;
  g.anchor(10, -180, -62).anchor(20, statX, statY);
  for (int k = 0; k < 9; ++k) g.after(a.label(44, 18, kPanelStats[k], kGold, true), statX + 30 - 10 - 22, statY - 4 + 20 * k);
  for (int i = 0; i < 4; ++i) g.at(23 + i, slot40, gridX + slotStep * i, slotTabY);
  g.anchor(28, -70, -80).at(30, a.closeButton(40), 198, -90);
  for (int i = 0; i < 15; ++i) g.at(33 + i, slot40, gridX + slotStep * (i % 5), gridY + slotStep * (i / 5));
  // Skills: the grid on the left, the description in the right column (its
  // lines from 15 left of part 47, at most 180 measured pixels drawn at size
  // 12), points, reset and the four buttons along the bottom.
  FramePlan& sk = screen(2);
  sk.anchor(6, 200, -95).anchor(7, 200, -95).at(9, a.button(40, 40, "RST"), -190, 118).anchor(10, -150, 126);
  sk.at(50, a.label(40, 18, "POINTS", kGold), -136, 106);
  for (int i = 0; i < 28; ++i) sk.at(14 + i, a.draw("slot40", 40, 40, [](Pen& p) { p.frame(0, 0, 40, 40, 2, kPanelBorder); }), -192 + 42 * (i % 7), -88 + 42 * (i / 7));
  for (int k = 0; k < 4; ++k) sk.at(42 + k, a.ring(40, kWhite), -70 + 50 * k, 118);
  sk.anchor(47, 100, -50).at(48, a.closeButton(40), 200, -95);
  // World map: part m + 2 is the point of map m, the centre of its place's
  // disc, ringed; the markers and the cursor sit above the points, the
  // names below the discs. Maps without a place keep their points off the
  // screen. The name of the map under the cursor (part 2) sits on a plate
  // in the bottom-right corner, clear of the places. Part 0 is the picture,
  // so the picture carries the panel round the map: the whole panel hides
  // the level.
  FramePlan& wm = screen(4);
  wm.at(0, a.draw("worldmap", 440, 262, [](Pen& panel) {
    panel.panel(kPanelFill, kPanelBorder, 3);
    Pen p = panel.inner(10, 43, kMapPictureW, kMapPictureH);
    p.fill(rgba(70, 120, 60));
    for (std::size_t i = 1; i < std::size(kMapPlaces); ++i)
      p.line(kMapPlaces[i - 1].x, kMapPlaces[i - 1].y, kMapPlaces[i].x, kMapPlaces[i].y, 10, rgba(190, 170, 110));
    for (const MapPlace& pl : kMapPlaces) p.disc(pl.x, pl.y, pl.radius, pl.colour);
  }), 0, panelY);
  wm.at(1, a.closeButton(40), 200, -95);
  wm.at(2, a.draw("mapname", 110, 22, [](Pen& p) { p.panel(rgba(245, 235, 205), rgba(120, 90, 40), 2); }), 140, 110);
  for (int m = 1; m <= 60; ++m) wm.anchor(m + 2, 0, -500);
  for (const MapPlace& pl : kMapPlaces)
    wm.at(pl.map + 2, a.ring(16, kWhite), kMapPictureX + pl.x, kMapPictureY + pl.y);
  worldMapWords(a, wm, f[25]);
  // Quest log: a row's zone runs from 60 left to 120 right of its part, its
  // title from 30 left; the art matches (light, for the black titles). The
  // text runs from 62 left of part 2, right of the rows, below the top edge.
  FramePlan& q = screen(5);
  q.anchor(2, 50, -70);
  const int questRow = a.draw("questrow", 240, 48, [](Pen& p) {
    p.rect(60, 0, 180, 48, rgba(235, 225, 195));
    p.frame(60, 0, 180, 48, 2, rgba(120, 90, 40));
  });
  for (int i = 0; i < 3; ++i) q.at(4 + i, questRow, -150, -70 + 56 * i);
  q.at(10, a.button(40, 40, "OK", rgba(60, 140, 80)), 190, 110);
  // System: options page and text page; the background is an opaque panel.
  f[29].after(a.draw("syspanel", 440, 262, [](Pen& p) { p.panel(rgba(28, 36, 66), kPanelBorder, 3); }), 0, panelY);
  for (int page = 8; page <= 9; ++page) {
    FramePlan& sy = screen(page);
    // The close button at the top right, as on the other screens, its zone
    // (60 x 60) under the menu bar's; the entries under it.
    sy.at(0, a.button(130, 40, "OPTIONS"), -140, -28).at(1, a.button(130, 40, "HELP"), 0, -28);
    sy.at(2, a.button(130, 40, "QUIT"), 140, -28).at(21, a.closeButton(40), 200, -80);
  }
  // Options: the hit-point row (value 12, raise 13, lower 14), the mana row
  // (value 11, lower 15, raise 16), the music row (on 17, off 19), each
  // with its label.
  const int hpY = 15, mpY = 58, musicY = 105;
  f[8].anchor(12, 40, hpY).at(13, a.roundButton(36, "+"), 110, hpY).at(14, a.roundButton(36, "-"), -30, hpY);
  f[8].anchor(11, 40, mpY).at(15, a.roundButton(36, "-"), -30, mpY).at(16, a.roundButton(36, "+"), 110, mpY);
  f[8].at(17, a.button(80, 36, "ON"), 10, musicY).at(19, a.button(80, 36, "OFF"), 100, musicY);
  f[8].at(30, a.label(110, 18, "AUTO HP", kGold), -150, hpY).at(31, a.label(110, 18, "AUTO MP", kGold), -150, mpY);
  f[8].at(32, a.label(70, 18, "MUSIC", kGold), -170, musicY);
  // The text page: nine lines of 15 from 100 left and 110 above part 3.
  f[9].anchor(3, -60, 108);
  f[13].at(0, a.roundButton(48, "ON", rgba(60, 140, 80)), -90, musicY).at(1, a.roundButton(48, "OFF", rgba(120, 120, 120)), -90, musicY);
  // Skill chooser.
  f[15] = u.withPanel(300, 160);
  f[15].at(2, a.button(80, 36, "CANCEL", rgba(160, 60, 60)), -60, 55).at(3, a.button(80, 36, "OK", rgba(60, 140, 80)), 60, 55);
  for (int k = 0; k < 4; ++k) f[15].at(6 + k, a.ring(40, kWhite), -90 + 60 * k, -10);
  // The quest log's arrows, clear of its button (the button's zone comes first).
  f[16].at(8, a.arrow(36, true), 120, 125).at(9, a.arrow(36, false), 75, 125);
  // The row highlight is drawn 64 right of a row's part: back over the row.
  f[16].at(10, a.strip(180, 48, rgba(255, 200, 60, 110)), -34, 0);
  f[16].at(11, a.draw("questsel", 180, 48, [](Pen& p) { p.frame(0, 0, 180, 48, 3, rgba(200, 120, 20)); }), -34, 0);
  // The goods screen's equipment page arrows, both right of the tabs (the
  // stats' digits take the left): forward next to them, back beyond it.
  // The screen draws one of them by page: each carries, above the four tab
  // boxes, the names of the page's gear slots (tab j shows slot j on page 0,
  // slot j + 3 on page 1, the last one the bag's items).
  const char* slotNames[2][4] = {{"WEAPON", "ARMOUR", "HEAD", "BOOTS"}, {"BOOTS", "SHIELD", "RING", "ITEMS"}};
  for (int page = 0; page < 2; ++page) {
    const int arrowX = gridX + 3 * slotStep + (page == 0 ? 43 : 89);
    const int w = 2 * (arrowX - (gridX - 22)), h = 80;
    const int nameY = -30;   // above the boxes, under the selection's text
    f[17].at(page, a.draw(
        "pagearrow" + std::to_string(page), w, h,
        [=](Pen& p) {
          const double r = 18, cx = w / 2.0, cy = h / 2.0;
          p.disc(cx, cy, r, kButtonFill);
          if (page == 0)
            p.triangle(cx - 5.4, cy - 9, cx - 5.4, cy + 9, cx + 9, cy, kWhite);
          else
            p.triangle(cx + 5.4, cy - 9, cx + 5.4, cy + 9, cx - 9, cy, kWhite);
        },
        [=](Pen& p, bool english) {
          for (int j = 0; j < 4; ++j) {
            if (!*slotNames[page][j]) continue;
            const std::string word = pictureWord(slotNames[page][j], english);
            const int x = w / 2 + gridX + slotStep * j - arrowX;
            p.text(x - textWidth(word, 1) / 2, h / 2 + nameY - textHeight(word, 1) / 2, word, 1, kGold);
          }
        }), arrowX, slotTabY);
  }
  // The item shop: the slots at the top left, their arrows beside them, the
  // text under them, price and buy at the bottom right.
  f[19] = u.withPanel(440, 288, 0, 14);
  FramePlan& sh = f[19];
  sh.anchor(1, -145, 80).at(3, a.closeButton(40), 200, -112);
  for (int i = 0; i < 21; ++i) sh.at(5 + i, slot40, -195 + 45 * (i % 7), -92 + 45 * (i / 7));
  sh.at(26, a.captionedButton(90, 36, "BUY", rgba(60, 140, 80)), 165, 115).anchor(28, 110, 60);
  sh.at(29, a.itemIcon(21), 122, 60);
  f[18].at(0, a.arrow(36, true), 175, -47).at(1, a.arrow(36, false), 125, -47);
  // Goods pagers: the grid's right of the grid; the gem and scroll pickers'
  // at the top between the back and the action button.
  const int pagerStrip = a.strip(40, 24, rgba(20, 20, 40, 200));
  const int pagerY = gridY + slotStep;   // the grid's middle row
  f[20].at(0, pagerStrip, 170, pagerY).at(1, a.arrow(30, true), 200, pagerY).at(2, a.arrow(30, false), 140, pagerY);
  f[20].at(6, pagerStrip, 25, -128).at(7, a.arrow(30, true), 68, -128).at(8, a.arrow(30, false), -18, -128);
  // Inlay and enchant over the whole screen (the menu bar does not work
  // there): back top left, the action button top right; the texts drawn in
  // black sit on light plates; the picked gem's or scroll's text runs along
  // the bottom.
  const int slot44 = a.draw("slot44", 44, 44, [](Pen& p) { p.frame(0, 0, 44, 44, 2, kPanelBorder); });
  const int backButton = a.arrow(40, false);
  const int topY = -128, rowX = -175;
  // As wide as the narrowest canvas, so they hide the whole tab row under
  // them (its outer tabs reach 224 from the centre).
  const int overTabsWidth = 448;
  for (int n : {31, 32, 33}) {
    f[n] = u.withPanel(overTabsWidth, 316);
    f[n].at(n == 33 ? 14 : 2, backButton, -185, topY);
  }
  // Inlay: three socket rows (frames 35-37) on the left, the gems 3 x 4 on
  // the right.
  for (int c = 0; c < 12; ++c) f[31].at(3 + c, slot44, 85 + 47 * (c % 3), -75 + 46 * (c / 3));
  f[31].anchor(16, rowX, 122).at(17, a.captionedButton(100, 44, "INLAY", rgba(60, 140, 80)), 150, topY);
  f[31].anchor(18, 150, topY);
  for (int k = 0; k < 3; ++k) f[35 + k].at(0, u.plate(230, 42), -85, -75 + 46 * k).anchor(2, rowX, -75 + 46 * k);
  // Enchant: the current enchantment on a plate across the panel, the
  // scrolls 6 x 2 under it.
  for (int c = 0; c < 12; ++c) f[32].at(3 + c, slot44, -115 + 47 * (c % 6), -10 + 46 * (c / 6));
  f[32].anchor(15, rowX, 122).anchor(19, rowX, -75);
  f[32].at(20, a.captionedButton(100, 44, "ENCHANT", rgba(60, 140, 80)), 150, topY).anchor(21, 150, topY);
  f[32].after(u.plate(400, 42), 0, -75);
  // Refine: the item at the top, the two materials on plates side by side,
  // each with its button under it.
  FramePlan& rf = f[33];
  rf.anchor(13, -60, -80).anchor(8, -180, -10).anchor(3, 30, -10);
  rf.at(9, a.captionedButton(100, 44, "ENHANCE"), -100, 60).anchor(10, -100, 60);
  rf.at(4, a.captionedButton(100, 44, "ENHANCE"), 110, 60);
  rf.after(u.plate(206, 50), -97, -10).after(u.plate(206, 50), 113, -10);
  // The description (also the in-app shop's and the pack screen's detail):
  // icon and name on the panel, the lines in black on a plate. Close at the
  // bottom left, clear of the in-app shop's buy and tab buttons.
  f[34] = u.withPanel(320, 230);
  f[34].at(1, a.closeButton(40), -130, 80).anchor(2, -78, -75).at(3, u.plate(270, 150), 22, 30);
  // The skill description popup: black text, so a light panel; lines from
  // 15 left of part 2, 30 below it, 18 apart, at most 200 measured pixels.
  f[38].at(0, a.draw("parchment", 280, 190, [](Pen& p) { p.panel(rgba(245, 235, 205), rgba(120, 90, 40), 3); }));
  f[38].at(1, a.closeButton(36), 115, -70).anchor(2, -100, -60);
  // The level badge of a skill cell, drawn 8 right of and 8 below the cell's
  // point; the level's gold digits follow it from 6 right of and 4 below the
  // point: a dark plate under one or two of them.
  f[40].at(0, a.draw("levelbadge", 18, 14, [](Pen& p) { p.panel(rgba(20, 24, 44), rgba(150, 120, 70), 1); }), 1, -4);
  u.group(24, 41, f);
}

// --- group 25: video rewards ----------------------------------------------------------------
void videoRewards(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> f;
  for (int v = 0; v < 3; ++v) {
    // Offer 1 is drawn from frame 1 but hit on frame 0's anchors: its
    // buttons stand elsewhere, so the two can be told apart.
    const int side = v == 1 ? -1 : 1;
    f[v].at(0, a.panel(360, 240)).at(1, a.closeButton(44), 155 * side, -95);
    if (v < 2) {
      f[v].at(2, v == 0 ? a.diamondIcon(32) : a.itemIcon(21), 0, -20);
      f[v].at(4, a.button(120, 44, "GET", rgba(60, 140, 80)), v == 1 ? -100 : 0, v == 1 ? 40 : 80);
    } else {
      for (int k = 0; k < 3; ++k) f[v].at(2 + k, a.itemIcon(24 + k), -110, -50 + 40 * k);
      f[v].at(8, a.button(120, 44, "GET", rgba(60, 140, 80)), 0, 90);
    }
  }
  u.group(25, 3, f);
}

// --- damage numbers and level effects -------------------------------------------------------
// A floating number's digits stand `advance` apart, the width of the slot
// (which also centres the number); each digit grows by a tenth as the
// number rises, so the advance leaves room for that and a gap beside the
// widest glyph.
void digitSlots(Ui& u, int group, int image, int advance, int glyphH) {
  FramePlan s;
  const int slot = u.c.module(image, 0, 0, advance, glyphH);
  for (int i = 0; i < 8; ++i) s.at(i, slot, i * advance, 0);
  u.group(group, 1, {{0, s}});
}

void effects(Ui& u) {
  Art& a = u.art;
  std::map<int, FramePlan> banner, centre, corners, pulse, bag, screen;
  for (int i = 0; i < 4; ++i)
    banner[i].at(0, a.draw("fxbanner" + std::to_string(i), 300, 44, [i](Pen& p) {
      p.panel(rgba(120, 40, 20, 200), rgba(255, 200 + 15 * i, 80), 3);
      p.glow(150, 22, 60 + 20 * i, rgba(255, 230, 120, 120));
    }));
  for (int i = 0; i < 12; ++i)
    centre[i].at(0, a.draw("fxcentre" + std::to_string(i), 200, 200, [i](Pen& p) {
      p.ring(100, 100, 10 + 7.5 * i, 5, rgba(255, 240, 160, 240 - 18 * i));
    }));
  for (int i = 0; i < 4; ++i)
    corners[i].at(0, a.draw("fxcorner" + std::to_string(i), 160, 160, [i](Pen& p) {
      p.glow(80, 80, 80, rgba(255, 60, 40, 200 - 40 * i));
    }));
  for (int i = 0; i < 4; ++i)
    pulse[i].at(0, a.draw("fxpulse" + std::to_string(i), 160, 160, [i](Pen& p) {
      p.ring(80, 80, 40 + 10 * i, 8, rgba(120, 200, 255, 220 - 40 * i));
    }));
  for (int i = 0; i < 4; ++i)
    bag[0].at(i, a.draw("fxbag" + std::to_string(i), 40, 40, [i](Pen& p) {
      p.disc(20, 23, 14, rgba(200, 80 + 30 * i, 60));
      p.centredText("!", 2, kWhite);
    }));
  const int vignette = a.draw("fxvignette", 600, 340, [](Pen& p) {
    for (int t = 0; t < 24; ++t) p.frame(t, t, 600 - 2 * t, 340 - 2 * t, 1, rgba(255, 255, 255, 120 - 5 * t));
  });
  const int spark = a.draw("fxspark", 24, 24, [](Pen& p) { p.glow(12, 12, 12, rgba(255, 255, 220)); });
  for (int i = 0; i < 15; ++i) screen[i].at(0, vignette).at(1, spark, -250 + 35 * i, (i % 5) * 30 - 60);
  u.group(UiGroups::kFxBanner, 4, banner);
  u.group(UiGroups::kFxCentre, 12, centre);
  u.group(UiGroups::kFxCorners, 4, corners);
  u.group(UiGroups::kFxPulse, 4, pulse);
  u.group(UiGroups::kFxBagWarning, 1, bag);
  u.group(UiGroups::kFxScreen, 15, screen);
}

}  // namespace

void buildUiGroups(Art& art) {
  Ui u(art);
  u.c.sheet(kDimImage, 1280, 800).picture().fillRect(0, 0, 1280, 800, kBlack);
  dialogueMarks(u, UiGroups::kDialogueMarks);
  popups(u);
  buttons(u);
  hud(u);
  titleAndSlots(u);
  itemIcons(u);
  inAppShop(u);
  packScreens(u);
  pointingHand(u);
  panels(u);
  revive(u);
  startButton(u);
  layouts(u);
  videoRewards(u);
  // Hit numbers use the ordinary big digits (hud frame 7, 26 wide with their
  // edge); critical ones sit on the portrait sheet's id, which selects the
  // critical glyphs (hud frame 12, 21 wide).
  digitSlots(u, UiGroups::kHitDigits, kDigitImage, 32, 36);
  digitSlots(u, UiGroups::kCritDigits, kPortraitImage, 28, 30);
  effects(u);
  // Loaded but unused: one filler frame each.
  for (int g : {5, 9, 17, 19, 26}) u.group(g, 1, {});
}

}  // namespace zarncontent
