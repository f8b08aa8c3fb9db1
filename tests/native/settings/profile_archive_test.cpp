/*
 * Tests saving and extracting profile archives against real files in a scratch folder. ZIP data is
 * built and read in memory through the ZipMemory file functions, separately from the archive code
 * under test. ReadZip decodes what SaveProfileArchive wrote, entry by entry with its header info.
 * MakeZip crafts archives, including oversized, damaged or mis-checksummed entries, for
 * ExtractProfileArchive to reject. Snapshot records every file below the scratch root so a test
 * can demand that a failed or filtered extraction left each byte as it was. The fixture puts the
 * working folder two levels down and the archive at the root, so both sit inside that snapshot.
 */
#include "settings/profile_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include <unzip.h>
#include <zip.h>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text.h"
#include "settings/settings_file.h"
#include "settings/zip_memory_io.h"
#include "temp_folder.h"

using namespace ocelot;
using namespace ocelot::settings;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters as bytes, for file contents and entry data.
Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct EntryInfo {
  std::string name;
  unz_file_info64 info{};
  Bytes bytes;
};

// Reads the whole archive file into memory and walks its entries in archive order, the order the
// tests compare. Each buffer is sized from the entry's recorded uncompressed size. A failed open
// is reported through EXPECT, but the loop goes on to the next entry.
std::vector<EntryInfo> ReadZip(const std::string& path) {
  ZipMemory memory{ReadFileBytes(path)};
  zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
  unzFile unz = unzOpen2_64("", &functions);
  EXPECT_NE(unz, nullptr);
  std::vector<EntryInfo> out;
  if (!unz) return out;
  for (int at = unzGoToFirstFile(unz); at == UNZ_OK; at = unzGoToNextFile(unz)) {
    EntryInfo e;
    // The zero-filled buffer keeps the name terminated for the paths these tests use.
    char name[1024] = {};
    unzGetCurrentFileInfo64(unz, &e.info, name, sizeof name, nullptr, 0, nullptr, 0);
    e.name = name;
    EXPECT_EQ(unzOpenCurrentFile(unz), UNZ_OK);
    e.bytes.resize(static_cast<std::size_t>(e.info.uncompressed_size));
    // An empty entry skips the read, since data() of an empty vector need not point anywhere.
    if (!e.bytes.empty()) unzReadCurrentFile(unz, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
    EXPECT_EQ(unzCloseCurrentFile(unz), UNZ_OK);
    out.push_back(std::move(e));
  }
  unzClose(unz);
  return out;
}

// An archive entry of a crafted profile; zero_bytes adds that many zeros after bytes,
// written in chunks so a huge entry stays small in memory and on disk.
struct Entry {
  std::string name;
  Bytes bytes;
  std::size_t zero_bytes = 0;
  // Stored as it is with this checksum instead of the right one.
  std::optional<uLong> wrong_crc = std::nullopt;
};

// Builds an archive in memory with the entries in the given order. A wrong_crc entry is opened
// with method 0, level 0 and raw set, so its bytes are stored unchanged, and zipCloseFileInZipRaw
// records the given checksum instead of a computed one. Every other entry is deflated at level 1.
Bytes MakeZip(const std::vector<Entry>& entries) {
  ZipMemory memory;
  zlib_filefunc64_def functions = ZipMemoryFunctions(memory);
  zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  EXPECT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    zip_fileinfo info{};
    if (e.wrong_crc) {
      EXPECT_EQ(zipOpenNewFileInZip2(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1), ZIP_OK);
      zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
      zipCloseFileInZipRaw(zip, static_cast<uLong>(e.bytes.size()), *e.wrong_crc);
      continue;
    }
    EXPECT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1), ZIP_OK);
    if (!e.bytes.empty()) zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
    // One 1 MiB block of zeros is reused for every chunk; the 100u << 20 case below writes exactly
    // 100 chunks of 1048576 bytes.
    const Bytes zeros(1 << 20, 0);
    for (std::size_t left = e.zero_bytes; left > 0;) {
      const std::size_t n = std::min(left, zeros.size());
      zipWriteInFileInZip(zip, zeros.data(), static_cast<unsigned>(n));
      left -= n;
    }
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
  // zipClose writes the central directory, so the buffer is a complete archive only after it.
  return memory.bytes;
}

