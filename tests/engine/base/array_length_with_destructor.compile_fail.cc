// expect: arrayLength needs an element type without a destructor
// Arrays of types with a destructor carry the compiler's own element count in
// front of the first element, so their length cannot be read from our header.
#include <string>

#include "engine/base/ArrayLength.h"

uint32_t countStrings(const std::string* strings) { return e2d::arrayLength(strings); }
