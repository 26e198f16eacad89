// Where the goods screen and its panels, the item shop and the single-item
// offer put their texts, rendered at the screen's size in both languages:
// every text lies inside its panel, off every touch zone live on that
// screen, and reads on its ground (dark texts on light plates, light texts
// on the dark panels).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/render/QuadBatcher.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCNode.h"
#include "game/objects/XObj.h"
#include "game/screens/UI_GAMBLE.h"
#include "game/screens/UI_Shopping.h"
#include "tests/game/goods/goods_fixture.h"
#include "tests/support/demo_maps.h"
#include "tests/support/gl_draw.h"
#include "tools/content/ContentCheck.h"

namespace zarntest {
namespace {

constexpr int kW = 568, kH = 320;
constexpr int kCapRow = 2;
constexpr int kShopState = 17, kOfferState = 32, kTownMap = zarntest::kDemoTownMap, kMerchantTrigger = 3;
// The colours of the Chinese captions written over buttons, and of their
// outline.
constexpr int kCaption = 0x67E7FF, kCaptionOutline = 0x3B4284;

struct Box {
  int x1, y1, x2, y2;
  bool meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
  bool holds(const Box& o) const { return x1 <= o.x1 && o.x2 <= x2 && y1 <= o.y1 && o.y2 <= y2; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.x1 << ", " << b.y1 << ")-(" << b.x2 << ", " << b.y2 << ")";
}

// Relative brightness 0..1 of a 0xRRGGBB colour or of three channels.
double brightness(int r, int g, int b) { return (0.299 * r + 0.587 * g + 0.114 * b) / 255.0; }

// One screen state to look at: the panel frame its texts belong to (drawn
// whole), and the name of its zones in the content checker's table.
struct Screen {
  const char* name;
  Vector* GameCanvas::*group;
  int frame;
  const char* zones;
};

class GoodsLayoutTest : public GoodsTest, public testing::WithParamInterface<int> {
 protected:
  int contentLanguage() const override { return GetParam(); }
  int surfaceWidth() const override { return kW; }
  int surfaceHeight() const override { return kH; }
  void SetUp() override {
    GoodsTest::SetUp();
    if (HasFatalFailure()) return;
    canvas_->ensureSharedResources();
    usePixelProjection(kW, kH);
    RVX::Graphics::destroyShared();
    target_ = e2d::CCNode::createNode();
    target_->retainRef();
    RVX::Graphics::shared()->setTargetNode(target_);
  }
  void TearDown() override {
    RVX::Graphics::destroyShared();
    if (target_ != nullptr) target_->releaseRef();
    GoodsTest::TearDown();
  }

  // Paints the open screen: records what is drawn, then renders it without
  // its texts and keeps the pixels (rows from the top).
  void render() {
    target_->clearChildrenWithCleanup(true);
    {
      DrawRecorder rec;
      paint();
      calls_ = rec.calls();
    }
    e2d::CCArray* children = target_->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->itemCount(); ++i) {
      auto* node = dynamic_cast<e2d::CCNode*>(children->itemAt(i));
      if (dynamic_cast<e2d::CCLabelTTF*>(node) != nullptr) node->setVisible(false);
    }
    clear(0, 0, 0, 1);
    target_->visitTree();
    e2d::QuadBatcher::shared()->flush();
    glFinish();
    ground_.assign(static_cast<size_t>(kW) * kH * 4, 0);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, ground_.data());
  }
  double groundAt(int x, int y) const {
    x = std::clamp(x, 0, kW - 1);
    y = std::clamp(y, 0, kH - 1);
    const unsigned char* p = &ground_[(static_cast<size_t>(kH - 1 - y) * kW + x) * 4];
    return brightness(p[0], p[1], p[2]);
  }
  // The rectangle of a module drawn at a part of a frame, around the centre.
  Box partBox(const Vector* group, int frame, int part) const {
    GameCanvas::FramePart p{};
    GameCanvas::ModuleInfo m{};
    const int id = GameCanvas::frameIdAt(GameCanvas::groupFrameIds(group), frame);
    EXPECT_TRUE(canvas_->framePart(id, part, &p) && canvas_->decodeModule(p.module, &m));
    const int x = kW / 2 + p.dx, y = kH / 2 + p.dy;
    return {x - m.width / 2, y - m.height / 2, x + m.width / 2, y + m.height / 2};
  }
  const Vector* groupNumber(int g) const {
    switch (g) {
      case 1: return canvas_->pUiGroup1;
      case 20: return canvas_->pUiGroup20;
      default: return canvas_->pUiGroup24;
    }
  }
  // The live zones of a screen as the checker knows them, around the centre.
  std::vector<Box> zones(const char* screen) const {
    std::vector<Box> out;
    std::istringstream refs(zarncontent::liveZones(screen));
    std::string ref;
    auto range = [](const std::string& s) {
      const auto dash = s.find('-');
      return dash == std::string::npos ? std::make_pair(std::stoi(s), std::stoi(s))
                                       : std::make_pair(std::stoi(s.substr(0, dash)), std::stoi(s.substr(dash + 1)));
    };
    while (refs >> ref) {
      if (ref[0] == '~') ref = ref.substr(1);
      std::vector<std::string> bits;
      std::stringstream parts(ref);
      for (std::string b; std::getline(parts, b, ':');) bits.push_back(b);
      const auto frames = range(bits[1]), indexes = range(bits[2]);
      const int w = std::stoi(bits[3]), h = std::stoi(bits[3].substr(bits[3].find('x') + 1));
      for (int f = frames.first; f <= frames.second; ++f) {
        for (int p = indexes.first; p <= indexes.second; ++p) {
          const auto a = anchor(groupNumber(std::stoi(bits[0])), f, p);
          out.push_back({a.first - w / 2, a.second - h / 2, a.first - w / 2 + w, a.second - h / 2 + h});
        }
      }
    }
    EXPECT_FALSE(out.empty()) << screen;
    return out;
  }
  // The texts drawn after the screen's panel frame, with their rectangles.
  void expectReadableTexts(const Screen& s) {
    render();
    const Vector* group = canvas_->*(s.group);
    const Box panel = partBox(group, s.frame, 0);
    const std::vector<Box> live = zones(s.zones);
    RVX::Graphics* port = RVX::Graphics::shared();
    bool afterPanel = false;
    int texts = 0;
    for (const DrawRecorder::Call& c : calls_) {
      if (!c.isText) {
        if (c.frame.group == group && c.frame.frame == s.frame && c.frame.part == -1) afterPanel = true;
        continue;
      }
      const RVX::TextDraw& t = c.text;
      if (!afterPanel || t.text.empty() || t.colour == kCaption || t.colour == kCaptionOutline) continue;
      ++texts;
      port->setFontSize(static_cast<float>(t.fontSize));
      const int w = port->measureString(t.text.c_str());
      const int x = static_cast<int>(t.x), y = static_cast<int>(t.y), h = t.fontSize;
      ASSERT_TRUE(t.anchor == RVX::kLeftMiddle || t.anchor == RVX::kCentred) << t.text;
      const int left = t.anchor == RVX::kCentred ? x - w / 2 : x;
      const Box box{left, y - h / 2, left + w, y + h / 2};
      const std::string what = std::string(s.name) + ": \"" + t.text + "\" at " + ::testing::PrintToString(box);
      EXPECT_TRUE(Box({panel.x1 + 2, panel.y1 + 2, panel.x2 - 2, panel.y2 - 2}).holds(box))
          << what << " leaves the panel " << panel;
      for (const Box& z : live) EXPECT_FALSE(box.meets(z)) << what << " lies on the touch zone " << z;
      std::vector<double> ground;
      for (int k = 1; k <= 5; ++k) ground.push_back(groundAt(left + w * (2 * k - 1) / 10, y));
      std::sort(ground.begin(), ground.end());
      const double ink = brightness((t.colour >> 16) & 255, (t.colour >> 8) & 255, t.colour & 255);
      EXPECT_GE(std::abs(ink - ground[2]), 0.3)
          << what << ": ink " << ink << " on ground " << ground[2];
    }
    EXPECT_GT(texts, 0) << s.name << " drew no text";
  }