// Encodes the default record with only CaptureMode changed, so tests can tell records apart by
// mode and still compare whole files byte for byte.
Bytes RecordBytes(int capture_mode) {
  auto r = SettingsRecord::Defaults();
  r.CaptureMode = capture_mode;
  const auto a = EncodeSettings(r);
  return Bytes(a.begin(), a.end());
}

// Every file below the folder with its content: what "nothing changed" compares.
std::map<std::string, Bytes> Snapshot(const std::string& root) {
  std::map<std::string, Bytes> files;
  // Keys are full path strings in a sorted map, so two snapshots compare entry by entry; folders
  // are not recorded, only regular files.
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[e.path().string()] = ReadFileBytes(e.path().string());
  return files;
}

// A working folder two levels below a scratch root, so a "..\..\" entry would land inside
// what the test watches.
class ProfileArchiveTest : public ::testing::Test {
 protected:
  // The working folder is users/Ocelot below the root, and the archive lies at the root beside
  // users, so both are inside every snapshot.
  void SetUp() override {
    std::filesystem::create_directories(std::filesystem::path(root_.path()) / "users" / "Ocelot");
    work_ = (std::filesystem::path(root_.path()) / "users" / "Ocelot").string();
    archive_ = (std::filesystem::path(root_.path()) / "Office.zip").string();
  }
  std::string In(const char* name) const { return JoinPath(work_, name); }
  void WriteSettingsWithMode(int mode) { WriteFileBytes(SettingsPath(work_), RecordBytes(mode)); }

  TempFolder root_;
  std::string work_;
  std::string archive_;
};

}  // namespace

// Each case checks that only the optional files present are listed, and that the order is always
// record, jpeg, printer.
TEST_F(ProfileArchiveTest, CollectProfileFilesListsThePresentFilesInArchiveOrder) {
  struct Case {
    bool jpeg, printer;
    std::vector<const char*> expected;
  };
  const Case cases[] = {
      {false, false, {"ocelot.cfg"}},
      {true, false, {"ocelot.cfg", "jpeg.cfg"}},
      {false, true, {"ocelot.cfg", "PrinterSetup.cfg"}},
      {true, true, {"ocelot.cfg", "jpeg.cfg", "PrinterSetup.cfg"}},
  };
  for (const Case& c : cases) {
    // All three files are removed first so cases don't carry over. Removing ocelot.cfg too is what
    // makes CollectProfileFiles write the default record each time.
    for (const char* name : {"ocelot.cfg", "jpeg.cfg", "PrinterSetup.cfg"}) RemoveFile(In(name));
    if (c.jpeg) WriteFileBytes(In("jpeg.cfg"), Text("90\r\n0\r\n"));
    if (c.printer) WriteFileBytes(In("PrinterSetup.cfg"), Text("OPS1"));
    std::vector<std::string> expected;
    for (const char* name : c.expected) expected.push_back(In(name));
    EXPECT_EQ(CollectProfileFiles(work_), expected);
    // The record is written first when it is missing.
    EXPECT_EQ(ReadSettings(work_), SettingsRecord::Defaults());
  }
}

// Matching of ".zip" ignores case and cuts at its first occurrence, so my.zipped.zip gives "my".
// Dots in folder names are not taken for an extension, and a name without one comes back whole.
// Both separators are accepted.
TEST(ProfileName, IsTheFileNameUpToItsExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Ocelot\\Profiles\\Office.zip", "Office"},
      {"Office.ZIP", "Office"},
      {"C:\\Ocelot\\Profiles\\Home.Office.zip", "Home.Office"},
      {"C:\\Ocelot\\Profiles\\my.zipped.zip", "my"},  // the first occurrence of ".zip"
      {"C:\\Ocelot.d\\Profiles\\Plain", "Plain"},
      {"/home/kim/Profiles/Lab.zip", "Lab"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ProfileName(path), name) << path;
}

