// The temporary PDF renamed over its target, written through to the disk.
#include "inkwell/file_commit.h"

#include <windows.h>

namespace ocelot::inkwell {

std::string OpenablePath(const std::string& path) { return path; }

bool CommitFile(const std::string& temp_path, const std::string& path) {
  if (MoveFileExA(temp_path.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileA(temp_path.c_str());
  return false;
}

}  // namespace ocelot::inkwell
