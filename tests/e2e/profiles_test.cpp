// Profiles end to end: saving and opening them through the "&Profiles" menu, the toolbar
// "Profiles" button and its drop-down menu, with the real file dialogs.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <unzip.h>
#include <zip.h>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "common/text.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "settings/profile_archive.h"
#include "settings/settings_file.h"
#include "settings/zip_memory_io.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {
using Bytes = std::vector<std::uint8_t>;

// Copies the characters as they stand, with no terminator, so the result can be compared byte for
// byte with a file read by ReadFileBytes.
Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

// Encodes the record in the settings file's form, so comparing it with the bytes at SettingsPath
// checks that a record was written unchanged.
Bytes RecordBytes(const SettingsRecord& r) {
  const auto a = settings::EncodeSettings(r);
  return {a.begin(), a.end()};
}

// One entry for WriteZip; zero_bytes lets an entry be very large (100 MiB in the crafted test)
// without holding its content in memory.
struct ZipEntry {
  std::string name;
  Bytes bytes;
  std::size_t zero_bytes = 0;  // that many zeros after the bytes, written in chunks
};

// Builds the whole archive in memory through the ZipMemory functions and writes the file only at
// the end. The profile therefore never exists half-written. zipOpen2_64 gets an empty name because
// its functions write into memory, and each entry is deflated at level 1.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  settings::ZipMemory memory;
  zlib_filefunc64_def functions = settings::ZipMemoryFunctions(memory);
  zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions);
  ASSERT_NE(zip, nullptr);
  // One mebibyte of zeros, reused for every chunk, keeps each write within the unsigned count. For
  // zero_bytes = 100 << 20, the loop below writes 100 chunks of 1 << 20.
  const Bytes zeros(1 << 20, 0);
  for (const ZipEntry& e : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1), ZIP_OK);
    // Empty content is not written at all, so the data pointer of an empty vector is never passed.
    if (!e.bytes.empty()) zipWriteInFileInZip(zip, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
    for (std::size_t left = e.zero_bytes; left > 0;) {
      const std::size_t n = std::min(left, zeros.size());
      zipWriteInFileInZip(zip, zeros.data(), static_cast<unsigned>(n));
      left -= n;
    }
    zipCloseFileInZip(zip);
  }
  // A failed close ends WriteZip through the assertion before WriteFileBytes, so no archive file
  // is made.
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
  WriteFileBytes(path, memory.bytes);
}

