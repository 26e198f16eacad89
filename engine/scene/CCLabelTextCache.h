#pragma once
// Rendered label texts kept as textures, so that a label whose text and
// looks have not changed since an earlier frame is not rasterised again.
//
// The game makes a new label for every string of every frame; without this
// each of them would render its text into a bitmap and upload it. An entry is
// keyed by everything that changes the pixels: the text, the font name and
// size, the box, both alignments, the fill colour, the outline and shadow
// (when on) and the pixel format the bitmap is uploaded in. The cache holds
// one reference on each texture it keeps; labels retain what they show, so
// evicting an entry never frees a texture still on screen.
//
// Bounded in memory: at most maxEntries textures and maxBytes bytes of pixel
// storage; the least recently used entries go first. A text whose texture is
// larger than maxBytes on its own is rendered but not kept. Failed renders
// are not kept either. Main thread only.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

namespace e2d {

class CCTexture2D;
struct CCTextDefinition;

class CCLabelTextCache {
 public:
  static constexpr std::size_t kDefaultMaxEntries = 1024;
  static constexpr std::size_t kDefaultMaxBytes = 16u * 1024u * 1024u;

  // The one cache, made on first use.
  static CCLabelTextCache* shared();
  // Releases every kept texture and the cache; the next shared() makes a new one.
  static void destroyShared();

  CCLabelTextCache();
  ~CCLabelTextCache();
  CCLabelTextCache(const CCLabelTextCache&) = delete;
  CCLabelTextCache& operator=(const CCLabelTextCache&) = delete;

  // A texture showing the text as the definition says, with one reference
  // that the caller owns. Never null: when rendering fails the texture is
  // empty, of size (0, 0).
  CCTexture2D* textureFor(const char* text, const CCTextDefinition& definition);

  // Evicts down to the new bounds at once.
  void setLimits(std::size_t maxEntries, std::size_t maxBytes);
  std::size_t maxEntries() const { return maxEntries_; }
  std::size_t maxBytes() const { return maxBytes_; }
  // Releases every kept texture; the counters stay.
  void clear();

  std::size_t entryCount() const { return index_.size(); }
  // Pixel storage of the kept textures.
  std::size_t byteSize() const { return bytes_; }
  // Requests answered from the cache, and texts rendered.
  uint64_t hits() const { return hits_; }
  uint64_t renders() const { return renders_; }

  // The key of a text rendered with a definition (exposed for tests).
  static std::string makeKey(const char* text, const CCTextDefinition& definition);

 private:
  struct Entry {
    std::string key;
    CCTexture2D* texture;  // one reference held
    std::size_t bytes;
  };
  using EntryList = std::list<Entry>;

  void evictTo(std::size_t maxEntries, std::size_t maxBytes);
  void dropOldest();

  EntryList entries_;  // most recently used first
  std::unordered_map<std::string, EntryList::iterator> index_;
  std::size_t maxEntries_;
  std::size_t maxBytes_;
  std::size_t bytes_;
  uint64_t hits_;
  uint64_t renders_;
};

}  // namespace e2d
