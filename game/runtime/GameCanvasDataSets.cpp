// Typed arrays and data sets of the canvas.
#include <cstring>
#include <string>

#include "engine/base/ArrayLength.h"
#include "engine/base/CCLog.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"
#include "game/runtime/OutputStream.h"
#include "game/runtime/PackItem.h"
#include "game/runtime/Vector.h"

namespace {

// The largest count an int16 count field can hold.
constexpr uint32_t kMaxArrayCount = 32767;

char* copyText(const char* text, size_t n) {
  char* s = new char[n + 1]();
  if (n) std::memcpy(s, text, n);
  return s;
}

char** readStrings(RVX::InputStream* stream, int count) {
  char** strings = new char*[count]();
  for (int i = 0; i < count; ++i) {
    char* s = stream->readUTF();
    strings[i] = s ? s : copyText("", 0);
  }
  return strings;
}

template <typename T>
T* readNumbers(RVX::InputStream* stream, int count) {
  T* values = new T[count]();
  for (int i = 0; i < count; ++i) {
    if constexpr (sizeof(T) == 4) {
      values[i] = stream->readInt();
    } else if constexpr (sizeof(T) == 2) {
      values[i] = static_cast<T>(stream->readShort());
    }
  }
  return values;
}

// Element count of a typed array of the given type; 0 for null or an
// unknown type.
uint32_t typedLength(const void* array, int type) {
  switch (type) {
    case kArrayStrings: return e2d::arrayLength(static_cast<char* const*>(array));
    case kArrayInt32: return e2d::arrayLength(static_cast<const int32_t*>(array));
    case kArrayInt16: return e2d::arrayLength(static_cast<const int16_t*>(array));
    case kArrayBytes: return e2d::arrayLength(static_cast<const int8_t*>(array));
    default: return 0;
  }
}

}  // namespace

void* GameCanvas::readArray(RVX::InputStream* stream, int count, int type) {
  if (!stream) return nullptr;
  if (count < 1) count = stream->readShort();
  if (count <= 0) return nullptr;
  switch (type) {
    case kArrayStrings: return readStrings(stream, count);
    case kArrayInt32: return readNumbers<int32_t>(stream, count);
    case kArrayInt16: return readNumbers<int16_t>(stream, count);
    case kArrayBytes: {
      int8_t* bytes = new int8_t[count]();
      stream->readBytes(bytes, static_cast<uint32_t>(count));
      return bytes;
    }
    default: return nullptr;
  }
}

bool GameCanvas::writeArray(RVX::OutputStream* stream, const void* array, int type) {
  if (!stream) return false;
  if (!array) {
    stream->writeShort(0);
    return true;
  }
  if (type < kArrayStrings || type > kArrayBytes) return true;
  uint32_t count = typedLength(array, type);
  if (count > kMaxArrayCount) {
    stream->markFailed();
    return false;
  }
  stream->writeShort(static_cast<int>(count));
  for (uint32_t i = 0; i < count; ++i) {
    switch (type) {
      case kArrayStrings: stream->writeUTF(static_cast<char* const*>(array)[i]); break;
      case kArrayInt32: stream->writeInt(static_cast<const int32_t*>(array)[i]); break;
      case kArrayInt16: stream->writeShort(static_cast<const int16_t*>(array)[i]); break;
      default: break;
    }
  }
  if (type == kArrayBytes) stream->writeBytes(array, count);
  return !stream->failed();
}

void GameCanvas::deleteArray(void* array, int type) {
  if (!array) return;
  switch (type) {
    case kArrayStrings: {
      char** strings = static_cast<char**>(array);
      uint32_t n = e2d::arrayLength(strings);
      for (uint32_t i = 0; i < n; ++i) delete[] strings[i];
      delete[] strings;
      break;
    }
    case kArrayInt32: delete[] static_cast<int32_t*>(array); break;
    case kArrayInt16: delete[] static_cast<int16_t*>(array); break;
    case kArrayBytes: delete[] static_cast<int8_t*>(array); break;
    default: break;
  }
}

namespace {

constexpr int kResDataSetsBin = 2;  // index in resFileNames

// One data set from the stream, in the list's layout. Strings or words per
// record of 0 or less mean records without that kind: nothing is read for
// it and the record's array is null.
void readDataSet(RVX::InputStream& in, Vector* list) {
  int columns = in.readShort();
  int records = in.readShort();
  list->append(GameCanvas::readArray(&in, columns, kArrayStrings));
  list->append(GameCanvas::readArray(&in, columns, kArrayInt32));
  int strings = in.readShort();
  int words = in.readShort();
  // A record count that runs past the file stops at its end.
  for (int r = 0; r < records && !in.failed(); ++r) {
    list->append(strings > 0 ? GameCanvas::readArray(&in, strings, kArrayStrings) : nullptr);
    list->append(words > 0 ? GameCanvas::readArray(&in, words, kArrayInt32) : nullptr);
  }
}

}  // namespace

