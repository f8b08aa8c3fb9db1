// The thumbnails viewer end to end: opened from the toolbar and the Thumbnails menu, its
// cells on the screen, selection by real clicks with Shift and Ctrl, the refusal of a
// capture while it is open, its View menu and its files, Delete emptying it, its saves
// and Copy.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "imaging/codec.h"
#include "imaging/codec_bmp.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

struct ThumbSession {
  explicit ThumbSession(const std::string& name) : s(name) {
    EXPECT_TRUE(CreateFolders(folder()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.OutputMode = 2;  // "Capture Only": a capture would write a file
    r.TurnOffSound = 1;
    settings::WriteSettings(folder(), r);
  }
  std::string folder() const { return s.docs.DefaultWorkingFolder(); }
  // A new folder of the test made the current save folder, where save dialogs start.
  std::string SaveFolderNamed(const std::string& name) {
    const std::string f = s.docs.Path() + "\\" + name;
    EXPECT_TRUE(CreateFolders(f));
    settings::ChangeSettings(folder(), [&](SettingsRecord& r) { r.SetDefaultSaveFolder(f); });
    return f;
  }
  std::string Path(const std::string& file) const { return folder() + "\\" + file; }
  // pic1.bmp ... picN.bmp, each a gradient of its own size.
  void PutImages(int count, int w, int h) {
    for (int i = 1; i <= count; ++i)
      imaging::WriteImageFile(Path("pic" + std::to_string(i) + ".bmp"), Gradient(w + i % 7, h + i % 5));
  }
  void PutText(const std::string& file, const std::string& text) {
    WriteFileBytes(Path(file), std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  std::string Text(const std::string& file) const {
    if (!FileExists(Path(file))) return "(missing)";
    try {
      const auto bytes = ReadFileBytes(Path(file));
      return {bytes.begin(), bytes.end()};
    } catch (const Error&) {
      return "(busy)";  // the program is writing it now: the next poll reads it
    }
  }
  HWND Start() {
    if (!s.Start()) return nullptr;
    HWND main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    return main;
  }
  // The viewer once its caption counts the cells.
  HWND WaitViewer(std::size_t cells, Duration timeout = 20s) const {
    return WaitThumbViewer(s.app.Pid(), cells, timeout);
  }
  OcelotSession s;
};

std::string StatusPanelText(HWND viewer) {
  HWND status = GetDlgItem(viewer, kThumbStatusId);
  char text[1024] = {};
  DWORD_PTR result = 0;
  SendMessageTimeoutA(status, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &result);
  return text;
}

int ImageFilesIn(const std::string& folder) {
  int n = 0;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder + "\\pic*.*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  do ++n;
  while (FindNextFileA(h, &found));
  FindClose(h);
  return n;
}

}  // namespace

TEST(Thumbs, TheToolbarOpensLargeCellsWhereTheyBelongAndClicksSelectWithShiftAndCtrl) {
  ThumbSession t(TestName());
  t.PutImages(12, 120, 90);
  t.PutText("thumbview.dat", "3\r\n");  // Large; no quality.dat: the toolbar uses 4
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(ClickToolbarButton(main, t.s.app.Pid(), kThumbsCommand));
  HWND viewer = t.WaitViewer(12);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(IsZoomed(viewer));

  // The cells: (20, 35), (208, 35), the second row at 198; black around them.
  for (const POINT corner : {POINT{20, 35}, POINT{208, 35}, POINT{20, 198}, POINT{772, 35}}) {
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(OnScreen(viewer, corner.x + 2, corner.y + 2)) != kBlack; }, 10s))
        << "no cell at " << corner.x << "," << corner.y << ": screen " << OnScreen(viewer, corner.x, corner.y).x << ","
        << OnScreen(viewer, corner.x, corner.y).y << " shows " << std::hex
        << ScreenPixel(OnScreen(viewer, corner.x + 2, corner.y + 2)) << std::dec;
    EXPECT_EQ(ScreenPixel(OnScreen(viewer, corner.x - 1, corner.y - 1)), kBlack);
  }
  EXPECT_EQ(ScreenPixel(OnScreen(viewer, 20 + 168 + 10, 35 + 60)), kBlack);  // between two columns
  EXPECT_EQ(ScreenPixel(OnScreen(viewer, 960, 35 + 60)), kBlack);           // no sixth column
  // The pictures arrive a second after the viewer shows: the first cell's centre shows
  // its gradient, no longer the cell's plain face.
  const POINT middle = OnScreen(viewer, 20 + 84, 35 + 64);
  const COLORREF face = ScreenPixel(OnScreen(viewer, 20 + 2, 35 + 2));
  EXPECT_TRUE(WaitFor([&] { return ScreenPixel(middle) != face; }, 15s));

