#pragma once
// Whether the network counts as reachable: the one answer the shell's
// reachability checks get (there is no cellular link on this platform, so a
// reachable network is always the other kind). A process-wide setting with
// these sources, first match wins: a value set with setNetworkReachable (the
// command-line flag), the environment ZARN_NETWORK ("on" or "off"), on.
// Safe from any thread.
namespace host {

bool networkReachable();
void setNetworkReachable(bool reachable);
// Forgets the value set above; tests use it between cases.
void resetNetworkReachable();

}  // namespace host
