/*
 * Implements the shared text-input dispatcher on a Registry held by unique_ptr: a vector of listed
 * delegates and one attached pointer. Text and deletions read only the attached pointer, and the
 * four notices funnel into sendNotice, which walks the list. Add, remove and attach keep the
 * attached delegate either null or a listed one.
 */
#include "engine/input/CCTextInputDispatcher.h"

#include <algorithm>
#include <vector>

namespace e2d {

struct CCTextInputDispatcher::Registry {
  std::vector<CCTextInputDelegate*> delegates;  // not owned, in order of registration
  CCTextInputDelegate* attached = nullptr;      // not owned
};

CCTextInputDispatcher* CCTextInputDispatcher::shared() {
  static CCTextInputDispatcher dispatcher;
  // The static's constructor leaves registry_ empty, so the registry is made here on the first
  // call; every method checks registry_ before use.
  if (!dispatcher.registry_) dispatcher.registry_ = std::make_unique<Registry>();
  return &dispatcher;
}

void CCTextInputDispatcher::sendInsertText(const char* text, int length) {
  if (!registry_ || text == nullptr || length <= 0 || registry_->attached == nullptr) return;
  registry_->attached->insertText(text, length);
}

void CCTextInputDispatcher::sendDeleteBackward() {
  if (!registry_ || registry_->attached == nullptr) return;
  registry_->attached->deleteBackward();
}

void CCTextInputDispatcher::sendKeyboardWillShow(CCKeyboardFrameInfo& info) {
  sendNotice(&CCTextInputDelegate::keyboardWillShow, info);
}

void CCTextInputDispatcher::sendKeyboardDidShow(CCKeyboardFrameInfo& info) {
  sendNotice(&CCTextInputDelegate::keyboardDidShow, info);
}

void CCTextInputDispatcher::sendKeyboardWillHide(CCKeyboardFrameInfo& info) {
  sendNotice(&CCTextInputDelegate::keyboardWillHide, info);
}

void CCTextInputDispatcher::sendKeyboardDidHide(CCKeyboardFrameInfo& info) {
  sendNotice(&CCTextInputDelegate::keyboardDidHide, info);
}

void CCTextInputDispatcher::sendNotice(Notice notice, CCKeyboardFrameInfo& info) {
  if (!registry_) return;
  // A delegate may remove itself (or another) while it is told: the walk
  // goes over the list as it was and skips whoever left meanwhile.
  const std::vector<CCTextInputDelegate*> listed = registry_->delegates;
  for (CCTextInputDelegate* delegate : listed) {
    if (delegate != nullptr && isListed(delegate)) (delegate->*notice)(info);
  }
}

bool CCTextInputDispatcher::isListed(CCTextInputDelegate* delegate) const {
  const auto& list = registry_->delegates;
  return std::find(list.begin(), list.end(), delegate) != list.end();
}

void CCTextInputDispatcher::addDelegate(CCTextInputDelegate* delegate) {
  if (!registry_ || delegate == nullptr || isListed(delegate)) return;
  registry_->delegates.push_back(delegate);
}

void CCTextInputDispatcher::removeDelegate(CCTextInputDelegate* delegate) {
  if (!registry_ || delegate == nullptr) return;
  auto& list = registry_->delegates;
  // Erase-remove drops every copy of the pointer, though addDelegate lets in only one.
  list.erase(std::remove(list.begin(), list.end(), delegate), list.end());
  if (registry_->attached == delegate) registry_->attached = nullptr;
}

bool CCTextInputDispatcher::attachDelegate(CCTextInputDelegate* delegate) {
  if (!registry_) return false;
  // Null passes this check, which is how a caller detaches.
  if (delegate != nullptr && !isListed(delegate)) return false;
  registry_->attached = delegate;
  return true;
}

CCTextInputDelegate* CCTextInputDispatcher::attachedDelegate() const {
  return registry_ ? registry_->attached : nullptr;
}

}  // namespace e2d
