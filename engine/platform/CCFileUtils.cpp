/*
 * Turns resource names into full paths and reads files, whole or from zip archives. A name goes
 * through an alias dictionary, then through each search directory and, within it, each resolution
 * directory, until an existing file is found; hits are cached under the name as given. Any change
 * to search directories, resolution directories or aliases empties that cache. One instance is
 * shared process-wide, created lazily; the missing-file flag and user-defaults pointer are
 * file-wide and outlive it.
 */
#include "engine/platform/CCFileUtils.h"

#include <minizip/unzip.h>

#include <cstdio>
#include <new>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "engine/platform/CCCompression.h"
#include "engine/platform/CCFileUtilsIOS.h"
#include "host/regular_file.h"

namespace e2d {

namespace {

// Set by shared() and cleared by destroyShared(), so a later shared() builds a fresh instance with
// default directories.
CCFileUtils* sharedFileUtils = nullptr;
bool notifyOnMissing = true;

// The user-defaults store: only its instance pointer and file path remain.
void* sharedUserDefaults = nullptr;
std::string userDefaultsFilePath;

bool endsWithSlash(const std::string& s) { return !s.empty() && s.back() == '/'; }

// Splits at the last "/": the folder keeps its "/"; no "/" gives an empty folder.
void splitAtLastSlash(const std::string& path, std::string* folder, std::string* file) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    folder->clear();
    *file = path;
  } else {
    *folder = path.substr(0, slash + 1);
    *file = path.substr(slash + 1);
  }
}

}  // namespace

void userDefaultsPurge() { sharedUserDefaults = nullptr; }

CCFileUtils* CCFileUtils::shared() {
  // init() runs once, at creation, so the default root is searched from the start.
  if (!sharedFileUtils) {
    sharedFileUtils = new CCFileUtilsIOS();
    sharedFileUtils->init();
  }
  return sharedFileUtils;
}

void CCFileUtils::destroyShared() {
  delete sharedFileUtils;
  sharedFileUtils = nullptr;
}

CCFileUtils::CCFileUtils() = default;

CCFileUtils::~CCFileUtils() {
  if (aliases_) aliases_->releaseRef();
}

uint32_t CCFileUtils::classTypeId() {
  return classTypeIdOf<CCFileUtils>();
}

bool CCFileUtils::init() {
  // With the default root as the only search directory and the empty resolution directory, a name
  // is looked up straight under the root.
  searchDirs_.push_back(defaultRoot_);
  resolutionDirs_.push_back("");
  return true;
}

void CCFileUtils::clearPathCache() { fullPathCache_.clear(); }

// ---------------------------------------------------------------------------
// Resolution

bool CCFileUtils::isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string CCFileUtils::normalisedSearchDir(const std::string& dir) {
  // Relative directories hang under the default root; "" normalises to the root itself, with a "/"
  // added when missing.
  std::string result = isAbsolute(dir) ? dir : defaultRoot_ + dir;
  if (!result.empty() && !endsWithSlash(result)) result += '/';
  return result;
}

void CCFileUtils::setSearchDirs(const std::vector<std::string>& dirs) {
  clearPathCache();
  searchDirs_.clear();
  bool hasDefaultRoot = false;
  for (const std::string& dir : dirs) {
    std::string normalised = normalisedSearchDir(dir);
    if (normalised == defaultRoot_) hasDefaultRoot = true;
    searchDirs_.push_back(normalised);
  }
  // The default root is always searched, and is searched last unless the list names it earlier.
  if (!hasDefaultRoot) searchDirs_.push_back(defaultRoot_);
}

void CCFileUtils::addSearchDir(const char* dir) {
  searchDirs_.push_back(normalisedSearchDir(dir ? dir : ""));
}

void CCFileUtils::removeSearchDir(const char* dir) {
  std::string normalised = normalisedSearchDir(dir ? dir : "");
  // Removes only the first match; duplicates stay.
  for (auto it = searchDirs_.begin(); it != searchDirs_.end(); ++it) {
    if (*it == normalised) {
      searchDirs_.erase(it);
      return;
    }
  }
}

const std::vector<std::string>& CCFileUtils::searchDirs() { return searchDirs_; }

void CCFileUtils::setResolutionDirs(const std::vector<std::string>& dirs) {
  clearPathCache();
  resolutionDirs_.clear();
  bool hasEmpty = false;
  for (const std::string& dir : dirs) {
    if (dir.empty()) hasEmpty = true;
    // An empty entry is kept as "", meaning the folder itself; an empty entry is added last when
    // none is given.
    resolutionDirs_.push_back(dir.empty() || endsWithSlash(dir) ? dir : dir + "/");
  }
  if (!hasEmpty) resolutionDirs_.push_back("");
}

void CCFileUtils::addResolutionDir(const char* dir) { resolutionDirs_.push_back(dir ? dir : ""); }

const std::vector<std::string>& CCFileUtils::resolutionDirs() { return resolutionDirs_; }

std::string CCFileUtils::resolveFullPath(const std::string& name) {
  // Absolute names skip aliases, search directories and the cache.
  if (isAbsolute(name)) return name;
  auto cached = fullPathCache_.find(name);
  if (cached != fullPathCache_.end()) return cached->second;

  std::string aliased = aliasedFilename(name);
  // Search directories form the outer loop, so every resolution directory of the first search
  // directory is tried before the next search directory.
  for (const std::string& searchDir : searchDirs_) {
    for (const std::string& resolutionDir : resolutionDirs_) {
      std::string full = pathInDir(aliased, resolutionDir, searchDir);
      if (!full.empty()) {
        fullPathCache_[name] = full;
        return full;
      }
    }
  }
  // An unfound name comes back unchanged, never empty unless the name was.
  return name;
}

