#pragma once
// The names a run that writes a set gives its own files beside each target:
// TARGET.tmp-PID for the new file and TARGET.old-PID for the old file's
// second name, with "-N" (1 to 99) after the PID where that name is taken.
// A record of a set is trusted only where it names such files beside its
// own targets, and a path is refused where a name beside it would not fit.
#include <cstddef>
#include <string>

namespace zarnformats {

// The most bytes one part of a path holds on the file systems written to.
inline constexpr std::size_t kNameLimit = 255;
// The last count a run tries after its PID before it gives up.
inline constexpr unsigned kLastNameCount = 99;
// The most bytes a run's name adds to its target's: ".old-", the largest
// PID Linux gives (4194304, 7 digits), "-99".
inline constexpr std::size_t kLongestRunSuffix = 5 + 7 + 3;

enum class RunFile { kTemporary, kAside };

// The name of that kind the run of pid gives target's file: with "-count"
// after the PID unless count is 0.
std::string runName(const std::string& target, RunFile kind, long pid, unsigned count);

// Whether name is one that a run (of any PID, with any count) gives
// target's file of that kind.
bool isRunName(const std::string& name, const std::string& target, RunFile kind);

// How a message shows the names of that kind beside target: "TARGET.tmp-PID[-N]".
std::string runNamePattern(const std::string& target, RunFile kind);

}  // namespace zarnformats