  ClickCell(viewer, 4);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 12, {4}); }, 5s));
  // Pressing on a thumbnail selects that image alone in the main list.
  EXPECT_EQ(SelectedLines(main).size(), 1u);
  ClickCell(viewer, 9, {VK_SHIFT});
  EXPECT_TRUE(WaitFor([&] { return FramesAre(viewer, 12, {4, 5, 6, 7, 8, 9}); }, 5s));
  const std::string ninth = ListLines(main).at(8);
  EXPECT_TRUE(WaitFor([&] { return StatusPanelText(viewer) == t.Path(ninth); }, 5s)) << StatusPanelText(viewer);
  ClickCell(viewer, 6, {VK_CONTROL});
  EXPECT_TRUE(WaitFor([&] { return FramesAre(viewer, 12, {4, 5, 7, 8, 9}); }, 5s));
  ClickCell(viewer, 5);  // a plain click on a selected cell clears the selection
  EXPECT_TRUE(WaitFor([&] { return FramesAre(viewer, 12, {}); }, 5s));

  // Print Screen while the viewer is open: the refusal, a second press does nothing, and
  // nothing is captured.
  const int files_before = ImageFilesIn(t.folder());
  PressKey(VK_SNAPSHOT);
  auto box = t.s.app.WaitMessageBox();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Error");
  EXPECT_EQ(box->text, "You must exit the thumbnail viewer before you can continue capturing.");
  EXPECT_EQ(box->buttons, std::vector<std::string>{"OK"});
  EXPECT_TRUE(GetWindowLongA(box->hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  PressKey(VK_SNAPSHOT);
  EXPECT_FALSE(WaitFor([&] { return TopLevelWindows(t.s.app.Pid(), "#32770").size() > 1; }, 2s));
  ASSERT_TRUE(Answer(*box, "OK"));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(box->hwnd); }, 5s));
  EXPECT_EQ(ImageFilesIn(t.folder()), files_before);
  EXPECT_TRUE(IsWindowVisible(viewer));

  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
  EXPECT_EQ(t.Text("thumbview.dat"), "3\r\n");  // the size is written on closing
  // The capture refused while the viewer was open works again once it is closed.
  PressKey(VK_SNAPSHOT);
  EXPECT_TRUE(WaitFor([&] { return ImageFilesIn(t.folder()) == files_before + 1; }, 20s));
}

TEST(Thumbs, TheViewMenuRewritesItsFilesOnlyForANewChoiceAndDeletingEveryImageClosesIt) {
  ThumbSession t(TestName());
  t.PutImages(6, 80, 60);
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(t.s.Pick({"&Thumbnails", "&High Quality ", "&Large"}));
  HWND viewer = t.WaitViewer(6);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(t.Text("quality.dat"), "2\r\n");
  EXPECT_EQ(t.Text("thumbview.dat"), "3\r\n");

  // The same choice is checked: nothing happens, the files are not written again.
  const auto checked = MenuBarItem(viewer, {"&View", "High Quality", "&Large"});
  ASSERT_TRUE(checked.has_value());
  EXPECT_TRUE(checked->checked);
  DeleteFileA(t.Path("thumbview.dat").c_str());
  ASSERT_TRUE(PickMenu(viewer, {"&View", "High Quality", "&Large"}));
  EXPECT_FALSE(WaitFor([&] { return FileExists(t.Path("thumbview.dat")); }, 2500ms));

  // Another choice: both files rewritten, the cells made again in the new size.
  ASSERT_TRUE(PickMenu(viewer, {"&View", "Low Quality", "&Small"}));
  EXPECT_TRUE(WaitFor([&] { return t.Text("thumbview.dat") == "1\r\n" && t.Text("quality.dat") == "0\r\n"; }, 10s));
  EXPECT_TRUE(WaitFor([&] { return ScreenPixel(OnScreen(viewer, 128 + 2, 35 + 2)) != kBlack; }, 10s));
  EXPECT_EQ(ScreenPixel(OnScreen(viewer, 128 - 1, 35 + 30)), kBlack);
  const auto small = MenuBarItem(viewer, {"&View", "Low Quality", "&Small"});
  ASSERT_TRUE(small.has_value());
  EXPECT_TRUE(small->checked);
  EXPECT_FALSE(MenuBarItem(viewer, {"&View", "High Quality", "&Large"})->checked);

  // Delete with nothing selected is refused over the viewer.
  ASSERT_TRUE(PickMenu(viewer, {"&File", "&Delete"}));
  auto refused = t.s.app.WaitMessageBox();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "Please select an image.");
  EXPECT_EQ(GetWindow(refused->hwnd, GW_OWNER), viewer);
  Answer(*refused, "OK");

  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(viewer) != FALSE; }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&Edit", "Select &All"}));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "&Delete"}));
  auto confirm = t.s.app.WaitMessageBox();
  ASSERT_TRUE(confirm.has_value());
  EXPECT_EQ(confirm->text, "Are you sure you want to delete the image(s)?");
  Answer(*confirm, "Yes");
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 15s));
  EXPECT_TRUE(ListLines(main).empty());
  EXPECT_EQ(ImageFilesIn(t.folder()), 0);
  // With no image left the Thumbnails commands are disabled again.
  EXPECT_FALSE(t.s.Pick({"&Thumbnails", "&High Quality ", "&Large"}));
}

