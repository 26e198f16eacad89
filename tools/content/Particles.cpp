// Particle lists (XML property lists) and the pictures that stand alone.
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "tools/content/Media.h"
#include "tools/content/Paint.h"
#include "tools/content/Words.h"
#include "tools/formats/OutputFile.h"

namespace zarncontent {
namespace {

using Keys = std::map<std::string, double>;

std::string number(double v) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << v;
  return s.str();
}

// Every key the loader reads, with the values that differ from a plain gravity
// emitter given per list.
std::string plist(const Keys& overrides, const std::string& texture) {
  Keys k = {{"maxParticles", 60}, {"angle", 90}, {"angleVariance", 10}, {"duration", 1},
            {"blendFuncSource", 770}, {"blendFuncDestination", 771},
            {"startColorRed", 1}, {"startColorGreen", 1}, {"startColorBlue", 1}, {"startColorAlpha", 1},
            {"startColorVarianceRed", 0}, {"startColorVarianceGreen", 0}, {"startColorVarianceBlue", 0},
            {"startColorVarianceAlpha", 0}, {"finishColorRed", 1}, {"finishColorGreen", 1}, {"finishColorBlue", 1},
            {"finishColorAlpha", 0}, {"finishColorVarianceRed", 0}, {"finishColorVarianceGreen", 0},
            {"finishColorVarianceBlue", 0}, {"finishColorVarianceAlpha", 0}, {"startParticleSize", 12},
            {"startParticleSizeVariance", 4}, {"finishParticleSize", 6}, {"finishParticleSizeVariance", 2},
            {"sourcePositionx", 0}, {"sourcePositiony", 0}, {"sourcePositionVariancex", 0},
            {"sourcePositionVariancey", 0}, {"rotationStart", 0}, {"rotationStartVariance", 0}, {"rotationEnd", 0},
            {"rotationEndVariance", 0}, {"emitterType", 0}, {"gravityx", 0}, {"gravityy", 0}, {"speed", 100},
            {"speedVariance", 20}, {"radialAcceleration", 0}, {"radialAccelVariance", 0},
            {"tangentialAcceleration", 0}, {"tangentialAccelVariance", 0}, {"maxRadius", 0},
            {"maxRadiusVariance", 0}, {"minRadius", 0}, {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0},
            {"particleLifespan", 1}, {"particleLifespanVariance", 0.2}};
  for (const auto& [key, v] : overrides) k[key] = v;
  std::ostringstream s;
  s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, v] : k) {
    const bool integer = key == "maxParticles" || key == "emitterType" || key.rfind("blendFunc", 0) == 0;
    s << "\t<key>" << key << "</key>\n\t<" << (integer ? "integer" : "real") << ">"
      << (integer ? std::to_string(static_cast<long>(v)) : number(v)) << "</" << (integer ? "integer" : "real")
      << ">\n";
  }
  s << "\t<key>rotationIsDir</key>\n\t<false/>\n";
  s << "\t<key>textureFileName</key>\n\t<string>" << texture << "</string>\n";
  s << "\t<key>textureImageData</key>\n\t<string></string>\n";
  s << "</dict>\n</plist>\n";
  return s.str();
}

void writeText(const std::string& path, const std::string& text) {
  zarnformats::writeFileAtomic(path, zarnformats::Bytes(text.begin(), text.end()));
}

void writePng(const std::string& path, const Picture& p) { zarnformats::writeFileAtomic(path, zarnformats::encodePng(p)); }

}  // namespace

