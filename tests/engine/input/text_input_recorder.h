#pragma once
// A text-input delegate that writes what it receives into a log ("text ...",
// "delete", "will-show", "did-show", "will-hide", "did-hide"), each entry
// after its name when it has one, and keeps the notices' records. Several
// recorders may share one log to show the order of delivery.
#include <string>
#include <vector>

#include "engine/input/CCTextInputDelegate.h"

namespace inputtest {

class TextInputRecorder : public e2d::CCTextInputDelegate {
 public:
  explicit TextInputRecorder(std::string name = "", std::vector<std::string>* shared = nullptr)
      : log(shared != nullptr ? *shared : own_), name_(std::move(name)) {}

  void insertText(const char* text, int length) override {
    note("text " + std::string(text, std::size_t(length)));
  }
  void deleteBackward() override { note("delete"); }
  void keyboardWillShow(e2d::CCKeyboardFrameInfo& i) override { notice("will-show", i); }
  void keyboardDidShow(e2d::CCKeyboardFrameInfo& i) override { notice("did-show", i); }
  void keyboardWillHide(e2d::CCKeyboardFrameInfo& i) override { notice("will-hide", i); }
  void keyboardDidHide(e2d::CCKeyboardFrameInfo& i) override { notice("did-hide", i); }

 private:
  std::vector<std::string> own_;

 public:
  std::vector<std::string>& log;
  std::vector<e2d::CCKeyboardFrameInfo> notices;

 private:
  void note(const std::string& what) { log.push_back(name_.empty() ? what : name_ + " " + what); }
  void notice(const char* what, e2d::CCKeyboardFrameInfo& info) {
    note(what);
    notices.push_back(info);
  }
  std::string name_;
};

}  // namespace inputtest
