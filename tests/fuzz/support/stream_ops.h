#pragma once
// Reads a game stream the way a fuzzer chooses: each step takes one byte from
// the stream itself and uses it to pick the next read (every kind of value,
// strings, skips and typed arrays), until a read runs past the end or the
// position reaches `stopAt`.
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"

#include <cstdint>
#include <cstdlib>

namespace zarnfuzz {

inline void readAsChosen(RVX::InputStream& stream, int64_t stopAt = INT64_MAX) {
  unsigned char scratch[64];
  while (!stream.failed() && stream.position() < stopAt) {
    const int choice = stream.readByte() & 0x0F;
    switch (choice) {
      case 0: stream.readBoolean(); break;
      case 1: stream.readUnsignedShort(); break;
      case 2: stream.readShort(); break;
      case 3: stream.readInt(); break;
      case 4: stream.readFloat(); break;
      case 5: stream.readBytes(scratch, static_cast<uint32_t>(stream.readByte() & 0x3F)); break;
      case 6: stream.skip(static_cast<uint32_t>(stream.readUnsignedShort())); break;
      case 7: delete[] stream.readUTF(); break;
      case 8: std::free(stream.readUTFMalloc()); break;
      default: {
        const int type = choice & 3;
        GameCanvas::deleteArray(GameCanvas::readArray(&stream, choice < 12 ? -1 : stream.readByte(), type),
                                type);
        break;
      }
    }
  }
}

}  // namespace zarnfuzz