TEST(Thumbs, WithMoreThan255ImagesTheMenuWarnsOnceAndBothWaysShow255Cells) {
  ThumbSession t(TestName());
  t.PutImages(300, 16, 12);  // recovered into the session at start-up
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).size() == 300; }, 20s));
  ASSERT_TRUE(t.s.Pick({"&Thumbnails", "&Low Quality ", "&Small"}));
  auto warning = t.s.app.WaitMessageBox();
  ASSERT_TRUE(warning.has_value());
  EXPECT_EQ(warning->caption, "Warning");
  EXPECT_EQ(warning->text,
            "The Thumbnail viewer has a limitation of 255 images.\rOnly the first 255 images will be displayed.");
  Answer(*warning, "OK");
  HWND viewer = t.WaitViewer(255, 30s);
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(t.s.app.WaitMessageBox(1s).has_value());  // warned once
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 15s));

  // The toolbar shows the same 255 cells without the warning.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(main) != FALSE; }, 5s));
  ASSERT_TRUE(ClickToolbarButton(main, t.s.app.Pid(), kThumbsCommand));
  viewer = t.WaitViewer(255, 30s);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(TopLevelWindows(t.s.app.Pid(), "#32770").empty());
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 15s));
}

TEST(Thumbs, QuickSaveFromAThumbnailsMenuCopiesInSelectionOrderAndRelabelsTheCells) {
  ThumbSession t(TestName());
  t.PutImages(4, 60, 40);
  t.PutText("thumbview.dat", "3\r\n");
  // The browser starts beside the target: Wine's browser does not select a child of the
  // folder it opened on.
  t.SaveFolderNamed("Start");
  const std::string out = t.s.docs.Path() + "\\Quick";
  ASSERT_TRUE(CreateFolders(out));
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  const auto names = ListLines(main);
  ASSERT_EQ(names.size(), 4u);
  ASSERT_TRUE(ClickToolbarButton(main, t.s.app.Pid(), kThumbsCommand));
  HWND viewer = t.WaitViewer(4);
  ASSERT_NE(viewer, nullptr);

  ClickCell(viewer, 3);
  ClickCell(viewer, 1, {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 4, {1, 3}); }, 5s));
  RightClickCell(viewer, 1);
  ASSERT_TRUE(PickFromOpenMenu(t.s.app.Pid(), {"&Quick Save"}));
  HWND browser = WaitFolderBrowser(t.s.app);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(GetWindow(browser, GW_OWNER), viewer);
  ASSERT_TRUE(ChooseFolder(browser, t.s.app.Pid(), out));
  // Cell 3 was selected first: its image is copied first and takes the first free name.
  ASSERT_TRUE(WaitFor([&] { return FileExists(out + "\\pic2.bmp"); }, 10s));
  EXPECT_EQ(ReadFileBytes(out + "\\pic1.bmp"), ReadFileBytes(t.Path(names[2])));
  EXPECT_EQ(ReadFileBytes(out + "\\pic2.bmp"), ReadFileBytes(t.Path(names[0])));
  EXPECT_TRUE(WaitFor([&] {
    const auto lines = ListLines(main);
    return lines.size() == 4 && lines[2] == "pic1.bmp" && lines[0] == "pic2.bmp";
  }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
}

TEST(Thumbs, SaveAsOverAnotherImagesFileDropsItAndTheViewerRebuildsWithOneCellLess) {
  ThumbSession t(TestName());
  t.PutImages(3, 50, 40);
  t.PutText("thumbview.dat", "3\r\n");
  const std::string out = t.SaveFolderNamed("out");
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  const auto names = ListLines(main);
  ASSERT_EQ(names.size(), 3u);
  ASSERT_TRUE(ClickToolbarButton(main, t.s.app.Pid(), kThumbsCommand));
  HWND viewer = t.WaitViewer(3);
  ASSERT_NE(viewer, nullptr);

  // The second image saved under a new name: its line follows, the panel shows its path.
  ClickCell(viewer, 2);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 3, {2}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "Save &As..."}));
  HWND dialog = WaitFileDialog(t.s.app);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), viewer);
  SaveFileDialogAs(dialog, out + "\\shared.bmp");
  ASSERT_TRUE(WaitFor([&] { return ListLines(main).at(1) == "shared.bmp"; }, 10s));
  EXPECT_TRUE(WaitFor([&] { return StatusPanelText(viewer) == out + "\\shared.bmp"; }, 5s)) << StatusPanelText(viewer);

  // The first image saved over that file: the second entry is dropped, the panel cleared
  // and the grid made again with two cells.
  ClickCell(viewer, 1);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 3, {1}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&File", "Save &As..."}));
  dialog = WaitFileDialog(t.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, out + "\\SHARED.bmp");
  auto ask = WaitMessageBoxOnly(t.s.app);  // the dialog's overwrite question
  ASSERT_TRUE(ask.has_value());
  PressButton(*ask, "Yes");
  EXPECT_TRUE(t.WaitViewer(2, 15s) != nullptr);
  EXPECT_EQ(ListLines(main), (std::vector<std::string>{"SHARED.bmp", names[2]}));
  EXPECT_EQ(StatusPanelText(viewer), "");
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
}

