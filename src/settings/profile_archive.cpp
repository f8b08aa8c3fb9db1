// Profile archives through minizip, built and read in memory.
#include "settings/profile_archive.h"

#include <array>
#include <ctime>
#include <optional>

#include <unzip.h>
#include <zip.h>

#include "common/error.h"
#include "common/file_io.h"
#include "common/scope_exit.h"
#include "common/text.h"
#include "settings/password_file.h"
#include "settings/settings_file.h"
#include "settings/settings_record.h"
#include "settings/zip_memory_io.h"

namespace ocelot::settings {

namespace {

// Deflate at zlib's highest compression level.
constexpr int kCompressionLevel = 9;
constexpr uLong kArchiveAttribute = 0x20;
// Entries are decompressed in pieces of this size, so the size limit is checked before each
// append.
constexpr std::size_t kCopyChunk = 16 * 1024;

// The files a profile can hold, as they are named in the working folder.
struct ProfileFile {
  const char* name;
  std::size_t max_bytes;
};
// The settings record must stay first, because IsSettingsRecord and DropLockWithoutPassword find
// it by address as &kProfileFiles[0]. Each max_bytes caps what ReadEntry accepts for that name.
constexpr std::array<ProfileFile, 3> kProfileFiles = {{
    {kSettingsFileName, kSettingsRecordSize},
    {kJpegSettingsFileName, kMaxJpegSettingsBytes},
    {kPrinterSetupSettingsFileName, kMaxPrinterSetupBytes},
}};

// Splits on either kind of slash, so "a/b\c.ini" gives "c.ini". A path with no slash is returned
// whole.
std::string_view FileNamePart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Local time in minizip's form: the year is full (tm_year + 1900) and the month stays zero-based.
// If localtime fails, every field stays zero.
tm_zip Now() {
  const std::time_t t = std::time(nullptr);
  const std::tm* local = std::localtime(&t);
  tm_zip z{};
  if (!local) return z;
  z.tm_sec = static_cast<uInt>(local->tm_sec);
  z.tm_min = static_cast<uInt>(local->tm_min);
  z.tm_hour = static_cast<uInt>(local->tm_hour);
  z.tm_mday = static_cast<uInt>(local->tm_mday);
  z.tm_mon = static_cast<uInt>(local->tm_mon);
  z.tm_year = static_cast<uInt>(local->tm_year + 1900);
  return z;
}

// Reads the whole file, then adds it as a deflated entry named by ZipEntryName. The negative
// window bits request the raw deflate stream that zip entries hold.
void AddEntry(zipFile zip, const std::string& path, const tm_zip& when) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  zip_fileinfo info{};
  info.tmz_date = when;
  info.external_fa = kArchiveAttribute;
  const std::string name = ZipEntryName(path);
  if (zipOpenNewFileInZip3_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kCompressionLevel,
                              0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0) != ZIP_OK)
    throw Error("Cannot add \"" + path + "\" to the archive");
  // An empty file writes nothing but is still opened and closed as an entry. The entry is closed
  // before either failure is reported.
  const int written =
      bytes.empty() ? ZIP_OK : zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
  if (zipCloseFileInZip(zip) != ZIP_OK || written != ZIP_OK) throw Error("Cannot add \"" + path + "\" to the archive");
}

// Matches on the file name alone, ignoring folders and case, so an entry stored under any folder
// still maps to its working-folder file. Other entries give nullptr and are skipped.
const ProfileFile* ProfileFileOf(std::string_view entry_name) {
  const std::string_view name = FileNamePart(entry_name);
  for (const ProfileFile& f : kProfileFiles)
    if (EqualsIgnoreCase(name, f.name)) return &f;
  return nullptr;
}

