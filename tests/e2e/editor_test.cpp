// The image editor end to end: opened on a session image from the main window's toolbar,
// a selection dragged on the zoomed view, Crop, Cut, Undo, Copy, Paste as New Image of a
// picture another program put on the clipboard, Open of a file it cannot read, Save and
// Save As with the session list kept right (also when the write fails, and when the
// thumbnails viewer opened the editor), the question on leaving, and the external editor
// setting.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/editor_session.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "editor/editor_resource.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using settings::SettingsRecord;

namespace {

constexpr int kZoom200 = 8;  // "View 200%"
const std::vector<std::string> kYesNoCancel = {"Yes", "No", "Cancel"};

// The image's pixels [left, right) x [top, bottom) as an image of their own.
imaging::Image Part(const imaging::Image& image, int left, int top, int right, int bottom) {
  imaging::Image part(right - left, bottom - top, imaging::PixelFormat::TrueColour);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const imaging::Rgb c = image.PixelColour(x, y);
      std::uint8_t* p = part.Row(y - top) + (x - left) * 3;
      p[0] = c.b, p[1] = c.g, p[2] = c.r;  // stored blue, green, red
    }
  return part;
}

imaging::Image WithWhite(imaging::Image image, int left, int top, int right, int bottom) {
  image = Part(image, 0, 0, image.Width(), image.Height());
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) std::fill_n(image.Row(y) + x * 3, 3, std::uint8_t{255});
  return image;
}

std::optional<imaging::Image> ReadBack(const std::string& path) {
  try {
    return imaging::ReadImageFile(path);
  } catch (const Error&) {
    return std::nullopt;  // not there yet, or being written
  }
}

// Edit > Select, then a drag over the displayed image.
::testing::AssertionResult SelectByDragging(HWND editor, POINT from, POINT to) {
  if (auto picked = PickMenu(editor, {"&Edit", "&Select"}); !picked) return picked;
  if (!DragOnImage(editor, from, to)) return ::testing::AssertionFailure() << "the view shows no image";
  if (!WaitFor([&] { return MenuEnabled(editor, {"&Edit", "Cr&op"}); }, 5s))
    return ::testing::AssertionFailure() << "no selection after the drag";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(Editor, CropCutUndoAndCopyAtTwoHundredPercent_ThenTheLeavingQuestion) {
  EditorSession e(TestName());
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + e.Picture(); }, 5s)) << WindowText(editor);
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "64 x 48 Pixels"; }, 5s)) << EditorStatus(editor);
  EXPECT_FALSE(IsWindowEnabled(e.main));  // modal
  // What needs a change or a selection starts disabled; the colour commands come later.
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "C&ut"}));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "Cr&op"}));
  EXPECT_TRUE(MenuEnabled(editor, {"&Edit", "&Copy"}));

  ChooseEditorZoom(editor, kZoom200);
  ASSERT_TRUE(WaitFor([&] {
    const auto shown = DisplayedImageOnScreen(editor);
    return shown && shown->right - shown->left == 128 && shown->bottom - shown->top == 96;
  }, 5s));

  // A rectangle of 40 x 40 displayed pixels from (20, 10) is 20 x 20 image pixels from (10, 5).
  ASSERT_TRUE(SelectByDragging(editor, {20, 10}, {60, 50}));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "Cr&op"}));
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "20 x 20 Pixels"; }, 5s)) << EditorStatus(editor);
  EXPECT_TRUE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Save"}));
  const imaging::Image cropped = Part(e.original, 10, 5, 30, 25);
  EXPECT_TRUE(WaitFor([&] {
    const auto saved = ReadBack(e.Picture());
    return saved && SamePixels(*saved, cropped);
  }, 10s));

  // Undo brings the whole image back, byte for byte.
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Undo"}));
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "64 x 48 Pixels"; }, 5s));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Copy"}));
  EXPECT_TRUE(WaitFor([&] {
    const auto copied = ClipboardImage();
    return copied && SamePixels(*copied, e.original);
  }, 5s));

  // Cut fills the selected rectangle with white.
  ASSERT_TRUE(SelectByDragging(editor, {0, 0}, {20, 30}));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "C&ut"}));
  ASSERT_TRUE(WaitFor([&] { return MenuEnabled(editor, {"&Edit", "&Undo"}); }, 5s));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Copy"}));
  const imaging::Image cut = WithWhite(e.original, 0, 0, 10, 15);
  EXPECT_TRUE(WaitFor([&] {
    const auto copied = ClipboardImage();
    return copied && SamePixels(*copied, cut);
  }, 5s));

  // Leaving with a change asks; Cancel keeps the editor, No closes it without saving.
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(e.Expect("Save Changes", "Save changes to the current image?", "Cancel", kYesNoCancel));
  EXPECT_TRUE(IsVisible(editor));
  ASSERT_TRUE(ClickCloseBox(editor));
  EXPECT_TRUE(e.Expect("Save Changes", "Save changes to the current image?", "No", kYesNoCancel));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
  const auto kept = ReadBack(e.Picture());
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(SamePixels(*kept, cropped));
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(e.main) != FALSE; }, 5s));
}

