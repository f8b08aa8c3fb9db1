// Batch conversion end to end: the dialog opened from the editor's toolbar button and its
// menu item, files chosen with real clicks in its lists, the JPEG Compression dialog on
// ".JPG", the JPEG written at quality 100 baseline without "jpeg.cfg", the overwrite
// question for each file of the same folder and format, and a folder holding a non-image
// and a sub-folder, each reported while the rest is converted.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/dialog_controls.h"
#include "driver/editor_session.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/folder_lists.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "editor/bconvert_resource.h"
#include "editor/editor_resource.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {

constexpr char kUnsupported[] = "Batch Convert may have encountered an unsupported image format.";

// The editor's session, with conversions long enough to wait longer for their boxes.
struct BatchSession : EditorSession {
  explicit BatchSession(const std::string& name) : EditorSession(name) { box_timeout = 20s; }

  // The program started, the first line's image in the editor.
  HWND StartEditor() { return Start() ? OpenEditor() : nullptr; }
  HWND WaitBatchDialog() const { return WaitDialog(s.app, "Batch Conversion"); }
  HWND List(HWND dialog, int id) const { return GetDlgItem(dialog, id); }

  ::testing::AssertionResult ExpectDone() const { return Expect("Conversion", "Done", "OK"); }
  ::testing::AssertionResult ExpectOverwrite(const std::string& target, const std::string& answer) const {
    return Expect("Overwrite", target + " already exists.\rDo you want to overwrite it?", answer, {"Yes", "No"});
  }
};

// A choice in "New Format" as the user's reaches the dialog; posted, since ".JPG" opens a
// modal dialog before the notice returns.
bool ChooseFormat(HWND dialog, const char* text) {
  HWND combo = GetDlgItem(dialog, IDC_BCONVERT_CBOFORMAT);
  const LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  if (index == CB_ERR) return false;
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_BCONVERT_CBOFORMAT, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo)) != FALSE;
}

// The JPEG's frame marker: SOF0 for baseline, SOF2 for progressive; 0 when none is found.
int FrameMarker(const std::vector<std::uint8_t>& jpeg) {
  for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC1 || jpeg[i + 1] == 0xC2)) return jpeg[i + 1];
  return 0;
}

FILETIME OldTime() {
  SYSTEMTIME st{2001, 1, 1, 1, 12, 0, 0, 0};
  FILETIME ft{};
  SystemTimeToFileTime(&st, &ft);
  return ft;
}

void MakeOld(const std::string& path) {
  HANDLE f = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const FILETIME old = OldTime();
  SetFileTime(f, nullptr, nullptr, &old);
  CloseHandle(f);
}

bool IsOld(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  const FILETIME old = OldTime();
  return CompareFileTime(&data.ftLastWriteTime, &old) == 0;
}

}  // namespace

TEST(BatchConvert, Pic1ToJpgWritesPic1JpgAtQuality100Baseline_AndTheEditorKeepsItsImage) {
  BatchSession b(TestName());
  HWND editor = b.StartEditor();
  ASSERT_NE(editor, nullptr);
  const DWORD pid = b.s.app.Pid();
  ASSERT_TRUE(ClickToolbarButtonIn(FindControl(editor, IDC_EDITOR_TOOLBAR), pid, IDM_EDITOR_BATCHCONVERT));
  HWND dialog = b.WaitBatchDialog();
  ASSERT_NE(dialog, nullptr);

  // It opens on ".BMP", the source in the edited file's folder, the target in the save folder.
  EXPECT_EQ(ComboSelection(dialog, IDC_BCONVERT_CBOFORMAT), ".BMP");
  EXPECT_EQ(ControlText(dialog, IDC_BCONVERT_PFROM), "From: " + b.Work());
  EXPECT_EQ(ControlText(dialog, IDC_BCONVERT_PTO), "To: " + b.Out());
  HWND files1 = b.List(dialog, IDC_BCONVERT_LVFILES1);
  ASSERT_TRUE(WaitFor([&] {
    const auto names = ListViewNames(files1, pid);
    return std::find(names.begin(), names.end(), "pic1.bmp") != names.end();
  }));
  EXPECT_TRUE(ListViewNames(b.List(dialog, IDC_BCONVERT_LVFILES2), pid).empty());

  // Convert with nothing selected does nothing.
  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_CONVERT));
  EXPECT_FALSE(WaitMessageBoxOnly(b.s.app, 1s).has_value());

  ASSERT_TRUE(ClickListViewLine(files1, pid, "pic1.bmp"));
  ASSERT_TRUE(WaitFor([&] { return ListViewSelection(files1, pid) == std::vector<std::string>{"pic1.bmp"}; }));
  // ".JPG" shows the JPEG Compression dialog; closed without OK it writes no "jpeg.cfg".
  ASSERT_TRUE(ChooseFormat(dialog, ".JPG"));
  HWND jpeg = WaitDialog(b.s.app, "JPEG Compression");
  ASSERT_NE(jpeg, nullptr);
  ASSERT_TRUE(ClickCloseBox(jpeg));
  ASSERT_TRUE(WaitClosed(jpeg));
  EXPECT_FALSE(FileExists(b.Work() + "\\jpeg.cfg"));

  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_CONVERT));
  EXPECT_TRUE(b.ExpectDone());
  const std::string written = b.Out("pic1.JPG");
  ASSERT_TRUE(FileExists(written));
  const std::vector<std::uint8_t> bytes = ReadFileBytes(written);
  // Quality 100, baseline: the image library's own encoding at those settings, byte for byte.
  EXPECT_EQ(bytes, imaging::WriteImage(b.original, imaging::FileType::Jpeg, {100, false}));
  EXPECT_EQ(FrameMarker(bytes), 0xC0);
  EXPECT_EQ(ListViewNames(b.List(dialog, IDC_BCONVERT_LVFILES2), pid), std::vector<std::string>{"pic1.JPG"});
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_BCONVERT_PBAR), PBM_GETPOS, 0, 0), 0);

  // Exit; the editor shows its own image, as before.
  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_EXIT));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_EQ(EditorStatus(editor), "64 x 48 Pixels");
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Copy"}));
  EXPECT_TRUE(WaitFor([&] {
    const auto copied = ClipboardImage();
    return copied && SamePixels(*copied, b.original);
  }, 5s));
  // The menu item opens it too.
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Batch Convert"}));
  dialog = b.WaitBatchDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ComboSelection(dialog, IDC_BCONVERT_CBOFORMAT), ".BMP");
  ASSERT_TRUE(ClickCloseBox(dialog));
  EXPECT_TRUE(WaitClosed(dialog));
}

