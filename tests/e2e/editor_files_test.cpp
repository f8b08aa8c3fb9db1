// The editor's saves when the file system refuses the write (the old file, the session
// list and the editor's own state stay as they were, and the next save works), and the
// editor opened from the thumbnails viewer, whose list follows a save over another
// image's file once the editor has closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/thumbs_viewer.h"
#include "driver/toolbar.h"
#include "imaging/codec.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;

TEST(EditorFiles, ASaveAsOverAReadOnlyFileChangesNothing_AndTheNextSaveAsWorks) {
  OcelotSession s(TestName());
  const std::string work = s.docs.DefaultWorkingFolder();
  const std::string out = s.docs.Path() + "\\out";
  ASSERT_TRUE(CreateFolders(work));
  ASSERT_TRUE(CreateFolders(out));
  settings::SettingsRecord r = settings::SettingsRecord::Defaults();
  r.OutputMode = 2;  // "Capture Only"
  r.TurnOffSound = 1;
  settings::WriteSettings(work, r);
  const std::string picture = work + "\\pic1.bmp";
  imaging::WriteImageFile(picture, Gradient(64, 48));
  const std::string locked = out + "\\locked.png";
  imaging::WriteImageFile(locked, Gradient(8, 8));
  // The bytes are kept before the file becomes read-only, so the test can later check that not one
  // of them changed.
  const std::vector<std::uint8_t> locked_bytes = ReadFileBytes(locked);
  ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));

  ASSERT_TRUE(s.Start());
  HWND main = s.WaitStarted();
  ASSERT_NE(main, nullptr);
  // The list starts with one line, pic1.bmp, and selecting it gives the editor its image to open.
  ASSERT_TRUE(WaitFor([&] { return IsVisible(main) && !ListLines(main).empty(); }));
  SelectLines(main, {0});
  ASSERT_TRUE(ClickToolbarButton(main, s.app.Pid(), IDM_IMAGEEDITOR));
  HWND editor = WaitEditor(s.app.Pid());
  ASSERT_NE(editor, nullptr);

  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  HWND dialog = WaitFileDialog(s.app);
  ASSERT_NE(dialog, nullptr);
  ChooseFileDialogType(dialog, 5);  // PNG
  // The read-only file exists, so the dialog first asks whether to replace it; only after Yes does
  // the editor try the write.
  SaveFileDialogAs(dialog, locked);
  // The dialog's own question before it replaces a file.
  auto box = WaitMessageBoxOnly(s.app);
  ASSERT_TRUE(box);
  ASSERT_TRUE(PressButton(*box, "Yes"));
  ASSERT_TRUE(WaitClosed(box->hwnd));
  // The second box is the editor's own report that the write was refused.
  box = WaitMessageBoxOnly(s.app);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->caption, "Error");
  EXPECT_EQ(box->text, "Cannot write file \"" + locked + "\": the file is read-only.");
  ASSERT_TRUE(PressButton(*box, "OK"));
  ASSERT_TRUE(WaitClosed(box->hwnd));
  // After the refusal nothing moved: the file's bytes, the session list and the caption, which
  // still names the picture the editor opened.
  EXPECT_EQ(ReadFileBytes(locked), locked_bytes);
  EXPECT_EQ(ListLines(main), std::vector<std::string>{"pic1.bmp"});
  EXPECT_EQ(WindowText(editor), "Ocelot Editor - " + picture);

  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  dialog = WaitFileDialog(s.app);
  ASSERT_NE(dialog, nullptr);
  const std::string saved = out + "\\saved.png";
  SaveFileDialogAs(dialog, saved);
  // A successful save renames the editor's caption, and the session's only line follows it to
  // saved.png.
  EXPECT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + saved; }, 10s)) << WindowText(editor);
  EXPECT_TRUE(FileExists(saved));
  EXPECT_EQ(ListLines(main), std::vector<std::string>{"saved.png"});
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
  // The image was saved, so leaving asks nothing and no box appears within a second.
  EXPECT_FALSE(WaitMessageBoxOnly(s.app, 1s).has_value());
  // The read-only attribute set at the start is cleared again.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(EditorFiles, FromTheViewer_ASaveAsOverAnotherImagesFileDropsThatEntryWhenTheEditorCloses) {
  OcelotSession s(TestName());
  const std::string work = s.docs.DefaultWorkingFolder();
  ASSERT_TRUE(CreateFolders(work));
  settings::SettingsRecord r = settings::SettingsRecord::Defaults();
  r.OutputMode = 2;
  r.TurnOffSound = 1;
  settings::WriteSettings(work, r);
  // The widths are 41, 42 and 43, so each file can be told apart by width; pic3.bmp is 43 wide.
  for (int i = 1; i <= 3; ++i) imaging::WriteImageFile(work + "\\pic" + std::to_string(i) + ".bmp", Gradient(40 + i, 30));
  WriteFileBytes(work + "\\thumbview.dat", std::vector<std::uint8_t>{'3', '\r', '\n'});  // Large cells

  ASSERT_TRUE(s.Start());
  HWND main = s.WaitStarted();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsVisible(main) && ListLines(main).size() == 3; }));
  ASSERT_TRUE(ClickToolbarButton(main, s.app.Pid(), kThumbsCommand));
  HWND viewer = WaitThumbViewer(s.app.Pid(), 3);
  ASSERT_NE(viewer, nullptr);

  // With no cell selected yet, the editor command only asks for an image.
  ASSERT_TRUE(PickMenu(viewer, {"&Image", "Image &Editor"}));
  auto box = WaitMessageBoxOnly(s.app);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->text, "Please select an image name.");
  ASSERT_TRUE(PressButton(*box, "OK"));
  ASSERT_TRUE(WaitClosed(box->hwnd));

  // The third image, saved over the first one's file.
  ClickCell(viewer, 3);
  // The click must show as a red frame around cell 3 alone before the editor is opened on it.
  ASSERT_TRUE(WaitFor([&] { return FramesAre(viewer, 3, {3}); }, 5s));
  ASSERT_TRUE(PickMenu(viewer, {"&Image", "Image &Editor"}));
  HWND editor = WaitEditor(s.app.Pid());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(WindowText(editor), "Ocelot Editor - " + work + "\\pic3.bmp");
  // The editor is modal over the viewer.
  EXPECT_FALSE(IsWindowEnabled(viewer));
  ASSERT_TRUE(PickMenu(editor, {"&File", "Save &As"}));
  HWND dialog = WaitFileDialog(s.app);
  ASSERT_NE(dialog, nullptr);
  SaveFileDialogAs(dialog, work + "\\pic1.bmp");
  box = WaitMessageBoxOnly(s.app);  // the dialog's overwrite question
  ASSERT_TRUE(box);
  ASSERT_TRUE(PressButton(*box, "Yes"));
  ASSERT_TRUE(WaitClosed(box->hwnd));
  ASSERT_TRUE(WaitFor([&] { return WindowText(editor) == "Ocelot Editor - " + work + "\\pic1.bmp"; }, 10s));
  // The entry written over stays listed until the editor closes.
  EXPECT_EQ(ListLines(main), (std::vector<std::string>{"pic1.bmp", "pic2.bmp", "pic1.bmp"}));
  // A width of 43 shows that pic1.bmp now holds the third image's pixels.
  EXPECT_EQ(imaging::ReadImageFile(work + "\\pic1.bmp").Width(), 43);

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  ASSERT_TRUE(WaitClosed(editor));
  // Once the editor closes, the viewer's caption counts 2 cells: the entry whose file was written
  // over is gone.
  EXPECT_TRUE(WaitThumbViewer(s.app.Pid(), 2, 15s) != nullptr);
  EXPECT_EQ(ListLines(main), (std::vector<std::string>{"pic2.bmp", "pic1.bmp"}));
  // Index 1 is the edited image's line, second now that the first line has been dropped.
  EXPECT_EQ(SelectedLines(main), std::vector<int>{1});
  ASSERT_TRUE(PickMenu(viewer, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(viewer); }, 10s));
}
