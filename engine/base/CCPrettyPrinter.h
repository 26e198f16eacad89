#pragma once
// Renders a tree of value boxes and containers as indented text (the
// configuration's settings dump). Nested containers open on a new line at
// their own indentation; array entries are labelled with a two-digit index,
// dictionary entries with their key, set members with nothing.
#include <cstdint>
#include <string>

#include "engine/base/CCDataVisitor.h"

namespace e2d {

class CCPrettyPrinter : public CCDataVisitor {
 public:
  explicit CCPrettyPrinter(int32_t indentLevel = 0);

  // Stores the level; the indentation becomes that many tab characters.
  void setIndentLevel(int32_t level);

  void visitObject(CCObject* object) override;
  void visitBool(CCBool* value) override;
  void visitInteger(CCInteger* value) override;
  void visitFloat(CCBoxedFloat* value) override;
  void visitDouble(CCDouble* value) override;
  void visitString(CCString* value) override;
  void visitArray(CCArray* value) override;
  void visitDictionary(CCDictionary* value) override;
  void visitSet(CCSet* value) override;

  // Forgets the text rendered so far.
  void clear();
  // The text rendered so far.
  std::string result() const;

 private:
  // Renders one child value at the current level after its label.
  void appendChild(CCObject* child);
  // The frame of a container: its tag on a new line at the current level,
  // entries one level deeper, the closing tag back at the current level.
  void openContainer(const char* tag);
  void closeContainer(const char* tag, const char* after);

  int32_t indentLevel_;
  std::string indentText_;
  std::string output_;
};

}  // namespace e2d
