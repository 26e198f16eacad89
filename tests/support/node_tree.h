#pragma once
// Reads back what the drawing port built: the nodes under a target node, in
// the order they were added (children before their own children), each as
// a plain record that tests compare and print.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/CCGeometry.h"

namespace e2d {
class CCNode;
class CCTexture2D;
}  // namespace e2d

namespace zarntest {

enum class NodeKind { kNode, kSprite, kLabel, kColourLayer };

struct NodeRecord {
  NodeKind kind = NodeKind::kNode;
  int depth = 0;                              // 0: a child of the target
  std::string text;                           // labels
  std::string font;                           // labels
  float fontSize = 0;                         // labels
  const e2d::CCTexture2D* texture = nullptr;  // sprites and labels
  e2d::CCArea textureRect;                    // sprites and labels, in points
  e2d::CCPos2 position;
  e2d::CCPos2 anchor;
  e2d::CCExtent size;  // content size
  float rotation = 0;
  bool mirrorX = false, mirrorY = false;
  float scaleX = 1, scaleY = 1;
  int opacity = 255;  // own opacity
  e2d::CCColorRGB colour{255, 255, 255};
  int z = 0, tag = -1;
  bool visible = true;
  uint32_t blendSource = 0, blendDestination = 0;  // sprites and colour layers
};

std::ostream& operator<<(std::ostream& os, const NodeRecord& node);
const char* kindName(NodeKind kind);

// Every node below the target (not the target itself), depth first.
std::vector<NodeRecord> readNodeTree(e2d::CCNode* target);
// Only the target's direct children.
std::vector<NodeRecord> readChildren(e2d::CCNode* target);
// The records of one kind.
std::vector<NodeRecord> ofKind(const std::vector<NodeRecord>& nodes, NodeKind kind);

// The rectangle a sprite, label or layer covers on screen in engine units
// (left, bottom, width, height) when it is neither rotated nor under a
// transformed parent: from position, anchor, content size and scale.
e2d::CCArea screenBox(const NodeRecord& node);

}  // namespace zarntest
