#pragma once
// The checker's rule for the panels that screens draw over the level or over
// another screen: each hides what lies under it. Every pixel of a panel's
// largest picture, and of the listed pictures of frames drawn before it that
// it must hide, is covered by a fully opaque pixel of one of its pictures.
#include <functional>
#include <string>
#include <vector>

#include "tools/formats/ImageFile.h"

namespace zarncontent {

// One part of a frame: the source rectangle of its module on its image, and
// the point (around the frame's origin) its centre is drawn at. The caller
// gives only modules that fit their pictures (ModuleFit.h) and points within
// the placement word's -512..511, so the boxes the rule covers stay small.
struct PlacedPart {
  int image = 0;
  int x = 0, y = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
};

// The parts of frame f of a group, by part number; empty when there is none.
using FramePartsOf = std::function<std::vector<PlacedPart>(int group, int frame)>;
// A picture by image id; nullptr when it cannot be read.
using PictureOf = std::function<const zarnformats::Picture*(int image)>;
// Reports a problem: the place ("uiGroups[g] frame f (...)") and what is wrong.
using PanelProblem = std::function<void(const std::string& where, const std::string& what)>;

void checkOpaquePanels(const FramePartsOf& parts, const PictureOf& picture, const PanelProblem& fail);

}  // namespace zarncontent