// The drive letter and any leading separators are dropped and backslashes become slashes: the UNC
// path loses its two leading backslashes, and a mixed path is normalised throughout.
TEST(ZipEntryName, KeepsTheFoldersWithoutTheDrive) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Users\\kim\\Documents\\Ocelot\\ocelot.cfg", "Users/kim/Documents/Ocelot/ocelot.cfg"},
      {"\\\\server\\share\\Ocelot\\jpeg.cfg", "server/share/Ocelot/jpeg.cfg"},
      {"/tmp/work\\ocelot.cfg", "tmp/work/ocelot.cfg"},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(ZipEntryName(path), name) << path;
}

TEST_F(ProfileArchiveTest, SaveWithoutTheOptionalFilesHoldsOnlyTheRecord) {
  WriteSettingsWithMode(5);
  SaveProfileArchive(archive_, CollectProfileFiles(work_));
  const auto entries = ReadZip(archive_);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, ZipEntryName(SettingsPath(work_)));
  EXPECT_NE(entries[0].name.find("users/Ocelot/ocelot.cfg"), std::string::npos);
  EXPECT_EQ(entries[0].bytes, RecordBytes(5));
  // Deflated, not stored, even for a record this small.
  EXPECT_EQ(entries[0].info.compression_method, static_cast<uLong>(Z_DEFLATED));
  // Bits 1-2 of a deflated entry's flag tell its level: 1 0 is maximum compression.
  EXPECT_EQ(entries[0].info.flag & 6u, 2u);
}

// Order follows CollectProfileFiles, and every entry, not only the record, must carry the
// maximum-compression flag.
TEST_F(ProfileArchiveTest, SaveHoldsTheThreeFilesInOrder) {
  WriteSettingsWithMode(2);
  WriteFileBytes(In("jpeg.cfg"), Text("70\r\n1\r\n"));
  WriteFileBytes(In("PrinterSetup.cfg"), Text("OPS1 printer"));
  SaveProfileArchive(archive_, CollectProfileFiles(work_));
  const auto entries = ReadZip(archive_);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, ZipEntryName(In("ocelot.cfg")));
  EXPECT_EQ(entries[1].name, ZipEntryName(In("jpeg.cfg")));
  EXPECT_EQ(entries[1].bytes, Text("70\r\n1\r\n"));
  EXPECT_EQ(entries[2].name, ZipEntryName(In("PrinterSetup.cfg")));
  for (const auto& e : entries) EXPECT_EQ(e.info.flag & 6u, 2u) << e.name;
}

// The old file is never appended to: both a valid archive holding other entries and a file that is
// not a ZIP end up as a one-entry archive.
TEST_F(ProfileArchiveTest, SavingOverAnArchiveReplacesIt) {
  // An archive with other entries, and one that is not an archive at all.
  for (const Bytes& old : {MakeZip({{"a.txt", Text("a")}, {"b.txt", Text("b")}}), Text("not a zip")}) {
    WriteFileBytes(archive_, old);
    WriteSettingsWithMode(1);
    SaveProfileArchive(archive_, CollectProfileFiles(work_));
    const auto entries = ReadZip(archive_);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].bytes, RecordBytes(1));
  }
}

TEST_F(ProfileArchiveTest, SaveOfAMissingFileIsAnError) {
  // Nothing has written jpeg.cfg in this fixture, so the listed file is absent and the save
  // throws.
  EXPECT_THROW(SaveProfileArchive(archive_, {In("jpeg.cfg")}), Error);
}

// Saves one set, overwrites all three files with different content, then extracts; each file must
// hold the saved bytes again.
TEST_F(ProfileArchiveTest, ExtractBringsTheSavedFilesBack) {
  WriteSettingsWithMode(11);
  WriteFileBytes(In("jpeg.cfg"), Text("40\r\n1\r\n"));
  WriteFileBytes(In("PrinterSetup.cfg"), Text("OPS1 first"));
  SaveProfileArchive(archive_, CollectProfileFiles(work_));
  WriteSettingsWithMode(3);
  WriteFileBytes(In("jpeg.cfg"), Text("100\r\n0\r\n"));
  WriteFileBytes(In("PrinterSetup.cfg"), Text("OPS1 second"));

  ASSERT_TRUE(ExtractProfileArchive(archive_, work_));
  EXPECT_EQ(ReadSettings(work_).CaptureMode, 11);
  EXPECT_EQ(ReadFileBytes(In("jpeg.cfg")), Text("40\r\n1\r\n"));
  EXPECT_EQ(ReadFileBytes(In("PrinterSetup.cfg")), Text("OPS1 first"));
}

