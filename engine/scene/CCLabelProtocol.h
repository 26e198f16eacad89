#pragma once
// The interface of nodes that show a text.
namespace e2d {

class CCLabelProtocol {
 public:
  virtual ~CCLabelProtocol() = default;
  virtual void setText(const char* text) = 0;
  virtual const char* getText() = 0;
};

}  // namespace e2d
