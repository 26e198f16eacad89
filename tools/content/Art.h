#pragma once
// Reusable pictures of the interface (panels, buttons, icons, digits), each
// drawn once into a sheet and then shared by every frame that shows it.
#include <map>
#include <string>
#include <vector>

#include "tools/content/Builder.h"

namespace zarncontent {

// Picture ids of the sheets.
enum SheetId : int {
  kTilesImage = 0,
  kHeroImage = 1,
  kPetImage = 2,
  kEffectsImage = 3,
  kPortraitImage = 4,   // critical-hit digit slots use this id
  kIconImage = 5,
  kFirstUiImage = 6,    // 6.. interface sheets, as many as needed
  kDimImage = 40,
  kDigitImage = 73,     // always resident
  kSlimeImage = 100,
  kElderImage = 101,
  kTraderImage = 102,
  kHouseImage = 103,
  kMerchantImage = 104,
};

constexpr Rgba kWhite = rgba(255, 255, 255);
constexpr Rgba kBlack = rgba(0, 0, 0);
constexpr Rgba kGold = rgba(255, 210, 80);
// Panels are opaque: whatever a panel opens over (the level, another screen)
// stays hidden under it.
constexpr Rgba kPanelFill = rgba(28, 36, 66);
constexpr Rgba kPanelBorder = rgba(210, 190, 130);
constexpr Rgba kButtonFill = rgba(60, 100, 165);
// The colour the screens write their Chinese captions in over the buttons
// that leave them room (light blue, outlined dark blue).
constexpr Rgba kGameCaption = rgba(0x67, 0xE7, 0xFF);

// The contrast of two colours, from 1 (alike) to 21 (black on white).
double contrast(Rgba a, Rgba b);
// The fill, darkened as far as needed for the screens' caption to read on it
// as well as on the blue plates (kButtonFill).
Rgba captionGround(Rgba fill);

class Art {
 public:
  explicit Art(Content& c);
  Content& content() { return c_; }
  // Draws on the interface sheets, once per key; words paints what differs
  // by language.
  int draw(const std::string& key, int w, int h, const std::function<void(Pen&)>& paint,
           const WordsPaint& words = {});
  int panel(int w, int h);
  int outline(int w, int h);
  // Buttons and captions show their word in each language (Words.h).
  int button(int w, int h, const std::string& label, Rgba fill = kButtonFill);
  // A button whose word only the English pictures show: in Chinese the game
  // writes its own caption over it, so its fill is darkened for that caption
  // (captionGround).
  int captionedButton(int w, int h, const std::string& label, Rgba fill = kButtonFill);
  // A caption picture that only the English pictures show (the Chinese ones
  // leave it empty), for the same reason.
  int englishCaption(int w, int h, const std::string& text, Rgba c = kWhite);
  int roundButton(int d, const std::string& label, Rgba fill = kButtonFill);
  int closeButton(int d);
  int ring(int d, Rgba c);
  int strip(int w, int h, Rgba c);   // plain flat rectangle
  int caption(int w, int h, const std::string& text, Rgba c = kWhite);
  // A small word (5 x 7 letters, or Chinese characters of 16 x 16 dots)
  // centred, or against the right edge, in its picture.
  int label(int w, int h, const std::string& text, Rgba c, bool right = false);
  int arrow(int d, bool right);
  // Digit glyph of character ch at the given scale, on the digit sheet.
  int glyph(char ch, int scale, Rgba c, int cellW, int cellH);
  // Item icon n (0..63) of the icon sheet, and skill icon n (0..27).
  int itemIcon(int n) const { return icons_.at(static_cast<std::size_t>(n)); }
  int skillIcon(int n);
  // The currencies' pictures, d pixels square: every purse and price shows
  // these.
  int diamondIcon(int d);
  int goldIcon(int d);
  int hidden() { return c_.hidden(); }

 private:
  Sheet& uiSheet(int w, int h);
  Content& c_;
  std::map<std::string, int> done_;
  std::vector<Sheet*> ui_;
  Sheet* digits_;
  std::vector<int> icons_;
};

// Builds the UI groups 0..26 into the content.
// The diamond drawn straight onto a picture, k times 16 pixels square, its
// top-left corner at (x, y): for a price painted inside a bigger picture.
void paintDiamond(Pen& p, double k, int x, int y);
// The gold coin the same way: item icon 21 (gold on the ground, in shops and
// rewards) and every purse show it.
void paintGold(Pen& p, double k, int x, int y);

void buildUiGroups(Art& art);

}  // namespace zarncontent
