/*
 * Turns the command line into ProgramOptions, starting from what defaultProgramOptions returns.
 * Each argument is either a bare flag (--help, -h, --headless) or a name looked up in
 * kValuedFlags, whose paired function reads the next argument into the options. Numbers go through
 * readInt, which bounds them and requires the whole text to be used, so a value like "640px" is
 * refused. Parsing stops at the first error with a one-line reason. Text and number flags
 * overwrite, while --tap and --back append, so they can repeat.
 */
#include "game/app/ProgramOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Upper bound, in pixels, for window sides and tap coordinates.
constexpr int kMaxSide = 16384;
// Upper bound for the frame count and for the frame indices given to --tap and --back.
constexpr int kMaxFrames = 100000000;

// A whole decimal number in [low, high], nothing after it.
bool readInt(const char*& p, int low, int high, int& out) {
  char* end = nullptr;
  // strtol reports an overflow only through errno, so errno is cleared first; otherwise an error
  // left by an earlier call would fail a good number.
  errno = 0;
  const long value = std::strtol(p, &end, 10);
  // end == p means no digits were read. Negative numbers fail the low bound. p and out change only
  // on success, so the caller's field keeps its value on failure.
  if (end == p || errno != 0 || value < low || value > high) return false;
  out = static_cast<int>(value);
  p = end;
  return true;
}

bool parseSize(const char* text, int& width, int& height) {
  const char* p = text;
  int w = 0, h = 0;
  // Example "1136x640": 1136 is read, p steps over 'x', 640 is read, and p then sits on the
  // terminator. The && chain runs left to right, so *p++ only runs after a successful read.
  if (!readInt(p, 1, kMaxSide, w) || *p++ != 'x' || !readInt(p, 1, kMaxSide, h) || *p != '\0')
    return false;
  // width and height are written only after both sides parse, so a bad value leaves the caller's
  // size unchanged.
  width = w;
  height = h;
  return true;
}

bool parseTap(const char* text, ProgramTap& tap) {
  const char* p = text;
  // Example "10,20@5" gives x 10, y 20 and frame 5. A tap frame may be 0, while --frames and
  // --back start at 1.
  return readInt(p, 0, kMaxSide, tap.x) && *p++ == ',' && readInt(p, 0, kMaxSide, tap.y) &&
         *p++ == '@' && readInt(p, 0, kMaxFrames, tap.frame) && *p == '\0';
}

bool parseFrames(const char* text, int& frames) {
  const char* p = text;
  // The minimum is 1, so "0" is refused; the 0 that means "run until quit" comes only from leaving
  // the flag out.
  return readInt(p, 1, kMaxFrames, frames) && *p == '\0';
}

// A flag's value taken into the options; false when it does not parse.
using ApplyValue = bool (*)(ProgramOptions& options, const char* value);

// A text option; with `NonEmpty`, an empty text is refused.
template <std::string ProgramOptions::*Field, bool NonEmpty = false>
bool setText(ProgramOptions& options, const char* value) {
  // The field is assigned before the check, so a refused empty value still clears it; parsing
  // stops on the false anyway.
  options.*Field = value;
  return !NonEmpty || !(options.*Field).empty();
}

struct ValuedFlag {
  const char* name;
  ApplyValue apply;
};

// Every flag that takes a value, with how its value is read.
const ValuedFlag kValuedFlags[] = {
    {"--resources", setText<&ProgramOptions::resources>},
    {"--data", setText<&ProgramOptions::data>},
    {"--language", setText<&ProgramOptions::language>},
    {"--window", [](ProgramOptions& o, const char* v) { return parseSize(v, o.width, o.height); }},
    {"--frames", [](ProgramOptions& o, const char* v) { return parseFrames(v, o.frames); }},
    {"--screenshot", setText<&ProgramOptions::screenshot, true>},
    {"--tap",
     [](ProgramOptions& o, const char* v) {
       // tap is a fresh local, so a refused value leaves options.taps unchanged.
       ProgramTap tap;
       if (!parseTap(v, tap)) return false;
       o.taps.push_back(tap);
       return true;
     }},
    {"--back",
     [](ProgramOptions& o, const char* v) {
       int frame = 0;
       if (!parseFrames(v, frame)) return false;
       o.backKeys.push_back(frame);
       return true;
     }},
    {"--store", setText<&ProgramOptions::store>},
    {"--verify-url", setText<&ProgramOptions::verifyUrl>},
    {"--store-host", setText<&ProgramOptions::storeHost, true>},
    {"--app-id",
     [](ProgramOptions& o, const char* v) {
       const char* p = v;
       // The bounds start at 0, so the -1 default of appId stays only when the flag is absent.
       return readInt(p, 0, INT32_MAX, o.appId) && *p == '\0';
     }},
    {"--platform-version", setText<&ProgramOptions::platformVersion, true>},
    {"--time-url", setText<&ProgramOptions::timeUrl>},
    {"--portal-url", setText<&ProgramOptions::portalUrl>},
    {"--network",
     [](ProgramOptions& o, const char* v) {
       o.network = v;
       // Any other text is stored but reported as a bad value.
       return o.network == "on" || o.network == "off";
     }},
};

}  // namespace