TEST(Editor, PasteAsNewImageTakesAnotherProgramsPicture_AndOpenSurvivesAFileItCannotRead) {
  EditorSession e(TestName());
  const std::string broken = e.Out("broken.bmp");
  WriteFileBytes(broken, std::vector<std::uint8_t>{'B', 'M', 'n', 'o', 't'});
  const std::string other = e.Out("other.png");
  imaging::WriteImageFile(other, Gradient(40, 10));
  ASSERT_NE(e.Start(), nullptr);
  ASSERT_TRUE(PutClipboardText("no picture"));
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  HWND toolbar = FindControl(editor, IDC_EDITOR_TOOLBAR);
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Paste as New Image"}));
  EXPECT_FALSE(ToolbarButtonEnabled(toolbar, IDM_EDITOR_PASTENEW));

  // A picture put on the clipboard by another program enables the paste at once.
  const imaging::Image picture = Gradient(30, 20);
  ASSERT_TRUE(PutClipboardImage(picture));
  ASSERT_TRUE(WaitFor([&] { return ToolbarButtonEnabled(toolbar, IDM_EDITOR_PASTENEW); }, 5s));
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, e.s.app.Pid(), IDM_EDITOR_PASTENEW));
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "30 x 20 Pixels"; }, 5s)) << EditorStatus(editor);
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor"; }, 5s)) << WindowText(editor);
  ASSERT_TRUE(PickMenu(editor, {"&View", "&Image Info"}));
  EXPECT_TRUE(e.Expect("Image Infomation", "Dimensions: 30x20 Pixels\rBit Count: 24", "OK"));
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Copy"}));
  EXPECT_TRUE(WaitFor([&] {
    const auto copied = ClipboardImage();
    return copied && SamePixels(*copied, picture);
  }, 5s));
  // The image it replaced can be had back.
  ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Undo"}));
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "64 x 48 Pixels"; }, 5s));

  // Text on the clipboard is no picture.
  ASSERT_TRUE(PutClipboardText("text again"));
  EXPECT_TRUE(WaitFor([&] { return !ToolbarButtonEnabled(toolbar, IDM_EDITOR_PASTENEW); }, 5s));

  // Open: a file the image library cannot read leaves a usable editor; a good one opens.
  // Undone back to its file, the image asks no question.
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Open"}));
  HWND dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, broken);
  EXPECT_TRUE(e.Expect("Error", "The image you are attempting to open (compressed TIFF) is not supported.", "OK"));
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor"; }, 5s)) << WindowText(editor);
  ASSERT_TRUE(PickMenu(editor, {"&File", "&Open"}));
  dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, other);
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + other; }, 10s));
  EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == "40 x 10 Pixels"; }, 5s));
  EXPECT_TRUE(e.NoBoxOpen());

  // An image just opened is unchanged: leaving asks nothing.
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
  EXPECT_EQ(ListLines(e.main), std::vector<std::string>{"pic1.bmp"});
}

