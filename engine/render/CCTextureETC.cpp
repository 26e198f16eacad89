/*
 * Fails every load without reading the file, leaving the name and size zero.
 */
#include "engine/render/CCTextureETC.h"

namespace e2d {

CCTextureETC::CCTextureETC() : name_(0), width_(0), height_(0) {}

bool CCTextureETC::initFromFile(const std::string& /*path*/) { return false; }

}  // namespace e2d
