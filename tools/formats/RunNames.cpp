#include "tools/formats/RunNames.h"

namespace zarnformats {
namespace {

const char* infix(RunFile kind) { return kind == RunFile::kTemporary ? ".tmp-" : ".old-"; }

// A number as the writer writes one at text[at]: decimal digits, no leading
// zero, at most digits of them; at moves past it.
bool readNumber(const std::string& text, std::size_t& at, std::size_t digits) {
  const std::size_t start = at;
  while (at < text.size() && at - start < digits && text[at] >= '0' && text[at] <= '9') ++at;
  return at > start && text[start] != '0';
}

}  // namespace

std::string runName(const std::string& target, RunFile kind, long pid, unsigned count) {
  std::string name = target + infix(kind) + std::to_string(pid);
  return count == 0 ? name : name + "-" + std::to_string(count);
}

bool isRunName(const std::string& name, const std::string& target, RunFile kind) {
  const std::string start = target + infix(kind);
  if (name.compare(0, start.size(), start) != 0) return false;
  std::size_t at = start.size();
  // A PID fits in an int: 10 digits at most.
  if (!readNumber(name, at, 10)) return false;
  if (at == name.size()) return true;
  if (name[at] != '-') return false;
  ++at;
  return readNumber(name, at, 2) && at == name.size();
}

std::string runNamePattern(const std::string& target, RunFile kind) {
  return target + infix(kind) + "PID[-N]";
}

}  // namespace zarnformats
