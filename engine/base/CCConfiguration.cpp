/*
 * Keeps a lazily made singleton whose settings dictionary holds value boxes under text keys. init
 * seeds it, and each GL setter stores one key; some setters also update a cached field read by the
 * fast getters. The typed readers look a key up and cast the box, falling back through compatible
 * classes to the caller's default. dumpSettings renders the dictionary through the pretty-printer
 * visitor.
 */
#include "engine/base/CCConfiguration.h"

#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCPrettyPrinter.h"
#include "engine/base/CCString.h"

namespace e2d {

namespace {
// Null until shared() first runs, and again after destroyShared().
CCConfiguration* sharedConfiguration = nullptr;
}  // namespace

const char* engineVersion() { return "e2d 1.0"; }

CCConfiguration* CCConfiguration::shared() {
  if (!sharedConfiguration) {
    sharedConfiguration = new CCConfiguration();
    sharedConfiguration->init();
  }
  return sharedConfiguration;
}

void CCConfiguration::destroyShared() {
  if (!sharedConfiguration) return;
  CCConfiguration* instance = sharedConfiguration;
  // The pointer is cleared before the release, so shared() never hands out the instance being
  // destroyed.
  sharedConfiguration = nullptr;
  instance->releaseRef();
}

CCConfiguration::CCConfiguration()
    : maxTextureSize_(0),
      supportsPvrtc_(false),
      supportsNpot_(false),
      supportsBgra8888_(false),
      hasExtensions_(false),
      values_(nullptr) {}

CCConfiguration::~CCConfiguration() {
  if (values_) values_->releaseRef();
}

bool CCConfiguration::init() {
  CCDictionary* fresh = CCDictionary::createEmpty();
  // createEmpty autoreleases the dictionary; retaining it keeps it alive after the pool drains,
  // and this is done before the old one is released.
  fresh->retainRef();
  if (values_) values_->releaseRef();
  values_ = fresh;
  storeText("e2d.version", engineVersion());
  storeBool("e2d.compiled_with_profiler", false);
  storeBool("e2d.compiled_with_gl_state_cache", true);
  return true;
}

bool CCConfiguration::hasGLExtension(const std::string& name) const {
  if (!hasExtensions_) return false;
  // Plain substring search: asking for GL_OES_depth also matches when only GL_OES_depth24 is
  // listed.
  return extensions_.find(name) != std::string::npos;
}

CCObject* CCConfiguration::find(const char* key) const {
  if (!values_ || !key) return nullptr;
  return values_->findByString(key);
}

const char* CCConfiguration::textValue(const char* key, const char* defaultValue) const {
  // dynamic_cast of a null lookup is null, so a missing key also yields the default.
  if (auto* text = dynamic_cast<CCString*>(find(key))) return text->cStr();
  return defaultValue;
}

bool CCConfiguration::boolValue(const char* key, bool defaultValue) const {
  CCObject* value = find(key);
  if (auto* flag = dynamic_cast<CCBool*>(value)) return flag->value();
  if (auto* text = dynamic_cast<CCString*>(value)) return text->toBool();
  return defaultValue;
}

double CCConfiguration::numberValue(const char* key, double defaultValue) const {
  CCObject* value = find(key);
  if (auto* number = dynamic_cast<CCDouble*>(value)) return number->value();
  // An integer such as 4096 comes back as 4096.0.
  if (auto* integer = dynamic_cast<CCInteger*>(value)) return static_cast<double>(integer->value());
  if (auto* text = dynamic_cast<CCString*>(value)) return text->toDouble();
  return defaultValue;
}

std::string CCConfiguration::dumpSettings() const {
  CCPrettyPrinter printer(0);
  if (values_) values_->acceptDataVisitor(printer);
  return printer.result();
}

void CCConfiguration::storeText(const char* key, const char* text) {
  // The dictionary retains the autoreleased box, so it outlives the pool drain; putByString
  // replaces an earlier value under the same key.
  values_->putByString(CCString::createFrom(text ? text : ""), key);
}

void CCConfiguration::storeInteger(const char* key, int32_t value) {
  values_->putByString(CCInteger::createWith(value), key);
}

void CCConfiguration::storeBool(const char* key, bool value) {
  values_->putByString(CCBool::createWith(value), key);
}

void CCConfiguration::setGLStrings(const char* vendor, const char* renderer, const char* version) {
  storeText("gl.vendor", vendor);
  storeText("gl.renderer", renderer);
  storeText("gl.version", version);
}

void CCConfiguration::setGLExtensions(const char* extensions) {
  // The flag keeps a null string apart from an empty one: after null, hasGLExtension answers false
  // without searching.
  hasExtensions_ = extensions != nullptr;
  extensions_ = extensions ? extensions : "";
}

void CCConfiguration::setMaxTextureSize(int32_t size) {
  // The cached copy feeds maxTextureSize(); the dictionary copy feeds the typed readers and the
  // dump.
  maxTextureSize_ = size;
  storeInteger("gl.max_texture_size", size);
}

void CCConfiguration::setMaxTextureUnits(int32_t units) {
  storeInteger("gl.max_texture_units", units);
}

void CCConfiguration::setMaxSamples(int32_t samples) {
  storeInteger("gl.max_samples_allowed", samples);
}

void CCConfiguration::setSupportsPvrtc(bool supported) {
  supportsPvrtc_ = supported;
  storeBool("gl.supports_PVRTC", supported);
}

void CCConfiguration::setSupportsNonPowerOfTwo(bool supported) {
  supportsNpot_ = supported;
  storeBool("gl.supports_NPOT", supported);
}

void CCConfiguration::setSupportsBgra8888(bool supported) {
  supportsBgra8888_ = supported;
  storeBool("gl.supports_BGRA8888", supported);
}

void CCConfiguration::setSupportsDiscardFramebuffer(bool supported) {
  storeBool("gl.supports_discard_framebuffer", supported);
}

void CCConfiguration::setSupportsVertexArrayObject(bool supported) {
  storeBool("gl.supports_vertex_array_object", supported);
}

}  // namespace e2d
