// File access for the native build (tests and tools on Linux).
#include "common/error.h"
#include "common/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ocelot {

namespace {
// The program builds Windows paths ("folder\\name"); on the test host a backslash is a
// folder separator too.
std::string Native(const std::string& path) {
  // Turns each backslash into a slash, so "folder\a.png" opens as "folder/a.png".
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Reads errno when called, so callers build the message before close() can change it.
std::string Reason(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}
}  // namespace

// Sizes the buffer from fstat, then reads until it is full. A read interrupted by a signal is
// retried. A file that shrank meanwhile stops the loop at end of file, and the buffer is then cut
// to the bytes actually read.
void ReadFileInto(const std::string& path, std::vector<std::uint8_t>& buffer) {
  const int fd = open(Native(path).c_str(), O_RDONLY);
  if (fd < 0) throw Error(Reason("Cannot open file", path));
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    const std::string reason = Reason("Cannot read file", path);
    close(fd);
    throw Error(reason);
  }
  buffer.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < buffer.size()) {
    const ssize_t n = read(fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string reason = Reason("Cannot read file", path);
      close(fd);
      throw Error(reason);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  buffer.resize(got);
}

bool FileExists(const std::string& path) {
  struct stat st{};
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsReadOnlyFile(const std::string& path) {
  struct stat st{};
  // Read-only here means the owner's write bit is clear; folders and missing paths never count as
  // read-only.
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

bool FolderExists(const std::string& path) {
  struct stat st{};
  return ::stat(Native(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Reads through a 64 KiB stack buffer, each piece capped at what max_bytes still allows, so the
// result never exceeds max_bytes; end of file ends it sooner.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t max_bytes) {
  const int fd = ::open(Native(path).c_str(), O_RDONLY);
  if (fd < 0) throw Error(Reason("Cannot open file", path));
  std::vector<std::uint8_t> out;
  std::uint8_t buf[65536];
  while (out.size() < max_bytes) {
    const std::size_t want = std::min(sizeof buf, max_bytes - out.size());
    const ssize_t n = ::read(fd, buf, want);
    if (n < 0) { ::close(fd); throw Error(Reason("Cannot read file", path)); }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

namespace {
// A write that returns zero counts as a failure, so the loop never spins without progress.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

void ReplaceFileContents(const std::string& path, const std::string& temp_path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(Native(temp_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The message names the file the caller asked for, never the temporary one.
  if (fd < 0) throw Error(Reason("Cannot write file", path));
  // fsync before rename puts the bytes on disk before the name points at them. errno is saved at
  // once because close() may change it.
  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!ok || ::rename(Native(temp_path).c_str(), Native(path).c_str()) != 0) {
    // A failed write or fsync reports its saved errno, and a failed rename reports its own. The
    // message is built before unlink, which could overwrite errno.
    errno = ok ? errno : saved;
    const std::string msg = Reason("Cannot write file", path);
    ::unlink(Native(temp_path).c_str());
    throw Error(msg);
  }
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw Error(Reason("Cannot create file", path));
  const bool ok = WriteAll(fd, bytes);
  ::close(fd);
  if (!ok) throw Error(Reason("Cannot write file", path));
}

// Also true when unlink fails but no file is there, for example when the path never existed.
bool RemoveFile(const std::string& path) { return ::unlink(Native(path).c_str()) == 0 || !FileExists(path); }

bool CreateFolder(const std::string& path) {
  return ::mkdir(Native(path).c_str(), 0755) == 0 || FolderExists(path);
}

// Makes the parents first: "a/b/c" creates "a", then "a/b", then "a/b/c", and only the last
// level's result is returned. An empty path gives false and an existing folder gives true. The
// slash > 0 test keeps "/x" from recursing into an empty path.
bool CreateFolders(const std::string& path) {
  if (path.empty() || FolderExists(path)) return !path.empty();
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string::npos && slash > 0) CreateFolders(path.substr(0, slash));
  return CreateFolder(path);
}

}  // namespace ocelot
