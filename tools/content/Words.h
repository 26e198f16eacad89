#pragma once
// The words the pictures carry, in both languages: each picture is drawn with
// its English word in res_En/ and the Chinese one in res_Chs/.
#include <string>

namespace zarncontent {

struct PictureWord {
  const char* english;
  const char* chinese;
};

// Every word of the table, for the checks.
const PictureWord* pictureWords(int* count);
// The word as one language's pictures show it: the Chinese of an English
// word in the table, any other text (marks, numbers) as it stands.
std::string pictureWord(const std::string& english, bool englishPictures);

}  // namespace zarncontent
