/*
 * Paints every object picture of the levels onto sheets and turns them into modules, frames and
 * animation rows through Content, adding the rows in the order of the Row numbers, 0 hero to 12
 * merchant. person draws the 24 x 32 figure shared by the hero and the people; Rows wraps a module
 * into a body frame or a striking frame. cedsJson writes the .cedS description of a row drawn as
 * sprites, whose action and patch numbers follow the row's lists. buildObjects returns the tile
 * modules, the hero's first body frame and those descriptions.
 */
#include "tools/content/Objects.h"

#include <array>
#include <string>

#include "tools/formats/CedsFile.h"

namespace zarncontent {
namespace {

// Facing 0 down, 1 right, 2 up, 3 left. Attack rectangle per facing, relative
// to the unit's point: top-left, bottom-right. With the units' box (10 to
// each side, 6 up and down) a strike reaches the unit on the next cell in
// front, not the one after it nor the ones beside that cell.
constexpr std::array<std::array<int, 4>, 4> kStrike = {{{-6, 4, 6, 24}, {4, -10, 20, 6}, {-6, -26, 6, -8}, {-20, -10, -4, 6}}};

// The poses person draws; kPoses counts them and sizes the hero's picture table.
enum Pose { Idle, Step, Hurt, Strike, Cast, Down, kPoses };

// The traders' looks, on the map and in their portraits.
constexpr Rgba kShopkeeperCoat = rgba(160, 110, 40), kApron = rgba(240, 238, 225);
constexpr Rgba kMerchantCoat = rgba(40, 120, 160), kMerchantHat = rgba(150, 40, 50);

// Draws one figure in a 24 x 32 area: facing picks where the eyes and the sword go, pose changes
// the figure, and later strokes cover earlier ones, so the order of steps decides what shows.
void person(Pen& p, int facing, Pose pose, Rgba coat, Rgba hair, bool sword) {
  // Step raises body and head one dot and spreads the legs two dots further apart.
  const int lift = pose == Step ? 1 : 0;
  // A downed figure lies on its side, body and head only, with no eyes or sword whatever the
  // facing.
  if (pose == Down) {
    p.rect(2, 20, 20, 9, coat);
    p.disc(20, 24, 5, rgba(240, 200, 160));
    return;
  }
  // A hurt figure differs from an idle one only by its reddened face.
  const Rgba skin = pose == Hurt ? rgba(255, 140, 140) : rgba(240, 200, 160);
  p.rect(6, 14 - lift, 12, 12, coat);                       // body
  p.rect(7 + (pose == Step ? 2 : 0), 26 - lift, 4, 5, rgba(60, 50, 40));   // legs
  p.rect(13 - (pose == Step ? 2 : 0), 26 - lift, 4, 5, rgba(60, 50, 40));
  p.disc(12, 8 - lift, 7, skin);                            // head
  p.rect(5, 1 - lift, 14, 4, hair);
  // Facing 0 shows both eyes; facings 1 and 3 show one eye on the side faced.
  if (facing == 0) {
    p.rect(9, 8 - lift, 2, 2, kBlack);
    p.rect(14, 8 - lift, 2, 2, kBlack);
  } else if (facing == 1) {
    p.rect(15, 8 - lift, 2, 2, kBlack);
  } else if (facing == 3) {
    p.rect(7, 8 - lift, 2, 2, kBlack);
  } else {
    // Facing 2 shows the back: a larger patch of hair covers the face instead of eyes.
    p.rect(5, 3 - lift, 14, 8, hair);
  }
  if (sword) {
    // The sword hangs on the left for facing 3 and on the right for the others; a strike swings it
    // diagonally, pointing up only for facing 2.
    const int sx = facing == 3 ? 2 : 20;
    if (pose == Strike)
      p.line(facing == 3 ? 8 : 16, 18, facing == 3 ? 0 : 24, facing == 2 ? 2 : 24, 3, rgba(220, 225, 235));
    else
      p.line(sx, 14, sx, 26, 2, rgba(200, 205, 215));
  }
  // Cast adds a translucent glow last, so it lies over the whole figure.
  if (pose == Cast) p.glow(12, 16, 12, rgba(120, 200, 255, 200));
}

// A module placed in slot 0 of a frame at offset dx, dy from the unit's point.
struct Body {
  int module;
  int dx, dy;
};

// Wraps the two kinds of frame the rows use; every call hands c_ a fresh plan and returns the
// frame number c_ gives back.
class Rows {
 public:
  explicit Rows(Content& c) : c_(c) {}
  // A body frame, with the unit attribute when asked.
  int bodyFrame(const Body& b, bool unit) {
    FramePlan f;
    f.at(0, b.module, b.dx, b.dy);
    // Effects, portraits and glows pass false, so only figures and buildings carry the unit
    // attribute and its hit box.
    if (unit) f.attribute(kUnitFrameAttribute);
    return c_.frame(f);
  }
  // A striking frame: body, then the two hidden corners of its rectangle.
  int strikeFrame(const Body& b, int facing) {
    FramePlan f;
    const auto& r = kStrike[static_cast<std::size_t>(facing)];
    // Slots 1 and 2 put the hidden module on the two kStrike corners of the facing; for facing 1
    // they sit at (4, -10) and (20, 6). No unit attribute is set on these frames.
    f.at(0, b.module, b.dx, b.dy).at(1, c_.hidden(), r[0], r[1]).at(2, c_.hidden(), r[2], r[3]);
    return c_.frame(f);
  }

