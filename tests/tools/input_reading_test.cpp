// What the tools read besides description files goes through the same
// opener and caps: the checker's pictures (zarncheck --root) are regular
// files of at most 64 MiB, refused at once naming the file and why, and
// pictures the game could decode; the pack tool's standard input ("-") still
// reads a pipe, and is refused as soon as it passes the description's 64 MiB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "tests/support/busy_machine.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/run_program.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"
#include "tools/formats/ImageFile.h"

namespace {

namespace fs = std::filesystem;

std::string toolsDir() {
  const char* dir = std::getenv("ZARN_TEST_TOOLS_DIR");
  return dir ? dir : ZARN_BINARY_DIR "/tools";
}

// The command run by a shell that holds the tool's memory, so that a reader
// that never ends fails its test instead of taking the machine's memory:
// its address space to 4 GiB or, in a sanitizer build (which reserves
// terabytes for its shadow), its largest allocation to 1 GiB. (The peak a
// child reports counts the test program's own pages at the fork, so it
// says nothing once the test program has grown.)
std::vector<std::string> heldInMemory(const std::string& command) {
#if defined(__SANITIZE_ADDRESS__)
  return {"/bin/sh", "-c", "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=1024\" exec " + command};
#else
  return {"/bin/sh", "-c", "ulimit -v 4194304 && exec " + command};
#endif
}

const std::string kBuiltPictures = ZARN_CONTENT_DIR "/res_En";
const std::string kDescriptions = ZARN_BINARY_DIR "/content-json";

// A content root whose res_En/ holds a link to each of the demo's English
// files but picture `left`, which the test makes; the folder's path.
std::string linkedContentBut(const zarntest::TempDir& root, const std::string& left) {
  const std::string folder = root.file("res_En");
  EXPECT_TRUE(fs::create_directory(folder));
  for (const auto& entry : fs::directory_iterator(kBuiltPictures))
    if (entry.path().filename() != left) fs::create_symlink(entry.path(), folder / entry.path().filename());
  return folder;
}

// zarncheck's run over descriptions with the pictures of root: its exit
// status (-1 when it is still running after one patience) and its output.
zarntest::ProgramRun checkWithPictures(const std::string& root, const std::string& descriptions) {
  zarntest::RunningProgram run(heldInMemory(toolsDir() + "/content/zarncheck --root " + root + " " + descriptions));
  EXPECT_TRUE(run.started());
  const int code = run.waitForExit(zarntest::kPatienceSeconds);
  return {code, run.output()};
}

TEST(InputReadingTest, APictureThatIsNoRegularFileIsRefusedAtOnceNamingItAndWhy) {
  ASSERT_TRUE(fs::is_regular_file(kBuiltPictures + "/6.png")) << "the demo content is built";
  for (const zarntest::RefusedFile& c : zarntest::kRefusedByTheTools) {
    SCOPED_TRACE(c.what);
    // The demo's English pictures but for one that the pack's modules are
    // cut from.
    zarntest::TempDir root;
    const std::string picture = linkedContentBut(root, "6.png") + "/6.png";
    ASSERT_TRUE(c.make(picture));

    const zarntest::ProgramRun run = checkWithPictures(root.path(), kDescriptions + "/pack_En.json");
    EXPECT_EQ(run.exitCode, 1) << run.output.substr(0, 2000);
    // The pack is refused for the picture alone: no rule read it.
    EXPECT_EQ(run.output, picture + ": cannot read: " + c.why + "\n");
  }
}

// How the checker refuses a picture whose header gives a size past the
// engine's limits.
std::string pastTheGame(const std::string& size) {
  return "its header gives " + size +
         " pixels, more than the game decodes (sides of 1 to 65535 pixels, 268435456 bytes at 4 a pixel)";
}

// A picture that is there but that the game could not decode is refused
// naming it and why, as a missing one is, whatever reads it: the sheet the
// panels are cut from (which the pixel rules read), a sprite's sheet (which
// none reads) or a picture only a group's image list names. Nothing else is
// said: no rule reads a picture that is refused. What the game decodes
// passes: it tells a JPEG by its bytes, not by its name, and takes sides up
// to its own limits, past the 4096 the tools draw.
TEST(InputReadingTest, APictureTheGameCouldNotDecodeIsRefusedNamingItAndWhy) {
  // The English descriptions, group 0's image list naming picture 50 too.
  nlohmann::json pack = nlohmann::json::parse(zarntest::readFile(kDescriptions + "/pack_En.json"));
  pack["files"][0]["uiGroups"][0]["images"].push_back(50);
  zarntest::TempDir descriptions;
  ASSERT_TRUE(descriptions.write("pack_En.json", pack.dump()));
  const std::string described =
      descriptions.file("pack_En.json") + " " + kDescriptions + "/maps_En.json " + kDescriptions + "/ceds.json";
  // The checker's verdict on the content with picture `image` made from the
  // built one (from picture 6 for 50, which the content lacks; else 50 is a
  // link to 6).
  const auto expectVerdict = [&](int image, std::string (*make)(const std::string& built), const std::string& why) {
    const std::string name = std::to_string(image) + ".png";
    zarntest::TempDir root;
    const std::string folder = linkedContentBut(root, name), picture = folder + "/" + name;
    if (image != 50) fs::create_symlink(kBuiltPictures + "/6.png", folder + "/50.png");
    const std::string built = zarntest::readFile(kBuiltPictures + "/" + (image == 50 ? "6.png" : name));
    ASSERT_FALSE(built.empty()) << "the demo content is built";
    ASSERT_TRUE(root.write("res_En/" + name, make(built)));
    const zarntest::ProgramRun run = checkWithPictures(root.path(), described);
    EXPECT_EQ(run.exitCode, why.empty() ? 0 : 1) << run.output.substr(0, 2000);
    EXPECT_EQ(run.output, why.empty() ? "" : picture + ": cannot be decoded: " + why + "\n");
  };

  const struct {
    const char* what;
    std::string (*make)(const std::string& built);
    std::string why;
  } undecodable[] = {
      {"cut to 100 bytes", [](const std::string& built) { return built.substr(0, 100); },
       "its PNG data is damaged or cut short (libpng: read beyond end of data)"},
      {"random bytes",
       [](const std::string&) {
         std::mt19937 random(53);
         std::string bytes(4096, '\0');
         for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
         return bytes;
       },
       "not a PNG, JPEG or TIFF picture, the kinds the game decodes"},
      {"a header claiming 60000 x 60000",
       [](const std::string& built) { return zarntest::pngClaiming(built, 60000, 60000); }, pastTheGame("60000 x 60000")},
      {"a header claiming 65536 x 1", [](const std::string& built) { return zarntest::pngClaiming(built, 65536, 1); },
       pastTheGame("65536 x 1")},
  };
  const struct {
    int image;
    const char* what;
  } named[] = {{6, "the panels' sheet"}, {100, "a sprite's sheet"}, {50, "a picture only a list names"}};
  for (const auto& picture : named)
    for (const auto& content : undecodable) {
      SCOPED_TRACE(std::string(picture.what) + ", " + content.what);
      expectVerdict(picture.image, content.make, content.why);
    }

  const auto asJpeg = [](const std::string& built) {
    const zarnformats::Bytes jpeg = zarnformats::encodeJpeg(zarnformats::decodePng({built.begin(), built.end()}));
    return std::string(jpeg.begin(), jpeg.end());
  };
  const auto wide = [](const std::string&) {
    return zarntest::encodePng(5000, 2, zarntest::solidPixels(5000, 2, 1, 2, 3, 255), true);
  };
  const struct {
    int image;
    const char* what;
    std::string (*make)(const std::string& built);
  } decodable[] = {{100, "a sprite's sheet as a JPEG", asJpeg},
                   {50, "a listed picture as a JPEG", asJpeg},
                   {50, "a listed picture 5000 wide", wide}};
  for (const auto& picture : decodable) {
    SCOPED_TRACE(picture.what);
    expectVerdict(picture.image, picture.make, "");
  }
}

TEST(InputReadingTest, StandardInputReadsAPipeAndIsRefusedOncePastTheCap) {
  const std::string zarnpack = toolsDir() + "/zarnpack/zarnpack";
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("d.json", R"({"files": [{"type": "stream", "path": "a.bin", "fields": [{"int": 1}]}]})"));
  const zarntest::ProgramRun piped = zarntest::runCommand("cat " + tmp.file("d.json") + " | " + zarntest::hangGuard() +
                                                          zarnpack + " --check - 2>&1");
  EXPECT_EQ(piped.exitCode, 0) << piped.output;
  EXPECT_EQ(piped.output, "would write ./a.bin (4 bytes)\n");

  // An endless input: refused once past the cap, however long the machine
  // takes to get there.
  zarntest::RunningProgram run(heldInMemory(zarnpack + " --check - < /dev/zero"));
  ASSERT_TRUE(run.started());
  EXPECT_EQ(run.waitForExit(zarntest::kPatienceSeconds), 1) << run.output().substr(0, 2000);
  EXPECT_EQ(run.output(), "zarnpack: -: cannot read: larger than 67108864 bytes\n");
}

}  // namespace