ProgramOptions defaultProgramOptions() {
  ProgramOptions options;
  // A malformed ZARN_WINDOW is ignored silently, because parseSize leaves width and height
  // untouched unless both sides parse.
  if (const char* window = std::getenv("ZARN_WINDOW")) parseSize(window, options.width, options.height);
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    // Only the exact driver name "offscreen" turns headless on; --headless can still turn it on
    // during parsing.
    if (std::strcmp(driver, "offscreen") == 0) options.headless = true;
  }
  return options;
}

bool parseProgramOptions(int argc, const char* const* argv, ProgramOptions& options,
                         std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // --help does not end parsing, so later flags are still read and can still fail.
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    if (flag == "--headless") {
      options.headless = true;
      continue;
    }
    const ValuedFlag* known = nullptr;
    for (const ValuedFlag& candidate : kValuedFlags) {
      // Only exact names match; there is no "--flag=value" form, so such an argument is reported
      // as unknown.
      if (flag == candidate.name) known = &candidate;
    }
    if (known == nullptr) {
      error = "unknown flag: " + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    // The next argument is always taken as the value, even one starting with "--": "--data --help"
    // sets data to "--help".
    const char* value = argv[++i];
    if (!known->apply(options, value)) {
      error = "bad value for " + flag + ": " + value;
      return false;
    }
  }
  return true;
}

std::string programUsage() {
  // Lists the bare flags and those in kValuedFlags; a flag added to the table needs its line here
  // as well.
  return "usage: zarn [flags]\n"
         "  --resources DIR   resource root holding res_En/ and res_Chs/\n"
         "                    (ZARN_RESOURCE_ROOT; default: the built demo content)\n"
         "  --data DIR        folder for saves and settings\n"
         "                    (ZARN_DATA_DIR; default: $XDG_DATA_HOME/zarn)\n"
         "  --language ID     preferred language, e.g. en-US or zh-Hans-CN\n"
         "                    (ZARN_LANGUAGE; default: the system's)\n"
         "  --window WxH      window size in pixels (ZARN_WINDOW; default: 1136x640)\n"
         "  --headless        draw off-screen on a stepped clock\n"
         "                    (also SDL_VIDEODRIVER=offscreen); with no display and\n"
         "                    no flag, the run draws off-screen in real time\n"
         "  --frames N        quit after N drawn frames (default: run until closed)\n"
         "  --screenshot FILE write the last frame as an RGBA PNG\n"
         "  --tap X,Y@F       press at surface pixel (X, Y) before frame F, release\n"
         "                    two frames later (repeatable)\n"
         "  --back F          press the back key (Escape) before frame F (repeatable)\n"
         "  --store FILE      the local store's description: products and outcomes\n"
         "                    (ZARN_STORE; default: none, payments not allowed)\n"
         "  --verify-url URL  where purchase receipts are posted for verification\n"
         "                    (ZARN_VERIFY_URL; default: none, nothing is posted)\n"
         "  --store-host HOST the store's host in the review page address\n"
         "                    (ZARN_STORE_HOST; default: store.invalid)\n"
         "  --app-id N        the application's store id (ZARN_APP_ID; default: 0)\n"
         "  --platform-version V  the platform version choosing the review page form\n"
         "                    (ZARN_PLATFORM_VERSION; default: 13.0)\n"
         "  --time-url URL    server whose Date header gives the day; the daily\n"
         "                    reward (GIFT) needs it\n"
         "                    (ZARN_TIME_URL; default: none, no request, no reward)\n"
         "  --network on|off  whether the network counts as reachable\n"
         "                    (ZARN_NETWORK; default: on)\n"
         "  --portal-url URL  page the web dialog shows\n"
         "                    (ZARN_PORTAL_URL; default: none, nothing loads)\n"
         "  --help            this text\n";
}
