// The cache of rendered label texts: a repeated text with the same looks is
// answered from the cache, any change of what shapes the pixels renders
// anew, and the cache stays within its bounds in entries and bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/CCTextDefinition.h"
#include "engine/render/CCTexture2D.h"
#include "engine/scene/CCLabelTextCache.h"
#include "tests/support/engine_gl.h"

namespace {

using e2d::CCLabelTextCache;
using e2d::CCTextDefinition;
using e2d::CCTexture2D;

CCTextDefinition baseDefinition() {
  CCTextDefinition d;
  d.fontName = "DejaVuSans";
  d.fontSize = 16;
  return d;
}

class LabelTextCacheTest : public zarntest::EngineGLTest {
 protected:
  // Renders (or finds) and drops the caller's reference at once.
  static void request(CCLabelTextCache* cache, const char* text, const CCTextDefinition& d) {
    // textureFor hands back a reference the caller owns, as the first test's count of three shows,
    // so request gives it back at once and only the cache's own reference stays on a kept entry.
    cache->textureFor(text, d)->releaseRef();
  }
};

// Only two calls with equal text and looks; the second must come from the cache, which gives one
// render, one hit and a single entry.
TEST_F(LabelTextCacheTest, SameTextAndLooksIsAnsweredFromTheCache) {
  CCLabelTextCache cache;
  CCTexture2D* first = cache.textureFor("Gold 120", baseDefinition());
  CCTexture2D* second = cache.textureFor("Gold 120", baseDefinition());
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache.renders(), 1u);
  EXPECT_EQ(cache.hits(), 1u);
  EXPECT_EQ(cache.entryCount(), 1u);
  EXPECT_GT(first->pixelContentSize().width, 0);
  // Two references handed out plus the cache's own.
  EXPECT_EQ(first->refCount(), 3u);
  // Each handed-out reference is given back here; the cache keeps its own until the cache itself
  // goes.
  first->releaseRef();
  second->releaseRef();
}

