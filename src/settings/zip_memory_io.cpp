// minizip's file functions over a byte vector.
#include "settings/zip_memory_io.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace ocelot::settings {

namespace {

// One open of an archive: its own read/write position into the shared ZipMemory bytes, and
// `failed`, set when a write could not grow the vector and reported through TestError.
struct Stream {
  ZipMemory* memory;
  std::size_t pos = 0;
  bool failed = false;
};

// nothrow new gives null instead of throwing through minizip's C code when memory runs out.
voidpf ZCALLBACK Open(voidpf opaque, const void* /*name*/, int mode) {
  auto* memory = static_cast<ZipMemory*>(opaque);
  // A new archive starts empty; minizip opens for writing only to create one.
  if (mode & ZLIB_FILEFUNC_MODE_CREATE) memory->bytes.clear();
  return new (std::nothrow) Stream{memory};
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buf, uLong size) {
  auto* s = static_cast<Stream*>(stream);
  const auto& bytes = s->memory->bytes;
  // At or past the end nothing is read; otherwise n is the smaller of the request and what
  // remains, so 10 bytes left and 64 asked copies 10.
  if (s->pos >= bytes.size()) return 0;
  const std::size_t n = std::min<std::size_t>(size, bytes.size() - s->pos);
  std::memcpy(buf, bytes.data() + s->pos, n);
  s->pos += n;
  return static_cast<uLong>(n);
}

uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buf, uLong size) {
  auto* s = static_cast<Stream*>(stream);
  auto& bytes = s->memory->bytes;
  try {
    // A write after a seek back overwrites bytes in place; the vector grows only when the write
    // reaches past its end.
    if (bytes.size() < s->pos + size) bytes.resize(s->pos + size);
  } catch (const std::bad_alloc&) {
    // A failed resize writes nothing, returns 0 bytes and leaves the flag set for TestError.
    s->failed = true;
    return 0;
  }
  std::memcpy(bytes.data() + s->pos, buf, size);
  s->pos += size;
  return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->pos; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* s = static_cast<Stream*>(stream);
  const std::size_t size = s->memory->bytes.size();
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->pos; break;
    case ZLIB_FILEFUNC_SEEK_END: base = size; break;
    default: return -1;
  }
  // A position outside the bytes is refused, as a damaged archive's offsets may ask.
  const std::uint64_t target = base + offset;
  // A target equal to the size is allowed, so writing can continue at the end; only a position
  // beyond it is refused.
  if (target > size) return -1;
  s->pos = static_cast<std::size_t>(target);
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf stream) {
  // Only the stream is freed; the bytes stay in ZipMemory for the caller.
  delete static_cast<Stream*>(stream);
  return 0;
}

int ZCALLBACK TestError(voidpf, voidpf stream) { return static_cast<Stream*>(stream)->failed ? 1 : 0; }

}  // namespace

zlib_filefunc64_def ZipMemoryFunctions(ZipMemory& memory) {
  // Value-initialised, so every callback not set below stays null.
  zlib_filefunc64_def f{};
  f.zopen64_file = &Open;
  f.zread_file = &Read;
  f.zwrite_file = &Write;
  f.ztell64_file = &Tell;
  f.zseek64_file = &Seek;
  f.zclose_file = &Close;
  f.zerror_file = &TestError;
  f.opaque = &memory;
  return f;
}

}  // namespace ocelot::settings