TEST(Editor, SaveAsRenamesTheSessionLine_AndACatalogsFileStaysListed) {
  EditorSession e(TestName());
  // Catalog "Trips" holds the session image and a file of the out folder.
  const std::string catalogs = e.Work("Catalogs");
  ASSERT_TRUE(CreateFolders(catalogs));
  const std::string taken = e.Out("taken.png");
  auto record = [](const std::string& path) {
    std::vector<std::uint8_t> rec(512, 0);
    rec[0] = static_cast<std::uint8_t>(path.size());
    std::copy(path.begin(), path.end(), rec.begin() + 1);
    return rec;
  };
  std::vector<std::uint8_t> alb = record(e.Picture());
  const auto second = record(taken);
  alb.insert(alb.end(), second.begin(), second.end());
  WriteFileBytes(catalogs + "\\Trips.alb", alb);
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  // Its file is in a catalog: Save to catalog is not offered.
  EXPECT_FALSE(MenuEnabled(editor, {"&File", "Save to catalog"}));

  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  HWND dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(FileDialogName(dialog), "pic1.bmp");
  EXPECT_EQ(FileDialogType(dialog), 1);
  // A file a catalog holds is refused and the dialog comes back.
  SaveFileDialogAs(dialog, taken);
  EXPECT_TRUE(e.Expect("Warning", "taken.png is already in Trips.alb catalog.\rPlease use a different file name.", "OK"));
  dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  const std::string renamed = e.Out("renamed.png");
  SaveFileDialogAs(dialog, renamed);
  EXPECT_TRUE(WaitFor([&] {
    const auto saved = ReadBack(renamed);
    return saved && SamePixels(*saved, e.original);
  }, 10s));
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + renamed; }, 5s)) << WindowText(editor);
  // The edited line names the new file; the catalog's file keeps a line of its own.
  EXPECT_EQ(ListLines(e.main), (std::vector<std::string>{"renamed.png", "pic1.bmp"}));
  EXPECT_FALSE(FileExists(taken));

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
  EXPECT_TRUE(FileExists(e.Picture()));
}

TEST(Editor, TheExternalEditorSettingStartsThatProgramWithTheQuotedImagePath) {
  const std::string record = "C:\\ocelot-e2e\\" + TestName() + "-args.txt";
  DeleteFileA(record.c_str());
  const EnvironmentVariable record_to("OCELOT_URL_RECORD", record);
  EditorSession e(TestName(), [](SettingsRecord& r) { r.UseExternalEditor = 1; });
  const std::string stand_in = ProgramFolder() + "\\url_recorder.exe";
  WriteFileBytes(e.Work("editor.dat"), [&] {
    const std::string text = stand_in + "\r\n";
    return std::vector<std::uint8_t>(text.begin(), text.end());
  }());
  ASSERT_NE(e.Start(), nullptr);
  SelectLines(e.main, {0});
  ASSERT_TRUE(e.s.Pick({"&Image", "Image &Editor"}));
  std::string line;
  ASSERT_TRUE(WaitFor([&] {
    if (!FileExists(record)) return false;
    const auto bytes = ReadFileBytes(record);
    line.assign(bytes.begin(), bytes.end());
    return line.find("\r\n") != std::string::npos;
  }, 15s));
  EXPECT_NE(line.find("\"" + e.Picture() + "\""), std::string::npos) << line;
  EXPECT_TRUE(TopLevelWindows(e.s.app.Pid(), "TfrmEditor").empty());
  EXPECT_TRUE(IsWindowEnabled(e.main));
  DeleteFileA(record.c_str());
}

