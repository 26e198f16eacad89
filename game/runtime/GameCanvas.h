#pragma once
// The one central game object. This header holds the canvas's typed arrays
// and data sets; the rest of the canvas grows around them.
//
// Typed arrays are plain arrays made with the program-wide new[], which
// records their length in front of the first element:
//   type 0  char**   strings, each a new char[] ending in a zero byte
//   type 1  int32_t*
//   type 2  int16_t*
//   type 3  int8_t*  raw bytes
// On a stream a typed array is an int16 count followed by the elements; a
// string element is an unsigned 16-bit length and that many bytes.
//
// A data set is a Vector of typed arrays: element 0 the column names
// (strings), element 1 the column descriptors (int32), then for record r
// element 2r + 2 its strings and element 2r + 3 its integer words.
// Descriptor bits: 0-7 kind (0 string, else integer), 8-15 index (string
// slot or word), 16-23 shift, 24-31 width (32 or more: the whole word).
#include <cstdint>
#include <string>

class Vector;
namespace RVX {
class Graphics;
class InputStream;
class OutputStream;
}  // namespace RVX

enum TypedArrayType { kArrayStrings = 0, kArrayInt32 = 1, kArrayInt16 = 2, kArrayBytes = 3 };

class GameCanvas {
 public:
  // Reads a typed array. A count below 1 means the count comes first on the
  // stream as an int16; a count of 0 or less then gives null, as does an
  // unknown type (nothing read). A string of length 0 becomes "".
  static void* readArray(RVX::InputStream* stream, int count, int type);
  // Writes the int16 element count and the elements; a null array writes the
  // count 0; an unknown type writes nothing. An array longer than 32,767
  // elements cannot be counted: nothing is written, the stream is marked
  // failed and the answer is false.
  static bool writeArray(RVX::OutputStream* stream, const void* array, int type);
  // Releases a typed array made by readArray (strings included).
  static void deleteArray(void* array, int type);

  // Replaces the content of list by data set n of "resDataSets.bin", found
  // at entry n of offset table 1. The list's old elements are not released.
  // 1 on success; 0 (and an empty list) when the offset or the file is
  // missing.
  int loadDataSet(int n, Vector* list);
  // Releases every array of a loaded data set and empties the list.
  static void releaseDataSet(Vector* list);

  // Reads or writes one cell. Integer columns answer their value on read;
  // string columns copy the slot into *text on read or store *text into it
  // on write (nothing without text) and answer 0. A record, column or
  // descriptor index that is out of range reads 0 and writes nothing.
  static int accessDataSetField(Vector* set, int record, int column, int value, std::string* text,
                                bool write);

  // The offset tables of "res.bin" (int32 arrays; table 1 locates the data
  // sets in "resDataSets.bin").
  int32_t** pOffsetTables = nullptr;

  // ---- drawing and text ------------------------------------------------
  // Texts (GameCanvasText.cpp). Texts are UTF-8; outputs go into the
  // caller's array, at most capacity entries.

  // Fills placeholders: '%' and a digit d give args[d] (nothing when d is
  // not below argCount), '%' and any other character give that character;
  // a '%' at the very end is dropped.
  static std::string formatText(const char* text, const char* const* args, int argCount);
  // Line n (from 0) of a text split at '\n'; "" past the last line. A
  // trailing '\n' adds no line.
  static std::string getLine(const char* text, int n);
  // Wraps a text to a pixel width measured with the port's measuring font;
  // '\n' and '$' break and are dropped. With skipMarks colour marks take no
  // room; measureWhole measures each candidate line, else each character
  // counts on its own. At most 2,499 characters are wrapped and a line
  // breaks at 249. Answers the number of lines stored (at least one when
  // capacity allows).
  int wrapText(const char* text, int width, bool skipMarks, int firstOffset, bool measureWhole,
               std::string* outLines, int capacity);
  // Cuts a text at each separator; the rest (maybe empty) is the last
  // piece. Answers the number of pieces stored.
  static int splitString(const char* text, char separator, std::string* outPieces, int capacity);
  // A text at opacity 255.
  static void drawString(const char* text, int x, int y, RVX::Graphics* graphics, int colour,
                         int anchor);
  // The text over four diagonal copies in the outline colour.
  static void drawStringOutlinedDiagonal(const char* text, int x, int y, RVX::Graphics* graphics,
                                         int colour, int outlineColour, int anchor);
  // ---- end of drawing and text -----------------------------------------
};
