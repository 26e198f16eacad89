/*
 * Checks the exit question's frames of UI group 1 and reports each problem through `fail`,
 * carrying on after each. Frame 1's largest drawn part is taken as the panel and must hold the
 * question's estimated text box. For each answer, some drawn part of frame 1 must lie inside that
 * answer's zone (centred on a part of frame 0) and cover the zone's centre. Yes and no must then
 * show different pictures.
 */
#include "tools/content/ExitQuestionCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace zarncontent {
namespace {

constexpr int kDialogueGroup = 1, kZoneFrame = 0, kQuestionFrame = 1;
constexpr int kTextPart = 1, kYesPart = 2, kNoPart = 3;
// The answers' zones, centred on their parts.
constexpr int kZoneWidth = 120, kZoneHeight = 50;
// The question is written this far left of and above part 1, centred there;
// its six characters take about this much room around that point.
constexpr int kQuestionDx = -100, kQuestionDy = -100;
constexpr int kQuestionHalfWidth = 60, kQuestionHalfHeight = 12;


bool samePicture(const PlacedPart& a, const PlacedPart& b) {
  return a.image == b.image && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string place(int frame, int part) {
  return "uiGroups[" + std::to_string(kDialogueGroup) + "] frame " + std::to_string(frame) + " part " +
         std::to_string(part);
}

}  // namespace

void checkExitQuestion(const FramePartsOf& parts, const PanelProblem& fail) {
  const std::vector<PlacedPart> zones = parts(kDialogueGroup, kZoneFrame);
  const std::vector<PlacedPart> question = parts(kDialogueGroup, kQuestionFrame);
  // Missing frames and parts are the part table's to report.
  if (zones.size() <= kNoPart || question.size() <= kTextPart) return;
  const std::string frameName = uiFrameName(kDialogueGroup, kQuestionFrame) + " (the exit question)";

  std::optional<PartBox> panel;
  for (const PlacedPart& p : question)
    if (drawnPart(p) && (!panel || partBox(p).area() > panel->area())) panel = partBox(p);
  const int qx = question[kTextPart].dx + kQuestionDx, qy = question[kTextPart].dy + kQuestionDy;
  // For example, part 1 at (200, 150) puts the question at (100, 50), boxed from (40, 38) to (160,
  // 62).
  const PartBox text{qx - kQuestionHalfWidth, qy - kQuestionHalfHeight, qx + kQuestionHalfWidth, qy + kQuestionHalfHeight};
  if (!panel || !panel->holds(text))
    fail(frameName, "its panel does not hold the question written around (" + std::to_string(qx) + ", " +
                        std::to_string(qy) + "), 100 left of and above part " + std::to_string(kTextPart));

  const PlacedPart* shown[2] = {nullptr, nullptr};
  const int answerParts[2] = {kYesPart, kNoPart};
  const char* answers[2] = {"yes", "no"};
  for (int a = 0; a < 2; ++a) {
    const PlacedPart& anchor = zones[static_cast<std::size_t>(answerParts[a])];
    // For example, an anchor at (300, 200) gives the zone (240, 175) to (360, 225).
    const PartBox zone{anchor.dx - kZoneWidth / 2, anchor.dy - kZoneHeight / 2, anchor.dx + kZoneWidth / 2,
                   anchor.dy + kZoneHeight / 2};
    for (const PlacedPart& p : question)
      if (drawnPart(p) && zone.holds(partBox(p)) && partBox(p).holdsPoint(anchor.dx, anchor.dy)) shown[a] = &p;
    if (shown[a] == nullptr)
      fail(frameName, std::string("shows nothing over the zone of its answer \"") + answers[a] + "\" (" +
                          std::to_string(kZoneWidth) + " x " + std::to_string(kZoneHeight) + " around " +
                          place(kZoneFrame, answerParts[a]) + ")");
  }
  // This compares only the image and source rectangle, so the same picture at two places counts as
  // the same.
  if (shown[0] != nullptr && shown[1] != nullptr && samePicture(*shown[0], *shown[1]))
    fail(frameName, "shows the same picture for yes and for no");
}

}  // namespace zarncontent