// A tray lock without a password file could never be opened; with the file it holds.
TEST_F(ProfileArchiveTest, ExtractKeepsATrayLockOnlyWhereAPasswordIsSet) {
  // TrayPassword 1 is the lock. CaptureMode 9 shows that the rest of the record is taken from the
  // archive in both passes.
  auto locked = SettingsRecord::Defaults();
  locked.TrayPassword = 1;
  locked.CaptureMode = 9;
  const auto bytes = EncodeSettings(locked);
  WriteFileBytes(archive_, MakeZip({{"ocelot.cfg", Bytes(bytes.begin(), bytes.end())}}));
  // The pass without the password file runs first, because the second pass creates iconpw.dat and
  // nothing removes it.
  for (const bool password_set : {false, true}) {
    SCOPED_TRACE(password_set ? "with iconpw.dat" : "without iconpw.dat");
    if (password_set) WriteFileBytes(In("iconpw.dat"), Text("secret\r\n"));
    // The record is reset before each extraction so each pass proves the record was written again.
    WriteSettingsWithMode(0);
    ASSERT_TRUE(ExtractProfileArchive(archive_, work_));
    EXPECT_EQ(ReadSettings(work_).TrayPassword, password_set ? 1 : 0);
    EXPECT_EQ(ReadSettings(work_).CaptureMode, 9);
  }
}

// Entries are matched on the part after the last slash or backslash, ignoring case. The files land
// in the working folder under their usual names, and no folder named in an entry is created.
TEST_F(ProfileArchiveTest, ExtractMatchesTheFileNamePartInAnyCase) {
  WriteSettingsWithMode(0);
  WriteFileBytes(archive_, MakeZip({{"Some/Other/Folder/OCELOT.CFG", RecordBytes(7)},
                                    {"C:\\Elsewhere\\Jpeg.Cfg", Text("50\r\n0\r\n")},
                                    {"printersetup.cfg", Text("OPS1 x")}}));
  ASSERT_TRUE(ExtractProfileArchive(archive_, work_));
  EXPECT_EQ(ReadSettings(work_).CaptureMode, 7);
  EXPECT_EQ(ReadFileBytes(In("jpeg.cfg")), Text("50\r\n0\r\n"));
  EXPECT_EQ(ReadFileBytes(In("PrinterSetup.cfg")), Text("OPS1 x"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root_.path()) / "Some"));
}

TEST_F(ProfileArchiveTest, ExtractIgnoresEveryOtherEntry) {
  WriteSettingsWithMode(0);
  WriteFileBytes(archive_, MakeZip({{"..\\..\\evil.exe", Text("MZ")},
                                    {"../../evil.exe", Text("MZ")},
                                    {"iconpw.dat", Text("secret\r\n")},
                                    {"ocelot.cfg", RecordBytes(4)}}));
  auto before = Snapshot(root_.path());
  ASSERT_TRUE(ExtractProfileArchive(archive_, work_));
  const auto after = Snapshot(root_.path());
  // Only the record changed.
  EXPECT_EQ(ReadSettings(work_).CaptureMode, 4);
  // Equal counts mean no evil.exe appeared anywhere under the root and iconpw.dat was not created.
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [path, bytes] : after)
    if (!path.ends_with("ocelot.cfg")) {
      EXPECT_EQ(before[path], bytes) << path;
    }
}