 private:
  Content& c_;
};

zarnformats::CedsPatch patchOf(int image, int x, int y, int w, int h) {
  zarnformats::CedsPatch p;
  p.image = image;
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  return p;
}

// Describes a sprite row for the pack tool: each entry of actions becomes one action named name
// plus its index, each number in it a frame with delay 4 showing that patch at (0, dy). dy matches
// the body offset of the row's frames so sprite and frame line up; the same file goes to both
// language folders.
nlohmann::json cedsJson(const std::string& name, int number, const std::vector<zarnformats::CedsPatch>& patches,
                        const std::vector<std::vector<int>>& actions, double dy) {
  nlohmann::json ps = nlohmann::json::array();
  for (const auto& p : patches)
    ps.push_back({{"image", p.image}, {"x", p.x}, {"y", p.y}, {"width", p.width}, {"height", p.height}});
  nlohmann::json as = nlohmann::json::array();
  for (std::size_t a = 0; a < actions.size(); ++a) {
    nlohmann::json frames = nlohmann::json::array();
    for (int patch : actions[a])
      frames.push_back({{"delay", 4}, {"patches", {{{"patch", patch}, {"x", 0.0}, {"y", dy}}}}});
    as.push_back({{"name", name + std::to_string(a)}, {"frames", frames}});
  }
  return {{"type", "ceds"},
          {"paths", {"res_En/" + zarnformats::cedsFileName(number), "res_Chs/" + zarnformats::cedsFileName(number)}},
          {"name", name}, {"baseDelay", 1}, {"patches", ps}, {"actions", as}};
}

}  // namespace

// The addRow calls come in Row order, as the header's promise of rows 0..12 in order needs; moving
// a block shifts every later row number.
ObjectContent buildObjects(Art& art) {
  Content& c = art.content();
  ObjectContent out;
  Rows rows(c);

  // Tiles.
  Sheet& tiles = c.sheet(kTilesImage, 64, 16);
  // The tiles are drawn in order along the tiles sheet, so grass is first and starts at x 0.
  out.grassModule = c.draw(tiles, 16, 16, [](Pen& p) {
    p.fill(rgba(90, 160, 70));
    for (int i = 0; i < 6; ++i) p.rect((i * 7) % 14 + 1, (i * 5) % 13 + 1, 2, 2, rgba(70, 135, 55));
  });
  // The sheet leaves a gap after each tile: the second starts at x 17.
  out.wallModule = c.draw(tiles, 16, 16, [](Pen& p) {
    p.fill(rgba(120, 110, 100));
    p.rect(0, 7, 16, 1, rgba(80, 70, 65));
    p.rect(7, 0, 1, 7, rgba(80, 70, 65));
    p.rect(3, 8, 1, 8, rgba(80, 70, 65));
    p.rect(12, 8, 1, 8, rgba(80, 70, 65));
  });
  out.pathModule = c.draw(tiles, 16, 16, [](Pen& p) { p.fill(rgba(190, 170, 120)); });

  // Hero: row 0, pictures on sheet 1 (kept in UI group 0).
  Sheet& heroSheet = c.sheet(kHeroImage, 256, 256);
  // heroBody[pose][facing] holds the module of each of the 24 hero pictures.
  std::array<std::array<int, 4>, kPoses> heroBody{};
  for (int pose = 0; pose < kPoses; ++pose)
    for (int f = 0; f < 4; ++f)
      heroBody[pose][f] = c.draw(heroSheet, 24, 32, [=](Pen& p) {
        person(p, f, static_cast<Pose>(pose), rgba(50, 100, 200), rgba(120, 70, 30), true);
      });
  // Hero bodies are raised 8 so the 32-tall figure stands above the unit's point, the same offset
  // the people rows use.
  auto hb = [&](Pose pose, int f) { return Body{heroBody[pose][static_cast<std::size_t>(f)], 0, -8}; };
  AnimRowPlan hero{0x11, {}};
  // 82 lists in groups of four: list % 4 is the facing, so list 25 is facing 1 of the attacks and
  // list 17 facing 1 of the hurt-then-down lists.
  for (int list = 0; list < 82; ++list) {
    const int f = list % 4;
    std::vector<int> frames;
    // Lists with no action of their own show the idle body alone: 0-3, 12-15, 20-23, 48-58, 63-77
    // and 80-81. The else branches below then take 4-7, 8-11, 16-19, 24-47 and the rest.
    if (list < 4 || (list >= 12 && list < 16) || (list >= 20 && list < 24) || (list >= 48 && list < 59) ||
        (list >= 63 && list < 78) || list >= 80) {
      frames = {rows.bodyFrame(hb(Idle, f), true)};
    } else if (list < 8) {
      frames = {rows.bodyFrame(hb(Step, f), true), rows.bodyFrame(hb(Idle, f), true)};
    } else if (list < 12) {
      frames = {rows.bodyFrame(hb(Hurt, f), true)};
    } else if (list < 20) {
      frames = {rows.bodyFrame(hb(Hurt, f), true), rows.bodyFrame(hb(Down, f), true)};
    } else if (list < 48) {   // attacks 24-39, skills 40-47: frame 0 winds up
      // Frame 0 is the idle wind-up; frames 1 and 2 carry the strike rectangle of facing f.
      frames = {rows.bodyFrame(hb(Idle, f), true), rows.strikeFrame(hb(Strike, f), f),
                rows.strikeFrame(hb(Strike, f), f)};
    } else {                  // cast 59-62, receive 78-79
      frames = {rows.bodyFrame(hb(Cast, f), true), rows.bodyFrame(hb(Cast, f), true)};
    }
    if (list == 0) out.heroBodyFrame = frames[0];
    hero.lists.push_back(frames);
  }
  c.addRow(hero);

  // Pet: row 1.
  Sheet& petSheet = c.sheet(kPetImage, 128, 64);
  // Pet poses: 0 standing, 1 a step with the body raised one dot, 2 hurt in pink; four facings
  // each.
  std::array<std::array<int, 4>, 3> petBody{};
  for (int pose = 0; pose < 3; ++pose)
    for (int f = 0; f < 4; ++f)
      petBody[pose][f] = c.draw(petSheet, 20, 16, [=](Pen& p) {
        const Rgba fur = pose == 2 ? rgba(255, 150, 150) : rgba(210, 160, 90);
        p.rect(3, 6 - (pose == 1), 14, 8, fur);
        // The head sits on the left only for facing 3; the other facings share the right-facing
        // head.
        p.disc(f == 3 ? 4 : 16, 6, 5, fur);
        p.rect(f == 3 ? 2 : 16, 4, 2, 2, kBlack);
        p.rect(4, 13, 3, 3, fur);
        p.rect(13, 13, 3, 3, fur);
      });
  AnimRowPlan pet{0x2F1, {}};
  for (int list = 0; list < 24; ++list) {
    const int f = list % 4;
    // Lists 4-7 step, 8-11 and 20-23 hurt, the rest stand; e.g. list 21 is pose 2, facing 1, shown
    // as one unit frame raised 6.
    const int pose = list >= 4 && list < 8 ? 1 : (list >= 8 && list < 12) || list >= 20 ? 2 : 0;
    pet.lists.push_back({rows.bodyFrame(Body{petBody[static_cast<std::size_t>(pose)][static_cast<std::size_t>(f)], 0, -6}, true)});
  }
  c.addRow(pet);

  // Sparks, marks, one-shot effect and glows share sheet 3.
  Sheet& fx = c.sheet(kEffectsImage, 512, 256);
  // Paints count pictures of w x h on the effects sheet, passing each its index, and wraps each in
  // a frame without the unit attribute, raised by dy.
  auto fxFrames = [&](int count, const std::function<void(Pen&, int)>& paint, int w, int h, int dy) {
    std::vector<int> frames;
    for (int i = 0; i < count; ++i)
      frames.push_back(rows.bodyFrame(Body{c.draw(fx, w, h, [&](Pen& p) { paint(p, i); }), 0, dy}, false));
    return frames;
  };
  auto spark = [](Rgba col) {
    return [col](Pen& p, int i) {
      // The spark grows from radius 5 to 9 to 13 over its three frames, with a white cross as wide
      // as the glow.
      const double r = 5 + 4 * i;
      p.glow(p.width() / 2.0, p.height() / 2.0, r, col);
      p.line(p.width() / 2.0 - r, p.height() / 2.0, p.width() / 2.0 + r, p.height() / 2.0, 2, kWhite);
      p.line(p.width() / 2.0, p.height() / 2.0 - r, p.width() / 2.0, p.height() / 2.0 + r, 2, kWhite);
    };
  };
  // Row 2 holds one list, the pale spark; row 3 starts with the same spark, larger and orange.
  c.addRow(AnimRowPlan{0x01, {fxFrames(3, spark(rgba(255, 255, 180)), 28, 28, -10)}});
  AnimRowPlan sparkB{0x01, {}};
  sparkB.lists.push_back(fxFrames(3, spark(rgba(255, 140, 40)), 36, 36, -10));
  // List 1: a light column whose top rises 10 dots a frame over four frames, from height 8 to 38.
  sparkB.lists.push_back(fxFrames(4, [](Pen& p, int i) {
    p.glow(16, 40, 14 + 2 * i, rgba(255, 230, 90, 220));
    p.rect(12, 40 - 10 * i, 8, 10 * i + 8, rgba(255, 240, 150, 160));
  }, 32, 56, -16));
  // List 2: the word MISS, nudged down one dot on its second frame.
  sparkB.lists.push_back(fxFrames(2, [](Pen& p, int i) { p.text(2, 2 + i, "MISS", 1, kWhite); }, 28, 12, -28));
  const Rgba auras[3] = {rgba(255, 80, 60, 160), rgba(80, 160, 255, 160), rgba(120, 255, 120, 160)};
  // Lists 3-5: a shrinking ring in each aura colour, set below the point (dy 4).
  for (const Rgba& col : auras)
    sparkB.lists.push_back(fxFrames(2, [col](Pen& p, int i) { p.ring(20, 12, 18 - i, 3, col); }, 40, 24, 4));
  c.addRow(sparkB);

  // Sprite-drawn rows: their frames still give the body size and hit box; the
  // pictures are the ones their ".cedS" patches show.
  Sheet& slimeSheet = c.sheet(kSlimeImage, 128, 32);
  // The slime's poses are painted by hand with reserve, Pen and module rather than draw, because
  // each .cedS patch must repeat the x and y that reserve gives.
  std::array<int, 5> slimePose{};
  std::vector<zarnformats::CedsPatch> slimePatches;
  for (int pose = 0; pose < 5; ++pose) {
    auto [x, y] = slimeSheet.reserve(24, 20);
    Pen p(slimeSheet.picture(), x, y, 24, 20);
    const Rgba body = pose == 2 ? rgba(255, 150, 150) : rgba(80, 200, 110);
    // Pose 3 is the flattened, downed slime; pose 2 the pink hurt one.
    if (pose == 3) {
      p.rect(2, 14, 20, 6, body);
    } else {
      // Pose 1 squashes and pose 4 stretches: squash 2 moves the disc centre down to 14 and its
      // radius to 8; -2 gives 12 and 10.
      const int squash = pose == 1 ? 2 : pose == 4 ? -2 : 0;
      p.disc(12, 13 + squash / 2.0, 9 - squash / 2.0, body);
      p.rect(3, 13, 18, 7, body);
      p.rect(8, 10, 2, 3, kBlack);
      p.rect(14, 10, 2, 3, kBlack);
      p.disc(9, 7, 2, rgba(220, 255, 230));
    }
    slimePose[static_cast<std::size_t>(pose)] = c.module(kSlimeImage, x, y, 24, 20);
    // Patches are pushed in pose order, so a .cedS patch number equals the pose index slimeActions
    // uses.
    slimePatches.push_back(patchOf(kSlimeImage, x, y, 24, 20));
  }
  AnimRowPlan slime{0x21, {}};
  std::vector<std::vector<int>> slimeActions;
  // 0-3 and 12-15 idle, 4-7 step, 8-11 and 16-19 hurt, 20-23 hurt then down, 24-27 strike; the
  // slime shows one picture for every facing, only the strike rectangles differ.
  for (int list = 0; list < 28; ++list) {
    const int f = list % 4;
    const Body idle{slimePose[0], 0, -6};
    if (list >= 24) {
      slime.lists.push_back({rows.bodyFrame(idle, true), rows.strikeFrame(Body{slimePose[4], 0, -6}, f),
                             rows.strikeFrame(Body{slimePose[4], 0, -6}, f)});
      // Each action names the patch behind the matching frame of the list, e.g. {0, 4, 4} for idle
      // then two stretched strikes.
      slimeActions.push_back({0, 4, 4});
    } else if (list >= 4 && list < 8) {
      slime.lists.push_back({rows.bodyFrame(Body{slimePose[1], 0, -6}, true), rows.bodyFrame(idle, true)});
      slimeActions.push_back({1, 0});
    } else if ((list >= 8 && list < 12) || (list >= 16 && list < 20)) {
      slime.lists.push_back({rows.bodyFrame(Body{slimePose[2], 0, -6}, true)});
      slimeActions.push_back({2});
    } else if (list >= 20) {
      slime.lists.push_back({rows.bodyFrame(Body{slimePose[2], 0, -6}, true), rows.bodyFrame(Body{slimePose[3], 0, -6}, true)});
      slimeActions.push_back({2, 3});
    } else {
      slime.lists.push_back({rows.bodyFrame(idle, true)});
      slimeActions.push_back({0});
    }
  }
  c.addRow(slime);
  out.cedsFiles.push_back(cedsJson("slime", kSlimeRow, slimePatches, slimeActions, -6));

  // The elder and the traders: four facings each, with what tells them apart
  // drawn over the figure.
  auto personRow = [&](int image, int row, const std::string& name, Rgba coat, Rgba hair,
                       const std::function<void(Pen&, int facing)>& mark) {
    // One sheet per person, holding its four 24 x 32 facings.
    Sheet& s = c.sheet(image, 128, 32);
    std::vector<zarnformats::CedsPatch> patches;
    AnimRowPlan r{0x311, {}};
    std::vector<std::vector<int>> actions;
    // List f, action f and patch f all show facing f, so each action has one frame.
    for (int f = 0; f < 4; ++f) {
      auto [x, y] = s.reserve(24, 32);
      Pen p(s.picture(), x, y, 24, 32);
      person(p, f, Idle, coat, hair, false);
      // The mark is painted after the figure so it lies over it; an empty function, as for the
      // elder, paints nothing.
      if (mark) mark(p, f);
      const int m = c.module(image, x, y, 24, 32);
      patches.push_back(patchOf(image, x, y, 24, 32));
      r.lists.push_back({rows.bodyFrame(Body{m, 0, -8}, true)});
      actions.push_back({f});
    }
    c.addRow(r);
    out.cedsFiles.push_back(cedsJson(name, row, patches, actions, -8));
  };
  personRow(kElderImage, kElderRow, "elder", rgba(110, 60, 140), rgba(230, 230, 230), {});
  // The shopkeeper wears an apron (seen from the front and the sides).
  personRow(kTraderImage, kTraderRow, "trader", kShopkeeperCoat, rgba(60, 40, 30),
            [](Pen& p, int facing) { if (facing != 2) p.rect(8, 17, 8, 9, kApron); });

  // The house: a building, one list.
  {
    Sheet& s = c.sheet(kHouseImage, 64, 64);
    auto [x, y] = s.reserve(48, 48);
    Pen p(s.picture(), x, y, 48, 48);
    p.triangle(0, 20, 48, 20, 24, 0, rgba(170, 50, 40));
    p.rect(4, 20, 40, 28, rgba(220, 200, 160));
    p.rect(20, 32, 9, 16, rgba(110, 70, 40));
    p.rect(8, 26, 8, 8, rgba(120, 180, 230));
    p.rect(32, 26, 8, 8, rgba(120, 180, 230));
    const int m = c.module(kHouseImage, x, y, 48, 48);
    // Raised 16 so the 48-tall house stands above its point; the .cedS file below uses the same
    // -16 so both agree.
    c.addRow(AnimRowPlan{0x72, {{rows.bodyFrame(Body{m, 0, -16}, true)}}});
    out.cedsFiles.push_back(cedsJson("house", kHouseRow, {patchOf(kHouseImage, x, y, 48, 48)}, {{0}}, -16));
  }

  // Portraits: hero classes 0-2, elder, shopkeeper, merchant.
  Sheet& faces = c.sheet(kPortraitImage, 256, 128);
  const std::array<Rgba, 6> coats = {rgba(50, 100, 200), rgba(50, 150, 120), rgba(150, 60, 60),
                                     rgba(110, 60, 140), kShopkeeperCoat, kMerchantCoat};
  const std::array<Rgba, 6> hairs = {rgba(120, 70, 30), rgba(40, 40, 40), rgba(200, 160, 60),
                                     rgba(230, 230, 230), rgba(60, 40, 30), rgba(90, 60, 40)};
  AnimRowPlan portraits{0x331, {}};
  // coats and hairs must stay in portrait order, since i also chooses the beard, apron or hat.
  for (std::size_t i = 0; i < 6; ++i) {
    const int m = c.draw(faces, 56, 56, [&](Pen& p) {
      p.disc(28, 28, 27, rgba(40, 50, 80));
      p.rect(10, 40, 36, 16, coats[i]);
      p.disc(28, 26, 15, rgba(240, 200, 160));
      p.rect(13, 9, 30, 8, hairs[i]);
      if (i == 3) p.rect(18, 34, 20, 10, hairs[i]);   // the elder's beard
      if (i == 4) p.rect(19, 42, 18, 14, kApron);      // the shopkeeper's apron
      if (i == 5) {                                     // the merchant's hat
        p.rect(16, 2, 24, 8, kMerchantHat);
        p.rect(8, 9, 40, 4, kMerchantHat);
      }
      p.rect(21, 24, 3, 3, kBlack);
      p.rect(32, 24, 3, 3, kBlack);
    });
    // Drawn 42 above the talk lines' anchor: raised so the face stands on the
    // talk panel instead of under it.
    portraits.lists.push_back({rows.bodyFrame(Body{m, 0, -30}, false)});
  }
  c.addRow(portraits);

  // Head marks (lists kOfferMark, kBusyMark, kHandInMark): "!" a quest to
  // take, "..." a quest under way, "?" a quest to hand in.
  c.addRow(AnimRowPlan{0x351, {fxFrames(1, [](Pen& p, int) { p.centredText("!", 2, rgba(255, 220, 40)); }, 12, 18, -40),
                               fxFrames(1, [](Pen& p, int) { p.centredText("...", 1, kWhite); }, 20, 10, -40),
                               fxFrames(1, [](Pen& p, int) { p.centredText("?", 2, rgba(255, 220, 40)); }, 14, 18, -40)}});
  // One-shot effect 1: a sparkle.
  c.addRow(AnimRowPlan{0x341, {fxFrames(4, [](Pen& p, int i) {
                         // Over four frames the glow widens from 6 to 15 while its alpha drops
                         // from 230 to 110, and the line shortens by 4 a frame.
                         p.glow(16, 16, 6 + 3 * i, rgba(255, 255, 200, 230 - 40 * i));
                         p.line(16, 2 + 2 * i, 16, 30 - 2 * i, 2, kWhite);
                       }, 32, 32, -12)}});
  // Weapon glow of enchantment 1: lists 4d + facing.
  AnimRowPlan glow{0x371, {}};
  // Two pictures alternate; all 16 lists share this same pair of frames, so every facing looks
  // alike.
  const int glowFrameA = rows.bodyFrame(Body{c.draw(fx, 28, 28, [](Pen& p) { p.glow(14, 14, 14, rgba(255, 120, 40, 170)); }), 0, -8}, false);
  const int glowFrameB = rows.bodyFrame(Body{c.draw(fx, 28, 28, [](Pen& p) { p.glow(14, 14, 12, rgba(255, 180, 60, 170)); }), 0, -8}, false);
  for (int list = 0; list < 16; ++list) glow.lists.push_back({glowFrameA, glowFrameB});
  c.addRow(glow);
  // The merchant: a traveller in a blue coat and a wide hat, so he cannot be
  // taken for the shopkeeper.
  personRow(kMerchantImage, kMerchantRow, "merchant", kMerchantCoat, rgba(90, 60, 40), [](Pen& p, int) {
    // A crown over a wider brim, drawn the same on every facing.
    p.rect(6, 0, 12, 3, kMerchantHat);
    p.rect(2, 3, 20, 2, kMerchantHat);
  });
  return out;
}

}  // namespace zarncontent
