#pragma once
// The drawing port's frame case of the frame benchmark.

constexpr int kBenchWidth = 568;
constexpr int kBenchHeight = 320;

// Prints the rebuilt and standing frame times of the port's frame. Needs the
// headless context current with a pixel projection of kBenchWidth x
// kBenchHeight.
void runPortFrameCase(int frames, int rounds);
