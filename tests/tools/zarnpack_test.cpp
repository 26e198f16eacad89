// The description format and the command-line program built on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/built_descriptions.h"
#include "tests/tools/bytes_helper.h"
#include "tools/formats/FrameWords.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/SetRecord.h"

using namespace zarnformats;
using zarntest::hex;

namespace {

// The built zarnpack program below the tools folder, which every run in this file starts.
std::string zarnpackPath() { return zarntest::toolsDir() + "/zarnpack/zarnpack"; }

// Runs zarnpack through the shell with all its arguments as one string, so an argument holding
// spaces or control bytes must be quoted by the caller (see shellWord); "2>&1" puts the error
// messages into the same output the tests search.
zarntest::ProgramRun runZarnpack(const std::string& args) {
  return zarntest::runCommand(zarnpackPath() + " " + args + " 2>&1");
}

// Counts regular files at any depth below dir, not folders or other entries. With the error_code
// form, a folder that does not exist gives the end iterator at once, so a missing output folder
// counts as 0; that is how the tests check that a refused run wrote nothing.
std::size_t fileCount(const std::string& dir) {
  std::size_t n = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    n += it->is_regular_file();
  }
  return n;
}

// One file of each type a description knows: a stream using every field kind, a save, a pack
// written into two folders, a map, a ceds, a png and a jpeg. The pack gives four files in each of
// its paths, so the description builds 14 files, the count the program run below expects on disk.
const char* kSmallDescription = R"({
  "files": [
    {"type": "stream", "path": "plain.bin", "comment": "every field kind",
     "fields": [{"byte": -1}, {"bool": true}, {"short": 65534}, {"int": "0x01020304"}, {"float": 1.5},
                {"utf": "AB"}, {"raw": [9, 255]}, {"array": "int16", "values": [-2]},
                {"array": "string", "values": null}, {"array": "byte", "values": [7], "counted": false},
                {"placement": {"dx": 0, "dy": 0}}]},
    {"type": "save", "path": "data/gameSet", "fields": [{"int": 5}]},
    {"type": "pack", "paths": ["res_En", "res_Chs/"], "imageCount": 2,
     "modules": [{"image": 1, "width": 8, "height": 8}],
     "frames": [{"parts": [{"module": 0}]}],
     "animRows": [{"kind": 1, "frameLists": [[0]]}],
     "uiGroups": [{"images": [1], "frames": [0]}],
     "dataSets": [{"columns": [{"name": "id", "int": 0}, {"name": "title", "string": 0}],
                   "records": [{"id": 3, "title": "Slime"}, [4, "Bat"]]}]},
    {"type": "map", "path": "res_En/resmap0.bin", "columns": 2, "rows": 1, "tiles": [[1, 2]]},
    {"type": "ceds", "path": "res_En/7.cedS", "patches": [{"image": 5, "width": 2, "height": 2}],
     "actions": [{"frames": [{"patches": [{"patch": 0}]}]}]},
    {"type": "png", "path": "res_En/1.png", "width": 2, "height": 2, "fill": "#FF000080"},
    {"type": "jpeg", "path": "res_En/cover.jpg", "width": 2, "height": 2}
  ]
})";

// Builds the small description in memory, with no program run, and checks the built files' paths,
// their order and some of their bytes.
TEST(DescriptionTest, BuildsEveryKindOfFile) {
  auto files = buildDescriptionText(kSmallDescription, "small.json");
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  // Files come out in the description's order. The pack's four files come once for each of its
  // paths, in the order the paths are listed, and the trailing slash of "res_Chs/" gives no
  // doubled slash.
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "plain.bin", "data/gameSet", "res_En/res.bin", "res_En/resFrame.bin", "res_En/resUI.bin",
                       "res_En/resDataSets.bin", "res_Chs/res.bin", "res_Chs/resFrame.bin", "res_Chs/resUI.bin",
                       "res_Chs/resDataSets.bin", "res_En/resmap0.bin", "res_En/7.cedS", "res_En/1.png",
                       "res_En/cover.jpg"}));
  // The whole stream is compared as hex text, so a failure prints every byte of both sides.
  EXPECT_EQ(hex(files[0].bytes),
            "FF 01 FF FE 01 02 03 04 3F C0 00 00 00 02 41 42 09 FF 00 01 FF FE 00 00 07 00 08 02 00");
  // The save holds a single int yet fills 409,600 bytes, because a save's content is written into
  // a block of that fixed size.
  EXPECT_EQ(files[1].bytes.size(), 409600u);
  // files[2] and files[6] are res.bin in res_En and in res_Chs: each path of a pack gets the same
  // bytes.
  EXPECT_EQ(files[2].bytes, files[6].bytes);
  // Only the opening bytes of the png and the jpeg are checked, the signature each of these
  // formats starts with; the rest of each picture is not compared here.
  EXPECT_EQ(hex(Bytes(files[12].bytes.begin(), files[12].bytes.begin() + 4)), "89 50 4E 47");
  EXPECT_EQ(hex(Bytes(files[13].bytes.begin(), files[13].bytes.begin() + 2)), "FF D8");
}

