// zarnpack: builds game files (resource packs, maps, animations, save blocks,
// plain streams, pictures) from JSON descriptions. See tools/README.md.
//
//   zarnpack [-o DIR] [--check] DESCRIPTION.json...
//
// Every description is read and every file built in memory before anything is
// written; any error stops the run with a message and writes nothing. The files
// are written as one set (OutputFile.h): every target is looked at and every
// file written beside it before the first is moved into place, and a failed
// move puts every old file back; a second run into the same folder waits for
// the first, and a run finds and settles what a killed run left. A file-size
// limit makes a write fail as a full disk does, rather than killing the run
// before it can clean up. A description is read as the program reads
// its files (DescriptionFile.h): anything but a regular file of at most 64 MiB
// is refused at once, and standard input ("-") is refused once past 64 MiB.
// Whatever it prints has its control bytes escaped, paths too.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/formats/DescriptionFile.h"
#include "tools/formats/JsonDescription.h"
#include "tools/formats/OutputFile.h"
#include "tools/formats/QuotedText.h"

namespace {

using zarnformats::controlsEscaped;

void usage(std::ostream& out) {
  out << "usage: zarnpack [-o DIR] [--check] DESCRIPTION.json...\n"
         "  -o DIR    folder the described paths are relative to (default: .)\n"
         "  --check   build everything and list it, but write nothing\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);
  std::string outDir = ".";
  bool check = false;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      usage(std::cout);
      return 0;
    } else if (a == "-o") {
      if (i + 1 >= argc) {
        usage(std::cerr);
        return 2;
      }
      outDir = argv[++i];
    } else if (a == "--check") {
      check = true;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::cerr << "zarnpack: unknown option " << controlsEscaped(a) << "\n";
      usage(std::cerr);
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty()) {
    usage(std::cerr);
    return 2;
  }

  std::vector<zarnformats::BuiltFile> files;
  try {
    zarnformats::WrittenPaths written;
    for (const auto& in : inputs) {
      std::string text, why;
      const bool read = in == "-" ? zarnformats::readDescriptionStream(STDIN_FILENO, in, text, why)
                                  : zarnformats::readDescriptionFile(in, text, why);
      if (!read) {
        std::cerr << "zarnpack: " << controlsEscaped(why) << "\n";
        return 1;
      }
      std::vector<zarnformats::BuiltFile> built = zarnformats::buildDescriptionText(text, in);
      written.note(built, in);
      for (auto& b : built) files.push_back(std::move(b));
    }
  } catch (const zarnformats::FormatError& e) {
    std::cerr << "zarnpack: " << controlsEscaped(e.what()) << "\nnothing written\n";
    return 1;
  }

  std::vector<zarnformats::OutputFile> outputs;
  for (auto& f : files) outputs.push_back({f.path, std::move(f.bytes)});
  if (!check) {
    try {
      zarnformats::writeFileSet(outDir, outputs, [](const std::string& note) {
        std::cerr << "zarnpack: " << controlsEscaped(note) << "\n";
      });
    } catch (const zarnformats::SetWriteError& e) {
      std::cerr << "zarnpack: " << controlsEscaped(e.what()) << "\n" << controlsEscaped(e.outcome()) << "\n";
      return 1;
    }
  }
  for (const auto& f : outputs)
    std::cout << (check ? "would write " : "wrote ") << controlsEscaped(zarnformats::pathIn(outDir, f.path)) << " ("
              << f.bytes.size() << " bytes)\n";
  return 0;
}