// Each case must make extraction return false and leave every file under the root byte for byte as
// it was. The jpeg.cfg case shows this holds even when an earlier entry in the same archive is a
// good record.
TEST_F(ProfileArchiveTest, BadArchivesChangeNothing) {
  const Bytes good = MakeZip({{"ocelot.cfg", RecordBytes(9)}, {"jpeg.cfg", Text("10\r\n1\r\n")}});
  // Keeping half the bytes drops the central directory at the end of the archive.
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
  // A 30-byte local header plus the 10-byte name "ocelot.cfg" puts offset 40 at the first byte of
  // that entry's deflated data.
  Bytes corrupted = good;
  corrupted[40] ^= 0xFF;  // inside the first entry's deflated data: its checksum fails
  struct Case {
    const char* what;
    Bytes archive;
  };
  // The size cases bound the record to exactly kSettingsRecordSize bytes, one less or one more
  // fails, and jpeg.cfg to at most kMaxJpegSettingsBytes. The 12345 case stores the right bytes
  // under a checksum that does not match them.
  const Case cases[] = {
      {"only entries a profile never holds",
       MakeZip({{"..\\..\\evil.exe", Text("MZ")}, {"iconpw.dat", Text("secret\r\n")}})},
      {"a 100 MB ocelot.cfg beside them",
       MakeZip({{"..\\..\\evil.exe", Text("MZ")}, {"iconpw.dat", Text("x\r\n")}, {"ocelot.cfg", {}, 100u << 20}})},
      {"an ocelot.cfg one byte short", MakeZip({{"ocelot.cfg", Bytes(kSettingsRecordSize - 1, 0)}})},
      {"an ocelot.cfg one byte long", MakeZip({{"ocelot.cfg", Bytes(kSettingsRecordSize + 1, 0)}})},
      {"a jpeg.cfg far too large beside a good record",
       MakeZip({{"ocelot.cfg", RecordBytes(9)}, {"jpeg.cfg", {}, kMaxJpegSettingsBytes + 1}})},
      {"a truncated archive", truncated},
      {"damaged deflated data", corrupted},
      {"a checksum that does not match", MakeZip({{"ocelot.cfg", RecordBytes(9), 0, 12345}})},
      {"a file that is not a ZIP", Text("PK\x03\x04 but nothing after it")},
      {"an empty file", {}},
  };
  // Existing files with distinct content, so any overwrite would show in the snapshot.
  WriteSettingsWithMode(2);
  WriteFileBytes(In("jpeg.cfg"), Text("80\r\n0\r\n"));
  WriteFileBytes(In("PrinterSetup.cfg"), Text("OPS1 old"));
  for (const Case& c : cases) {
    WriteFileBytes(archive_, c.archive);
    const auto before = Snapshot(root_.path());
    EXPECT_FALSE(ExtractProfileArchive(archive_, work_)) << c.what;
    EXPECT_EQ(Snapshot(root_.path()), before) << c.what;
  }
  // A missing archive also returns false, and mode 2 at the end confirms that no case replaced the
  // record.
  EXPECT_FALSE(ExtractProfileArchive(JoinPath(work_, "missing.zip"), work_));
  EXPECT_EQ(ReadSettings(work_).CaptureMode, 2);
}

// A folder named jpeg.cfg makes that write fail after ocelot.cfg comes first in the archive. The
// record must be back at mode 6 afterwards.
TEST_F(ProfileArchiveTest, AFileThatCannotBeWrittenPutsTheOthersBack) {
  WriteSettingsWithMode(6);
  // A folder where "jpeg.cfg" would go: its replacement cannot go through.
  ASSERT_TRUE(CreateFolder(In("jpeg.cfg")));
  WriteFileBytes(archive_, MakeZip({{"ocelot.cfg", RecordBytes(1)}, {"jpeg.cfg", Text("10\r\n0\r\n")}}));
  EXPECT_FALSE(ExtractProfileArchive(archive_, work_));
  EXPECT_EQ(ReadSettings(work_).CaptureMode, 6);
  // A file that was not there before is removed again.
  RemoveFile(SettingsPath(work_));
  // The jpeg.cfg folder still blocks, so this extraction fails too, now with no record there
  // beforehand.
  EXPECT_FALSE(ExtractProfileArchive(archive_, work_));
  EXPECT_FALSE(FileExists(SettingsPath(work_)));
}
