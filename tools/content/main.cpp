// zarncontent ROOT JSONDIR: draws the pictures and writes the sounds and
// particle lists of the demo content into the resource root ROOT, and the
// zarnpack descriptions of packs, maps, animations and save fixtures into
// JSONDIR.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>

#include "tools/content/Art.h"
#include "tools/content/Descriptions.h"
#include "tools/content/Media.h"
#include "tools/content/Objects.h"
#include "tools/content/Saves.h"
#include "tools/content/Tables.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/QuotedText.h"

namespace zarncontent {
namespace {

using nlohmann::json;

void writeJson(const std::string& path, const json& files) {
  const std::string text = json{{"files", files}}.dump(1) + "\n";
  zarnformats::writeFileAtomic(path, zarnformats::Bytes(text.begin(), text.end()));
}

int run(const std::string& root, const std::string& jsonDir) {
  Content content;
  Art art(content);
  const ObjectContent objects = buildObjects(art);
  buildUiGroups(art);
  for (Language l : {kEnglish, kChinese}) {
    const std::string folder = root + "/" + languageFolder(l);
    for (const auto& sheet : content.sheets())
      zarnformats::writeFileAtomic(folder + "/" + std::to_string(sheet->id()) + ".png",
                                   zarnformats::encodePng(sheet->pictureFor(l == kEnglish)));
    writeFixedPictures(folder, l == kEnglish);
    const json pack = packDescription(content, l);
    const std::string suffix = l == kEnglish ? "En" : "Chs";
    writeJson(jsonDir + "/pack_" + suffix + ".json", json::array({pack}));
    writeJson(jsonDir + "/maps_" + suffix + ".json", maps(l, objects));
  }
  writeJson(jsonDir + "/ceds.json", objects.cedsFiles);
  writeJson(jsonDir + "/saves.json", saveFixtures());
  writeSounds(root);
  writeParticleLists(root);
  return 0;
}

}  // namespace
}  // namespace zarncontent

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a file-size limit fails a write, and the writer cleans up
  if (argc != 3) {
    std::fprintf(stderr, "usage: zarncontent ROOT JSONDIR\n");
    return 2;
  }
  try {
    return zarncontent::run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zarncontent: %s\n", zarnformats::controlsEscaped(e.what()).c_str());
    return 1;
  }
}
