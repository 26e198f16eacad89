#pragma once
// What the shell shares with the game through globals: the server's day
// and the rating prompt's event count.

// The server's day of month; 11111 while no answer came.
extern int serverDay;
// Significant events counted for the rating prompt.
extern int significantEventCount;
// Counts one significant event for the rating prompt.
void platformSignificantEvent();
