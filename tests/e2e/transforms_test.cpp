// The editor's "&Image" transforms end to end: the flips (menu and toolbar), the mirrors,
// Rotate through its angle dialog, Resize through its dialog's rules and refusals, and
// Wave through its dialog and hand-over file; each result read back with Edit > Copy and
// compared pixel for pixel with the image library's result, and each undone. Thin images
// and one of 7,000,000 pixels go through every command.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/dialog_controls.h"
#include "driver/editor_window.h"
#include "driver/file_dialog.h"
#include "driver/main_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "driver/typing.h"
#include "editor/editor_resource.h"
#include "editor/transforms_resource.h"
#include "imaging/codec.h"
#include "imaging/transform.h"
#include "settings/settings_file.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;
using settings::SettingsRecord;

namespace {

const std::vector<std::string> kYesNoCancel = {"Yes", "No", "Cancel"};
const char kSameSize[] = "Please enter a new Width or Height that is NOT\rthe same as the original Width and Height.";

// A session of the given images, "pic1.bmp", "pic2.bmp", ... in the working folder, taken
// into the list at start-up.
struct TransformSession {
  TransformSession(const std::string& name, std::vector<Image> images) : s(name), pictures(std::move(images)) {
    EXPECT_TRUE(CreateFolders(Work()));
    SettingsRecord r = SettingsRecord::Defaults();
    r.OutputMode = 2;  // "Capture Only"
    r.TurnOffSound = 1;
    settings::WriteSettings(Work(), r);
    for (std::size_t i = 0; i < pictures.size(); ++i)
      imaging::WriteImageFile(Work("pic" + std::to_string(i + 1) + ".bmp"), pictures[i]);
  }
  std::string Work() const { return s.docs.DefaultWorkingFolder(); }
  std::string Work(const std::string& file) const { return Work() + "\\" + file; }
  std::string HandOver() const { return Work("del1.bmp"); }

  HWND Start() {
    if (!s.Start()) return nullptr;
    main = s.WaitStarted();
    if (!main || !WaitFor([&] { return IsVisible(main); })) return nullptr;
    if (!WaitFor([&] { return ListLines(main).size() == pictures.size(); })) return nullptr;
    return main;
  }
  // The line selected and the toolbar's "Editor" clicked: the editor on its image.
  HWND OpenEditor(int line) {
    SelectLines(main, {line});
    if (!ClickToolbarButton(main, s.app.Pid(), IDM_IMAGEEDITOR)) return nullptr;
    HWND editor = WaitEditor(s.app.Pid());
    if (editor) toolbar = FindControl(editor, IDC_EDITOR_TOOLBAR);
    return editor;
  }
  // Started, with the first line's image in the editor and its size in the status line.
  HWND StartEditor(const std::string& status);
  // Leaves the editor without saving.
  ::testing::AssertionResult CloseEditor(HWND editor) const {
    if (auto picked = PickMenu(editor, {"&File", "E&xit"}); !picked) return picked;
    if (auto answered = Expect("Save Changes", "Save changes to the current image?", "No", kYesNoCancel); !answered)
      return answered;
    if (!WaitClosed(editor)) return ::testing::AssertionFailure() << "the editor stays";
    return ::testing::AssertionSuccess();
  }
  // The next message box, which must say this (a text ending in "..." only begin so); it
  // is answered with the button.
  ::testing::AssertionResult Expect(const std::string& caption, const std::string& text, const std::string& button,
                                    const std::vector<std::string>& buttons = {"OK"}) const {
    const auto box = WaitMessageBoxOnly(s.app);
    if (!box) return ::testing::AssertionFailure() << "no message box for: " << text;
    const bool prefix = text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0;
    const bool same = prefix ? box->text.rfind(text.substr(0, text.size() - 3), 0) == 0 : box->text == text;
    if (box->caption != caption || !same || box->buttons != buttons)
      return ::testing::AssertionFailure() << "box \"" << box->caption << "\": " << box->text;
    if (!PressButton(*box, button) || !WaitClosed(box->hwnd))
      return ::testing::AssertionFailure() << "no button " << button;
    return ::testing::AssertionSuccess();
  }
  bool ClickTool(int command) const { return ClickToolbarButtonIn(toolbar, s.app.Pid(), command); }