// A stream's "module" and "dataset" fields must give exactly the bytes that the library's
// encodeModule, buildDataSet and writeDataSet give for the same values, compared byte for byte.
TEST(DescriptionTest, ModuleAndDataSetFieldsMatchTheLibrary) {
  auto files = buildDescriptionText(R"({"files": [{"type": "stream", "path": "x", "fields": [
      {"module": {"image": 3, "x": 5, "y": 1030, "kind": 1, "width": 16, "height": 8, "angle": -90, "scaleY": 50}},
      {"dataset": {"columns": [{"name": "id", "int": 0}, {"name": "lv", "int": 1, "shift": 5, "width": 3},
                               {"name": "nm", "string": 0}],
                   "records": [{"id": -2, "lv": 5, "nm": "A"}, {"id": 7}]}}]}]})",
                                    "x.json");
  // The expected bytes: each word encodeModule returns, written as an int, then the data set.
  ByteWriter w;
  Module m;
  m.image = 3;
  m.x = 5;
  m.y = 1030;
  m.kind = 1;
  m.width = 16;
  m.height = 8;
  m.angle = -90;
  m.scaleY = 50;
  for (auto word : encodeModule(m)) w.writeInt(word);
  // Each column's descriptor as traced from the JSON: 1 first for an int column and 0 for a string
  // one, then the column's "int" or "string" value, then shift and width. "id" gives no width and
  // gets 32; "lv" gives shift 5 and width 3. The record {"id": 7} leaves its other columns unset,
  // as the description's second record does.
  writeDataSet(w, buildDataSet({{"id", encodeDescriptor(1, 0, 0, 32)}, {"lv", encodeDescriptor(1, 1, 5, 3)},
                                {"nm", encodeDescriptor(0, 0, 0, 0)}},
                               {{{"id", std::int64_t{-2}}, {"lv", std::int64_t{5}}, {"nm", std::string("A")}},
                                {{"id", std::int64_t{7}}}}));
  EXPECT_EQ(hex(files.at(0).bytes), hex(w.bytes()));
  // The first 16 bytes are also pinned to fixed values, because both sides call encodeModule, and
  // a change in the library alone would still match itself.
  EXPECT_EQ(hex(Bytes(w.bytes().begin(), w.bytes().begin() + 16)),
            "00 E0 28 06 01 01 00 08 FF A6 00 FF 00 64 00 32");
}

// Each case is a description that must be refused with a FormatError whose message contains the
// case's fragment. The fragments cover JSON syntax, unknown keys, the ranges of field kinds,
// paths, duplicate targets, tile counts and references to missing modules and patches.
TEST(DescriptionTest, RefusesMalformedAndOutOfRangeDescriptions) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"files": [)", "malformed JSON"},
      {R"([1, 2])", "expected an object"},
      {R"({"files": [], "extra": 1})", "unknown key \"extra\""},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"short": 70000}]}]})", "out of range"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"byte": 256}]}]})", "out of range"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"int": 4294967296}]}]})", "out of range"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"int": 1.5}]}]})", "1.5 is written with a fraction"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"int": "0xZZ"}]}]})", "bad hexadecimal"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"float": 1e39}]}]})", "32-bit float"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"int": 1, "short": 2}]}]})", "exactly one"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"long": 1}]}]})", "unknown field kind"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"array": "float", "values": []}]}]})", "unknown array type"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"array": "int16", "values": [], "counted": false}]}]})", "at least one element"},
      {R"({"files": [{"type": "stream", "fields": []}]})", "give \"path\" or \"paths\""},
      {R"({"files": [{"type": "stream", "path": "../x", "fields": []}]})", "bad path"},
      {R"({"files": [{"type": "stream", "path": "/tmp/x", "fields": []}]})", "must be relative"},
      {R"({"files": [{"type": "tar", "path": "x"}]})", "unknown type"},
      {R"({"files": [{"type": "stream", "path": "x", "fields": []}, {"type": "save", "path": "x", "fields": []}]})", "written twice"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset": {"columns": []}}]}]})", "at least one column"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset": {"columns": [{"name": "n", "int": 0, "width": 4}], "records": [{"n": 16}]}}]}]})", "out of range 0..15"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset": {"columns": [{"name": "n", "string": 0}], "records": [{"m": "x"}]}}]}]})", "no such column"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset": {"columns": [{"name": "n", "string": 0}], "records": [[5]]}}]}]})", "expected a string"},
      {R"({"files": [{"type": "stream", "path": "a", "fields": [{"dataset": {"columns": [{"name": "n", "int": 0}], "records": [["x"]]}}]}]})", "expected an integer"},
      {R"({"files": [{"type": "pack", "path": "", "imageCount": 1, "modules": [{"image": 1, "width": 1, "height": 1}], "frames": [{"parts": [{"module": 1}]}], "animRows": [{}]}]})", "no module 1"},
      {R"({"files": [{"type": "pack", "path": "", "imageCount": 1, "modules": [{"image": 1, "width": 1, "height": 1}], "animRows": [], "uiGroups": []}]})", "animation row count"},
      {R"({"files": [{"type": "pack", "path": "", "imageCount": 1, "modules": [{"image": 1, "width": 1, "heigth": 1}]}]})", "unknown key \"heigth\""},
      {R"({"files": [{"type": "map", "path": "m", "columns": 2, "rows": 2, "tiles": [1, 2, 3]}]})", "need 4"},
      {R"({"files": [{"type": "map", "path": "m", "columns": 256, "rows": 1}]})", "out of range"},
      {R"({"files": [{"type": "ceds", "path": "c", "actions": [{"frames": [{"patches": [{"patch": 0}]}]}]}]})", "no patch 0"},
      {R"({"files": [{"type": "png", "path": "p.png", "width": 0, "height": 1}]})", "picture width"},
      {R"({"files": [{"type": "png", "path": "p.png", "width": 1, "height": 1, "fill": "red"}]})", "colour"},
  };
  for (const auto& c : cases) {
    try {
      buildDescriptionText(c.json, "case.json");
      // Reaching this line means the text built, which fails the case. An exception of any type
      // other than FormatError leaves the loop and fails the test.
      ADD_FAILURE() << "accepted: " << c.json;
    } catch (const FormatError& e) {
      // Only a fragment is matched, so a message may carry more around it, such as the file name
      // and the place in the description.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.json << "\n -> " << e.what();
    }
  }
}

