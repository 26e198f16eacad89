#pragma once
// The engine's one entry point to files: names become full paths through the
// search and resolution directories (with a cache and optional aliases),
// whole files and zip entries are read into memory, and property lists are
// read into and written from dictionaries and arrays.
//
// Buffers from readFileBytes and readFileBytesFromZip are array allocations:
// release them with delete[].
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/TypeInfo.h"

namespace e2d {

class CCArray;
class CCDictionary;

// How deeply the containers of a property-list file may nest (the top-level
// dictionary or array is level 1).
constexpr int kMaxPlistDepth = 512;

class CCFileUtils : public TypeInfo {
 public:
  // The one instance, made and initialised on first use.
  static CCFileUtils* shared();
  // Deletes the instance; the next shared() builds a fresh one.
  static void destroyShared();

  uint32_t classTypeId() override;
  virtual ~CCFileUtils();

  virtual void clearPathCache();
  // Reads the whole file the name resolves to. Null and size 0 when it cannot
  // be opened, is not a regular file (a FIFO or device is refused, never
  // waited on), is larger than kMaxInflatedBytes, or cannot be read.
  virtual unsigned char* readFileBytes(const std::string& name, const char* mode,
                                       unsigned long* size);
  // Reads one entry of a zip archive (the archive path is used as given).
  // Null and size 0 on any failure, a short read or a CRC mismatch included.
  virtual unsigned char* readFileBytesFromZip(const char* zipPath, const char* entryName,
                                              unsigned long* size);
  virtual std::string resolveFullPath(const std::string& name);
  virtual void loadFilenameAliasesFromFile(const std::string& aliasFile);
  virtual void setFilenameAliases(CCDictionary* aliases);
  // The other file's folder followed by the aliased name; valid until the
  // autorelease pool drains.
  virtual const char* resolveRelativeTo(const std::string& name, const std::string& otherFile);
  virtual void setResolutionDirs(const std::vector<std::string>& dirs);
  virtual void addResolutionDir(const char* dir);
  virtual const std::vector<std::string>& resolutionDirs();
  virtual void setSearchDirs(const std::vector<std::string>& dirs);
  virtual void addSearchDir(const char* dir);
  virtual void removeSearchDir(const char* dir);
  virtual const std::vector<std::string>& searchDirs();
  // The writable documents folder, ending with "/".
  virtual std::string writableDir() = 0;
  virtual bool fileExists(const std::string& path) = 0;
  virtual bool isAbsolute(const std::string& path);
  virtual void setNotifyOnMissingFile(bool notify);
  virtual bool notifyOnMissingFile();
  virtual bool init();
  virtual std::string aliasedFilename(const std::string& name);
  virtual std::string pathInDir(const std::string& name, const std::string& resolutionDir,
                                const std::string& searchDir);
  virtual std::string fullPathIfExists(const std::string& directory, const std::string& file);
  // Property lists. A dictionary or array read is owned by the caller
  // (reference count 1, not autoreleased). A list whose containers nest
  // deeper than kMaxPlistDepth is malformed.
  virtual CCDictionary* readDictionaryFile(const std::string& name);
  virtual bool writeDictionaryFile(CCDictionary* dictionary, const std::string& fullPath);
  virtual CCArray* readArrayFile(const std::string& name);

 protected:
  CCFileUtils();

  CCDictionary* aliases_ = nullptr;
  std::vector<std::string> resolutionDirs_;
  std::vector<std::string> searchDirs_;
  std::string defaultRoot_;
  std::unordered_map<std::string, std::string> fullPathCache_;

 private:
  std::string normalisedSearchDir(const std::string& dir);
};

// Forgets the user-defaults store's instance (nothing else of that store
// exists).
void userDefaultsPurge();

}  // namespace e2d
