#pragma once
// The program `zarn`: flags, start-up, the run loop and the orderly end.
// main() calls runProgram; tests call it in-process.

// Exit codes: 0 after a normal end (frames done, window closed, SIGINT or
// SIGTERM) and for --help; 1 when the resources or the surface are
// missing (a line says why); 2 for a bad command line (usage follows).
int runProgram(int argc, const char* const* argv);
