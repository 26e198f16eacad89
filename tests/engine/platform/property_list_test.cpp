// Property lists read into and written from dictionaries and arrays.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"
#include "tests/engine/platform/file_utils_fixture.h"

namespace {

using e2d::CCArray;
using e2d::CCDictionary;
using e2d::CCString;
using zarntest::FileUtilsTest;

// Wraps a body in the XML declaration and the plist element; the "no plist element" case below
// shows that a bare dict without this wrapper is refused.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
         "\n</plist>\n";
}

// dynamic_cast yields null both for a missing entry and for a non-string one, so a failed lookup
// becomes a visible marker in the assertion message instead of a null dereference.
std::string text(e2d::CCObject* object) {
  auto* s = dynamic_cast<CCString*>(object);
  return s ? s->cStr() : "<not a string>";
}

// Every key of a dictionary in iteration order.
std::string keys(CCDictionary* d) {
  std::string out;
  // Walks the linked entries from entries() through next() and puts a comma after every key, so an
  // empty dictionary gives "" and a single key k gives "k,".
  for (e2d::CCDictionaryEntry* e = d->entries(); e; e = e->next()) out += std::string(e->stringKey()) + ",";
  return out;
}

// One value of every element kind. The expectations below show that integers, reals and booleans
// come back as strings, data and date values are dropped both from the dictionary and from the
// array, &amp; is decoded, padding inside a string survives, and spaces around an integer are
// trimmed.
const char* kParticleLike = R"(<dict>
  <key>name</key>        <string>snow &amp; ice</string>
  <key>count</key>       <integer>3</integer>
  <key>negative</key>    <integer> -12 </integer>
  <key>speed</key>       <real>0.5</real>
  <key>whole</key>       <real>2.0</real>
  <key>on</key>          <true/>
  <key>off</key>         <false/>
  <key>blob</key>        <data>AAEC</data>
  <key>when</key>        <date>2020-01-01T00:00:00Z</date>
  <key>spaces</key>      <string>  padded  </string>
  <key>empty</key>       <string></string>
  <key>nested</key>
  <dict>
    <key>inner</key>     <string>x</string>
  </dict>
  <key>list</key>
  <array>
    <string>a</string>
    <integer>7</integer>
    <array><string>deep</string></array>
    <data>AAEC</data>
  </array>
</dict>)";

TEST_F(FileUtilsTest, DictionaryFilesBecomeDictionariesOfStrings) {
  ASSERT_TRUE(bundle_.write("p/particle.plist", plist(kParticleLike)));
  CCDictionary* d = files_->readDictionaryFile("p/particle.plist");
  ASSERT_NE(d, nullptr);
  // The reader hands back a dictionary with exactly one reference, which the caller owns; the
  // releaseRef at the end of the test is the only cleanup.
  EXPECT_EQ(d->refCount(), 1u);
  // File order, with data and dates left out.
  EXPECT_EQ(keys(d), "name,count,negative,speed,whole,on,off,spaces,empty,nested,list,");
  // Real 2.0 reads back as "2", true as "1", false as "0" and the padded string keeps both pairs
  // of spaces.
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {
      {"name", "snow & ice"}, {"count", "3"}, {"negative", "-12"}, {"speed", "0.5"},
      {"whole", "2"},         {"on", "1"},    {"off", "0"},        {"spaces", "  padded  "},
      {"empty", ""},
  };
  // Streaming the key names the failing case, because every case shares one EXPECT line.
  for (const Case& c : cases) EXPECT_EQ(text(d->findByString(c.key)), c.expected) << c.key;

  auto* nested = dynamic_cast<CCDictionary*>(d->findByString("nested"));
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->refCount(), 1u);  // the container holds the only reference
  EXPECT_EQ(text(nested->findByString("inner")), "x");

  auto* list = dynamic_cast<CCArray*>(d->findByString("list"));
  ASSERT_NE(list, nullptr);
  // The file lists four items, but the data item is dropped, leaving three.
  ASSERT_EQ(list->itemCount(), 3u);
  EXPECT_EQ(text(list->itemAt(0)), "a");
  EXPECT_EQ(text(list->itemAt(1)), "7");
  auto* deep = dynamic_cast<CCArray*>(list->itemAt(2));
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(text(deep->itemAt(0)), "deep");
  // Only the top dictionary is released; nested and list are held by it, as the refCount of 1 on
  // nested shows.
  d->releaseRef();
}