// A value where an integer belongs that would be huge to print: 70,000 nested arrays, and a string
// of 5,000 characters.
TEST(DescriptionTest, ErrorsQuoteOnlyAShortExcerptOfTheValue) {
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  const std::string longText = "\"" + std::string(5000, 'x') + "\"";
  // Either value must reach the integer check, so the parser has to accept 70,000 levels of
  // nesting rather than call the text malformed. The message then quotes the value's first 20
  // bytes followed by "...", and the whole message stays under 200 bytes.
  for (const std::string& value : {deep, longText}) {
    const std::string json =
        R"({"files": [{"type": "map", "path": "m", "rows": 1, "columns": )" + value + "}]}";
    try {
      buildDescriptionText(json, "case.json");
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("expected an integer, got " + value.substr(0, 20)), std::string::npos) << message;
      EXPECT_NE(message.find("..."), std::string::npos) << message;
      EXPECT_LT(message.size(), 200u) << message;
    }
  }
}

// The bytes of a literal, NUL bytes and all.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, so N - 1 keeps every byte written in the literal, embedded
  // NULs included; building the string from a plain char pointer would stop at the first NUL.
  return std::string(literal, N - 1);
}

// A description is one JSON value: whatever follows it but white space is
// refused, naming where it starts, however the parser would read it (a NUL
// byte is no end of the text).
TEST(DescriptionTest, OnlyWhiteSpaceMayFollowTheDescriptionsValue) {
  // The value is 13 bytes long, so bytes after it start at offset 13. For value + "\n\n" + "\0x",
  // the two newlines are skipped as white space and the NUL at offset 15 is the byte named.
  const std::string value = R"({"files": []})";
  struct Case {
    std::string text;
    long offset;  // where the bytes after the value start; -1 for a text that builds
  } cases[] = {
      {value, -1},
      {value + " \t\r\n", -1},
      {value + bytes("\0"), 13},
      {value + bytes("\0\0\0"), 13},
      {value + bytes("\0{\"files\": [{\"type\": \"tar\"}]}"), 13},
      {value + "\n\n" + bytes("\0x"), 15},
      {value + " x", 14},
      {value + "{}", 13},
      {value + "  5", 15},
      {"7x", 1},
      {"7 x", 2},
      {"\"text\"" + bytes("\0"), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    try {
      buildDescriptionText(c.text, "d.json");
      // A text that builds passes only when its case expects no offset.
      EXPECT_EQ(c.offset, -1) << "accepted";
    } catch (const FormatError& e) {
      // A case with offset -1 must build, so any error fails it, and the message check that
      // follows does not apply to it.
      if (c.offset < 0) {
        ADD_FAILURE() << e.what();
        continue;
      }
      // The message names the first byte after the value that is not white space. A NUL counts as
      // such a byte and does not end the text.
      EXPECT_EQ(std::string(e.what()), "d.json: bytes after the description's one value, from byte offset " +
                                            std::to_string(c.offset) + " (only white space may follow it)");
    }
  }
  // A NUL byte inside the value is no end of it either.
  for (const std::string& cut : {bytes("{\"files\": [\0]}"), bytes("{\"files\": [\"a\0\"]}")}) {
    try {
      buildDescriptionText(cut, "d.json");
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      // rfind from position 0 can match only at the start, so this checks that the message begins
      // with the file name and "malformed JSON".
      EXPECT_EQ(std::string(e.what()).rfind("d.json: malformed JSON: ", 0), 0u) << e.what();
    }
  }
}

// A number is quoted as its file writes it. Where a whole number belongs, one
// written with an exponent or a fraction is refused as written so, and one
// past 64 bits is past its field's range.
TEST(DescriptionTest, NumbersAreQuotedAsTheyAreWritten) {
  // Each case puts a number, exactly as written, in place of the '#' in one stream field, and
  // gives the part of the message that follows the field's place.
  struct Case {
    const char* field;   // a stream's field, the number in its place
    const char* number;  // as written
    const char* said;    // after "d.json: files[0].fields[0]...: "
  } cases[] = {
      {R"({"int": #})", "1e2", "int: 1e2 is written with an exponent; a whole number belongs here"},
      {R"({"int": #})", "1E+02", "int: 1E+02 is written with an exponent; a whole number belongs here"},
      {R"({"int": #})", "1e19", "int: 1e19 is written with an exponent; a whole number belongs here"},
      {R"({"int": #})", "2.5e-1", "int: 2.5e-1 is written with an exponent; a whole number belongs here"},
      {R"({"int": #})", "1.0", "int: 1.0 is written with a fraction; a whole number belongs here"},
      {R"({"int": #})", "-0.000", "int: -0.000 is written with a fraction; a whole number belongs here"},
      {R"({"int": #})", "99999999999999999999",
       "int: 99999999999999999999 is out of range -2147483648..4294967295 (a 32-bit word)"},
      {R"({"int": #})", "-99999999999999999999",
       "int: -99999999999999999999 is out of range -2147483648..4294967295 (a 32-bit word)"},
      {R"({"short": #})", "18446744073709551616", "short: 18446744073709551616 is out of range -32768..65535 (two bytes)"},
      {R"({"raw": [1, 2, #]})", "3.0", "raw[2]: 3.0 is written with a fraction; a whole number belongs here"},
      {R"({"array": "int32", "values": [1, #]})", "1e0",
       "values[1]: 1e0 is written with an exponent; a whole number belongs here"},
      {R"({"dataset": {"columns": [{"name": "n", "int": 0}], "records": [[#]]}})", "4.5",
       "dataset.records[0][0]: 4.5 is written with a fraction; a whole number belongs here"},
      {R"({"dataset": {"columns": [{"name": "n", "int": 0}], "records": [{"n": #}]}})", "4E1",
       "dataset.records[0].n: 4E1 is written with an exponent; a whole number belongs here"},
      {R"({"float": #})", "1E39", "float: 1E39 is out of range -3.4028234663852886e+38..3.4028234663852886e+38 "
                                  "(a 32-bit float)"},
      {R"({"float": #})", "-3402823466385288598117041834845169254410",
       "float: -3402823466385288598117041834845169254410 is out of range "},
  };
  for (const Case& c : cases) {
    std::string field = c.field;
    // Each field holds one '#', and only the first one is replaced. The number's text goes in
    // unchanged, so the message can be checked for that same text.
    field.replace(field.find('#'), 1, c.number);
    const std::string text = R"({"files": [{"type": "stream", "path": "a", "fields": [)" + field + "]}]}";
    SCOPED_TRACE(text);
    try {
      buildDescriptionText(text, "d.json");
      ADD_FAILURE() << "accepted";
    } catch (const FormatError& e) {
      // The message must name the file, then the field's place from files[0].fields[0]. down to
      // the number, then the number as written. The last float case is checked only up to "out of
      // range ", so the range printed there is not pinned.
      EXPECT_NE(std::string(e.what()).find(std::string("d.json: files[0].fields[0].") + c.said), std::string::npos)
          << e.what();
    }
  }
  // A float may be written either way.
  EXPECT_EQ(hex(buildDescriptionText(
                    R"({"files": [{"type": "stream", "path": "a", "fields": [{"float": 15e-1}, {"float": 2}]}]})", "d")
                    .at(0)
                    .bytes),
            "3F C0 00 00 40 00 00 00");
}

// A list given as null is empty, as one left out is, whatever it holds.
TEST(DescriptionTest, AListGivenAsNullIsEmpty) {
  // Each '#' marks a place where a list goes: in a map, in a ceds, among a stream's fields and in
  // a png.
  const char* const kWithLists = R"({"files": [
    {"type": "map", "path": "m", "columns": 1, "rows": 1, "triggerSets": #, "imageIds": #, "unitRows": #},
    {"type": "ceds", "path": "c", "patches": #, "actions": [{"frames": [{"firstBoxes": #, "patches": #}]}]},
    {"type": "stream", "path": "s", "fields": [{"array": "string", "values": #}, {"raw": #},
                                              {"dataset": {"columns": [{"name": "n", "int": 0}], "records": #}}]},
    {"type": "png", "path": "p.png", "width": 1, "height": 1, "rects": #}]})";
  // Builds the description with every '#' replaced by the same text.
  const auto with = [&](const std::string& list) {
    std::string text = kWithLists;
    // The search goes on from the replaced place. Neither "[]" nor "null" holds a '#', so no
    // replacement is found a second time.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at)) text.replace(at, 1, list);
    return buildDescriptionText(text, "d.json");
  };
  // The same description with empty lists gives the bytes that a null list must match.
  const auto empty = with("[]");
  std::vector<BuiltFile> null;
  // A null where a list belongs must not throw. It must build as many files as an empty list does,
  // each with the same bytes.
  ASSERT_NO_THROW(null = with("null"));
  ASSERT_EQ(null.size(), empty.size());
  for (std::size_t i = 0; i < null.size(); ++i) EXPECT_EQ(hex(null[i].bytes), hex(empty[i].bytes)) << null[i].path;
}

// A text a file stores holds at most what its 16-bit length says: 65,535
// bytes written alone, 32,767 in a list or a data set; a longer one is
// refused where it is read, naming its place.
TEST(DescriptionTest, AStoredTextPastItsLengthIsRefusedWhereItIsRead) {
  // Each case puts a text where a file stores one, together with the longest length that place
  // takes and the range the message gives for it.
  struct Case {
    const char* entry;
    std::size_t longest;
    const char* range;
  } cases[] = {
      {R"({"type": "stream", "path": "a", "fields": [{"utf": #}]})", 65535, "0..65535 (a 16-bit length)"},
      {R"({"type": "map", "path": "m", "columns": 1, "rows": 1, "name": #})", 65535, "0..65535 (a 16-bit length)"},
      {R"({"type": "ceds", "path": "c", "actions": [{"name": #}]})", 65535, "0..65535 (a 16-bit length)"},
      {R"({"type": "stream", "path": "a", "fields": [{"array": "string", "values": [#]}]})", 32767,
       "0..32767 (a 16-bit count)"},
      {R"({"type": "map", "path": "m", "columns": 1, "rows": 1, "triggerSets": [{"texts": [#]}]})", 32767,
       "0..32767 (a 16-bit count)"},
      {R"({"type": "stream", "path": "a", "fields": [{"dataset": {"columns": [{"name": "n", "string": 0}],
          "records": [{"n": #}]}}]})", 32767, "0..32767 (a 16-bit count)"},
  };
  for (const Case& c : cases) {
    // The longest length must build, and one byte more must be refused.
    for (const std::size_t size : {c.longest, c.longest + 1}) {
      std::string text = std::string(R"({"files": [)") + c.entry + "]}";
      // The '#' becomes a JSON string made of that many 'y' bytes.
      text.replace(text.find('#'), 1, "\"" + std::string(size, 'y') + "\"");
      SCOPED_TRACE(std::string(c.entry) + " with " + std::to_string(size) + " bytes");
      try {
        buildDescriptionText(text, "d.json");
        // Reached only when the text built, which is allowed only at the longest length.
        EXPECT_EQ(size, c.longest) << "accepted";
      } catch (const FormatError& e) {
        EXPECT_EQ(size, c.longest + 1) << e.what();
        // The message quotes an opening quote and the first 59 bytes, then "...", then the length
        // and the range. For a list entry of 32,768 bytes it reads "... is 32768 bytes long, out
        // of range 0..32767 (a 16-bit count)".
        EXPECT_NE(std::string(e.what()).find(": \"" + std::string(59, 'y') + "... is " + std::to_string(size) +
                                             " bytes long, out of range " + c.range),
                  std::string::npos)
            << e.what();
      }
    }
  }
}

// A save's content must fit its block; the same fields written as a stream have no such limit.
TEST(DescriptionTest, SaveContentPastTheBlockIsRefused) {
  nlohmann::json fields = nlohmann::json::array();
  // Each utf field writes its 65,535 bytes after a two-byte length, so it takes 65,537 bytes;
  // seven of them are past the 409,600-byte save block.
  for (int i = 0; i < 7; ++i) fields.push_back({{"utf", std::string(65535, 'x')}});   // 458,759 bytes
  nlohmann::json doc = {{"files", {{{"type", "save"}, {"path", "gameSave1"}, {"fields", fields}}}}};
  // buildDescription takes the parsed JSON directly, in place of text.
  EXPECT_THROW(buildDescription(doc), FormatError);
  doc["files"][0]["type"] = "stream";
  // With only the type changed to stream, all 7 × 65,537 bytes build.
  EXPECT_EQ(buildDescription(doc).at(0).bytes.size(), 7u * 65537u);
}

// Runs the program on the small description and checks every file on disk against the in-memory
// build.
TEST(ZarnpackTest, BuildsFilesFromADescription) {
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("small.json", kSmallDescription));
  const zarntest::ProgramRun r = runZarnpack("-o " + tmp.file("out") + " " + tmp.file("small.json"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 14 regular files means the description's files and nothing else, so no temporary file and no
  // record is left behind.
  EXPECT_EQ(fileCount(tmp.file("out")), 14u) << r.output;
  auto built = buildDescriptionText(kSmallDescription, "small.json");
  for (const auto& f : built) {
    std::string onDisk = zarntest::readFile(tmp.file("out/" + f.path));
    EXPECT_EQ(onDisk, std::string(f.bytes.begin(), f.bytes.end())) << f.path;
  }
  // A successful run reports what it wrote with "wrote".
  EXPECT_NE(r.output.find("wrote"), std::string::npos);
}

// A bad description anywhere in a run stops the whole run before any file is written, with exit
// code 1 and "nothing written".
TEST(ZarnpackTest, ErrorsWriteNothing) {
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("good.json", kSmallDescription));
  ASSERT_TRUE(tmp.write("malformed.json", R"({"files": [{"type": "stream", "path": "a", "fields": [)"));
  ASSERT_TRUE(tmp.write("range.json", R"({"files": [{"type": "stream", "path": "a", "fields": [{"short": -32769}]}]})"));
  for (const char* bad : {"malformed.json", "range.json"}) {
    // The good description comes first: it must not be written either.
    const zarntest::ProgramRun r = runZarnpack("-o " + tmp.file("out") + " " + tmp.file("good.json") + " " + tmp.file(bad));
    EXPECT_EQ(r.exitCode, 1) << bad << ": " << r.output;
    EXPECT_NE(r.output.find("nothing written"), std::string::npos) << r.output;
    // Zero regular files: "out" was either not made or holds nothing, since fileCount gives 0 for
    // a missing folder.
    EXPECT_EQ(fileCount(tmp.file("out")), 0u) << bad;
  }
  // Misuse of the command line, whether no input or an unknown option, gives exit code 2. A
  // description that cannot be read gives 1, the same as one that cannot be built.
  EXPECT_EQ(runZarnpack("").exitCode, 2);
  EXPECT_EQ(runZarnpack("--bogus x.json").exitCode, 2);
  EXPECT_EQ(runZarnpack(tmp.file("missing.json")).exitCode, 1);
}

// --check builds the descriptions and reports "would write" with exit code 0, yet leaves "out"
// without any files.
TEST(ZarnpackTest, CheckBuildsButWritesNothing) {
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("good.json", kSmallDescription));
  const zarntest::ProgramRun r = runZarnpack("--check -o " + tmp.file("out") + " " + tmp.file("good.json"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("would write"), std::string::npos);
  EXPECT_EQ(fileCount(tmp.file("out")), 0u);
}

// An entry that is not a regular file, standing where the new set writes one, must stop the run
// before it replaces any old file, so the old set stays as it was.
TEST(ZarnpackTest, WhatIsNoRegularFileWhereAFileGoesIsRefusedBeforeAnythingMoves) {
  // A new set that differs from the old one from its first file on.
  std::string changed = kSmallDescription;
  // 12 is the length of the replaced text {"byte": -1}.
  changed.replace(changed.find(R"({"byte": -1})"), 12, R"({"byte": -2})");
  // Confirms that the change reaches the built bytes, so a write of the first file would show in
  // everythingBelow.
  ASSERT_NE(buildDescriptionText(changed, "new.json").at(0).bytes,
            buildDescriptionText(kSmallDescription, "old.json").at(0).bytes);
  // Each case names what is put where resUI.bin was, the helper that makes it, and the reason the
  // message must give.
  struct Case {
    const char* what;
    bool (*make)(const std::string& path);
    const char* why;
  } cases[] = {
      {"a folder", zarntest::makeFolder, "a folder, not a file"},
      {"a FIFO", zarntest::makeFifo, "not a regular file"},
      {"a link to /dev/zero", zarntest::linkToZero, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zarntest::TempDir tmp;
    ASSERT_TRUE(tmp.write("old.json", kSmallDescription));
    ASSERT_TRUE(tmp.write("new.json", changed));
    const std::string out = tmp.file("out");
    // The old set is written first, by a run that must succeed.
    ASSERT_EQ(runZarnpack("-o " + out + " " + tmp.file("old.json")).exitCode, 0);
    // The third file of the pack, after two that a move would already have replaced.
    const std::string ui = out + "/res_En/resUI.bin";
    // The regular file is removed so that each helper makes its entry at that same path.
    ASSERT_TRUE(std::filesystem::remove(ui));
    ASSERT_TRUE(c.make(ui));
    // Taken after the entry is made, so it includes the entry itself, which the refused run must
    // also leave in place.
    const auto before = zarntest::everythingBelow(out);

    const zarntest::ProgramRun r = runZarnpack("-o " + out + " " + tmp.file("new.json"));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The message names the path and why it cannot be written, then "nothing written", in this
    // order with nothing in between.
    EXPECT_NE(r.output.find("zarnpack: " + ui + ": cannot write: " + c.why + "\nnothing written\n"), std::string::npos)
        << r.output;
    EXPECT_EQ(zarntest::everythingBelow(out), before);
  }
}

TEST(ZarnpackTest, AFileSizeLimitFailsTheWriteAndTheRunLeavesNothingOfItsOwn) {
  // Past the limit a write fails as on a full disk, rather than the limit's
  // signal killing the run before it cleans up: into folders the run has to
  // make, and over an old set.
  std::string changed = kSmallDescription;
  // The same change as in the test above: the first byte written becomes -2 in place of -1.
  changed.replace(changed.find(R"({"byte": -1})"), 12, R"({"byte": -2})");
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("old.json", kSmallDescription));
  ASSERT_TRUE(tmp.write("new.json", changed));
  // The "old" folder gets a whole old set, so the second case writes over it, while "made/out" has
  // folders still to make.
  ASSERT_EQ(runZarnpack("-o " + tmp.file("old") + " " + tmp.file("old.json")).exitCode, 0);
  // Taken over the whole temporary folder, so folders a run made and left, or temporaries
  // anywhere, would both show.
  const auto before = zarntest::everythingBelow(tmp.path());
  for (const char* out : {"made/out", "old"}) {
    SCOPED_TRACE(out);
    // The save block (409,600 bytes) is past 20 blocks of either size a shell counts in.
    const zarntest::ProgramRun r = zarntest::runCommand("ulimit -f 20; " + zarnpackPath() + " -o " + tmp.file(out) +
                                                        " " + tmp.file("new.json") + " 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The failed write is reported with the system's text for a file that is too large, followed
    // by "nothing written".
    EXPECT_NE(r.output.find(": write failed: File too large\nnothing written\n"), std::string::npos) << r.output;
    // Whichever folder was the target, the tree is as before: no "made" folder is left, and the
    // old set is whole.
    EXPECT_EQ(zarntest::everythingBelow(tmp.path()), before);
  }
}

// An old file of 1,000 bytes is replaced through a description of one int.
TEST(ZarnpackTest, RewritingReplacesTheWholeFileAndLeavesNoTemporaries) {
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("out/a.bin", std::string(1000, 'z')));
  ASSERT_TRUE(tmp.write("d.json", R"({"files": [{"type": "stream", "path": "a.bin", "fields": [{"int": 1}]}]})"));
  ASSERT_EQ(runZarnpack("-o " + tmp.file("out") + " " + tmp.file("d.json")).exitCode, 0);
  // Exactly the int's 4 bytes remain, so nothing of the old file's tail is kept.
  EXPECT_EQ(zarntest::readFile(tmp.file("out/a.bin")), std::string("\0\0\0\x01", 4));
  // One regular file means no temporary is left beside it.
  EXPECT_EQ(fileCount(tmp.file("out")), 1u);
}

// A description of one small stream at path.
std::string streamAt(const std::string& path) {
  // The path is placed between the JSON quotes as it is, so it must hold no quote and no
  // backslash.
  return R"({"files": [{"type": "stream", "path": ")" + path + R"(", "fields": [{"int": 1}]}]})";
}

// A shell word that passes every byte of text as it is (none is a quote).
std::string shellWord(const std::string& text) { return "'" + text + "'"; }

// A record left by a run that did not finish, whose names reach out of the output folder, must
// stop the next run, change nothing inside or outside the folder, and say how to clear it.
TEST(ZarnpackTest, ARecordThatWouldReachOutOfTheFolderStopsTheRunAndSaysHowToClearIt) {
  // A symlink in the output folder reaches a folder beside it; the record
  // names a target through it, an old file's second name there for a target
  // of the folder, and a folder there.
  zarntest::TempDir tmp;
  ASSERT_TRUE(tmp.write("d.json", kSmallDescription));
  const std::string out = tmp.file("out");
  // The small set is written first, so the record sits among an old set.
  ASSERT_EQ(runZarnpack("-o " + out + " " + tmp.file("d.json")).exitCode, 0);
  for (const char* name : {"canary", "other", "sub/.keep"})
    ASSERT_TRUE(tmp.write(std::string("outside/") + name, name));
  // "evil" inside out points to the "outside" folder beside it.
  ASSERT_EQ(symlink("../outside", (out + "/evil").c_str()), 0);
  // The record holds the placing phase, two files given as target, temporary name and the old
  // file's second name, and one folder. The second file's second name lies through "evil".
  writeSetRecord(out, {SetRecord::Phase::kPlacing,
                       {{"evil/canary", "evil/canary.tmp-1", ""}, {"stolen", "stolen.tmp-1", "evil/other"}},
                       {"evil/sub"}});
  // Taken over the whole temporary folder, "outside" included.
  const auto before = zarntest::everythingBelow(tmp.path());

  const zarntest::ProgramRun r = runZarnpack("-o " + out + " " + tmp.file("d.json"));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  // The whole output is pinned: it names the record, the second file, its second name and the form
  // such a name must have, and ends with "nothing written".
  EXPECT_EQ(r.output, "zarnpack: " + out + "/" + kSetRecordName +
                          ": the record of a run that did not finish cannot be read (file 2, \"stolen\": its old "
                          "file's second name \"evil/other\" is not \"stolen.old-PID[-N]\"): set the files it names "
                          "right by hand and remove it\nnothing written\n");
  EXPECT_EQ(zarntest::everythingBelow(tmp.path()), before);

  // Removed by hand, the record stops no run.
  ASSERT_TRUE(std::filesystem::remove(out + "/" + kSetRecordName));
  EXPECT_EQ(runZarnpack("-o " + out + " " + tmp.file("d.json")).exitCode, 0);
  EXPECT_EQ(zarntest::readFile(tmp.file("outside/canary")), "canary");
}

TEST(ZarnpackTest, AFileNameTheWritersOwnNamesBesideItWouldTakePastTheLimitIsRefusedAndLocksNothing) {
  // A file's own name beside it takes ".tmp-" or ".old-", the PID (up to 7
  // digits) and "-N" (up to 99) more: at most 240 of the 255 bytes a name holds.
  const struct {
    std::size_t length;
    bool packs;
  } names[] = {{240, true}, {241, false}, {245, false}, {246, false}, {255, false}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.length);
    zarntest::TempDir tmp;
    const std::string name = "res_En/" + std::string(n.length, 'n');
    ASSERT_TRUE(tmp.write("long.json", streamAt(name)));
    ASSERT_TRUE(tmp.write("d.json", kSmallDescription));
    const std::string out = tmp.file("out");
    // --check with no -o refuses the same name, so the length is refused by the description's path
    // check.
    const zarntest::ProgramRun check = runZarnpack("--check " + tmp.file("long.json"));
    const zarntest::ProgramRun run = runZarnpack("-o " + out + " " + tmp.file("long.json"));
    // Both runs must give the same exit code and, when refused, the same whole message.
    for (const zarntest::ProgramRun* r : {&check, &run}) {
      EXPECT_EQ(r->exitCode, n.packs ? 0 : 1) << r->output;
      if (!n.packs) {
        EXPECT_EQ(r->output, "zarnpack: " + tmp.file("long.json") + ": files[0].path: bad path \"" + name +
                                 "\": its file name is " + std::to_string(n.length) +
                                 " bytes long, more than 240 (a file name holds 255 bytes, and the writer names its "
                                 "own files beside it with up to 15 more)\nnothing written\n");
      }
    }
    // One file when the name packs, and none otherwise.
    EXPECT_EQ(fileCount(out), n.packs ? 1u : 0u);
    // Whatever came of it, the next run into the folder writes.
    const zarntest::ProgramRun next = runZarnpack("-o " + out + " " + tmp.file("d.json"));
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find(kSetRecordName), std::string::npos) << next.output;
  }
  // A part past 255 bytes, where a file goes or on the way to it.
  for (const std::string& path : {std::string(256, 'n'), std::string(256, 'n') + "/a.bin"}) {
    zarntest::TempDir tmp;
    ASSERT_TRUE(tmp.write("long.json", streamAt(path)));
    // --check alone is enough, since the path is refused while the description builds.
    const zarntest::ProgramRun r = runZarnpack("--check " + tmp.file("long.json"));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("\": its part 1 is 256 bytes long, more than a file name holds (255)\nnothing written\n"),
              std::string::npos)
        << r.output;
  }
}

TEST(ZarnpackTest, NoControlByteOfAPathReachesTheTerminal) {
  // An escape sequence would colour the terminal, and a newline start a
  // false line of its own.
  const std::string colour = "a\x1b[31mred", newline = "b\nwrote /etc/passwd (1 bytes)";
  const std::string colourShown = "a\\u001b[31mred", newlineShown = "b\\nwrote /etc/passwd (1 bytes)";
  zarntest::TempDir tmp;
  // The description writes these control bytes as JSON escapes, so the paths it builds hold the
  // raw bytes.
  ASSERT_TRUE(tmp.write("d.json", R"j({"files": [{"type": "stream", "path": "a\u001b[31mred", "fields": [{"int": 1}]},
                                                  {"type": "stream", "path": "b\nwrote /etc/passwd (1 bytes)",
                                                   "fields": [{"int": 1}]}]})j"));
  // The output folder's own name holds an ESC, so that name must be shown escaped as well.
  const std::string out = tmp.file("out\x1b[0m");
  const std::string outShown = tmp.file("out\\u001b[0m");
  // True when the output holds any byte below 0x20 other than a newline. A newline is allowed
  // because it ends the program's own lines.
  const auto raw = [](const std::string& output) {
    for (const char c : output)
      if (static_cast<unsigned char>(c) < 0x20 && c != '\n') return true;
    return false;
  };

  // shellWord carries the ESC byte through the shell unchanged.
  const zarntest::ProgramRun wrote = runZarnpack("-o " + shellWord(out) + " " + tmp.file("d.json"));
  EXPECT_EQ(wrote.exitCode, 0) << wrote.output;
  // Two "wrote" lines, one per file, each 4 bytes for its int. The newline inside the second path
  // shows as \n, so it starts no line of its own.
  EXPECT_EQ(wrote.output, "wrote " + outShown + "/" + colourShown + " (4 bytes)\nwrote " + outShown + "/" +
                              newlineShown + " (4 bytes)\n");
  EXPECT_EQ(zarntest::readFile(out + "/" + colour), std::string("\0\0\0\x01", 4));

  // What cannot be written, and a stopped run's record, are named the same way.
  ASSERT_TRUE(std::filesystem::remove(out + "/" + newline));
  ASSERT_TRUE(std::filesystem::create_directory(out + "/" + newline));
  const zarntest::ProgramRun refused = runZarnpack("-o " + shellWord(out) + " " + tmp.file("d.json"));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.output,
            "zarnpack: " + outShown + "/" + newlineShown + ": cannot write: a folder, not a file\nnothing written\n");
  // The folder is removed again, so only the record below decides how the next run goes.
  std::filesystem::remove(out + "/" + newline);
  // A staging-phase record naming the colour file and its temporary, so the next run settles it
  // first and reports the record with escaped names.
  writeSetRecord(out, {SetRecord::Phase::kStaging, {{colour, colour + ".tmp-1", ""}}, {}});
  const zarntest::ProgramRun settled = runZarnpack("-o " + shellWord(out) + " " + tmp.file("d.json"));
  EXPECT_EQ(settled.exitCode, 0) << settled.output;
  // No raw control byte appears anywhere in the settling run's output.
  EXPECT_FALSE(raw(settled.output)) << settled.output;
  // The report names both the record and the output folder, each escaped.
  EXPECT_NE(settled.output.find("zarnpack: " + outShown + "/" + kSetRecordName + ": a run into " + outShown +
                                " did not finish"),
            std::string::npos)
      << settled.output;

  // The content tools name what they are given the same way.
  ASSERT_TRUE(tmp.write("root\x1b[31m", "a file where the content's folder goes"));
  for (const std::string& command :
       {zarntest::toolsDir() + "/content/zarncontent " + shellWord(tmp.file("root\x1b[31m")) + " " + tmp.file("json"),
        zarntest::toolsDir() + "/content/zarncheck " + shellWord(tmp.file("missing\n\x1b[31m.json"))}) {
    const zarntest::ProgramRun r = zarntest::runCommand(command + " 2>&1");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_FALSE(raw(r.output)) << r.output;
    EXPECT_NE(r.output.find("\\u001b[31m"), std::string::npos) << r.output;
  }
}

}  // namespace