  OcelotSession s;
  std::vector<Image> pictures;
  HWND main = nullptr;
  HWND toolbar = nullptr;
};

bool MenuEnabled(HWND window, std::initializer_list<std::string> path) {
  const auto item = MenuBarItem(window, path);
  return item && item->enabled;
}

std::string SizeStatus(const Image& image) {
  return std::to_string(image.Width()) + " x " + std::to_string(image.Height()) + " Pixels";
}

// The editor image, as Edit > Copy puts it on the clipboard, equals `want` pixel for pixel.
// A command given by a click may still be on its way: the copy is made again until the
// image matches or the time is up.
::testing::AssertionResult Shows(HWND editor, const Image& want, Duration timeout = 15s) {
  ::testing::AssertionResult last = ::testing::AssertionFailure() << "nothing copied";
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (!PutClipboardText("not the image")) continue;
    if (auto picked = PickMenu(editor, {"&Edit", "&Copy"}); !picked) return picked;
    if (WaitFor([&] {
          const auto copied = ClipboardImage();
          if (!copied) return false;
          last = SamePixels(*copied, want);
          return static_cast<bool>(last);
        }, 2s))
      return last;
  }
  return last;
}

// Edit > Undo, after which the editor shows `before`.
::testing::AssertionResult UndoTo(HWND editor, const Image& before) {
  if (auto picked = PickMenu(editor, {"&Edit", "&Undo"}); !picked) return picked;
  if (!WaitFor([&] { return EditorStatus(editor) == SizeStatus(before); }, 10s))
    return ::testing::AssertionFailure() << "status " << EditorStatus(editor);
  return Shows(editor, before);
}

::testing::AssertionResult WaitStatus(HWND editor, const std::string& status, Duration timeout = 20s) {
  if (WaitFor([&] { return EditorStatus(editor) == status; }, timeout)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "status " << EditorStatus(editor) << " instead of " << status;
}

HWND TransformSession::StartEditor(const std::string& status) {
  if (!Start()) return nullptr;
  HWND editor = OpenEditor(0);
  return editor && WaitStatus(editor, status) ? editor : nullptr;
}

// "&Image" > "&Rotate", the angle typed and OK clicked.
::testing::AssertionResult RotateBy(const TransformSession& t, HWND editor, const std::string& angle) {
  if (auto picked = PickMenu(editor, {"&Image", "&Rotate"}); !picked) return picked;
  HWND dialog = WaitDialog(t.s.app, "Rotate");
  if (!dialog) return ::testing::AssertionFailure() << "no Rotate dialog";
  if (!TypeInto(dialog, IDC_ED_ANGLE, angle)) return ::testing::AssertionFailure() << "edAngle takes no typing";
  if (!WaitFor([&] { return ControlText(dialog, IDC_ED_ANGLE) == angle; }, 5s))
    return ::testing::AssertionFailure() << "edAngle holds " << ControlText(dialog, IDC_ED_ANGLE);
  if (!ClickControl(dialog, IDOK) || !WaitClosed(dialog)) return ::testing::AssertionFailure() << "OK";
  return ::testing::AssertionSuccess();
}

// "&Image" > "&Resize": the dialog, once it shows the image's size.
HWND OpenResize(const TransformSession& t, HWND editor) {
  if (!PickMenu(editor, {"&Image", "&Resize"})) return nullptr;
  return WaitDialog(t.s.app, "Resize");
}

// A scroll bar's position, asked of the control itself.
int BarPosition(HWND dialog, int id) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), SBM_GETPOS, 0, 0));
}

