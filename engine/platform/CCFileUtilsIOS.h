#pragma once
// The platform half of the file utilities: the application bundle is the host
// layer's resource root, the documents folder its data folder, and property
// lists are XML files.
#include "engine/platform/CCFileUtils.h"

namespace e2d {

class CCFileUtilsIOS : public CCFileUtils {
 public:
  CCFileUtilsIOS();
  ~CCFileUtilsIOS() override;

  std::string writableDir() override;
  bool fileExists(const std::string& path) override;
  std::string fullPathIfExists(const std::string& directory, const std::string& file) override;
  CCDictionary* readDictionaryFile(const std::string& name) override;
  // Writes atomically (a temporary file renamed over the target); false when
  // any step of the write fails.
  bool writeDictionaryFile(CCDictionary* dictionary, const std::string& fullPath) override;
  CCArray* readArrayFile(const std::string& name) override;
};

}  // namespace e2d