const int32_t* GameCanvas::dataSetOffset(int n) const {
  const int32_t* offsets = offsetTable(kDataSetTable);
  if (n < 0 || static_cast<uint32_t>(n) >= e2d::arrayLength(offsets) || offsets[n] < 0) {
    return nullptr;
  }
  return &offsets[n];
}

PackRead GameCanvas::readDataSetFromPack(int n, Vector* list) {
  list->removeAll();
  const int32_t* offset = dataSetOffset(n);
  if (!offset) return PackRead::kNoOffset;
  // A set the file ends inside keeps the records read whole; one past its
  // end has none.
  const PackRead read = readPackItem(
      resFileNames[kResDataSetsBin], static_cast<uint64_t>(*offset),
      [list](RVX::InputStream& in) { readDataSet(in, list); }, [list] { releaseDataSet(list); });
  if (read == PackRead::kPastEnd) releaseDataSet(list);
  return read;
}

PackRead GameCanvas::loadDataSetLogged(int n, Vector* list) {
  const PackRead read = readDataSetFromPack(n, list);
  // A pack that cannot be read is logged by the stream.
  if (read != PackRead::kWhole && read != PackRead::kNoFile) {
    e2d::engineLog("%s", packItemFault(read, kDataSetTable, n, "data set " + std::to_string(n)).c_str());
  }
  return read;
}

void GameCanvas::ensureDataSets() {
  for (int n = 0; n < kDataSetCount; ++n) {
    Vector* list = *dataSetList(n);
    // A pack that cannot be read is said once, not once per set.
    if (list && list->size() == 0 && loadDataSetLogged(n, list) == PackRead::kNoFile) break;
  }
}

int GameCanvas::loadDataSet(int n, Vector* list) {
  if (!list) return 0;
  const PackRead read = loadDataSetLogged(n, list);
  return read == PackRead::kWhole || read == PackRead::kCut ? 1 : 0;
}

void GameCanvas::releaseDataSet(Vector* list) {
  if (!list) return;
  for (int i = 0; i < list->size(); ++i) {
    // Even elements (names, each record's strings) are string arrays; odd
    // ones (descriptors, each record's words) int32 arrays.
    deleteArray(list->at(i), i % 2 == 0 ? kArrayStrings : kArrayInt32);
  }
  list->removeAll();
}

int GameCanvas::accessDataSetField(Vector* set, int record, int column, int value,
                                   std::string* text, bool write) {
  if (!set || record < 0 || column < 0) return 0;
  int64_t e = 2 * static_cast<int64_t>(record) + 2;
  if (e + 1 >= set->size()) return 0;
  const int32_t* descriptors = static_cast<const int32_t*>(set->at(1));
  if (static_cast<uint32_t>(column) >= e2d::arrayLength(descriptors)) return 0;
  uint32_t d = static_cast<uint32_t>(descriptors[column]);
  uint32_t kind = d & 0xFF;
  uint32_t index = (d >> 8) & 0xFF;
  uint32_t shift = (d >> 16) & 0xFF;
  uint32_t width = (d >> 24) & 0xFF;

  if (kind == 0) {
    if (!text) return 0;
    char** strings = static_cast<char**>(set->at(static_cast<int>(e)));
    if (index >= e2d::arrayLength(strings)) return 0;
    if (write) {
      delete[] strings[index];
      strings[index] = copyText(text->data(), text->size());
    } else {
      text->assign(strings[index] ? strings[index] : "");
    }
    return 0;
  }

  int32_t* words = static_cast<int32_t*>(set->at(static_cast<int>(e + 1)));
  if (index >= e2d::arrayLength(words)) return 0;
  int32_t& word = words[index];
  uint32_t mask = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
  if (write) {
    if (width >= 32) {
      word = value;
    } else if (shift < 32) {
      // A field shifted wholly out of the word has no bits to change.
      uint32_t w = static_cast<uint32_t>(word);
      w = (w & ~(mask << shift)) | ((static_cast<uint32_t>(value) & mask) << shift);
      word = static_cast<int32_t>(w);
    }
    return 0;
  }
  // Arithmetic shift: past the word's top only copies of the sign remain.
  int32_t v = shift < 32 ? (word >> shift) : (word < 0 ? -1 : 0);
  if (width >= 32) return v;
  return static_cast<int32_t>(static_cast<uint32_t>(v) & mask);
}
