/*
 * Walks a node's children array in index order and turns each node into a NodeRecord through
 * readOne. readOne fills the common transform fields, then the kind-specific ones found by
 * dynamic_cast. readNodeTree and readChildren differ only in whether readBelow recurses. ofKind
 * filters records by kind, screenBox derives an unrotated rectangle and operator<< prints a record
 * for test messages.
 */
#include "tests/support/node_tree.h"

#include <algorithm>

#include "engine/base/CCArray.h"
#include "engine/scene/CCLabelTTF.h"
#include "engine/scene/CCLayerColor.h"
#include "engine/scene/CCNode.h"
#include "engine/scene/CCSprite.h"

namespace zarntest {

namespace {

NodeRecord readOne(e2d::CCNode* node, int depth) {
  NodeRecord r;
  r.depth = depth;
  r.position = node->getPosition();
  r.anchor = node->getAnchor();
  r.size = node->getContentSize();
  r.rotation = node->getRotation();
  r.scaleX = node->getScaleX();
  r.scaleY = node->getScaleY();
  r.z = node->getZOrder();
  r.tag = node->getTag();
  r.visible = node->isVisible();
  // Nodes without the colour protocol keep the record's defaults of opacity 255 and white.
  if (auto* rgba = dynamic_cast<e2d::CCRGBAProtocol*>(node)) {
    r.opacity = rgba->getOpacity();
    r.colour = rgba->getColor();
  }
  // The casts are checked in turn, so for a node matching more than one, the last match sets kind
  // and blend fields while other fields set by earlier matches stay.
  if (auto* sprite = dynamic_cast<e2d::CCSprite*>(node)) {
    r.kind = NodeKind::kSprite;
    r.texture = sprite->getTexture();
    r.textureRect = sprite->getTextureRect();
    r.mirrorX = sprite->isMirrorX();
    r.mirrorY = sprite->isMirrorY();
    r.blendSource = sprite->getBlendFunc().src;
    r.blendDestination = sprite->getBlendFunc().dst;
  }
  if (auto* label = dynamic_cast<e2d::CCLabelTTF*>(node)) {
    r.kind = NodeKind::kLabel;
    r.text = label->getText();
    r.font = label->getFontName();
    r.fontSize = label->getFontSize();
  }
  if (auto* layer = dynamic_cast<e2d::CCLayerColor*>(node)) {
    r.kind = NodeKind::kColourLayer;
    r.blendSource = layer->getBlendFunc().src;
    r.blendDestination = layer->getBlendFunc().dst;
  }
  return r;
}

void readBelow(e2d::CCNode* node, int depth, bool recurse, std::vector<NodeRecord>* out) {
  e2d::CCArray* children = node->getChildren();
  // A node without a children array adds nothing.
  if (children == nullptr) return;
  for (uint32_t i = 0; i < children->itemCount(); ++i) {
    auto* child = static_cast<e2d::CCNode*>(children->itemAt(i));
    // Each child is recorded before its own subtree, so depth shows the nesting: the target's
    // children are 0, their children 1.
    out->push_back(readOne(child, depth));
    if (recurse) readBelow(child, depth + 1, true, out);
  }
}

}  // namespace

const char* kindName(NodeKind kind) {
  switch (kind) {
    case NodeKind::kSprite:
      return "sprite";
    case NodeKind::kLabel:
      return "label";
    case NodeKind::kColourLayer:
      return "colour layer";
    // kNode and any other value print as "node".
    default:
      return "node";
  }
}

std::ostream& operator<<(std::ostream& os, const NodeRecord& n) {
  os << kindName(n.kind);
  // Only labels print text and font and only sprites the texture rectangle; the shared fields
  // follow for every record, with the mirror flags and "hidden" shown only when set.
  if (n.kind == NodeKind::kLabel) os << " \"" << n.text << "\" " << n.font << " " << n.fontSize;
  if (n.kind == NodeKind::kSprite) {
    os << " rect(" << n.textureRect.origin.x << "," << n.textureRect.origin.y << ","
       << n.textureRect.size.width << "," << n.textureRect.size.height << ")";
  }
  return os << " at (" << n.position.x << "," << n.position.y << ") anchor (" << n.anchor.x << ","
            << n.anchor.y << ") size " << n.size.width << "x" << n.size.height << " rot "
            << n.rotation << (n.mirrorX ? " mirrorX" : "") << (n.mirrorY ? " mirrorY" : "")
            << " scale " << n.scaleX << "," << n.scaleY << " opacity " << n.opacity << " colour "
            << int(n.colour.r) << "," << int(n.colour.g) << "," << int(n.colour.b) << " z " << n.z
            << " tag " << n.tag << (n.visible ? "" : " hidden");
}

std::vector<NodeRecord> readNodeTree(e2d::CCNode* target) {
  std::vector<NodeRecord> out;
  // A null target gives an empty list.
  if (target != nullptr) readBelow(target, 0, true, &out);
  return out;
}

std::vector<NodeRecord> readChildren(e2d::CCNode* target) {
  std::vector<NodeRecord> out;
  if (target != nullptr) readBelow(target, 0, false, &out);
  return out;
}

std::vector<NodeRecord> ofKind(const std::vector<NodeRecord>& nodes, NodeKind kind) {
  std::vector<NodeRecord> out;
  std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(out),
               [kind](const NodeRecord& n) { return n.kind == kind; });
  return out;
}

e2d::CCArea screenBox(const NodeRecord& n) {
  // The anchor is a fraction of the scaled size taken off the position: a 40x20 node at (100, 50)
  // with anchor (0.5, 0.5) and scale 2 covers left 60, bottom 30, 80x40.
  const float w = n.size.width * n.scaleX;
  const float h = n.size.height * n.scaleY;
  return e2d::CCArea(n.position.x - n.anchor.x * w, n.position.y - n.anchor.y * h, w, h);
}

}  // namespace zarntest
