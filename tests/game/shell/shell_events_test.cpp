// The one writer of eventCode for shell callbacks: an unanswered purchase,
// reward or restore is not wiped by a dismissal, a wait or a check's end.
#include <gtest/gtest.h>

#include "game/app/ShellEvents.h"
#include "game/runtime/ShellServices.h"

namespace {

struct EventCase {
  int pending;
  int posted;
  int result;
};

TEST(ShellEventsTest, PendingAnswersSurviveMinorCodes) {
  const EventCase cases[] = {
      {0, 1, 1},  {0, 2, 2},  {1, 2, 2},  {2, 0, 0},  {1, 3, 3},  {0, 9, 9},  {7, 0, 0},  {7, 2, 2},
      {3, 0, 3},  {3, 1, 3},  {3, 2, 3},  {5, 0, 5},  {5, 2, 5},  {9, 2, 9},  {9, 0, 9},  {10, 1, 10},
      {10, 2, 10}, {3, 9, 9}, {9, 10, 10}, {5, 7, 7}, {3, 5, 5},
  };
  for (const EventCase& c : cases) {
    eventCode = c.pending;
    postShellEvent(c.posted);
    EXPECT_EQ(eventCode, c.result) << c.pending << " then " << c.posted;
  }
  eventCode = 0;
}

}  // namespace
