/*
 * Walks a value tree by double dispatch: each box's acceptDataVisitor calls the matching visit
 * method, which appends text to output_. Containers frame their entries with tags and render every
 * child through a fresh printer at the current level. Nesting depth is carried only by
 * indentLevel_ and indentText_.
 */
#include "engine/base/CCPrettyPrinter.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCBoxedFloat.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"
#include "engine/base/LocaleFreeNumbers.h"

namespace e2d {

// Every number and label is formatted in the C locale into a buffer as long
// as the formatted text: a double such as 1e308 prints 316 characters with
// "%f", and labels grow with the nesting depth and the key length.

CCPrettyPrinter::CCPrettyPrinter(int32_t indentLevel) : indentLevel_(0) {
  // Going through setIndentLevel also builds indentText_, which the member initialiser leaves
  // empty.
  setIndentLevel(indentLevel);
}

void CCPrettyPrinter::setIndentLevel(int32_t level) {
  indentLevel_ = level;
  // A negative level gives no indentation instead of being converted into a huge size_t count.
  indentText_.assign(level > 0 ? static_cast<size_t>(level) : 0, '\t');
}

void CCPrettyPrinter::clear() { output_.clear(); }

std::string CCPrettyPrinter::result() const { return output_; }

void CCPrettyPrinter::visitObject(CCObject* object) {
  appendFormat(output_, "%p", static_cast<void*>(object));
}

void CCPrettyPrinter::visitBool(CCBool* value) {
  appendFormat(output_, "%s", value->value() ? "true" : "false");
}

void CCPrettyPrinter::visitInteger(CCInteger* value) {
  appendFormat(output_, "%d", static_cast<int>(value->value()));
}

void CCPrettyPrinter::visitFloat(CCBoxedFloat* value) {
  appendFormat(output_, "%f", static_cast<double>(value->value()));
}

void CCPrettyPrinter::visitDouble(CCDouble* value) {
  appendFormat(output_, "%lf", value->value());
}

void CCPrettyPrinter::visitString(CCString* value) {
  output_.append(value->cStr(), value->length());
}

void CCPrettyPrinter::appendChild(CCObject* child) {
  // A separate printer lets the child's containers raise and lower the level without changing this
  // one; its text is appended after the label.
  CCPrettyPrinter childPrinter(indentLevel_);
  child->acceptDataVisitor(childPrinter);
  output_ += childPrinter.output_;
}

void CCPrettyPrinter::openContainer(const char* tag) {
  // For two integers at level 0, an array renders as a newline, "<array>", a newline, "\t00: 1", a
  // newline, "\t01: 2", a newline and "</array>".
  output_ += "\n" + indentText_ + "<" + tag + ">\n";
  setIndentLevel(indentLevel_ + 1);
}

void CCPrettyPrinter::closeContainer(const char* tag, const char* after) {
  setIndentLevel(indentLevel_ - 1);
  output_ += "\n" + indentText_ + "</" + tag + ">" + after;
}

void CCPrettyPrinter::visitArray(CCArray* value) {
  openContainer("array");
  const uint32_t count = value->itemCount();
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) output_ += "\n";
    // %02u pads to two digits but never cuts longer indexes: 7 prints as 07 and 100 as 100.
    appendFormat(output_, "%s%02u: ", indentText_.c_str(), static_cast<unsigned>(i));
    appendChild(value->itemAt(i));
  }
  closeContainer("array", "");
}

void CCPrettyPrinter::visitDictionary(CCDictionary* value) {
  openContainer("dict");
  for (CCDictionaryEntry* entry = value->entries(); entry != nullptr; entry = entry->next()) {
    // Comparing with the first entry puts a newline only between entries, never before the first.
    if (entry != value->entries()) output_ += "\n";
    appendFormat(output_, "%s%s: ", indentText_.c_str(), entry->stringKey());
    appendChild(entry->value());
  }
  closeContainer("dict", "");
}

void CCPrettyPrinter::visitSet(CCSet* value) {
  openContainer("set");
  for (auto member = value->begin(); member != value->end(); ++member) {
    if (member != value->begin()) output_ += "\n";
    output_ += indentText_;
    appendChild(*member);
  }
  // Unlike the other two, the set's closing tag ends its line.
  closeContainer("set", "\n");
}

}  // namespace e2d
