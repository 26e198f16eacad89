#pragma once
// SIGINT and SIGTERM as a quit request the run loop polls, so the program
// ends its engine and exits normally instead of being killed mid-frame.
namespace host {

// Installs the handlers (again: no change). The request starts cleared.
void watchQuitSignals();
// Puts the default handlers back and clears the request.
void unwatchQuitSignals();
// Whether a signal asked the program to quit since the handlers were
// installed.
bool quitSignalled();

}  // namespace host
