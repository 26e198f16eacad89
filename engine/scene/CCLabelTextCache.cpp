/*
 * Keeps rendered label textures in a most-recently-used list, with an index from a byte key to
 * each list node, bounded by an entry count and a byte total. textureFor builds the key and either
 * moves a hit to the front or renders a new texture and caches it after evicting from the back;
 * each returned texture carries one reference for the caller.
 */
#include "engine/scene/CCLabelTextCache.h"

#include <cstring>

#include "engine/render/CCTextDefinition.h"
#include "engine/render/CCTexture2D.h"

namespace e2d {

namespace {

CCLabelTextCache* sharedCache = nullptr;

template <typename Value>
void appendBytes(std::string* key, const Value& value) {
  char bytes[sizeof(Value)];
  std::memcpy(bytes, &value, sizeof(Value));
  key->append(bytes, sizeof(Value));
}

void appendColor(std::string* key, const CCColorRGB& color) {
  key->push_back(static_cast<char>(color.r));
  key->push_back(static_cast<char>(color.g));
  key->push_back(static_cast<char>(color.b));
}

std::size_t textureBytes(CCTexture2D* texture) {
  const int32_t bits = CCTexture2D::bitsPerPixel(texture->pixelFormat());
  const uint64_t pixels = static_cast<uint64_t>(texture->pixelWidth()) * texture->pixelHeight();
  // Unknown formats count as 32 bits: a 100x20 texture is 8000 bytes at 32 bits, 4000 at 16.
  return static_cast<std::size_t>(pixels * static_cast<uint64_t>(bits > 0 ? bits : 32) / 8);
}

}  // namespace

CCLabelTextCache* CCLabelTextCache::shared() {
  // Made on first use; after destroyShared the next call makes a new, empty cache.
  if (sharedCache == nullptr) sharedCache = new CCLabelTextCache();
  return sharedCache;
}

void CCLabelTextCache::destroyShared() {
  delete sharedCache;
  sharedCache = nullptr;
}

CCLabelTextCache::CCLabelTextCache()
    : maxEntries_(kDefaultMaxEntries), maxBytes_(kDefaultMaxBytes), bytes_(0), hits_(0), renders_(0) {}

CCLabelTextCache::~CCLabelTextCache() { clear(); }

std::string CCLabelTextCache::makeKey(const char* text, const CCTextDefinition& definition) {
  std::string key;
  const std::size_t textLength = std::strlen(text);
  key.reserve(textLength + definition.fontName.size() + 80);
  // Text and font name each end in a zero byte, which neither can contain,
  // so no two different pairs give the same bytes.
  key.append(text, textLength);
  key.push_back('\0');
  key.append(definition.fontName.c_str());
  key.push_back('\0');
  appendBytes(&key, definition.fontSize);
  appendBytes(&key, definition.horizontalAlignment);
  appendBytes(&key, definition.verticalAlignment);
  appendBytes(&key, definition.dimensions.width);
  appendBytes(&key, definition.dimensions.height);
  appendColor(&key, definition.fillColor);
  // The outline and shadow values are read only when switched on.
  key.push_back(definition.strokeEnabled ? 1 : 0);
  if (definition.strokeEnabled) {
    appendColor(&key, definition.strokeColor);
    appendBytes(&key, definition.strokeSize);
  }
  key.push_back(definition.shadowEnabled ? 1 : 0);
  if (definition.shadowEnabled) {
    appendBytes(&key, definition.shadowOffset.width);
    appendBytes(&key, definition.shadowOffset.height);
    appendBytes(&key, definition.shadowBlur);
    appendBytes(&key, definition.shadowOpacity);
  }
  // The bitmap is converted into the default format on upload.
  appendBytes(&key, static_cast<int32_t>(CCTexture2D::defaultPixelFormat()));
  return key;
}

CCTexture2D* CCLabelTextCache::textureFor(const char* text, const CCTextDefinition& definition) {
  if (text == nullptr) text = "";
  std::string key = makeKey(text, definition);
  auto found = index_.find(key);
  if (found != index_.end()) {
    ++hits_;
    // A hit moves to the front of the list; list iterators stay valid across splice, so the index
    // needs no update.
    entries_.splice(entries_.begin(), entries_, found->second);
    CCTexture2D* texture = found->second->texture;
    texture->retainRef();
    return texture;
  }

  ++renders_;
  auto* texture = new CCTexture2D();
  // A failed render still returns the texture with the caller's reference, but it is not cached,
  // so the same text is rendered again next time.
  if (!texture->initFromText(text, definition)) return texture;  // empty, not kept

  const std::size_t bytes = textureBytes(texture);
  // A texture larger than the whole byte budget, or a limit of zero entries, is returned uncached.
  if (bytes > maxBytes_ || maxEntries_ == 0) return texture;
  // With limits of 3 entries and 1000 bytes and a 200-byte texture, older entries go until at most
  // 2 remain, totalling at most 800 bytes; the checks above keep both subtractions from going
  // below zero.
  evictTo(maxEntries_ - 1, maxBytes_ - bytes);
  // The cache's own reference; the one from new goes to the caller.
  texture->retainRef();
  entries_.push_front(Entry{std::move(key), texture, bytes});
  index_.emplace(entries_.front().key, entries_.begin());
  bytes_ += bytes;
  return texture;
}

void CCLabelTextCache::setLimits(std::size_t maxEntries, std::size_t maxBytes) {
  maxEntries_ = maxEntries;
  maxBytes_ = maxBytes;
  // Lowered limits take effect at once by evicting from the oldest end.
  evictTo(maxEntries, maxBytes);
}

void CCLabelTextCache::clear() {
  while (!entries_.empty()) dropOldest();
}

void CCLabelTextCache::evictTo(std::size_t maxEntries, std::size_t maxBytes) {
  while (!entries_.empty() && (entries_.size() > maxEntries || bytes_ > maxBytes)) dropOldest();
}

void CCLabelTextCache::dropOldest() {
  // The index entry is erased while the list node that owns the key still exists, and the texture
  // pointer is copied out before pop_back destroys the entry.
  Entry& oldest = entries_.back();
  index_.erase(oldest.key);
  bytes_ -= oldest.bytes;
  CCTexture2D* texture = oldest.texture;
  entries_.pop_back();
  texture->releaseRef();
}

}  // namespace e2d