// Real clicks on the bar's track right of its thumb: one large step (100) each.
::testing::AssertionResult PageRight(HWND dialog, int id, int clicks) {
  HWND bar = GetDlgItem(dialog, id);
  RECT r{};
  GetWindowRect(bar, &r);
  for (int i = 0; i < clicks; ++i) {
    const int want = BarPosition(dialog, id) + 100;
    ClickAt(POINT{r.right - (r.right - r.left) / 5, (r.top + r.bottom) / 2});
    if (!WaitFor([&] { return BarPosition(dialog, id) == want; }, 5s))
      return ::testing::AssertionFailure() << "bar " << id << " at " << BarPosition(dialog, id) << ", not " << want;
  }
  return ::testing::AssertionSuccess();
}

// "&Image" > "Special &Effects" > "&Wave": the dialog, with the hand-over file there.
HWND OpenWave(const TransformSession& t, HWND editor) {
  if (!PickMenu(editor, {"&Image", "Special &Effects", "&Wave"})) return nullptr;
  return WaitDialog(t.s.app, "Wave", 30s);
}

Image Waved(const Image& image, int x, int y, int z, bool wrap) {
  Image out = image;
  imaging::Wave(image, out, z * 0.05, x * 0.01, y * 0.01, wrap);
  return out;
}

}  // namespace