// The entries of an archive: name and content.
std::vector<std::pair<std::string, Bytes>> ReadZip(const std::string& path) {
  // Reads the whole file and opens it through the memory functions. A file that is missing or not
  // yet a complete archive gives an empty list, so callers can poll with WaitFor.
  settings::ZipMemory memory{ReadFileBytes(path)};
  zlib_filefunc64_def functions = settings::ZipMemoryFunctions(memory);
  unzFile unz = unzOpen2_64("", &functions);
  std::vector<std::pair<std::string, Bytes>> out;
  if (!unz) return out;
  for (int at = unzGoToFirstFile(unz); at == UNZ_OK; at = unzGoToNextFile(unz)) {
    unz_file_info64 info{};
    // The zeroed buffer keeps a name shorter than the buffer terminated.
    char name[1024] = {};
    unzGetCurrentFileInfo64(unz, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    // Sized from the header's uncompressed size and read in one call.
    Bytes bytes(static_cast<std::size_t>(info.uncompressed_size));
    unzOpenCurrentFile(unz);
    if (!bytes.empty()) unzReadCurrentFile(unz, bytes.data(), static_cast<unsigned>(bytes.size()));
    unzCloseCurrentFile(unz);
    out.emplace_back(name, std::move(bytes));
  }
  unzClose(unz);
  return out;
}

// A started session whose working folder has a "Profiles" folder and a known record.
class ProfileSession {
 public:
  // The Profiles folder and a record with CaptureMode 1 exist before the start, so the program
  // reads that record at start-up. The tests use it as the baseline they compare against.
  explicit ProfileSession(const std::string& name) : s(name) {
    EXPECT_TRUE(CreateFolders(Profiles()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.CaptureMode = 1;  // "Active Window"
    settings::WriteSettings(Work(), r);
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  std::string Work(const std::string& file) const { return JoinPath(Work(), file); }
  std::string Profiles() const { return Work("Profiles"); }
  std::string Profiles(const std::string& file) const { return JoinPath(Profiles(), file); }

  // Gives nullptr when the process does not start or no main window appears. The visibility wait's
  // result is not checked, so a window that stays hidden is still returned.
  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.WaitStarted();
    if (main) WaitFor([&] { return IsVisible(main); });
    return main;
  }
  // Polls because the caption changes only after the program has handled the open.
  bool CaptionIs(const std::string& caption) const {
    return WaitFor([&] { return WindowText(main) == caption; });
  }

  OcelotSession s;
  HWND main = nullptr;
};
}  // namespace

// Without jpeg.cfg in the working folder, the saved archive must hold exactly one entry.
TEST(Profiles, SaveWithoutJpegCfg_HoldsTheRecordAlone) {
  ProfileSession w(TestName());
  ASSERT_NE(w.Start(), nullptr);
  ASSERT_FALSE(FileExists(w.Work("jpeg.cfg")));
  ASSERT_TRUE(w.s.Pick({"&Profiles", "&Save"}));
  HWND dlg = WaitFileDialog(w.s.app);
  ASSERT_NE(dlg, nullptr);
  // A bare name: the dialog opened in "Profiles" and adds the default extension.
  SaveFileDialogAs(dlg, "Home");
  ASSERT_TRUE(WaitFor([&] { return FileExists(w.Profiles("Home.zip")); }));
  ASSERT_TRUE(WaitClosed(dlg));
  std::vector<std::pair<std::string, Bytes>> entries;
  // Re-reads until there is exactly one entry; an archive still being written reads as empty or
  // fails to open.
  ASSERT_TRUE(WaitFor([&] { return (entries = ReadZip(w.Profiles("Home.zip"))).size() == 1; }));
  // The entry keeps its folders, without the drive.
  EXPECT_EQ(entries[0].first, settings::ZipEntryName(settings::SettingsPath(w.Work())));
  EXPECT_TRUE(entries[0].first.ends_with("/Ocelot/ocelot.cfg")) << entries[0].first;
  EXPECT_EQ(entries[0].first.find_first_of(":\\"), std::string::npos) << entries[0].first;
  EXPECT_EQ(entries[0].second, ReadFileBytes(settings::SettingsPath(w.Work())));
  // Saving a profile leaves the title as it was.
  EXPECT_EQ(WindowText(w.main), "Ocelot Summit");
}

TEST(Profiles, OpenOffice_TitleNamesItAndTheListsShowItsSettings) {
  ProfileSession w(TestName());
  SettingsRecord office = SettingsRecord::Defaults();
  office.CaptureMode = 5;    // "User-Defined Circle"
  office.OutputMode = 2;     // "Capture Only"
  office.CaptureFormat = 4;  // PNG
  // Written before the start under another user's folders. Opening it must still put ocelot.cfg
  // and jpeg.cfg into this session's working folder, whatever folders the entries name.
  WriteZip(w.Profiles("Office.zip"),
           {{"Users/kim/Documents/Ocelot/ocelot.cfg", RecordBytes(office)},
            {"Users/kim/Documents/Ocelot/jpeg.cfg", Text("60\r\n1\r\n")}});
  ASSERT_NE(w.Start(), nullptr);
  // The baseline 1 comes from the session's own record, so the later 5 shows that the profile was
  // applied.
  ASSERT_EQ(ListEntry(w.main, kCaptureMethodId), 1);

  // A click on the button itself opens.
  ASSERT_TRUE(ClickToolbarButton(w.main, w.s.app.Pid(), IDM_PROFILEOPEN));
  HWND dlg = WaitFileDialog(w.s.app);
  ASSERT_NE(dlg, nullptr);
  // The same helper types the name and confirms, here in the open dialog.
  SaveFileDialogAs(dlg, "Office.zip");
  ASSERT_TRUE(w.CaptionIs("Ocelot Summit [Office]")) << WindowText(w.main);
  EXPECT_TRUE(WaitFor([&] { return ListEntry(w.main, kCaptureMethodId) == 5; }));
  EXPECT_EQ(ListEntry(w.main, kOutputModeId), 2);
  EXPECT_EQ(ListEntry(w.main, kImageFormatId), 4);
  EXPECT_EQ(ReadFileBytes(settings::SettingsPath(w.Work())), RecordBytes(office));
  EXPECT_EQ(ReadFileBytes(w.Work("jpeg.cfg")), Text("60\r\n1\r\n"));
  // Waits 500 ms for a message box that must not appear.
  EXPECT_FALSE(w.s.app.WaitMessageBox(500ms)) << "no message for a good profile";
}

// The archive holds traversal names with both separators, a replacement for iconpw.dat and an
// ocelot.cfg of 100 MiB of zeros.
TEST(Profiles, CraftedProfile_WritesNothingOfItAndKeepsTheSettings) {
  ProfileSession w(TestName());
  WriteFileBytes(w.Work("iconpw.dat"), Text("mine\r\n"));
  WriteZip(w.Profiles("crafted.zip"), {{"..\\..\\evil.exe", Text("MZ evil")},
                                       {"../../evil.exe", Text("MZ evil")},
                                       {"iconpw.dat", Text("theirs\r\n")},
                                       {"ocelot.cfg", {}, std::size_t{100} << 20}});
  ASSERT_NE(w.Start(), nullptr);
  // Read after start-up, so the final comparison covers only what the open changed.
  const Bytes record = ReadFileBytes(settings::SettingsPath(w.Work()));

  ASSERT_TRUE(w.s.Pick({"&Profiles", "&Open"}));
  HWND dlg = WaitFileDialog(w.s.app);
  ASSERT_NE(dlg, nullptr);
  SaveFileDialogAs(dlg, "crafted.zip");
  const auto box = WaitMessageBoxOnly(w.s.app);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Error in Extract; Fatal DLL Exception in mainunit");
  ASSERT_TRUE(Answer(*box, "OK"));
  // The open goes on with the settings that are there.
  ASSERT_TRUE(w.CaptionIs("Ocelot Summit [crafted]")) << WindowText(w.main);
  EXPECT_EQ(ListEntry(w.main, kCaptureMethodId), 1);
  EXPECT_EQ(ReadFileBytes(settings::SettingsPath(w.Work())), record);
  EXPECT_EQ(ReadFileBytes(w.Work("iconpw.dat")), Text("mine\r\n"));
  // Checks the working folder, the documents folder and its parent directly. A case-insensitive
  // search of the whole documents tree then follows.
  for (const std::string& folder : {w.Work(), w.s.docs.Path(), w.s.docs.Path() + "\\.."})
    EXPECT_FALSE(FileExists(JoinPath(folder, "evil.exe"))) << folder;
  for (const auto& e : std::filesystem::recursive_directory_iterator(w.s.docs.Path()))
    EXPECT_NE(ToLower(e.path().filename().string()), "evil.exe") << e.path().string();
}

TEST(Profiles, ToolbarDropDown_OffersOpenAndSave) {
  ProfileSession w(TestName());
  ASSERT_NE(w.Start(), nullptr);
  const DWORD pid = w.s.app.Pid();

  ASSERT_TRUE(ClickToolbarArrow(w.main, pid, IDM_PROFILEOPEN));
  HWND menu = WaitMenuWindow(pid);
  ASSERT_NE(menu, nullptr) << "no drop-down menu under the arrow";
  // MN_GETHMENU returns the menu handle behind the open menu window, so its items can be read.
  const auto items = ReadMenu(menu, reinterpret_cast<HMENU>(SendMessageA(menu, MN_GETHMENU, 0, 0)));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].text, "Open");
  EXPECT_EQ((*items)[1].text, "Save");
  EXPECT_TRUE((*items)[0].enabled && (*items)[1].enabled);
  // The menu opens below the button.
  const auto button = ToolbarButtonRect(w.main, pid, IDM_PROFILEOPEN);
  RECT menu_rect{};
  GetWindowRect(menu, &menu_rect);
  ASSERT_TRUE(button);
  // Allows 2 pixels of overlap above and 4 pixels of horizontal offset from the button's edges.
  EXPECT_GE(menu_rect.top, button->bottom - 2);
  EXPECT_NEAR(menu_rect.left, button->left, 4);

  ASSERT_TRUE(PickFromOpenMenu(pid, {"Save"}));
  HWND save = WaitFileDialog(w.s.app);
  ASSERT_NE(save, nullptr);
  SaveFileDialogAs(save, "Dropped");
  ASSERT_TRUE(WaitFor([&] { return FileExists(w.Profiles("Dropped.zip")); }));
  ASSERT_TRUE(WaitClosed(save));

  // The arrow is clicked again because picking Save closed the first menu.
  ASSERT_TRUE(ClickToolbarArrow(w.main, pid, IDM_PROFILEOPEN));
  ASSERT_TRUE(PickFromOpenMenu(pid, {"Open"}));
  HWND open = WaitFileDialog(w.s.app);
  ASSERT_NE(open, nullptr);
  CancelFileDialog(open);
  ASSERT_TRUE(WaitClosed(open));
  // The window answers once the dialog's end has run; a busy one gives no text at first.
  EXPECT_TRUE(WaitFor([&] { return WindowText(w.main) == "Ocelot Summit"; }, 5s))
      << "a cancelled open changes nothing: " << WindowText(w.main);
}