// The current entry's bytes, read with the limit whatever its header claims; nothing
// when it is larger, encrypted, or does not decompress to its checksum.
std::optional<std::vector<std::uint8_t>> ReadEntry(unzFile unz, const unz_file_info64& info, std::size_t max_bytes) {
  // Bit 0 of the general-purpose flag marks an encrypted entry. Such entries are refused rather
  // than read.
  if (info.flag & 1) return std::nullopt;  // encrypted
  if (unzOpenCurrentFile(unz) != UNZ_OK) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::array<std::uint8_t, kCopyChunk> chunk{};
  bool ok = true;
  for (;;) {
    const int n = unzReadCurrentFile(unz, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (n < 0) { ok = false; break; }
    if (n == 0) break;
    // The check comes before the append, so out never grows past max_bytes, whatever the header's
    // size claims.
    if (out.size() + static_cast<std::size_t>(n) > max_bytes) { ok = false; break; }
    out.insert(out.end(), chunk.begin(), chunk.begin() + n);
  }
  // The checksum is verified only when the whole entry was read.
  if (unzCloseCurrentFile(unz) != UNZ_OK) ok = false;
  // A read error, an oversize entry or a failed close (checksum) all give nothing.
  if (!ok) return std::nullopt;
  return out;
}

struct Extracted {
  const ProfileFile* file;
  std::vector<std::uint8_t> bytes;
};

// The profile files of the archive, or nothing when it is not a readable archive.
std::optional<std::vector<Extracted>> ReadProfileEntries(ZipMemory& memory) {
  zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
  unzFile unz = unzOpen2_64("", &functions);
  if (!unz) return std::nullopt;
  ScopeExit close([&] { unzClose(unz); });
  std::vector<Extracted> found;
  // Room for the longest name a zip header can hold, which has a 16-bit length, plus the
  // terminator.
  std::vector<char> name(0x10000 + 1);
  for (int at = unzGoToFirstFile(unz); at != UNZ_END_OF_LIST_OF_FILE; at = unzGoToNextFile(unz)) {
    // A broken directory entry rejects the whole archive, not just that entry.
    if (at != UNZ_OK) return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(unz, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
      return std::nullopt;
    const ProfileFile* file = ProfileFileOf(name.data());
    if (!file) continue;
    auto bytes = ReadEntry(unz, info, file->max_bytes);
    // One unreadable profile entry rejects the archive, so a partial profile is never extracted.
    if (!bytes) return std::nullopt;
    // A later entry of the same name replaces an earlier one, as extracting both would.
    std::erase_if(found, [&](const Extracted& e) { return e.file == file; });
    found.push_back({file, std::move(*bytes)});
  }
  return found;
}

// True only when a settings entry exists and is exactly one record long. An archive without one is
// not a profile.
bool IsSettingsRecord(const std::vector<Extracted>& entries) {
  for (const Extracted& e : entries)
    if (e.file == &kProfileFiles[0]) return e.bytes.size() == kSettingsRecordSize;
  return false;
}

// A record from another machine may lock the tray where no password file exists; that
// lock could never be opened, so it is kept only when "iconpw.dat" is here.
void DropLockWithoutPassword(std::vector<Extracted>& entries, const std::string& working_folder) {
  if (PasswordFileExists(working_folder)) return;
  for (Extracted& e : entries) {
    if (e.file != &kProfileFiles[0]) continue;
    SettingsRecord record = DecodeSettings(e.bytes);
    // A record with TrayPassword already 0 is left as it is. Otherwise it is decoded, the field is
    // zeroed, and the bytes are re-encoded in place.
    if (record.TrayPassword == 0) return;
    record.TrayPassword = 0;
    const auto bytes = EncodeSettings(record);
    e.bytes.assign(bytes.begin(), bytes.end());
  }
}

// The temporary beside each target, its name plus ".new". It is used both for the new content and
// for restoring old content.
std::string TempPathOf(const std::string& working_folder, const ProfileFile& file) {
  return JoinPath(working_folder, std::string(file.name) + ".new");
}

// Replaces the files one by one; when one cannot be written, those already replaced get
// their old content back (or are removed when they did not exist).
bool ReplaceProfileFiles(const std::string& working_folder, const std::vector<Extracted>& entries) {
  struct Previous {
    std::string path;
    const ProfileFile* file;
    std::optional<std::vector<std::uint8_t>> bytes;
  };
  std::vector<Previous> previous;
  try {
    for (const Extracted& e : entries) {
      const std::string path = JoinPath(working_folder, e.file->name);
      // Every old content is read before anything is written, so a read failure returns false with
      // the folder unchanged.
      previous.push_back({path, e.file, FileExists(path) ? std::optional(ReadFileBytes(path)) : std::nullopt});
    }
  } catch (const Error&) {
    return false;  // nothing written yet
  }
  // done counts the files fully replaced. When a replacement throws, only the files before it are
  // put back.
  std::size_t done = 0;
  try {
    for (; done < entries.size(); ++done)
      ReplaceFileContents(previous[done].path, TempPathOf(working_folder, *entries[done].file), entries[done].bytes);
    return true;
  } catch (const Error&) {
    for (std::size_t i = 0; i < done; ++i) {
      try {
        // A file that existed gets its old bytes back, and one that did not is removed. A failing
        // restore is caught so the remaining files are still tried.
        if (previous[i].bytes)
          ReplaceFileContents(previous[i].path, TempPathOf(working_folder, *previous[i].file), *previous[i].bytes);
        else
          RemoveFile(previous[i].path);
      } catch (const Error&) {
        // Putting back is all we can try; the rest are still restored.
      }
    }
    return false;
  }
}

}  // namespace

std::vector<std::string> CollectProfileFiles(const std::string& working_folder) {
  // EnsureSettings runs first so the settings file is always listed. The other two files are added
  // only when present.
  EnsureSettings(working_folder);
  std::vector<std::string> files{SettingsPath(working_folder)};
  for (const char* name : {kJpegSettingsFileName, kPrinterSetupSettingsFileName}) {
    const std::string path = JoinPath(working_folder, name);
    if (FileExists(path)) files.push_back(path);
  }
  return files;
}

// Takes the last extension: "C:\p\work.v2.zip" gives ".zip" and the name "work.v2". A name without
// a dot is returned whole.
std::string ProfileName(std::string_view archive_path) {
  const std::string_view file = FileNamePart(archive_path);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return std::string(file);
  const std::string_view extension = file.substr(dot);
  return std::string(file.substr(0, file.find(extension)));
}

// A drive prefix and leading slashes are dropped, and backslashes become '/'. For example,
// "C:\dir\a.ini" gives "dir/a.ini".
std::string ZipEntryName(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
  while (!path.empty() && (path.front() == '\\' || path.front() == '/')) path.remove_prefix(1);
  std::string name(path);
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

void SaveProfileArchive(const std::string& archive_path, const std::vector<std::string>& files) {
  // The archive is built wholly in memory. The file on disk is touched only after zipClose
  // succeeds.
  ZipMemory memory;
  {
    zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) throw Error("Cannot create the archive \"" + archive_path + "\"");
    bool closed = false;
    // closed is set before the explicit zipClose so the guard never closes twice. Until then, a
    // throw from AddEntry still closes the handle.
    ScopeExit close_on_error([&] {
      if (!closed) zipClose(zip, nullptr);
    });
    const tm_zip when = Now();
    for (const std::string& file : files) AddEntry(zip, file, when);
    closed = true;
    if (zipClose(zip, nullptr) != ZIP_OK) throw Error("Cannot create the archive \"" + archive_path + "\"");
  }
  // An existing archive must be removable, or nothing is written and an Error is thrown.
  if (FileExists(archive_path) && !RemoveFile(archive_path))
    throw Error("Cannot replace the archive \"" + archive_path + "\"");
  WriteFileBytes(archive_path, memory.bytes);
}

bool ExtractProfileArchive(const std::string& archive_path, const std::string& working_folder) {
  ZipMemory memory;
  try {
    // Reading one byte past the limit shows whether the file is too large without reading all of
    // it.
    memory.bytes = ReadFileBytes(archive_path, kMaxProfileArchiveBytes + 1);
  } catch (const Error&) {
    return false;
  }
  if (memory.bytes.size() > kMaxProfileArchiveBytes) return false;
  auto entries = ReadProfileEntries(memory);
  // The archive must read cleanly and carry a full settings record before the lock is checked or
  // any file is written. Every failure returns false.
  if (!entries || !IsSettingsRecord(*entries)) return false;
  DropLockWithoutPassword(*entries, working_folder);
  return ReplaceProfileFiles(working_folder, *entries);
}

}  // namespace ocelot::settings
