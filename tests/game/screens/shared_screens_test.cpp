// The screen singletons and the dialogue box go with the Game they were
// made for: a later Game gets new ones that point at it.
#include <gtest/gtest.h>

#include <memory>

#include "game/runtime/GameCanvas.h"
#include "game/screens/UI_Goods.h"
#include "game/screens/UI_Skill.h"
#include "game/world/DialogBox.h"
#include "game/world/Game.h"

namespace {

TEST(SharedScreens, GoWithTheirGameAndTheNextGameGetsItsOwn) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  auto first = std::make_unique<Game>(&canvas, 1);
  ASSERT_EQ(UI_Goods::shared(first.get())->pGame, first.get());
  ASSERT_EQ(UI_Skill::shared(first.get())->pGame, first.get());
  ASSERT_EQ(DialogBox::shared(first.get())->pGame, first.get());
  first.reset();
  EXPECT_EQ(DialogBox::current(), nullptr);

  Game second(&canvas, 1);
  EXPECT_EQ(UI_Goods::shared(&second)->pGame, &second);
  EXPECT_EQ(UI_Skill::shared(&second)->pGame, &second);
  EXPECT_EQ(DialogBox::shared(&second)->pGame, &second);
}

TEST(SharedScreens, AnotherGameLeavesThemAlone) {
  GameCanvas canvas{GameCanvas::NoPacks{}};
  Game kept(&canvas, 1);
  UI_Goods* goods = UI_Goods::shared(&kept);
  DialogBox* box = DialogBox::shared(&kept);
  { Game other(&canvas, 1); }
  EXPECT_EQ(UI_Goods::shared(&kept), goods);
  EXPECT_EQ(DialogBox::current(), box);
}

}  // namespace