TEST(Transforms, FlipsMirrorsAndRotate_EachReachesItsOperation_AndUndoTakesItBack) {
  const Image original = Gradient(65, 47);
  TransformSession t(TestName(), {original});
  HWND editor = t.StartEditor("65 x 47 Pixels");
  ASSERT_NE(editor, nullptr);

  // The flips from the toolbar and from the menu.
  ASSERT_TRUE(t.ClickTool(IDM_EDITOR_FLIPHORIZONTAL));
  EXPECT_TRUE(Shows(editor, imaging::FlipHorizontal(original)));
  EXPECT_TRUE(UndoTo(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "&Flip", "&Vertical"}));
  EXPECT_TRUE(Shows(editor, imaging::FlipVertical(original)));
  EXPECT_TRUE(UndoTo(editor, original));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "&Flip", "&Horizontal"}));
  ASSERT_TRUE(t.ClickTool(IDM_EDITOR_FLIPVERTICAL));
  EXPECT_TRUE(Shows(editor, imaging::FlipVertical(imaging::FlipHorizontal(original))));
  EXPECT_TRUE(UndoTo(editor, imaging::FlipHorizontal(original)));
  EXPECT_TRUE(UndoTo(editor, original));

  // The mirrors (an odd width and height: the middle column and row stay).
  ASSERT_TRUE(PickMenu(editor, {"&Image", "&Mirror", "&Right"}));
  EXPECT_TRUE(Shows(editor, imaging::MirrorRight(original)));
  EXPECT_TRUE(UndoTo(editor, original));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "&Mirror", "&Down"}));
  EXPECT_TRUE(Shows(editor, imaging::MirrorDown(original)));
  EXPECT_TRUE(UndoTo(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // The angle edit: digits only, a keystroke past 360 and a paste past it are undone.
  ASSERT_TRUE(PickMenu(editor, {"&Image", "&Rotate"}));
  HWND dialog = WaitDialog(t.s.app, "Rotate");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_ED_ANGLE), "0");
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_ANGLE, "4x0"));
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_ANGLE) == "40"; }, 5s)) << ControlText(dialog, IDC_ED_ANGLE);
  TypeText("0");  // 400
  TypeText("5");  // 405
  EXPECT_FALSE(WaitFor([&] { return ControlText(dialog, IDC_ED_ANGLE) != "40"; }, 1s)) << ControlText(dialog, IDC_ED_ANGLE);
  // A paste: one within the rule is taken, one past it undone.
  auto paste = [&](const std::string& text) {
    ASSERT_TRUE(PutClipboardText(text));
    PressKey(VK_HOME);
    PressKey(VK_END, {VK_SHIFT});
    PressKey('V', {VK_CONTROL});
  };
  paste("120");
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_ANGLE) == "120"; }, 5s)) << ControlText(dialog, IDC_ED_ANGLE);
  paste("999");
  EXPECT_FALSE(WaitFor([&] { return ControlText(dialog, IDC_ED_ANGLE) != "120"; }, 1s)) << ControlText(dialog, IDC_ED_ANGLE);
  // Cancel rotates nothing.
  ASSERT_TRUE(ClickControl(dialog, IDCANCEL));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // 45 degrees: the bounding box with white corners; Undo brings the image back.
  ASSERT_TRUE(RotateBy(t, editor, "45"));
  const Image turned = imaging::Rotate(original, 45);
  EXPECT_TRUE(WaitStatus(editor, SizeStatus(turned)));
  EXPECT_TRUE(Shows(editor, turned));
  EXPECT_TRUE(UndoTo(editor, original));
  // 90 swaps the sides; 0 copies the image and still counts as a change.
  ASSERT_TRUE(RotateBy(t, editor, "90"));
  EXPECT_TRUE(WaitStatus(editor, "47 x 65 Pixels"));
  EXPECT_TRUE(Shows(editor, imaging::Rotate(original, 90)));
  ASSERT_TRUE(RotateBy(t, editor, "360"));
  EXPECT_TRUE(WaitFor([&] { return MenuEnabled(editor, {"&Edit", "&Undo"}); }, 5s));
  EXPECT_TRUE(Shows(editor, imaging::Rotate(original, 90)));
  EXPECT_TRUE(UndoTo(editor, imaging::Rotate(original, 90)));
  EXPECT_TRUE(UndoTo(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  // Undone to the file's image, it asks nothing on leaving.
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
}

TEST(Transforms, ResizeDialog_ItsRulesAndRefusals_ThenTheLanczosResult) {
  const Image original = Gradient(400, 200);
  TransformSession t(TestName(), {original});
  HWND editor = t.StartEditor("400 x 200 Pixels");
  ASSERT_NE(editor, nullptr);

  HWND dialog = OpenResize(t, editor);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_ED_WIDTH), "400");
  EXPECT_EQ(ControlText(dialog, IDC_ED_HEIGHT), "200");
  EXPECT_TRUE(IsChecked(dialog, IDC_OPT_CUSTOM));
  EXPECT_FALSE(IsChecked(dialog, IDC_CB_RATIO));
  // The image's own size is refused; the dialog stays.
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  EXPECT_TRUE(t.Expect("Error", kSameSize, "OK"));
  EXPECT_TRUE(IsVisible(dialog));
  // Keeping the ratio, the height follows the typed width; leaving the height sets the width.
  ASSERT_TRUE(ClickWhenReady(dialog, IDC_CB_RATIO));
  ASSERT_TRUE(WaitFor([&] { return IsChecked(dialog, IDC_CB_RATIO); }, 5s));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, "101"));
  EXPECT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_HEIGHT) == "50"; }, 5s)) << ControlText(dialog, IDC_ED_HEIGHT);  // 50.5
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, "70"));
  ASSERT_TRUE(ClickControl(dialog, IDC_ED_WIDTH));
  EXPECT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_WIDTH) == "140"; }, 5s)) << ControlText(dialog, IDC_ED_WIDTH);
  // A fixed size fills both boxes and lets go of the ratio.
  ASSERT_TRUE(ClickControl(dialog, IDC_OPT_800BY600));
  EXPECT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_WIDTH) == "800" && !IsChecked(dialog, IDC_CB_RATIO); }, 5s));
  EXPECT_EQ(ControlText(dialog, IDC_ED_HEIGHT), "600");
  // Not a number, and a size far too large, are refused.
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, "12a"));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  EXPECT_TRUE(t.Expect("Error", "'12a' is not a valid integer value", "OK"));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, "100000"));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, "100000"));
  ASSERT_TRUE(ClickWhenReady(dialog, IDOK));
  EXPECT_TRUE(t.Expect("Error",
                       "The image cannot be resized to 100000 x 100000 pixels: the resized image may have at most "
                       "40,000,000 pixels, and this image may become at most 200,000 pixels wide.\rPlease enter a "
                       "smaller Width or Height.",
                       "OK"));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, "0"));
  ASSERT_TRUE(ClickWhenReady(dialog, IDOK));
  EXPECT_TRUE(t.Expect("Error", "Please enter a Width and a Height of at least 1 pixel.", "OK"));
  // An empty box: OK does nothing.
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, ""));
  ASSERT_TRUE(ClickWhenReady(dialog, IDOK));
  EXPECT_FALSE(WaitMessageBoxOnly(t.s.app, 1s).has_value());
  EXPECT_TRUE(IsVisible(dialog));
  // Cancel resizes nothing.
  ASSERT_TRUE(ClickControl(dialog, IDCANCEL));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // 300 x 100 with the ratio kept (typed, and taken with Enter): 201 x 100.
  dialog = OpenResize(t, editor);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickWhenReady(dialog, IDC_CB_RATIO));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, "300"));
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_HEIGHT) == "150"; }, 5s));
  ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, "100"));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(WaitStatus(editor, "201 x 100 Pixels"));
  EXPECT_TRUE(Shows(editor, imaging::Resize(original, 300, 100, true)));
  EXPECT_TRUE(UndoTo(editor, original));

  // "640 x 480" gives exactly that.
  dialog = OpenResize(t, editor);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(ClickWhenReady(dialog, IDC_CB_RATIO));
  ASSERT_TRUE(ClickControl(dialog, IDC_OPT_640BY480));
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_ED_WIDTH) == "640"; }, 5s));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(WaitStatus(editor, "640 x 480 Pixels"));
  EXPECT_TRUE(Shows(editor, imaging::Resize(original, 640, 480, false)));
  EXPECT_TRUE(UndoTo(editor, original));
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
}

