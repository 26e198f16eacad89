#pragma once
// The store's and the rating prompt's part of the launch: the controller's
// purchases, the store observer, the rating prompt's launch notice and its
// significant events, put into the shell service hooks.
#include "game/app/ReceiptVerifier.h"

struct ProgramOptions;

// The verification settings of the launch's store observer: the
// environment's, then what the program's flags set (--verify-url). The
// store description file is host::setStoreFile's (--store).
VerifySettings& verifySettings();

// Takes the store and rating flags the command line gave; a store file
// replaces the store made so far.
void applyStoreOptions(const ProgramOptions& options);

// Fills the hooks; the controller hook, when set already, is wrapped so the
// controller it makes carries the purchases.
void registerStoreServices();

// The end of a run: waits for the rating prompt's checks still running, so
// that no worker is left using the user defaults or the path settings
// while the process ends and its statics are destroyed.
void endStoreServices();
