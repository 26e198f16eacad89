#pragma once
// Writing a finished file so that it is never seen half written: the bytes go to
// a temporary file in the same folder, are flushed to disk, and the temporary
// file is then renamed over the target.
#include <string>

#include "tools/formats/ByteWriter.h"

namespace zarnformats {

// Creates missing parent folders. Throws FormatError on any failure, after
// removing the temporary file; the target is then left as it was.
void writeFileAtomic(const std::string& path, const Bytes& bytes);

}  // namespace zarnformats
