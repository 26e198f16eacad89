// The dictionary's file readers live beside the file utilities they call, so
// that the containers below need nothing from this folder.
#include "engine/base/CCDictionary.h"
#include "engine/platform/CCFileUtils.h"

namespace e2d {

CCDictionary* CCDictionary::createFromFile(const char* path) {
  return CCFileUtils::shared()->readDictionaryFile(path ? path : "");
}

CCDictionary* CCDictionary::createFromFileAutoreleased(const char* path) {
  CCDictionary* dictionary = createFromFile(path);
  if (dictionary) dictionary->releaseLater();
  return dictionary;
}

}  // namespace e2d
