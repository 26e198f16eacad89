#pragma once
// Double dispatch over the engine's value boxes and containers: each class's
// acceptDataVisitor calls the visit operation for its own kind. Every typed
// visit falls back to visitObject with the same object.
namespace e2d {

class CCObject;
class CCBool;
class CCInteger;
class CCBoxedFloat;
class CCDouble;
class CCString;
class CCArray;
class CCDictionary;
class CCSet;

class CCDataVisitor {
 public:
  virtual ~CCDataVisitor();
  virtual void visitObject(CCObject* object) = 0;
  virtual void visitBool(CCBool* value);
  virtual void visitInteger(CCInteger* value);
  virtual void visitFloat(CCBoxedFloat* value);
  virtual void visitDouble(CCDouble* value);
  virtual void visitString(CCString* value);
  virtual void visitArray(CCArray* value);
  virtual void visitDictionary(CCDictionary* value);
  virtual void visitSet(CCSet* value);
};

}  // namespace e2d