TEST_F(FileUtilsTest, DictionariesAreCreatedFromFiles) {
  ASSERT_TRUE(bundle_.write("d.plist", plist("<dict><key>k</key><string>v</string></dict>")));
  // createFromFile gives an owned reference outside the autorelease pool, so it is released by
  // hand; the autoreleased variant is left to the pool, and both give null for a missing file.
  CCDictionary* owned = CCDictionary::createFromFile("d.plist");
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->refCount(), 1u);
  EXPECT_EQ(owned->autoreleaseCount(), 0u);
  EXPECT_EQ(text(owned->findByString("k")), "v");
  owned->releaseRef();

  CCDictionary* pooled = CCDictionary::createFromFileAutoreleased("d.plist");
  ASSERT_NE(pooled, nullptr);
  EXPECT_EQ(pooled->autoreleaseCount(), 1u);
  EXPECT_EQ(CCDictionary::createFromFile("none.plist"), nullptr);
  EXPECT_EQ(CCDictionary::createFromFileAutoreleased("none.plist"), nullptr);
}

TEST_F(FileUtilsTest, UnreadableDictionaryFilesGiveNull) {
  struct Case {
    const char* name;
    std::string content;
  } cases[] = {
      {"not xml", "this is not a property list"},
      {"unclosed", "<plist><dict><key>a</key><string>b</string>"},
      {"array at the top", plist("<array><string>a</string></array>")},
      {"no plist element", "<dict><key>a</key><string>b</string></dict>"},
      {"key without value", plist("<dict><key>a</key></dict>")},
      {"value without key", plist("<dict><string>b</string></dict>")},
      {"bad integer", plist("<dict><key>a</key><integer>12x</integer></dict>")},
      {"bad real", plist("<dict><key>a</key><real>fast</real></dict>")},
      {"unknown element", plist("<dict><key>a</key><colour>red</colour></dict>")},
  };
  // The same file name is rewritten for every case, so the path cache is cleared before each read.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bundle_.write("bad.plist", c.content));
    files_->clearPathCache();
    EXPECT_EQ(files_->readDictionaryFile("bad.plist"), nullptr);
  }
  EXPECT_EQ(files_->readDictionaryFile("missing.plist"), nullptr);
}

// Integers past 64 bits are kept as their digit text rather than wrapped or clamped; the second
// case shows trimming, a dropped plus sign and dropped leading zeros: " +0018446744073709551616 "
// reads as "18446744073709551616". Key b checks that parsing goes on after the big number.
TEST_F(FileUtilsTest, IntegersBeyondSixtyFourBitsKeepTheirDigits) {
  struct Case {
    const char* stored;
    const char* expected;
  } cases[] = {
      {"18446744073709551615", "18446744073709551615"},
      {" +0018446744073709551616 ", "18446744073709551616"},
      {"-99999999999999999999999", "-99999999999999999999999"},
      {"9223372036854775807", "9223372036854775807"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(bundle_.write("big.plist", plist(std::string("<dict><key>a</key><integer>") + c.stored +
                                                 "</integer><key>b</key><string>x</string></dict>")));
    files_->clearPathCache();
    CCDictionary* d = files_->readDictionaryFile("big.plist");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(d->findByString("a")), c.expected);
    EXPECT_EQ(text(d->findByString("b")), "x");
    d->releaseRef();
  }
}

// A list of `depth` nested containers of the given kind, each holding the
// next, with a string at the bottom.
std::string nested(const std::string& kind, int depth) {
  // In a dict, every level is the value of key k, so dict at depth 2 gives
  // <dict><key>k</key><dict><key>k</key><string>bottom</string></dict></dict>.
  std::string open = kind == "dict" ? "<dict><key>k</key>" : "<array>";
  std::string close = "</" + kind + ">";
  std::string body;
  for (int i = 0; i < depth; ++i) body += open;
  body += "<string>bottom</string>";
  for (int i = 0; i < depth; ++i) body += close;
  return plist(body);
}

TEST_F(FileUtilsTest, ListsNestedBeyondTheLimitAreMalformed) {
  for (const char* kind : {"dict", "array"}) {
    SCOPED_TRACE(kind);
    const bool isDict = std::string(kind) == "dict";
    // Exactly kMaxPlistDepth is accepted and one level more is refused; 10000 checks very deep
    // input. Too-deep input gives null from the dictionary reader but an empty array from the
    // array reader, which never returns null here.
    for (int depth : {e2d::kMaxPlistDepth, e2d::kMaxPlistDepth + 1, 10000}) {
      SCOPED_TRACE(depth);
      ASSERT_TRUE(bundle_.write("deep.plist", nested(kind, depth)));
      files_->clearPathCache();
      const bool accepted = depth <= e2d::kMaxPlistDepth;
      if (isDict) {
        CCDictionary* d = files_->readDictionaryFile("deep.plist");
        EXPECT_EQ(d != nullptr, accepted);
        if (d) d->releaseRef();
      } else {
        CCArray* a = files_->readArrayFile("deep.plist");
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->itemCount(), accepted ? 1u : 0u);
        a->releaseRef();
      }
    }
  }
}

