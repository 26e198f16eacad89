#include "game/app/ProgramOptions.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxFrames = 100000000;

// A whole decimal number in [low, high], nothing after it.
bool readInt(const char*& p, int low, int high, int& out) {
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(p, &end, 10);
  if (end == p || errno != 0 || value < low || value > high) return false;
  out = static_cast<int>(value);
  p = end;
  return true;
}

bool parseSize(const char* text, int& width, int& height) {
  const char* p = text;
  int w = 0, h = 0;
  if (!readInt(p, 1, kMaxSide, w) || *p++ != 'x' || !readInt(p, 1, kMaxSide, h) || *p != '\0')
    return false;
  width = w;
  height = h;
  return true;
}

bool parseTap(const char* text, ProgramTap& tap) {
  const char* p = text;
  return readInt(p, 0, kMaxSide, tap.x) && *p++ == ',' && readInt(p, 0, kMaxSide, tap.y) &&
         *p++ == '@' && readInt(p, 0, kMaxFrames, tap.frame) && *p == '\0';
}

bool parseFrames(const char* text, int& frames) {
  const char* p = text;
  return readInt(p, 1, kMaxFrames, frames) && *p == '\0';
}

}  // namespace

ProgramOptions defaultProgramOptions() {
  ProgramOptions options;
  if (const char* window = std::getenv("ZARN_WINDOW")) parseSize(window, options.width, options.height);
  if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
    if (std::strcmp(driver, "offscreen") == 0) options.headless = true;
  }
  return options;
}

bool parseProgramOptions(int argc, const char* const* argv, ProgramOptions& options,
                         std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      options.help = true;
      continue;
    }
    if (flag == "--headless") {
      options.headless = true;
      continue;
    }
    static const char* const kValued[] = {"--resources",  "--data",       "--language",   "--window",
                                          "--frames",     "--screenshot", "--tap",        "--store",
                                          "--verify-url", "--store-host", "--app-id",     "--platform-version",
                                          "--time-url",   "--portal-url", "--network"};
    bool known = false;
    for (const char* name : kValued) known = known || flag == name;
    if (!known) {
      error = "unknown flag: " + flag;
      return false;
    }
    if (i + 1 >= argc) {
      error = flag + " needs a value";
      return false;
    }
    const char* value = argv[++i];
    bool ok = true;
    if (flag == "--resources") {
      options.resources = value;
    } else if (flag == "--data") {
      options.data = value;
    } else if (flag == "--language") {
      options.language = value;
    } else if (flag == "--window") {
      ok = parseSize(value, options.width, options.height);
    } else if (flag == "--frames") {
      ok = parseFrames(value, options.frames);
    } else if (flag == "--store") {
      options.store = value;
    } else if (flag == "--verify-url") {
      options.verifyUrl = value;
    } else if (flag == "--store-host") {
      options.storeHost = value;
      ok = !options.storeHost.empty();
    } else if (flag == "--app-id") {
      const char* p = value;
      ok = readInt(p, 0, INT32_MAX, options.appId) && *p == '\0';
    } else if (flag == "--platform-version") {
      options.platformVersion = value;
      ok = !options.platformVersion.empty();
    } else if (flag == "--screenshot") {
      options.screenshot = value;
      ok = !options.screenshot.empty();
    } else if (flag == "--time-url") {
      options.timeUrl = value;
    } else if (flag == "--portal-url") {
      options.portalUrl = value;
    } else if (flag == "--network") {
      options.network = value;
      ok = options.network == "on" || options.network == "off";
    } else {
      ProgramTap tap;
      ok = parseTap(value, tap);
      if (ok) options.taps.push_back(tap);
    }
    if (!ok) {
      error = "bad value for " + flag + ": " + value;
      return false;
    }
  }
  return true;
}

std::string programUsage() {
  return "usage: zarn [flags]\n"
         "  --resources DIR   resource root holding res_En/ and res_Chs/\n"
         "                    (ZARN_RESOURCE_ROOT; default: the built demo content)\n"
         "  --data DIR        folder for saves and settings\n"
         "                    (ZARN_DATA_DIR; default: $XDG_DATA_HOME/zarn)\n"
         "  --language ID     preferred language, e.g. en-US or zh-Hans-CN\n"
         "                    (ZARN_LANGUAGE; default: the system's)\n"
         "  --window WxH      window size in pixels (ZARN_WINDOW; default: 1136x640)\n"
         "  --headless        draw off-screen on a stepped clock\n"
         "                    (also SDL_VIDEODRIVER=offscreen)\n"
         "  --frames N        quit after N drawn frames (default: run until closed)\n"
         "  --screenshot FILE write the last frame as an RGBA PNG\n"
         "  --tap X,Y@F       press at surface pixel (X, Y) before frame F, release\n"
         "                    two frames later (repeatable)\n"
         "  --store FILE      the local store's description: products and outcomes\n"
         "                    (ZARN_STORE; default: none, payments not allowed)\n"
         "  --verify-url URL  where purchase receipts are posted for verification\n"
         "                    (ZARN_VERIFY_URL; default: none, nothing is posted)\n"
         "  --store-host HOST the store's host in the review page address\n"
         "                    (ZARN_STORE_HOST; default: store.invalid)\n"
         "  --app-id N        the application's store id (ZARN_APP_ID; default: 0)\n"
         "  --platform-version V  the platform version choosing the review page form\n"
         "                    (ZARN_PLATFORM_VERSION; default: 13.0)\n"
         "  --time-url URL    server whose Date header gives the day\n"
         "                    (ZARN_TIME_URL; default: none, no request)\n"
         "  --network on|off  whether the network counts as reachable\n"
         "                    (ZARN_NETWORK; default: on)\n"
         "  --portal-url URL  page the web dialog shows\n"
         "                    (ZARN_PORTAL_URL; default: none, nothing loads)\n"
         "  --help            this text\n";
}
