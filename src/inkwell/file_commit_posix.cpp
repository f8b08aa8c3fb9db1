// The same natively, for the portable tests: Windows separators become '/'.
#include "inkwell/file_commit.h"

#include <cstdio>

namespace ocelot::inkwell {

std::string OpenablePath(const std::string& path) {
  std::string native = path;
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

bool CommitFile(const std::string& temp_path, const std::string& path) {
  if (std::rename(OpenablePath(temp_path).c_str(), OpenablePath(path).c_str()) == 0) return true;
  std::remove(OpenablePath(temp_path).c_str());
  return false;
}

}  // namespace ocelot::inkwell