TEST_F(FileUtilsTest, ArrayFilesBecomeArraysAndMissingOnesEmptyArrays) {
  ASSERT_TRUE(bundle_.write("list.plist",
                            plist("<array><string>one</string><real>1.25</real>"
                                  "<dict><key>k</key><string>v</string></dict></array>")));
  CCArray* a = files_->readArrayFile("list.plist");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->refCount(), 1u);
  ASSERT_EQ(a->itemCount(), 3u);
  EXPECT_EQ(text(a->itemAt(0)), "one");
  EXPECT_EQ(text(a->itemAt(1)), "1.25");
  auto* d = dynamic_cast<CCDictionary*>(a->itemAt(2));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text(d->findByString("k")), "v");
  a->releaseRef();

  // A file whose top is a dict, like a missing file, reads as an empty array rather than null.
  ASSERT_TRUE(bundle_.write("dict.plist", plist("<dict/>")));
  for (const char* name : {"missing.plist", "dict.plist"}) {
    SCOPED_TRACE(name);
    CCArray* empty = files_->readArrayFile(name);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->itemCount(), 0u);
    empty->releaseRef();
  }
}

// A CCInteger has no property-list form, so it is left out both as a dictionary value and as an
// array item. That is why "boxed" is absent and the list reads back with two items. Keys return in
// the order they were put, and XML specials and UTF-8 text round-trip unchanged.
TEST_F(FileUtilsTest, WrittenDictionariesReadBackWithUnboxableValuesLeftOut) {
  CCDictionary* d = CCDictionary::createEmpty();
  d->putByString(CCString::createFrom("hello <world> & \"you\""), "greeting");
  d->putByString(e2d::CCInteger::createWith(5), "boxed");  // no form in a property list
  CCDictionary* inner = CCDictionary::createEmpty();
  inner->putByString(CCString::createFrom("1"), "level");
  d->putByString(inner, "inner");
  CCArray* list = CCArray::createEmpty();
  list->append(CCString::createFrom("a"));
  list->append(e2d::CCInteger::createWith(9));
  list->append(CCString::createFrom(""));
  d->putByString(list, "list");
  d->putByString(CCString::createFrom("ünïcødé 中文"), "text");

  std::string path = documents_.file("saved.plist");
  ASSERT_TRUE(files_->writeDictionaryFile(d, path));

  CCDictionary* back = files_->readDictionaryFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(keys(back), "greeting,inner,list,text,");
  EXPECT_EQ(text(back->findByString("greeting")), "hello <world> & \"you\"");
  EXPECT_EQ(text(back->findByString("text")), "ünïcødé 中文");
  auto* innerBack = dynamic_cast<CCDictionary*>(back->findByString("inner"));
  ASSERT_NE(innerBack, nullptr);
  EXPECT_EQ(text(innerBack->findByString("level")), "1");
  auto* listBack = dynamic_cast<CCArray*>(back->findByString("list"));
  ASSERT_NE(listBack, nullptr);
  ASSERT_EQ(listBack->itemCount(), 2u);
  EXPECT_EQ(text(listBack->itemAt(0)), "a");
  EXPECT_EQ(text(listBack->itemAt(1)), "");
  back->releaseRef();

  // Writing again replaces the file whole.
  CCDictionary* small = CCDictionary::createEmpty();
  small->putByString(CCString::createFrom("v"), "only");
  // The second write of a one-key dictionary must leave only that key, so nothing from the larger
  // earlier file may remain.
  ASSERT_TRUE(files_->writeDictionaryFile(small, path));
  back = files_->readDictionaryFile(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(keys(back), "only,");
  back->releaseRef();
}

// Each failed write must return false. The directory count of 1 (the "occupied" folder) shows that
// no partial or temporary file was left beside it.
TEST_F(FileUtilsTest, FailedDictionaryWritesReportFailureAndLeaveNothingBehind) {
  CCDictionary* d = CCDictionary::createEmpty();
  d->putByString(CCString::createFrom("v"), "k");
  ASSERT_TRUE(documents_.write("occupied/x", "x"));
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing folder", documents_.file("no/such/folder/f.plist")},
      {"target is a folder", documents_.file("occupied")},
      {"empty path", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(files_->writeDictionaryFile(d, c.path));
  }
  // The folder still holds only what was there.
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(documents_.path())) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
  // A null dictionary is refused rather than written.
  EXPECT_FALSE(files_->writeDictionaryFile(nullptr, documents_.file("n.plist")));
}

}  // namespace
