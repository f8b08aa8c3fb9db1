// Putting a finished file in place: the PDF is written to a temporary file beside its
// target, and only a complete file replaces the target.
#pragma once

#include <string>

namespace ocelot::inkwell {

// The path as the C library opens it (libharu writes through fopen).
std::string OpenablePath(const std::string& path);
// Moves temp_path over path, replacing it; on failure path is untouched and temp_path
// removed. False when it failed.
bool CommitFile(const std::string& temp_path, const std::string& path);

}  // namespace ocelot::inkwell
