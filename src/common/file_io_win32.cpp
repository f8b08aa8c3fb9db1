// File access for the Windows build: ANSI paths straight to the Win32 file API.
#include "common/error.h"
#include "common/file_io.h"

#include <algorithm>

#include <windows.h>

namespace ocelot {

namespace {
// FormatMessageA returns the text's length. The trailing line break and spaces are trimmed, and a
// code the system has no text for, such as 5, becomes "error 5".
std::string SystemMessage(DWORD code) {
  char buf[512] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, buf,
                           sizeof buf, nullptr);
  std::string s(buf, n);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s.empty() ? "error " + std::to_string(code) : s;
}

std::string Reason(const std::string& what, const std::string& path, DWORD code) {
  return what + " \"" + path + "\": " + SystemMessage(code);
}

// Closes the handle when it goes out of scope, so every throw below releases the file. close()
// releases it early and marks it invalid, so the destructor then does nothing.
class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() { if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  void close() { if (valid()) CloseHandle(h_); h_ = INVALID_HANDLE_VALUE; }
 private:
  HANDLE h_;
};

bool WriteAll(HANDLE h, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD n = 0;
    // WriteFile takes a DWORD count, so the bytes go in pieces of at most 1 MiB. A write of zero
    // bytes counts as failure, so the loop always progresses.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(h, bytes.data() + done, want, &n, nullptr) || n == 0) return false;
    done += n;
  }
  return true;
}
}  // namespace

bool FileExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnlyFile(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) && (a & FILE_ATTRIBUTE_READONLY);
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t max_bytes) {
  // Sharing read and write lets a file that another program holds open still be read.
  FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) throw Error(Reason("Cannot open file", path, GetLastError()));
  // Read straight into a buffer of the file's size (images run to megabytes); a file that
  // grows meanwhile is read on in pieces, one that shrinks is cut where it ends.
  std::vector<std::uint8_t> out;
  LARGE_INTEGER size{};
  // When the size is zero or cannot be read, reading starts from an empty buffer. Otherwise the
  // file's size is capped at max_bytes.
  if (GetFileSizeEx(f.get(), &size) && size.QuadPart > 0)
    out.resize(static_cast<std::size_t>(std::min<unsigned long long>(static_cast<unsigned long long>(size.QuadPart),
                                                                      max_bytes)));
  std::size_t got = 0;
  constexpr std::size_t kPiece = 1 << 20;
  for (;;) {
    // A full buffer grows by half its size, but at least 64 KiB, capped at max_bytes. A 1 MiB file
    // read to its end grows to 1.5 MiB for one more read; that read returns 0 and ends the loop
    // unless the file grew.
    if (got == out.size()) {
      if (out.size() >= max_bytes) break;
      out.resize(std::min(max_bytes, out.size() + std::max<std::size_t>(kPiece / 16, out.size() / 2)));
    }
    DWORD n = 0;
    // Each ReadFile asks for at most 64 MiB, which fits a DWORD.
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(out.size() - got, 64u << 20));
    if (!ReadFile(f.get(), out.data() + got, want, &n, nullptr))
      throw Error(Reason("Cannot read file", path, GetLastError()));
    if (n == 0) break;
    got += n;
  }
  // Drops the unused growth.
  out.resize(got);
  return out;
}

void ReadFileInto(const std::string& path, std::vector<std::uint8_t>& buffer) {
  FileHandle f(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) throw Error(Reason("Cannot open file", path, GetLastError()));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(f.get(), &size)) throw Error(Reason("Cannot read file", path, GetLastError()));
  // Files larger than half the address space are refused with ErrorKind::Limit before any memory
  // is reserved.
  if (static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX / 2)
    throw Error(ErrorKind::Limit, "The file \"" + path + "\" is too large.");
  buffer.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t got = 0;
  while (got < buffer.size()) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - got, 64u << 20));
    if (!ReadFile(f.get(), buffer.data() + got, want, &n, nullptr))
      throw Error(Reason("Cannot read file", path, GetLastError()));
    if (n == 0) break;  // it shrank meanwhile
    got += n;
  }
  buffer.resize(got);
}

void ReplaceFileContents(const std::string& path, const std::string& temp_path, std::span<const std::uint8_t> bytes) {
  // Share mode 0 keeps other programs off the temporary file while it is written.
  FileHandle f(CreateFileA(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
  // The message names the file the caller asked for, never the temporary one.
  if (!f.valid()) throw Error(Reason("Cannot write file", path, GetLastError()));
  bool ok = WriteAll(f.get(), bytes) && FlushFileBuffers(f.get());
  // The error code is taken before close(), which could replace the last error.
  DWORD code = ok ? 0 : GetLastError();
  // The handle, opened with no sharing, is closed before the move renames the file.
  f.close();
  // The move runs only after a full write and flush. MOVEFILE_REPLACE_EXISTING puts it over the
  // old file, and MOVEFILE_WRITE_THROUGH returns only once the move is on disk.
  if (ok && !MoveFileExA(temp_path.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ok = false;
    code = GetLastError();
  }
  if (!ok) {
    // Only the temporary file is deleted; the target keeps its old content.
    DeleteFileA(temp_path.c_str());
    throw Error(Reason("Cannot write file", path, code));
  }
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  FileHandle f(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) throw Error(Reason("Cannot create file", path, GetLastError()));
  if (!WriteAll(f.get(), bytes)) throw Error(Reason("Cannot write file", path, GetLastError()));
}

// Also true when the delete fails but no file is left at the path.
bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) || !FileExists(path); }

bool CreateFolder(const std::string& path) {
  return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

// Parents are made first and their results ignored; this level's CreateFolder decides the result.
// For "c:\a" the recursion stops before "c:".
bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  if (FolderExists(path)) return true;
  const auto slash = path.find_last_of("\\/");
  // Stop at a drive root ("c:") or a share name; those are never created.
  if (slash != std::string::npos && slash > 0 && path[slash - 1] != ':' && path[slash - 1] != '\\')
    CreateFolders(path.substr(0, slash));
  return CreateFolder(path);
}

}  // namespace ocelot