TEST(BatchConvert, SameFolderAndFormatAsksForEachFile_AndNonImagesAreReportedWhileTheRestConverts) {
  BatchSession b(TestName());
  const imaging::Image small = Gradient(20, 10);
  imaging::WriteImageFile(b.Out("a.bmp"), small);
  imaging::WriteImageFile(b.Out("b.bmp"), small);
  imaging::WriteImageFile(b.Out("c.bmp"), b.original);
  WriteFileBytes(b.Out("notes.txt"), std::vector<std::uint8_t>{'n', 'o', 't', 'e', 's'});
  CreateFolders(b.Out("sub"));
  MakeOld(b.Out("a.bmp"));
  MakeOld(b.Out("b.bmp"));
  HWND editor = b.StartEditor();
  ASSERT_NE(editor, nullptr);
  const DWORD pid = b.s.app.Pid();
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Batch Convert"}));
  HWND dialog = b.WaitBatchDialog();
  ASSERT_NE(dialog, nullptr);

  // The source tree goes to "out", beside the working folder: both lists show it.
  ASSERT_TRUE(ClickTreeItem(GetDlgItem(dialog, IDC_BCONVERT_TREE1), pid, "out"));
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_BCONVERT_PFROM) == "From: " + b.Out(); }));
  HWND files1 = b.List(dialog, IDC_BCONVERT_LVFILES1);
  EXPECT_EQ(ListViewNames(files1, pid),
            (std::vector<std::string>{"sub", "a.bmp", "b.bmp", "c.bmp", "notes.txt"}));  // folders first

  // The same folder and format: each file is asked for; No keeps it, Yes replaces it.
  ASSERT_TRUE(ClickListViewLine(files1, pid, "a.bmp"));
  ASSERT_TRUE(ClickListViewLine(files1, pid, "b.bmp", {VK_CONTROL}));
  ASSERT_TRUE(WaitFor([&] { return ListViewSelection(files1, pid) == std::vector<std::string>{"a.bmp", "b.bmp"}; }));
  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_CONVERT));
  EXPECT_TRUE(b.ExpectOverwrite(b.Out("a.BMP"), "No"));
  EXPECT_TRUE(b.ExpectOverwrite(b.Out("b.BMP"), "Yes"));
  EXPECT_TRUE(b.ExpectDone());
  EXPECT_TRUE(IsOld(b.Out("a.bmp")));
  EXPECT_FALSE(IsOld(b.Out("b.bmp")));
  EXPECT_TRUE(SamePixels(imaging::ReadImageFile(b.Out("b.bmp")), small));

  // A sub-folder and a text file among the selected: a message for each, the rest goes on.
  ASSERT_TRUE(ClickListViewLine(files1, pid, "sub"));
  ASSERT_TRUE(ClickListViewLine(files1, pid, "c.bmp", {VK_CONTROL}));
  ASSERT_TRUE(ClickListViewLine(files1, pid, "notes.txt", {VK_CONTROL}));
  ASSERT_TRUE(ChooseFormat(dialog, ".PNG"));
  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_CONVERT));
  EXPECT_TRUE(b.Expect("Error", kUnsupported, "OK"));  // sub
  EXPECT_TRUE(b.Expect("Error", kUnsupported, "OK"));  // notes.txt, after c.bmp
  EXPECT_TRUE(b.ExpectDone());
  ASSERT_TRUE(FileExists(b.Out("c.PNG")));
  EXPECT_TRUE(SamePixels(imaging::ReadImageFile(b.Out("c.PNG")), b.original));
  EXPECT_FALSE(FileExists(b.Out("notes.PNG")));
  EXPECT_FALSE(FileExists(b.Out("sub.PNG")));
  // The target list, "out" too, shows the new file.
  const auto targets = ListViewNames(b.List(dialog, IDC_BCONVERT_LVFILES2), pid);
  EXPECT_NE(std::find(targets.begin(), targets.end(), "c.PNG"), targets.end());
  ASSERT_TRUE(ClickControl(dialog, IDC_BCONVERT_EXIT));
  EXPECT_TRUE(WaitClosed(dialog));
}
