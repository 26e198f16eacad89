// Resolution of names through search and resolution directories, the
// full-path cache, aliases and whole-file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "tests/engine/platform/file_utils_fixture.h"

namespace {

using Dirs = std::vector<std::string>;
using zarntest::FileUtilsTest;

TEST_F(FileUtilsTest, OneInstanceWithInitialListsAndFlags) {
  // shared() hands back the same instance the fixture stored.
  EXPECT_EQ(e2d::CCFileUtils::shared(), files_);
  // A fresh instance searches one empty directory in each list: the bundle root itself.
  EXPECT_EQ(files_->searchDirs(), Dirs{""});
  EXPECT_EQ(files_->resolutionDirs(), Dirs{""});
  EXPECT_TRUE(files_->notifyOnMissingFile());
  files_->setNotifyOnMissingFile(false);
  EXPECT_FALSE(files_->notifyOnMissingFile());
  files_->setNotifyOnMissingFile(true);

  // The type id is a hash of the RTTI name; it stays the same across calls and after the instance
  // is recreated.
  uint32_t id = files_->classTypeId();
  EXPECT_EQ(id, e2d::hashClassName(typeid(e2d::CCFileUtils).name()));
  EXPECT_EQ(files_->classTypeId(), id);

  // Destroying the instance forgets everything it was told.
  files_->addSearchDir("/x");
  e2d::CCFileUtils::destroyShared();
  files_ = e2d::CCFileUtils::shared();
  EXPECT_EQ(files_->searchDirs(), Dirs{""});
  EXPECT_EQ(files_->classTypeId(), id);
  e2d::userDefaultsPurge();
}

TEST_F(FileUtilsTest, RelativeNamesAreFoundInTheBundleAndCached) {
  ASSERT_TRUE(bundle_.write("res_En/12.png", "png"));
  std::string full = inBundle("res_En/12.png");
  // A name found in the bundle resolves to its full bundle path.
  EXPECT_EQ(files_->resolveFullPath("res_En/12.png"), full);
  // The second call answers from the cache: the file is gone but the path stays.
  std::filesystem::remove(full);
  EXPECT_EQ(files_->resolveFullPath("res_En/12.png"), full);
  files_->clearPathCache();
  // Once the cache is cleared, the missing file resolves to the name itself.
  EXPECT_EQ(files_->resolveFullPath("res_En/12.png"), "res_En/12.png");
}

TEST_F(FileUtilsTest, MissingNamesResolveToThemselvesAndAreNotCached) {
  // A miss is not cached, so once the file exists the next call finds it.
  EXPECT_EQ(files_->resolveFullPath("later.plist"), "later.plist");
  ASSERT_TRUE(bundle_.write("later.plist", "x"));
  EXPECT_EQ(files_->resolveFullPath("later.plist"), inBundle("later.plist"));
  // Absolute paths come back unchanged, whether they exist or not.
  EXPECT_EQ(files_->resolveFullPath("/no/such/file.png"), "/no/such/file.png");
  EXPECT_EQ(files_->resolveFullPath(inBundle("later.plist")), inBundle("later.plist"));
}

TEST_F(FileUtilsTest, SearchDirectoryListsAreNormalised) {
  struct Case {
    Dirs given;
    Dirs expected;
  } cases[] = {
      {{"a", "b/"}, {"a/", "b/", ""}},
      {{"", "a"}, {"", "a/"}},
      {{"/abs/dir", "rel"}, {"/abs/dir/", "rel/", ""}},
      {{}, {""}},
  };
  for (const Case& c : cases) {
    // Each non-empty directory gets a trailing slash, and "" is appended when absent; for example,
    // {"a", "b/"} becomes {"a/", "b/", ""}.
    files_->setSearchDirs(c.given);
    EXPECT_EQ(files_->searchDirs(), c.expected);
  }
  files_->setSearchDirs({"a"});
  // add appends after the "" entry that set already placed.
  files_->addSearchDir("c");
  EXPECT_EQ(files_->searchDirs(), (Dirs{"a/", "", "c/"}));
  files_->removeSearchDir("a");
  EXPECT_EQ(files_->searchDirs(), (Dirs{"", "c/"}));
  // Removing a directory that is not listed changes nothing.
  files_->removeSearchDir("zzz");
  EXPECT_EQ(files_->searchDirs(), (Dirs{"", "c/"}));
}

TEST_F(FileUtilsTest, ResolutionDirectoryListsAreNormalised) {
  // Set normalises as for search directories: {"hd"} becomes {"hd/", ""}.
  files_->setResolutionDirs({"hd"});
  EXPECT_EQ(files_->resolutionDirs(), (Dirs{"hd/", ""}));
  // add appends the name as given, without adding a slash.
  files_->addResolutionDir("sd");
  EXPECT_EQ(files_->resolutionDirs(), (Dirs{"hd/", "", "sd"}));
  files_->setResolutionDirs({"", "x/"});
  EXPECT_EQ(files_->resolutionDirs(), (Dirs{"", "x/"}));
}

TEST_F(FileUtilsTest, SearchOrderTriesEachSearchDirThenEachResolutionDir) {
  std::string docs = documents_.path() + "/";
  ASSERT_TRUE(bundle_.write("img/a.png", "bundle plain"));
  ASSERT_TRUE(bundle_.write("img/hd/a.png", "bundle hd"));
  ASSERT_TRUE(documents_.write("img/a.png", "docs plain"));
  ASSERT_TRUE(bundle_.write("only/b.png", "b"));

  // The resolution directory goes between the name's folder and its file.
  files_->setResolutionDirs({"hd"});
  // The resolution directory is tried first, giving img/hd/a.png.
  EXPECT_EQ(files_->resolveFullPath("img/a.png"), inBundle("img/hd/a.png"));

  // The outer loop runs over search directories: an absolute search directory
  // listed first wins even against a resolution directory in the bundle.
  files_->setSearchDirs({docs});
  EXPECT_EQ(files_->searchDirs(), (Dirs{docs, ""}));
  // docs has no hd variant, but docs/img/a.png is found before the bundle directory is reached.
  EXPECT_EQ(files_->resolveFullPath("img/a.png"), docs + "img/a.png");
  // b.png exists only in the bundle, so the search falls through to "".
  EXPECT_EQ(files_->resolveFullPath("only/b.png"), inBundle("only/b.png"));

  // setSearchDirs and setResolutionDirs empty the cache; add does not.
  files_->setSearchDirs({});
  // setSearchDirs emptied the cache, so the bundle's hd file is found again.
  EXPECT_EQ(files_->resolveFullPath("img/a.png"), inBundle("img/hd/a.png"));
  files_->addSearchDir(docs.c_str());
  // add leaves the cached entry, so the answer stays the bundle path even though docs is now
  // listed.
  EXPECT_EQ(files_->resolveFullPath("img/a.png"), inBundle("img/hd/a.png"));
  files_->setResolutionDirs({});
  // Clearing the resolution directories empties the cache and drops hd from the search.
  EXPECT_EQ(files_->resolveFullPath("img/a.png"), inBundle("img/a.png"));
}

TEST_F(FileUtilsTest, AliasesRenameRequestsAndCacheUnderTheRequestedName) {
  ASSERT_TRUE(bundle_.write("new.png", "n"));
  ASSERT_TRUE(bundle_.write("old.png", "o"));
  EXPECT_EQ(files_->resolveFullPath("old.png"), inBundle("old.png"));

  e2d::CCDictionary* aliases = e2d::CCDictionary::createEmpty();
  // The key "old.png" maps to the value "new.png".
  aliases->putByString(e2d::CCString::createFrom("new.png"), "old.png");
  aliases->putByString(e2d::CCString::createFrom(""), "empty.png");
  files_->setFilenameAliases(aliases);
  // Two references: the one from create and the one the instance took.
  EXPECT_EQ(aliases->refCount(), 2u);
  EXPECT_EQ(files_->aliasedFilename("old.png"), "new.png");
  // An alias with an empty target leaves the name unchanged.
  EXPECT_EQ(files_->aliasedFilename("empty.png"), "empty.png");
  EXPECT_EQ(files_->aliasedFilename("other.png"), "other.png");
  // Setting aliases emptied the cache, so the alias takes effect at once.
  EXPECT_EQ(files_->resolveFullPath("old.png"), inBundle("new.png"));

  files_->setFilenameAliases(nullptr);
  // Clearing the aliases drops the instance's reference.
  EXPECT_EQ(aliases->refCount(), 1u);
  EXPECT_EQ(files_->resolveFullPath("old.png"), inBundle("old.png"));
}

// Alias files are property lists with a version in their metadata.
std::string aliasFile(const std::string& version, bool withFilenames) {
  // The filenames dictionary, when present, maps a.png to b.png.
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      "<key>metadata</key><dict><key>version</key><integer>" +
      version + "</integer></dict>";
  if (withFilenames) text += "<key>filenames</key><dict><key>a.png</key><string>b.png</string></dict>";
  return text + "</dict></plist>\n";
}

TEST_F(FileUtilsTest, AliasFilesApplyOnlyAtVersionOne) {
  ASSERT_TRUE(bundle_.write("v1.plist", aliasFile("1", true)));
  ASSERT_TRUE(bundle_.write("v2.plist", aliasFile("2", true)));
  ASSERT_TRUE(bundle_.write("v1-bare.plist", aliasFile("1", false)));
  ASSERT_TRUE(bundle_.write("broken.plist", "<plist><dict><key>x</key>"));

  files_->loadFilenameAliasesFromFile("v1.plist");
  EXPECT_EQ(files_->aliasedFilename("a.png"), "b.png");
  // A wrong version, a missing file or an unparsable one each leaves the current aliases in place.
  for (const char* unchanged : {"v2.plist", "missing.plist", "broken.plist"}) {
    SCOPED_TRACE(unchanged);
    files_->loadFilenameAliasesFromFile(unchanged);
    EXPECT_EQ(files_->aliasedFilename("a.png"), "b.png");
  }
  // Version 1 without a filenames dictionary replaces the aliases with an empty set.
  files_->loadFilenameAliasesFromFile("v1-bare.plist");
  EXPECT_EQ(files_->aliasedFilename("a.png"), "a.png");
}

TEST_F(FileUtilsTest, NamesRelativeToAnotherFile) {
  struct Case {
    const char* name;
    const char* other;
    const char* expected;
  } cases[] = {
      {"b.png", "dir/sub/a.plist", "dir/sub/b.png"},
      {"b.png", "a.plist", "b.png"},
      {"b.png", "/abs/a.plist", "/abs/b.png"},
      {"x/b.png", "dir/", "dir/x/b.png"},
  };
  for (const Case& c : cases) {
    // The name is joined to other's part up to its last '/'; other without a slash gives the name
    // unchanged.
    EXPECT_STREQ(files_->resolveRelativeTo(c.name, c.other), c.expected);
  }
}

TEST_F(FileUtilsTest, WritableDirIsTheDocumentsFolder) {
  // The documents folder, with a trailing slash.
  EXPECT_EQ(files_->writableDir(), documents_.path() + "/");
}

TEST_F(FileUtilsTest, ExistenceTestsLookInTheBundleOrOnDisk) {
  ASSERT_TRUE(bundle_.write("d/f.txt", "x"));
  ASSERT_TRUE(bundle_.write("top.txt", "x"));
  struct Case {
    std::string path;
    bool exists;
  } cases[] = {
      {"", false},
      {"d/f.txt", true},
      {"top.txt", true},
      {"d/none.txt", false},
      {inBundle("d/f.txt"), true},
      {inBundle("none"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files_->fileExists(c.path), c.exists) << c.path;
  }
  // A relative directory is looked up under the bundle; a missing file gives "".
  EXPECT_EQ(files_->fullPathIfExists("d/", "f.txt"), inBundle("d/f.txt"));
  EXPECT_EQ(files_->fullPathIfExists(bundle_.path() + "/d/", "f.txt"), inBundle("d/f.txt"));
  EXPECT_EQ(files_->fullPathIfExists("d/", "g.txt"), "");
  // Empty directory parts give the name's full path in the bundle.
  EXPECT_EQ(files_->pathInDir("d/f.txt", "", ""), inBundle("d/f.txt"));
  EXPECT_TRUE(files_->isAbsolute("/a"));
  EXPECT_FALSE(files_->isAbsolute("a/b"));
  EXPECT_FALSE(files_->isAbsolute(""));
}

TEST_F(FileUtilsTest, WholeFileReads) {
  std::string content("binary\0data\xff", 12);
  ASSERT_TRUE(bundle_.write("data/file.bin", content));
  ASSERT_TRUE(bundle_.write("empty.bin", ""));
  ASSERT_TRUE(bundle_.write("folder/inside.txt", "x"));

  unsigned long size = 99;
  // Fills size with the byte count; the buffer is released with delete[].
  unsigned char* data = files_->readFileBytes("data/file.bin", "rb", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), content);
  delete[] data;

  // A zero-length file gives a buffer, of size 0.
  size = 99;
  data = files_->readFileBytes("empty.bin", "rb", &size);
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(size, 0u);
  delete[] data;

  // Missing files and folders give nothing.
  for (std::string name : {std::string("missing.bin"), std::string("folder"),
                           inBundle("folder"), std::string("/")}) {
    SCOPED_TRACE(name);
    size = 99;
    EXPECT_EQ(files_->readFileBytes(name, "rb", &size), nullptr);
    EXPECT_EQ(size, 0u);
  }
}

}  // namespace
