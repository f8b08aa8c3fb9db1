// Memory-backed file functions for minizip: archives are built and read in memory, so
// all file access stays with file_io (ANSI paths, whole-file replace, read limits).
#pragma once

#include <cstdint>
#include <vector>

#include <ioapi.h>

namespace ocelot::settings {

// The bytes of one archive. Writing starts from empty; reading sees bytes as they are.
struct ZipMemory {
  std::vector<std::uint8_t> bytes;
};

// File functions over memory; the name minizip passes to open is ignored. memory must
// outlive every archive opened with them.
zlib_filefunc64_def ZipMemoryFunctions(ZipMemory& memory);

}  // namespace ocelot::settings
