#pragma once
// The server day: the day of the month of a web server's clock moved on by
// eight hours, read from the "Date" header of its answer.
#include <ctime>
#include <string>

// The server's clock plus 28,800 seconds, split in UTC, from an HTTP date
// "Www, DD Mon YYYY HH:MM:SS GMT" (read in UTC); false, with `out` left
// alone, for null or any other text.
bool shiftedServerClock(const std::string* header, std::tm* out);

