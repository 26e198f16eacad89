#pragma once
// What the shell shares with the game: the plain functions through which
// game code asks the platform for something (a purchase, a restore, an
// alert, the server's date, a rating event) and the globals the shell
// answers through. Game code never holds a shell object; the functions
// reach the shell's controller (game/app/ShellBridge.h) and do nothing
// while there is none.

// The pending platform event, 0 for none; written by the store, rating and
// alert callbacks, answered and set back to 0 by the game layer.
extern int eventCode;
// The server's day of month from the last date fetch: 0 before any fetch,
// kNoServerDay when the server did not answer.
extern int serverDay;
constexpr int kNoServerDay = 11111;
// Whether a serverDay value is a day the server gave.
inline bool isKnownServerDay(int day) { return day != 0 && day != kNoServerDay; }
// The pay id (0-17) the controller's purchase reads; written only by
// platformPayForProduct.
extern int payProductIndex;
// Logged at launch; nothing writes it, so it stays 0.
extern int cdataDay;
// Offer-wall points the shell collected; the game layer takes them.
extern int adWallAmount;
// Significant events counted for the rating prompt.
extern int significantEventCount;

// The online game service's achievement identifiers: row i holds
// "zarn2_chs_acv_" and the two-digit number i + 1, zero-padded to 50 bytes.
constexpr int kAchievementCount = 40;
constexpr int kAchievementIdSize = 50;
extern const char achievementIds[kAchievementCount][kAchievementIdSize];
// Index of the first row equal to the identifier, byte for byte; -1 when
// none is (or the identifier is null).
int achievementIndexForId(const char* identifier);

// Controller-bound requests: each does nothing while no controller exists.
void platformPayForProduct(int payId);  // payProductIndex = payId, then the purchase
void platformPayForRestore();
void platformStopWaiting();
void platformShowBuySuccess();
void platformShowRestoreSuccess();
void platformShowRestoreFailed();
void platformShowRewardSuccess();
void platformShowRewardSuccessDiamond();
void platformShowVideo();
// Fetches the server's date into serverDay (blocking).
void platformFetchServerTime();

// Counts one significant event and asks the rating prompt, when one
// exists, to show its alert. Needs no controller.
void platformSignificantEvent();
// Returns the navigation to its root view; there is no navigation
// controller, so nothing happens.
void platformPopToRoot();
// Logs "getCurrentDay, CdataDay is <cdataDay> ".
void platformLogCurrentDay();
