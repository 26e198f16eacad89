/*
 * Reads one text from a language folder's pack by stepping over its head. The count of offset
 * tables comes from the header's top byte, and each table is read and freed at once. The note is
 * skipped next, then the whole strings array is read, one entry is copied out, and the array is
 * freed.
 */
#include "game/runtime/PackTexts.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/ArrayLength.h"
#include "game/runtime/GameCanvas.h"
#include "game/runtime/InputStream.h"

std::string packTextOf(const char* folder, int text) {
  RVX::InputStream in;
  if (!in.openResource(folder, resFileNames[0])) return "";
  // The pack's head: its offset tables and its note, then the texts.
  const int header = in.readInt();
  // The top byte is taken as signed: a header of 0x03… gives 3 tables, and one of 0xFF… gives -1,
  // clamped to 0.
  const int tables = std::max(0, static_cast<int>(static_cast<int8_t>(static_cast<uint32_t>(header) >> 24)));
  for (int i = 0; i < tables && !in.failed(); ++i) {
    GameCanvas::deleteArray(GameCanvas::readArray(&in, 0, kArrayInt32), kArrayInt32);
  }
  delete[] in.readUTF();
  if (in.failed()) return "";
  auto** texts = static_cast<char**>(GameCanvas::readArray(&in, 0, kArrayStrings));
  std::string result;
  // An index outside the array or a null entry leaves the result empty.
  if (!in.failed() && text >= 0 && static_cast<uint32_t>(text) < e2d::arrayLength(texts) && texts[text]) {
    result = texts[text];
  }
  GameCanvas::deleteArray(texts, kArrayStrings);
  return result;
}