void writeParticleLists(const std::string& root) {
  Picture dot(32, 32);
  Pen(dot, 0, 0, 32, 32).glow(16, 16, 16, rgba(255, 255, 255));
  writePng(root + "/particle.png", dot);
  Picture drop(8, 32);
  Pen(drop, 0, 0, 8, 32).line(4, 2, 4, 30, 3, rgba(200, 220, 255, 220));
  writePng(root + "/raindrop.png", drop);
  // Dash lines behind a skill: short, and the system removes itself after.
  writeText(root + "/speedline.plist",
            plist({{"maxParticles", 40}, {"duration", 0.4}, {"angle", 0}, {"angleVariance", 180}, {"speed", 260},
                   {"particleLifespan", 0.3}, {"particleLifespanVariance", 0.1}, {"startColorBlue", 0.8},
                   {"startParticleSize", 16}, {"finishParticleSize", 2}, {"blendFuncDestination", 1}},
                  "particle.png"));
  // Loading sparkle: runs until taken away.
  writeText(root + "/loading.plist",
            plist({{"maxParticles", 30}, {"duration", -1}, {"emitterType", 1}, {"maxRadius", 40},
                   {"maxRadiusVariance", 5}, {"minRadius", 0}, {"rotatePerSecond", 180}, {"particleLifespan", 1.5},
                   {"startColorRed", 1}, {"startColorGreen", 0.85}, {"startColorBlue", 0.3}},
                  "particle.png"));
  // Weather: falls from above the top edge across the whole screen, then ends.
  auto weather = [&](const std::string& name, const Keys& k, const std::string& texture) {
    Keys all = {{"duration", 20}, {"angle", 270}, {"angleVariance", 5}, {"sourcePositionx", 284},
                {"sourcePositiony", 340}, {"sourcePositionVariancex", 300}, {"sourcePositionVariancey", 0},
                {"particleLifespan", 4}, {"particleLifespanVariance", 0.5}};
    for (const auto& [key, v] : k) all[key] = v;
    writeText(root + "/" + name, plist(all, texture));
  };
  weather("XiaYu.plist", {{"maxParticles", 200}, {"speed", 320}, {"speedVariance", 40}, {"particleLifespan", 1.4},
                          {"startParticleSize", 14}, {"finishParticleSize", 14}, {"finishColorAlpha", 0.8},
                          {"startColorRed", 0.8}, {"startColorGreen", 0.9}},
          "raindrop.png");
  weather("snow.plist", {{"maxParticles", 150}, {"speed", 60}, {"speedVariance", 20}, {"angleVariance", 20},
                         {"startParticleSize", 8}, {"finishParticleSize", 6}, {"finishColorAlpha", 0.7}},
          "particle.png");
  weather("forest.plist", {{"maxParticles", 80}, {"speed", 50}, {"speedVariance", 15}, {"angleVariance", 40},
                           {"startColorRed", 0.5}, {"startColorGreen", 0.9}, {"startColorBlue", 0.3},
                           {"finishColorRed", 0.9}, {"finishColorGreen", 0.7}, {"finishColorBlue", 0.2},
                           {"rotationEnd", 360}, {"rotationEndVariance", 180}},
          "particle.png");
}

namespace {
const char* const kTitle = "SLIME TROUBLE";
constexpr int kTitleScale = 5, kTitleTop = 200, kTitleShadow = 4;
}  // namespace

void writeFixedPictures(const std::string& folder, bool english) {
  // Key art for two screens. The title centres it on the doubled canvas
  // (896-1240 x 640-784), which shows of it at least x 172-1068, y 72-712,
  // with the title menu's buttons up to x 290 and its badge down to y 162.
  // The level's loading screen centres it at (W / 2, 2H / 3) of the level's
  // canvas (448-620 x 320, 522 x 392), which shows of it only x 396-844,
  // y 179-499 on every canvas, dimmed, with the tip's panel from y 262 down.
  // The title lies within x 396-844, y 179-262, so both screens show it whole.
  Picture cover(1240, 784, rgba(70, 130, 200));
  {
    Pen p(cover, 0, 0, 1240, 784);
    p.rect(0, 470, 1240, 314, rgba(90, 160, 70));
    p.disc(1000, 150, 70, rgba(255, 230, 120));
    p.disc(300, 560, 90, rgba(80, 200, 110));
    p.disc(940, 600, 60, rgba(80, 200, 110));
    p.rect(520, 350, 200, 140, rgba(220, 200, 160));
    p.triangle(500, 350, 740, 350, 620, 260, rgba(170, 50, 40));
    // The Chinese title's characters are at least as high as the English
    // letters.
    const std::string title = pictureWord(kTitle, english);
    const int scale = english ? kTitleScale : kTitleScale * 7 / 16 + 1;
    const int left = 620 - textWidth(title, scale) / 2, top = kTitleTop + (7 * kTitleScale - textHeight(title, scale)) / 2;
    p.text(left + kTitleShadow, top + kTitleShadow, title, scale, rgba(0, 0, 0, 140));
    p.text(left, top, title, scale, rgba(255, 255, 255));
  }
  zarnformats::writeFileAtomic(folder + "/cover.jpg", zarnformats::encodeJpeg(cover, 85));
  Picture logo(480, 320, rgba(20, 26, 50));
  {
    Pen p(logo, 0, 0, 480, 320);
    p.disc(240, 130, 60, rgba(80, 200, 110));
    p.text(240 - textWidth("ZARN", 8) / 2, 210, "ZARN", 8, rgba(255, 255, 255));
    p.text(240 - textWidth("GAMES", 3) / 2, 280, "GAMES", 3, rgba(255, 210, 80));
  }
  writePng(folder + "/logo_480320.png", logo);
  Picture cont(480, 320, rgba(0, 0, 0, 160));
  Pen(cont, 0, 0, 480, 320).centredText(pictureWord("TAP TO CONTINUE", english), english ? 3 : 2, rgba(255, 255, 255));
  writePng(folder + "/continue.png", cont);
  Picture free(64, 64, rgba(255, 210, 80));
  Pen(free, 0, 0, 64, 64).centredText("FREE", 2, rgba(120, 60, 20));
  writePng(folder + "/ui_free.png", free);
  writePng(folder + "/207.png", Picture(1, 1, rgba(0, 0, 0, 0)));
}

}  // namespace zarncontent