TEST(Transforms, Wave_KeepApplies_DiscardAndAFailedHandOverLeaveTheImage_AndTheFileGoes) {
  const Image original = Gradient(80, 60);
  TransformSession t(TestName(), {original});
  HWND editor = t.StartEditor("80 x 60 Pixels");
  ASSERT_NE(editor, nullptr);

  // Keep: the preview of the bars' values, with the edges wrapped, becomes the image.
  HWND dialog = OpenWave(t, editor);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(FileExists(t.HandOver()));
  for (int id : {IDC_X_AMOUNT, IDC_Y_AMOUNT, IDC_Z_AMOUNT}) EXPECT_EQ(BarPosition(dialog, id), 1);
  ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_WRAP, true));
  ASSERT_TRUE(PageRight(dialog, IDC_X_AMOUNT, 2));
  ASSERT_TRUE(PageRight(dialog, IDC_Y_AMOUNT, 1));
  ASSERT_TRUE(PageRight(dialog, IDC_Z_AMOUNT, 4));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(WaitFor([&] { return !FileExists(t.HandOver()); }, 5s));
  const Image waved = Waved(original, 201, 101, 401, true);
  ASSERT_FALSE(SamePixels(waved, original));
  EXPECT_TRUE(Shows(editor, waved));
  EXPECT_TRUE(UndoTo(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // Discard: nothing changes, nothing to undo.
  dialog = OpenWave(t, editor);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PageRight(dialog, IDC_Z_AMOUNT, 3));
  ASSERT_TRUE(ClickControl(dialog, IDCANCEL));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(WaitFor([&] { return !FileExists(t.HandOver()); }, 5s));
  EXPECT_TRUE(Shows(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // "&Reset" puts the bars back to 1, where nothing moves; Keep still counts a change.
  dialog = OpenWave(t, editor);
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(PageRight(dialog, IDC_Z_AMOUNT, 2));
  ASSERT_TRUE(PageRight(dialog, IDC_X_AMOUNT, 1));
  ASSERT_TRUE(ClickControl(dialog, IDC_BTN_RESET));
  ASSERT_TRUE(WaitFor([&] { return BarPosition(dialog, IDC_Z_AMOUNT) == 1 && BarPosition(dialog, IDC_X_AMOUNT) == 1; }, 5s));
  ASSERT_TRUE(ClickControl(dialog, IDOK));
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(WaitFor([&] { return MenuEnabled(editor, {"&Edit", "&Undo"}); }, 5s));
  EXPECT_TRUE(Shows(editor, original));
  EXPECT_TRUE(UndoTo(editor, original));

  // The hand-over file cannot be written (a folder holds its name): the write's message,
  // the image as it was, the folder left alone.
  ASSERT_TRUE(CreateDirectoryA(t.HandOver().c_str(), nullptr));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "Special &Effects", "&Wave"}));
  EXPECT_TRUE(t.Expect("Error", "Cannot create file \"" + t.HandOver() + "\"...", "OK"));
  EXPECT_TRUE(TopLevelWindows(t.s.app.Pid(), "#32770", "Wave").empty());
  EXPECT_TRUE(Shows(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  EXPECT_EQ(GetFileAttributesA(t.HandOver().c_str()) & FILE_ATTRIBUTE_DIRECTORY, DWORD{FILE_ATTRIBUTE_DIRECTORY});
  RemoveDirectoryA(t.HandOver().c_str());
  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
}

TEST(Transforms, AColumnARowAndSevenMillionPixels_GoThroughEveryCommand) {
  const Image column = Gradient(1, 90);
  const Image row = Gradient(120, 1);
  const Image large = Gradient(3500, 2000);  // 7,000,000 pixels
  TransformSession t(TestName(), {column, row, large});
  ASSERT_NE(t.Start(), nullptr);

  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE("line " + std::to_string(line));
    const Image& original = t.pictures[static_cast<std::size_t>(line)];
    const bool small = line < 2;
    HWND editor = t.OpenEditor(line);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitStatus(editor, SizeStatus(original)));
    Image expected = original;
    // Each command, checked by its size and, on the thin images, pixel for pixel.
    auto check = [&](const Image& want) {
      expected = want;
      EXPECT_TRUE(WaitStatus(editor, SizeStatus(expected), 60s));
      if (small) {
        EXPECT_TRUE(Shows(editor, expected));
      }
    };
    ASSERT_TRUE(t.ClickTool(IDM_EDITOR_FLIPHORIZONTAL));
    check(imaging::FlipHorizontal(expected));
    ASSERT_TRUE(t.ClickTool(IDM_EDITOR_FLIPVERTICAL));
    check(imaging::FlipVertical(expected));
    ASSERT_TRUE(PickMenu(editor, {"&Image", "&Mirror", "&Right"}));
    check(imaging::MirrorRight(expected));
    ASSERT_TRUE(PickMenu(editor, {"&Image", "&Mirror", "&Down"}));
    check(imaging::MirrorDown(expected));
    // Wave, kept with the edges wrapped; the hand-over file goes.
    HWND dialog = OpenWave(t, editor);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ClickCheckBox(dialog, IDC_CB_WRAP, true));
    ASSERT_TRUE(PageRight(dialog, IDC_Z_AMOUNT, 1));
    ASSERT_TRUE(ClickControl(dialog, IDOK));
    ASSERT_TRUE(WaitClosed(dialog, 30s));
    check(Waved(expected, 1, 1, 101, true));
    EXPECT_TRUE(WaitFor([&] { return !FileExists(t.HandOver()); }, 5s));
    ASSERT_TRUE(RotateBy(t, editor, "30"));
    check(imaging::Rotate(expected, 30));

    // A resize to an absurd size is refused clearly; a sane one is made.
    dialog = OpenResize(t, editor);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, "100000"));
    ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, "100000"));
    ASSERT_TRUE(ClickWhenReady(dialog, IDOK));
    EXPECT_TRUE(t.Expect("Error",
                         "The image cannot be resized to 100000 x 100000 pixels: the resized image may have at "
                         "most 40,000,000 pixels...",
                         "OK"));
    const int w = small ? 3 : 1000, h = small ? 2 : 700;
    ASSERT_TRUE(TypeInto(dialog, IDC_ED_WIDTH, std::to_string(w)));
    ASSERT_TRUE(TypeInto(dialog, IDC_ED_HEIGHT, std::to_string(h)));
    ASSERT_TRUE(ClickWhenReady(dialog, IDOK));
    ASSERT_TRUE(WaitClosed(dialog));
    check(imaging::Resize(expected, w, h, false));
    ASSERT_TRUE(t.CloseEditor(editor));
  }
}
