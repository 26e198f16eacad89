#pragma once
// The program's command line: flags first, then environment variables as
// the second source (the resource root, data folder and language ones are
// read by host/paths.h and host/preferred_language.h themselves).
#include <string>
#include <vector>

struct ProgramTap {
  int x = 0, y = 0;  // surface pixels
  int frame = 0;     // pressed before frame `frame` is drawn, released two frames later
};

struct ProgramOptions {
  bool help = false;
  std::string resources;  // empty: the default resource root
  std::string data;       // empty: the default data folder
  std::string language;   // empty: the preferred language
  int width = 1136, height = 640;
  bool headless = false;
  int frames = 0;  // 0: run until asked to quit
  std::string screenshot;
  std::vector<ProgramTap> taps;
  std::vector<int> backKeys;  // the back key (Escape) pressed before each of these frames
  // Store and rating settings; empty (or -1) leaves the environment's or
  // the default value.
  std::string store;            // the local store's description file
  std::string verifyUrl;        // the receipt verification address
  std::string storeHost;        // the review page's host
  int appId = -1;               // the application's store id
  std::string platformVersion;  // the version that picks the review page's form
  // The controller's settings; empty leaves the environment's value or none.
  std::string timeUrl;    // the server whose "Date" header gives the day
  std::string portalUrl;  // the page the web dialog shows
  std::string network;    // "on" or "off"
};

// Parses argv[1..argc-1] over `options` (which holds the defaults and the
// environment's values). False with a reason for an unknown flag, a
// missing value or a value that does not parse.
bool parseProgramOptions(int argc, const char* const* argv, ProgramOptions& options,
                         std::string& error);
// The defaults with ZARN_WINDOW applied (an unreadable value is ignored).
ProgramOptions defaultProgramOptions();
// The usage text `zarn --help` prints.
std::string programUsage();