std::string CCFileUtils::pathInDir(const std::string& name, const std::string& resolutionDir,
                                   const std::string& searchDir) {
  std::string folder, file;
  splitAtLastSlash(name, &folder, &file);
  // The resolution directory goes between the name's folder and its file: "images/hero.png" in
  // "/r/" with "hd/" tries "/r/images/hd/hero.png".
  return fullPathIfExists(searchDir + folder + resolutionDir, file);
}

std::string CCFileUtils::fullPathIfExists(const std::string& directory, const std::string& file) {
  std::string path = directory + file;
  return fileExists(path) ? path : std::string();
}

const char* CCFileUtils::resolveRelativeTo(const std::string& name, const std::string& otherFile) {
  std::string folder, file;
  splitAtLastSlash(otherFile, &folder, &file);
  // Not resolved against the search directories: "bg.png" beside "levels/one.plist" gives
  // "levels/bg.png".
  return CCString::createFrom(folder + aliasedFilename(name))->cStr();
}

// ---------------------------------------------------------------------------
// Aliases

std::string CCFileUtils::aliasedFilename(const std::string& name) {
  if (aliases_) {
    CCString* alias = dynamic_cast<CCString*>(aliases_->findByString(name));
    // A missing, empty or non-string alias leaves the name as it is.
    if (alias && alias->length() > 0) return alias->cStr();
  }
  return name;
}

void CCFileUtils::setFilenameAliases(CCDictionary* aliases) {
  clearPathCache();
  // Retaining before releasing keeps a dictionary alive when it is set again as its own
  // replacement; null clears the aliases.
  if (aliases) aliases->retainRef();
  if (aliases_) aliases_->releaseRef();
  aliases_ = aliases;
}

void CCFileUtils::loadFilenameAliasesFromFile(const std::string& aliasFile) {
  std::string path = resolveFullPath(aliasFile);
  if (path.empty()) return;
  CCDictionary* file = CCDictionary::createFromFileAutoreleased(path.c_str());
  if (!file) return;
  CCDictionary* metadata = dynamic_cast<CCDictionary*>(file->findByString("metadata"));
  if (!metadata) return;
  if (metadata->findText("version")->toInt() != 1) return;
  // A "filenames" entry that is not a dictionary casts to null and so clears the aliases.
  setFilenameAliases(dynamic_cast<CCDictionary*>(file->findByString("filenames")));
}

// ---------------------------------------------------------------------------
// Reading

unsigned char* CCFileUtils::readFileBytes(const std::string& name, const char* /*mode*/,
                                          unsigned long* size) {
  *size = 0;
  // Only a regular file is read, never waiting on a FIFO or reading a
  // device without end; no content file comes near the cap.
  host::RegularFile file(resolveFullPath(name));
  // Larger files are refused as a whole rather than read in part.
  if (!file.isOpen() || file.size() > kMaxInflatedBytes) return nullptr;
  const size_t length = static_cast<size_t>(file.size());
  // An empty file still gets a one-byte buffer, so success gives a non-null pointer with size 0.
  unsigned char* buffer = new (std::nothrow) unsigned char[length == 0 ? 1 : length];
  if (!buffer) return nullptr;
  const long long got = file.read(buffer, length);
  if (got < 0) {
    delete[] buffer;
    return nullptr;
  }
  *size = static_cast<unsigned long>(got);
  return buffer;
}

unsigned char* CCFileUtils::readFileBytesFromZip(const char* zipPath, const char* entryName,
                                                 unsigned long* size) {
  *size = 0;
  if (!zipPath || !entryName || !*zipPath) return nullptr;
  unzFile zip = unzOpen(zipPath);
  if (!zip) return nullptr;

  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  bool ok = false;
  char fileName[260];
  unz_file_info info{};
  // Case-sensitive entry look-up.
  if (unzLocateFile(zip, entryName, 1) == UNZ_OK &&
      unzGetCurrentFileInfo(zip, &info, fileName, sizeof fileName, nullptr, 0, nullptr, 0) ==
          UNZ_OK &&
      info.uncompressed_size <= kMaxInflatedBytes && unzOpenCurrentFile(zip) == UNZ_OK) {
    // Entries over the cap were refused above, before any allocation.
    length = info.uncompressed_size;
    buffer = new (std::nothrow) unsigned char[length];
    if (buffer) {
      int got = unzReadCurrentFile(zip, buffer, static_cast<unsigned>(length));
      // Success needs the whole entry in one read; a short read fails the call.
      ok = got >= 0 && static_cast<unsigned long>(got) == length;
    }
    // Closing checks the CRC once the whole entry has been read.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
  }
  unzClose(zip);
  if (!ok) {
    delete[] buffer;
    return nullptr;
  }
  *size = length;
  return buffer;
}

// ---------------------------------------------------------------------------
// Flags and property-list defaults

void CCFileUtils::setNotifyOnMissingFile(bool notify) { notifyOnMissing = notify; }

bool CCFileUtils::notifyOnMissingFile() { return notifyOnMissing; }

CCDictionary* CCFileUtils::readDictionaryFile(const std::string&) { return nullptr; }

bool CCFileUtils::writeDictionaryFile(CCDictionary*, const std::string&) { return false; }

CCArray* CCFileUtils::readArrayFile(const std::string&) { return nullptr; }

}  // namespace e2d