TEST(Editor, ASaveAsOverAReadOnlyFileChangesNothing_AndTheNextSaveAsWorks) {
  EditorSession e(TestName());
  const std::string locked = e.Out("locked.png");
  imaging::WriteImageFile(locked, Gradient(8, 8));
  const std::vector<std::uint8_t> locked_bytes = ReadFileBytes(locked);
  ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);

  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  HWND dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  ChooseFileDialogType(dialog, 5);  // PNG
  SaveFileDialogAs(dialog, locked);
  auto ask = WaitMessageBoxOnly(e.s.app);  // the dialog's own question before it replaces a file
  ASSERT_TRUE(ask);
  ASSERT_TRUE(PressButton(*ask, "Yes"));
  ASSERT_TRUE(WaitClosed(ask->hwnd));
  EXPECT_TRUE(e.Expect("Error", "Cannot write file \"" + locked + "\": the file is read-only.", "OK"));
  EXPECT_EQ(ReadFileBytes(locked), locked_bytes);
  EXPECT_EQ(ListLines(e.main), std::vector<std::string>{"pic1.bmp"});
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + e.Picture(); }, 5s)) << WindowText(editor);

  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  const std::string saved = e.Out("saved.png");
  SaveFileDialogAs(dialog, saved);
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + saved; }, 10s)) << WindowText(editor);
  EXPECT_TRUE(FileExists(saved));
  EXPECT_EQ(ListLines(e.main), std::vector<std::string>{"saved.png"});
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Editor, FromTheViewer_ASaveAsOverAnotherImagesFileDropsThatEntryWhenTheEditorCloses) {
  EditorSession e(TestName());
  for (int i = 2; i <= 3; ++i) imaging::WriteImageFile(e.Work("pic" + std::to_string(i) + ".bmp"), Gradient(40 + i, 30));
  WriteFileBytes(e.Work("thumbview.dat"), std::vector<std::uint8_t>{'3', '\r', '\n'});  // Large cells
  ASSERT_NE(e.Start(), nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListLines(e.main).size() == 3; }));
  ASSERT_TRUE(ClickToolbarButton(e.main, e.s.app.Pid(), kThumbsCommand));
  HWND viewer = WaitThumbViewer(e.s.app.Pid(), 3);
  ASSERT_NE(viewer, nullptr);

  ASSERT_TRUE(PickMenu(viewer, {"&Image", "Image &Editor"}));
  EXPECT_TRUE(e.Expect("Error", "Please select an image name.", "OK"));

  // The third image, saved over the first one's file.
  ClickCell(viewer, 3);
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 3, {3}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&Image", "Image &Editor"}));
  HWND editor = WaitEditor(e.s.app.Pid());
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + e.Work("pic3.bmp"); }, 5s)) << WindowText(editor);
  EXPECT_FALSE(IsWindowEnabled(viewer));
  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  HWND dialog = WaitFileDialog(e.s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, e.Picture());
  auto ask = WaitMessageBoxOnly(e.s.app);  // the dialog's overwrite question
  ASSERT_TRUE(ask);
  ASSERT_TRUE(PressButton(*ask, "Yes"));
  ASSERT_TRUE(WaitClosed(ask->hwnd));
  ASSERT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + e.Picture(); }, 10s));
  // The entry written over stays listed until the editor closes.
  EXPECT_EQ(ListLines(e.main), (std::vector<std::string>{"pic1.bmp", "pic2.bmp", "pic1.bmp"}));
  EXPECT_EQ(imaging::ReadImageFile(e.Picture()).Width(), 43);

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  ASSERT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(WaitThumbViewer(e.s.app.Pid(), 2, 15s) != nullptr);
  EXPECT_EQ(ListLines(e.main), (std::vector<std::string>{"pic2.bmp", "pic1.bmp"}));
  EXPECT_EQ(SelectedLines(e.main), std::vector<int>{1});
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
}