TEST(Thumbs, CopyPutsTheOneSelectedImageOnTheClipboardRefusesTwoAndLeavesTheMainViewAlone) {
  ThumbSession t(TestName());
  t.PutText("thumbview.dat", "3\r\n");
  imaging::WriteImageFile(t.Path("pic1.bmp"), Gradient(120, 80));
  imaging::WriteImageFile(t.Path("pic2.bmp"), Gradient(64, 96));
  HWND main = t.Start();
  ASSERT_NE(main, nullptr);
  const auto names = ListLines(main);
  ASSERT_EQ(names.size(), 2u);
  const imaging::Image first = imaging::ReadImageFile(t.Path(names[0]));
  const imaging::Image second = imaging::ReadImageFile(t.Path(names[1]));
  // The main view showing the second image, as the viewer's last press will leave it.
  HWND view = GetDlgItem(main, kViewId);
  SelectLines(main, {1});
  Pixels shown;
  ASSERT_TRUE(WaitFor([&] {
    shown = ClientPixels(view);
    const RECT r = BoundsOfPixelsOtherThan(shown, RGB(128, 128, 128));
    return r.right - r.left == second.Width() && r.bottom - r.top == second.Height();
  }, 5s));
  ASSERT_TRUE(ClickToolbarButton(main, t.s.app.Pid(), kThumbsCommand));
  HWND viewer = t.WaitViewer(2);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(PutClipboardText("keep me"));

  // Two images: the pop-up menu's Copy refuses over the viewer and leaves the clipboard.
  ClickCell(viewer, 1);
  ClickCell(viewer, 2, {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 2, {1, 2}); }, 5s));
  RightClickCell(viewer, 2);
  ASSERT_TRUE(PickFromOpenMenu(t.s.app.Pid(), {"&Copy"}));
  auto refused = t.s.app.WaitMessageBox();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->caption, "Error");
  EXPECT_EQ(refused->text, "Select only one image.");
  EXPECT_EQ(GetWindow(refused->hwnd, GW_OWNER), viewer);
  ASSERT_TRUE(Answer(*refused, "OK"));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(refused->hwnd); }, 5s));
  EXPECT_EQ(ClipboardText(), std::optional<std::string>("keep me"));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));

  // Cell 2 taken out again with Ctrl: it was clicked last, yet cell 1 is the one selected
  // and the one the menu bar's Copy puts on the clipboard.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(viewer) != FALSE; }, 5s));
  ClickCell(viewer, 2, {VK_CONTROL});
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 2, {1}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&Edit", "&Copy"}));
  ASSERT_TRUE(WaitFor([] { return IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 5s));
  const auto copied = ClipboardImage();
  ASSERT_TRUE(copied.has_value());
  EXPECT_TRUE(SamePixels(*copied, first));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

  // The main view still shows the second image once the viewer is gone.
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
  EXPECT_TRUE(WaitFor([&] { return ClientPixels(view).rgb == shown.rgb; }, 5s));
}
