#pragma once
// Null-terminated action lists for the list factories of sequences and spawns:
// createFromList(a, b, c, nullptr) takes any action pointers (checked at
// compile time) and stops at the first null.
#include "engine/actions/CCFiniteTimeAction.h"

namespace e2d {

// Folds a null-terminated list to the left: a, b, c, d becomes
// make(make(make(a, b), c), d); a single action a becomes make(a, pad()). Null
// when the first entry is null.
template <class Composite, class MakePair, class MakePad>
Composite* foldActionList(CCFiniteTimeAction* const* list, MakePair makePair, MakePad makePad) {
  if (list == nullptr || list[0] == nullptr) return nullptr;
  CCFiniteTimeAction* prev = list[0];
  Composite* made = nullptr;
  for (CCFiniteTimeAction* const* next = list + 1; *next != nullptr; ++next) {
    made = makePair(prev, *next);
    prev = made;
  }
  if (made == nullptr) made = makePair(prev, makePad());
  return made;
}

}  // namespace e2d