  e2d::CCNode* target_ = nullptr;
  std::vector<DrawRecorder::Call> calls_;
  std::vector<unsigned char> ground_;
};

TEST_P(GoodsLayoutTest, TheGoodsScreenShowsTheSelectedItemUnderItsGrid) {
  openGoods();
  tapTab(2);
  tapCell(0);
  ASSERT_EQ(goods()->nCell, 0);
  expectReadableTexts({"the goods screen", &GameCanvas::pUiGroup24, 1, "goods screen"});
  showItems();
  tapCell(0);
  expectReadableTexts({"the goods screen's items", &GameCanvas::pUiGroup24, 1, "goods screen"});
}

TEST_P(GoodsLayoutTest, TheDescriptionPanel) {
  openGoods();
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 5);
  ASSERT_EQ(goods()->nPanel, 2);
  expectReadableTexts({"the description", &GameCanvas::pUiGroup24, 34, "goods description"});
}

TEST_P(GoodsLayoutTest, TheEnchantAndRefinePanels) {
  openGoods();
  tapTab(1);
  tapTab(0);
  tapTab(0);
  ASSERT_EQ(goods()->nPanel, 1);
  tapPopup(3, 3);
  ASSERT_EQ(goods()->nPanel, 5);
  expectReadableTexts({"the enchant panel", &GameCanvas::pUiGroup24, 32, "goods enchant panel"});
  tapLayout(32, 2);
  tapPopup(3, 4);
  ASSERT_EQ(goods()->nPanel, 4);
  expectReadableTexts({"the refine panel", &GameCanvas::pUiGroup24, 33, "goods refine panel"});
}

TEST_P(GoodsLayoutTest, TheInlayPanelWithAGemInItsFirstSocket) {
  // The cap made a three-socket item holding the ruby (gem 1) in socket 1.
  setCell(canvas_->pDataSet3, kCapRow, 35, 3);
  static_cast<int16_t*>(hero()->pBag->at(0))[5] = 1;
  openGoods();
  tapTab(2);
  openCellMenu(0);
  tapPopup(3, 2);
  ASSERT_EQ(goods()->nPanel, 3);
  expectReadableTexts({"the inlay panel", &GameCanvas::pUiGroup24, 31, "goods inlay panel"});
}

TEST_P(GoodsLayoutTest, TheItemShop) {
  UI_Shopping* shop = retarget(UI_Shopping::shared(game_));
  ASSERT_NO_FATAL_FAILURE(touchUnitUntil(8, 6, 4, kShopState));  // the shopkeeper
  ASSERT_GT(shop->nLineCount, 0);
  expectReadableTexts({"the item shop", &GameCanvas::pUiGroup24, 19, "item shop"});
}

TEST_P(GoodsLayoutTest, TheSingleItemOffer) {
  UI_GAMBLE* offer = retarget(UI_GAMBLE::shared(game_));
  offer->open(kTownMap, kMerchantTrigger);
  setLevelState(kOfferState);
  game_->bScreenOpen = true;
  expectReadableTexts({"the single-item offer", &GameCanvas::pUiGroup20, 0, "single-item offer"});
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GoodsLayoutTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& i) { return i.param == 0 ? "English" : "Chinese"; });

}  // namespace
}  // namespace zarntest