// Each case changes one thing that shapes the pixels and must miss. A fresh cache per case lets
// the counters start from zero every time.
TEST_F(LabelTextCacheTest, EveryPartOfTheKeyMissesWhenChanged) {
  struct Case {
    const char* name;
    std::function<void(CCTextDefinition*)> change;
  };
  const Case cases[] = {
      {"font name", [](CCTextDefinition* d) { d->fontName = "WenQuanYi Micro Hei"; }},
      {"font size", [](CCTextDefinition* d) { d->fontSize = 17; }},
      {"horizontal alignment", [](CCTextDefinition* d) { d->horizontalAlignment = 0; }},
      {"vertical alignment", [](CCTextDefinition* d) { d->verticalAlignment = 2; }},
      {"box width", [](CCTextDefinition* d) { d->dimensions.width = 120; }},
      {"box height", [](CCTextDefinition* d) { d->dimensions.height = 40; }},
      {"fill red", [](CCTextDefinition* d) { d->fillColor.r = 10; }},
      {"fill green", [](CCTextDefinition* d) { d->fillColor.g = 10; }},
      {"fill blue", [](CCTextDefinition* d) { d->fillColor.b = 10; }},
      {"outline on", [](CCTextDefinition* d) { d->strokeEnabled = true; d->strokeSize = 1; }},
      {"outline colour", [](CCTextDefinition* d) {
         d->strokeEnabled = true; d->strokeSize = 1; d->strokeColor = {255, 0, 0}; }},
      {"outline size", [](CCTextDefinition* d) { d->strokeEnabled = true; d->strokeSize = 2; }},
      {"shadow on", [](CCTextDefinition* d) { d->shadowEnabled = true; }},
      {"shadow offset", [](CCTextDefinition* d) {
         d->shadowEnabled = true; d->shadowOffset = e2d::CCExtent(2, -2); }},
      {"pixel format", [](CCTextDefinition*) {
         // This case changes the global default pixel format instead of the definition, so the key
         // must also read that default. The loop sets it back to RGBA8888 before the hit check,
         // and that leaves every case and later test with the same global state.
         CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA4444); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCLabelTextCache cache;
    request(&cache, "Level 7", baseDefinition());
    request(&cache, "Level 8", baseDefinition());  // the text itself
    // Two different texts, two renders: the text alone already splits the key.
    EXPECT_EQ(cache.renders(), 2u);
    CCTextDefinition changed = baseDefinition();
    c.change(&changed);
    // "Level 7" is already cached under the base looks, yet the changed looks give a third render
    // and no hit.
    request(&cache, "Level 7", changed);
    EXPECT_EQ(cache.renders(), 3u);
    EXPECT_EQ(cache.hits(), 0u);
    // Back to the original looks: a hit again.
    CCTexture2D::setDefaultPixelFormat(e2d::kCCPixelFormatRGBA8888);
    request(&cache, "Level 7", baseDefinition());
    EXPECT_EQ(cache.hits(), 1u);
  }
}

// The base definition leaves stroke and shadow off, so any stroke or shadow values only in b must
// not reach the key.
TEST_F(LabelTextCacheTest, ValuesOfSwitchedOffEffectsDoNotSplitTheCache) {
  CCLabelTextCache cache;
  CCTextDefinition a = baseDefinition();
  CCTextDefinition b = baseDefinition();
  b.strokeColor = {1, 2, 3};
  b.strokeSize = 4;
  b.shadowOffset = e2d::CCExtent(5, 5);
  b.shadowBlur = 2;
  // a and b differ only in fields of switched-off effects, so their keys must be equal.
  EXPECT_EQ(CCLabelTextCache::makeKey("x", a), CCLabelTextCache::makeKey("x", b));
  // Text and font name cannot run into each other.
  CCTextDefinition fontAb = baseDefinition();
  fontAb.fontName = "bc";
  CCTextDefinition fontC = baseDefinition();
  fontC.fontName = "c";
  // Joined with nothing between them, "a"+"bc" and "ab"+"c" would both read "abc"; the key must
  // keep text and font name apart.
  EXPECT_NE(CCLabelTextCache::makeKey("a", fontAb), CCLabelTextCache::makeKey("ab", fontC));
}

TEST_F(LabelTextCacheTest, EntryBoundEvictsTheLeastRecentlyUsed) {
  CCLabelTextCache cache;
  // A bound of three entries, with the byte bound at its default so only the entry count can
  // evict.
  cache.setLimits(3, CCLabelTextCache::kDefaultMaxBytes);
  for (const char* text : {"one", "two", "three"}) request(&cache, text, baseDefinition());
  request(&cache, "one", baseDefinition());  // now the most recent
  request(&cache, "four", baseDefinition());  // evicts "two"
  // Recency order, oldest first, is now three, one, four.
  EXPECT_EQ(cache.entryCount(), 3u);
  // The hits for "one" and "three" below must add no render.
  const uint64_t renders = cache.renders();
  request(&cache, "one", baseDefinition());
  request(&cache, "three", baseDefinition());
  EXPECT_EQ(cache.renders(), renders);
  // "two" was evicted, so it renders again. Order before the call was four, one, three, so "four"
  // is evicted and the count stays at three.
  request(&cache, "two", baseDefinition());
  EXPECT_EQ(cache.renders(), renders + 1);
  EXPECT_EQ(cache.entryCount(), 3u);
}

TEST_F(LabelTextCacheTest, ByteBoundHoldsAndOversizedTextsAreNotKept) {
  CCLabelTextCache cache;
  // Digits share one advance width, so these texts make textures of one size.
  CCTexture2D* probe = cache.textureFor("1111", baseDefinition());
  // The bytes of one digit texture, the unit for the budgets below.
  const std::size_t one = cache.byteSize();
  ASSERT_GT(one, 0u);
  probe->releaseRef();
  // Clearing drops every entry, and the byte total falls back to zero.
  cache.clear();
  EXPECT_EQ(cache.byteSize(), 0u);

  // Room for two texts of that size.
  cache.setLimits(100, one * 2 + one / 2);
  for (const char* text : {"1111", "2222", "3333", "4444"}) {
    request(&cache, text, baseDefinition());
    // The byte bound holds after every insert, not only at the end.
    EXPECT_LE(cache.byteSize(), cache.maxBytes());
  }
  // Four texts went in, and the byte bound lets only the two most recent stay.
  EXPECT_EQ(cache.entryCount(), 2u);

  // A text larger than the whole budget is rendered but not kept.
  cache.setLimits(100, one / 2);
  // Lowering the limits evicts at once: nothing fits in half a texture.
  EXPECT_EQ(cache.entryCount(), 0u);
  CCTexture2D* big = cache.textureFor("1111", baseDefinition());
  EXPECT_GT(big->pixelContentSize().width, 0);
  // A count of one means only the caller holds the texture; the cache kept no reference.
  EXPECT_EQ(big->refCount(), 1u);
  EXPECT_EQ(cache.entryCount(), 0u);
  big->releaseRef();
}

TEST_F(LabelTextCacheTest, EvictionLeavesTexturesInUseAlive) {
  CCLabelTextCache cache;
  // One entry, so any second text evicts the first.
  cache.setLimits(1, CCLabelTextCache::kDefaultMaxBytes);
  CCTexture2D* shown = cache.textureFor("shown", baseDefinition());
  request(&cache, "other", baseDefinition());
  // Eviction released only the cache's reference; the holder's keeps the texture alive.
  EXPECT_EQ(shown->refCount(), 1u);  // only the holder's
  // The texture still has its GL object after leaving the cache.
  EXPECT_NE(shown->glName(), 0u);
  shown->releaseRef();
}

TEST_F(LabelTextCacheTest, FailedRendersAreEmptyAndNotKept) {
  CCLabelTextCache cache;
  CCTextDefinition bad = baseDefinition();
  bad.verticalAlignment = 3;  // no such alignment
  CCTexture2D* empty = cache.textureFor("text", bad);
  // A failed render still yields a texture, not null, so callers need no null check; its width of
  // zero marks it as empty.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pixelContentSize().width, 0);
  EXPECT_EQ(cache.entryCount(), 0u);
  empty->releaseRef();
  request(&cache, "text", bad);
  // Empty results are never kept, so asking again renders again, for two in all.
  EXPECT_EQ(cache.renders(), 2u);
}

}  // namespace
