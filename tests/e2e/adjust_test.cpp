// The editor's "&Color" menu and its special effects end to end: each command picked from
// the menu or its toolbar button, the adjustment dialog's sliders moved with real keys and
// clicks, "Keep" and "Discard" clicked; the image afterwards (read with Edit > Copy) is the
// library's result for the slider's parameter, and Undo brings the image back. Images of
// one row, one column and seven million pixels go through every command.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_ids.h"
#include "common/file_io.h"
#include "driver/clipboard_data.h"
#include "driver/dialog_controls.h"
#include "driver/editor_session.h"
#include "driver/editor_window.h"
#include "driver/menus.h"
#include "driver/ocelot_driver.h"
#include "driver/test_fixtures.h"
#include "driver/toolbar.h"
#include "editor/adjust_resource.h"
#include "editor/editor_resource.h"
#include "imaging/adjust.h"
#include "imaging/effects_blur.h"
#include "imaging/effects_colour.h"
#include "imaging/effects_distort.h"
#include "imaging/working_copy.h"

using namespace ocelot;
using namespace ocelot::e2e;
using imaging::Image;

namespace {

using Path = std::vector<std::string>;
const Path kColor = {"&Color"};
const Path kEffects = {"&Image", "Special &Effects"};

Path Under(const Path& menu, std::initializer_list<std::string> rest) {
  Path path = menu;
  path.insert(path.end(), rest);
  return path;
}

::testing::AssertionResult Pick(HWND window, const Path& p) {
  switch (p.size()) {
    case 2: return PickMenu(window, {p[0], p[1]});
    case 3: return PickMenu(window, {p[0], p[1], p[2]});
    case 4: return PickMenu(window, {p[0], p[1], p[2], p[3]});
    default: return ::testing::AssertionFailure() << "a menu path of " << p.size() << " items";
  }
}

// A dialog of the editor's menus: the item picked, the dialog waited for (null when either fails).
HWND OpenDialog(const EditorSession& e, HWND editor, const Path& p, const char* caption) {
  return Pick(editor, p) ? WaitDialog(e.s.app, caption) : nullptr;
}

// The library's in-place operations on a true-colour copy.
Image Changed(const Image& image, const std::function<void(Image&)>& change) {
  Image copy = imaging::TrueColourCopy(image);
  change(copy);
  return copy;
}

// The editor's image as Edit > Copy puts it on the clipboard (emptied of pictures first).
std::optional<Image> CopiedImage(HWND editor) {
  if (!PutClipboardText("before the copy") || !PickMenu(editor, {"&Edit", "&Copy"})) return std::nullopt;
  std::optional<Image> copied;
  WaitFor([&] { return (copied = ClipboardImage()).has_value(); }, 10s);
  return copied;
}

::testing::AssertionResult Shows(HWND editor, const Image& want) {
  const std::optional<Image> got = CopiedImage(editor);
  if (!got) return ::testing::AssertionFailure() << "Copy put no picture on the clipboard";
  return SamePixels(*got, want);
}

// Undo of the only change: the image is the original again and nothing is left to undo.
::testing::AssertionResult UndoneTo(HWND editor, const Image& original) {
  if (auto picked = PickMenu(editor, {"&Edit", "&Undo"}); !picked) return picked;
  if (auto shown = Shows(editor, original); !shown) return shown << " after Undo";
  if (MenuEnabled(editor, {"&Edit", "&Undo"})) return ::testing::AssertionFailure() << "Undo still enabled";
  return ::testing::AssertionSuccess();
}

// Keys pressed on the focused slider, after which `lblPosition` must read `label`.
::testing::AssertionResult Slide(HWND dialog, std::initializer_list<WORD> keys, const std::string& label) {
  for (const WORD key : keys) PressKey(key);
  if (!WaitFor([&] { return ControlText(dialog, IDC_LBL_POSITION) == label; }, 5s))
    return ::testing::AssertionFailure() << "the label reads " << ControlText(dialog, IDC_LBL_POSITION) << ", not "
                                         << label;
  return ::testing::AssertionSuccess();
}

int SliderPosition(HWND dialog, int id) { return GetScrollPos(GetDlgItem(dialog, id), SB_CTL); }

// A real click on a point of a scroll bar, `from_right` pixels from its right end.
void ClickScrollBar(HWND dialog, int id, int from_right) {
  RECT r;
  GetWindowRect(GetDlgItem(dialog, id), &r);
  ClickAt(POINT{r.right - from_right, (r.top + r.bottom) / 2});
}

bool ClickButton(HWND dialog, int id) { return ClickControl(dialog, id) && WaitClosed(dialog); }

// A slider command: where it is, the dialog's caption, the keys and the label they give,
// and what the image must become.
struct SliderCase {
  Path path;
  std::string caption;
  std::vector<WORD> keys;
  std::string label;
  std::function<Image(const Image&)> expected;
};

// Opens the dialog of the command, checks how it opens, moves the slider, keeps the
// result and compares; then Undo.
void RunSliderCase(EditorSession& e, HWND editor, const SliderCase& c, const std::string& start_label) {
  SCOPED_TRACE(c.caption);
  ASSERT_TRUE(Pick(editor, c.path));
  HWND dialog = WaitDialog(e.s.app, c.caption.c_str());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_LBL_POSITION), start_label);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_SB_TURB)));
  for (const WORD key : c.keys) PressKey(key);
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_LBL_POSITION) == c.label; }, 5s))
      << ControlText(dialog, IDC_LBL_POSITION);
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, c.expected(e.original)));
  EXPECT_TRUE(UndoneTo(editor, e.original));
}

}  // namespace

TEST(Adjust, ColourMenu_GrayscaleInvertAndTheSliders_KeepDiscardAndUndo) {
  EditorSession e(TestName());
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  HWND toolbar = FindControl(editor, IDC_EDITOR_TOOLBAR);
  const DWORD pid = e.s.app.Pid();

  // Grayscale and Invert act at once, from the menu and from their buttons.
  const Image gray = imaging::Grayscale(e.original);
  ASSERT_TRUE(PickMenu(editor, {"&Color", "&Grayscale"}));
  EXPECT_TRUE(Shows(editor, gray));
  EXPECT_TRUE(UndoneTo(editor, e.original));
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, pid, IDM_EDITOR_GRAYSCALE));
  EXPECT_TRUE(Shows(editor, gray));
  EXPECT_TRUE(UndoneTo(editor, e.original));
  const Image negative = imaging::Invert(e.original);
  ASSERT_TRUE(PickMenu(editor, {"&Color", "&Invert"}));
  EXPECT_TRUE(Shows(editor, negative));
  EXPECT_TRUE(UndoneTo(editor, e.original));
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, pid, IDM_EDITOR_INVERT));
  EXPECT_TRUE(Shows(editor, negative));
  EXPECT_TRUE(UndoneTo(editor, e.original));

  // Brightness from its button: the dialog opens at 50 without "Intensity"; End, two
  // large steps back and one small one give 79, which lightens by 145.
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, pid, IDM_EDITOR_BRIGHTNESS));
  HWND dialog = WaitDialog(e.s.app, "Brightness");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_LBL_POSITION), "50");
  EXPECT_EQ(SliderPosition(dialog, IDC_SB_ADJUST), 50);
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_SB_TURB)));
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_LBL_INTENSITY)));
  RECT frame;
  GetWindowRect(dialog, &frame);
  EXPECT_EQ(frame.right - frame.left, 600);
  EXPECT_EQ(frame.bottom - frame.top, 430);
  ASSERT_TRUE(Slide(dialog, {VK_END}, "100"));
  ASSERT_TRUE(Slide(dialog, {VK_PRIOR, VK_PRIOR}, "80"));
  ASSERT_TRUE(Slide(dialog, {VK_LEFT}, "79"));
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, Changed(e.original, [](Image& i) { imaging::Lighten(i, 145); })));
  EXPECT_TRUE(UndoneTo(editor, e.original));

  // From the menu, real clicks on the slider's arrows: 50 - 3 darkens by 15.
  dialog = OpenDialog(e, editor, {"&Color", "&Adjust", "&Brightness"}, "Brightness");
  ASSERT_NE(dialog, nullptr);
  for (int i = 0; i < 3; ++i) ClickControl(dialog, IDC_SB_ADJUST);  // the left arrow
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_LBL_POSITION) == "47"; }, 5s))
      << ControlText(dialog, IDC_LBL_POSITION);
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, Changed(e.original, [](Image& i) { imaging::Darken(i, 15); })));
  EXPECT_TRUE(UndoneTo(editor, e.original));

  // Discard after a movement changes nothing and leaves nothing to undo.
  dialog = OpenDialog(e, editor, {"&Color", "&Adjust", "&Brightness"}, "Brightness");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Slide(dialog, {VK_HOME}, "0"));
  ASSERT_TRUE(ClickButton(dialog, IDCANCEL));
  EXPECT_TRUE(Shows(editor, e.original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  // Contrast from its button and from the menu: 20 gives k = -150, 100 gives 250.
  ASSERT_TRUE(ClickToolbarButtonIn(toolbar, pid, IDM_EDITOR_CONTRAST));
  dialog = WaitDialog(e.s.app, "Contrast");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_LBL_POSITION), "50");
  ASSERT_TRUE(Slide(dialog, {VK_HOME, VK_NEXT, VK_NEXT}, "20"));
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, Changed(e.original, [](Image& i) { imaging::Contrast(i, -150); })));
  EXPECT_TRUE(UndoneTo(editor, e.original));
  RunSliderCase(e, editor,
                {Under(kColor, {"&Adjust", "&Contrast"}), "Contrast", {VK_END}, "100",
                 [](const Image& o) { return Changed(o, [](Image& i) { imaging::Contrast(i, 250); }); }},
                "50");

  // Saturation opens at 0 with an unprocessed preview: Keep at once stores the image as it
  // was, and that counts as a change.
  dialog = OpenDialog(e, editor, {"&Color", "&Adjust", "&Saturation"}, "Saturation");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, IDC_LBL_POSITION), "0");
  EXPECT_EQ(SliderPosition(dialog, IDC_SB_ADJUST), 0);
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, e.original));
  EXPECT_TRUE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  EXPECT_TRUE(UndoneTo(editor, e.original));
  // Four large steps and three small ones: 43, k = 645. Enter keeps.
  dialog = OpenDialog(e, editor, {"&Color", "&Adjust", "&Saturation"}, "Saturation");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Slide(dialog, {VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "43"));
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitClosed(dialog));
  EXPECT_TRUE(Shows(editor, Changed(e.original, [](Image& i) { imaging::Saturation(i, 645); })));
  EXPECT_TRUE(UndoneTo(editor, e.original));

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
}

TEST(Adjust, SpecialEffects_EachCommandReachesItsOperation_AndUndoTakesItBack) {
  EditorSession e(TestName());
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  const Image& original = e.original;

  // Blur goes through "del1.bmp" in the working folder, which is gone afterwards, and
  // leaves its result on the clipboard.
  const Image blurred = Changed(original, [](Image& i) { imaging::SplitBlurInPlace(i, 1); });
  ASSERT_TRUE(PutClipboardText("before the blur"));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "Special &Effects", "&Blur", "&Blur"}));
  std::optional<Image> left;
  ASSERT_TRUE(WaitFor([&] { return (left = ClipboardImage()).has_value(); }, 15s));
  EXPECT_TRUE(SamePixels(*left, blurred));
  EXPECT_TRUE(Shows(editor, blurred));
  EXPECT_FALSE(FileExists(e.Work("del1.bmp")));
  EXPECT_TRUE(UndoneTo(editor, original));

  // Smooth, sharpen and emboss act at once.
  const struct {
    const char* item;
    Image expected;
  } immediate[] = {{"Sm&ooth", imaging::Smooth(original)},
                   {"S&harpen", imaging::Sharpen(original)},
                   {"&Emboss", imaging::Emboss(original)}};
  for (const auto& c : immediate) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(PickMenu(editor, {"&Image", "Special &Effects", c.item}));
    EXPECT_TRUE(Shows(editor, c.expected));
    EXPECT_TRUE(UndoneTo(editor, original));
  }

  // The dialog modes: each opens at "0"; the keys set p.
  using imaging::SplitShape;
  using imaging::SqueezeShape;
  using imaging::TileMode;
  const std::vector<WORD> twelve = {VK_NEXT, VK_RIGHT, VK_RIGHT};
  const std::vector<WORD> three = {VK_RIGHT, VK_RIGHT, VK_RIGHT};
  auto squeeze = [](SqueezeShape shape, int amount) {
    return [=](const Image& o) { return imaging::Squeeze(o, shape, amount); };
  };
  const SliderCase cases[] = {
      {Under(kEffects, {"&Blur", "&Split Blur"}), "Split Blur", three, "3",
       [](const Image& o) { return Changed(o, [](Image& i) { imaging::SplitBlur(i, 3); }); }},
      {Under(kEffects, {"&Mosaic"}), "Mosaic", {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "5",
       [](const Image& o) { return Changed(o, [](Image& i) { imaging::Mosaic(i, 5); }); }},
      {Under(kEffects, {"&Fisheye"}), "FishEye", {VK_NEXT, VK_NEXT, VK_NEXT}, "30",
       [](const Image& o) { return imaging::Fisheye(o, 101 / 100.0f); }},
      {Under(kEffects, {"&Squeeze", "&Horizontal"}), "Squeeze: Horizontal", twelve, "12",
       squeeze(SqueezeShape::Horizontal, 12)},
      {Under(kEffects, {"&Squeeze", "&Top"}), "Squeeze: Top", twelve, "12", squeeze(SqueezeShape::Top, 12)},
      {Under(kEffects, {"&Squeeze", "&Bottom"}), "Squeeze: Bottom", twelve, "12", squeeze(SqueezeShape::Bottom, 12)},
      {Under(kEffects, {"&Squeeze", "&Diamond"}), "Squeeze: Diamond", twelve, "12", squeeze(SqueezeShape::Diamond, 12)},
      {Under(kEffects, {"&Squeeze", "&Middle"}), "Squeeze: Middle", twelve, "12", squeeze(SqueezeShape::Middle, 12)},
      {Under(kEffects, {"&Squeeze", "&Round"}), "Squeeze: Round", twelve, "12", squeeze(SqueezeShape::Round, 25)},
      {Under(kEffects, {"&Squeeze", "Double R&ound"}), "Squeeze: Double-Round", three, "3",
       squeeze(SqueezeShape::DoubleRound, 7)},
      {Under(kEffects, {"S&plit", "&Round"}), "Split: Round", three, "3",
       [](const Image& o) { return imaging::Split(o, SplitShape::Round, 13); }},
      {Under(kEffects, {"S&plit", "&Transpose"}), "Split: Transpose", three, "3",
       [](const Image& o) { return imaging::Split(o, SplitShape::Transpose, 13); }},
      {Under(kEffects, {"&Ripple", "&Tooth"}), "Ripple: Tooth", three, "3",
       [](const Image& o) { return Changed(o, [](Image& i) { imaging::RippleTooth(i, 3); }); }},
      {Under(kEffects, {"Posteri&ze"}), "Posterize", twelve, "12",
       [](const Image& o) { return imaging::Posterize(o, 13); }},
      {Under(kEffects, {"Sol&arize"}), "Solarize", {VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT, VK_NEXT}, "70",
       [](const Image& o) { return imaging::Solarize(o, 71); }},
  };
  for (const SliderCase& c : cases) RunSliderCase(e, editor, c, "0");

  // The tiles open at 100 with the label at "0"; Home and three steps give sides of 13.
  const SliderCase tiles[] = {
      {Under(kEffects, {"&Tile", "&Normal"}), "Tile: Normal", {VK_HOME, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "3",
       [](const Image& o) { return Changed(o, [](Image& i) { imaging::Tile(i, TileMode::Normal, 13); }); }},
      {Under(kEffects, {"&Tile", "&Overlap"}), "Tile: Overlap", {VK_HOME, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "3",
       [](const Image& o) { return Changed(o, [](Image& i) { imaging::Tile(i, TileMode::Overlap, 13); }); }},
  };
  for (const SliderCase& c : tiles) RunSliderCase(e, editor, c, "0");

  // The colour effects show "Intensity": `sbAdjust` is the high bound, `sbTurb` (reached
  // with Tab) the low one.
  const struct {
    const char* item;
    const char* caption;
    imaging::Channel channel;
  } effects[] = {{"X&Red", "Color Effects: XRed", imaging::Channel::Red},
                 {"X&Green", "Color Effects: XGreen", imaging::Channel::Green},
                 {"X&Blue", "Color Effects: XBlue", imaging::Channel::Blue}};
  for (const auto& c : effects) {
    SCOPED_TRACE(c.caption);
    HWND dialog = OpenDialog(e, editor, {"&Image", "Special &Effects", "&Color Effects", c.item}, c.caption);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_SB_TURB)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_LBL_INTENSITY)));
    EXPECT_EQ(SliderPosition(dialog, IDC_SB_TURB), 50);
    ASSERT_TRUE(Slide(dialog, {VK_END, VK_PRIOR}, "90"));
    PressKey(VK_TAB);
    PressKey(VK_PRIOR);
    PressKey(VK_PRIOR);
    ASSERT_TRUE(WaitFor([&] { return SliderPosition(dialog, IDC_SB_TURB) == 30; }, 5s));
    EXPECT_EQ(ControlText(dialog, IDC_LBL_POSITION), "90");  // the label follows `sbAdjust` only
    ASSERT_TRUE(ClickButton(dialog, IDOK));
    const imaging::Channel channel = c.channel;
    EXPECT_TRUE(Shows(editor, Changed(original, [=](Image& i) { imaging::ChannelThreshold(i, channel, 30, 90); })));
    EXPECT_TRUE(UndoneTo(editor, original));
  }

  // Noise: at 0 nothing changes; at 5 (range 10) every byte moves by -5..4, limited.
  HWND dialog = OpenDialog(e, editor, {"&Image", "Special &Effects", "&Noise"}, "Noise");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Slide(dialog, {VK_RIGHT}, "1"));
  ASSERT_TRUE(Slide(dialog, {VK_LEFT}, "0"));
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  EXPECT_TRUE(Shows(editor, original));
  EXPECT_TRUE(UndoneTo(editor, original));
  dialog = OpenDialog(e, editor, {"&Image", "Special &Effects", "&Noise"}, "Noise");
  ASSERT_NE(dialog, nullptr);
  ClickScrollBar(dialog, IDC_SB_ADJUST, 8);  // the right arrow, five times
  for (int i = 0; i < 4; ++i) ClickScrollBar(dialog, IDC_SB_ADJUST, 8);
  ASSERT_TRUE(WaitFor([&] { return ControlText(dialog, IDC_LBL_POSITION) == "5"; }, 5s))
      << ControlText(dialog, IDC_LBL_POSITION);
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  std::optional<Image> noisy = CopiedImage(editor);
  ASSERT_TRUE(noisy.has_value());
  ASSERT_EQ(noisy->Width(), original.Width());
  ASSERT_EQ(noisy->Height(), original.Height());
  int moved = 0;
  for (int y = 0; y < original.Height(); ++y)
    for (int x = 0; x < original.Width(); ++x) {
      const imaging::Rgb was = original.PixelColour(x, y), now = noisy->PixelColour(x, y);
      for (const auto& [a, b] : {std::pair{was.r, now.r}, std::pair{was.g, now.g}, std::pair{was.b, now.b}}) {
        ASSERT_GE(b, std::max(0, a - 5)) << x << "," << y;
        ASSERT_LE(b, std::min(255, a + 4)) << x << "," << y;
        moved += a != b;
      }
    }
  EXPECT_GT(moved, 1000);
  EXPECT_TRUE(UndoneTo(editor, original));

  // The random ripple moves each pixel down its own column by less than its depth.
  dialog = OpenDialog(e, editor, {"&Image", "Special &Effects", "&Ripple", "&Random"}, "Ripple: Random");
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(Slide(dialog, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT}, "4"));
  ASSERT_TRUE(ClickButton(dialog, IDOK));
  std::optional<Image> rippled = CopiedImage(editor);
  ASSERT_TRUE(rippled.has_value());
  ASSERT_EQ(rippled->Height(), original.Height());
  bool differs = false;
  for (int y = 0; y < original.Height(); ++y)
    for (int x = 0; x < original.Width(); ++x) {
      const imaging::Rgb now = rippled->PixelColour(x, y);
      bool from_above = false;
      for (int from = std::max(0, y - 4); from <= y; ++from) from_above = from_above || original.PixelColour(x, from) == now;
      ASSERT_TRUE(from_above) << x << "," << y;
      differs = differs || !(now == original.PixelColour(x, y));
    }
  EXPECT_TRUE(differs);
  EXPECT_TRUE(UndoneTo(editor, original));

  // A Blur whose hand-over file cannot be written says why and leaves the image as it
  // was, but counts as a change: leaving asks.
  ASSERT_TRUE(CreateFolders(e.Work("del1.bmp")));
  ASSERT_TRUE(PickMenu(editor, {"&Image", "Special &Effects", "&Blur", "&Blur"}));
  const auto box = WaitMessageBoxOnly(e.s.app);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, "Error");
  EXPECT_NE(box->text.find("del1.bmp"), std::string::npos) << box->text;
  ASSERT_TRUE(PressButton(*box, "OK"));
  ASSERT_TRUE(WaitClosed(box->hwnd));
  EXPECT_TRUE(Shows(editor, original));
  EXPECT_FALSE(MenuEnabled(editor, {"&Edit", "&Undo"}));

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(e.Expect("Save Changes", "Save changes to the current image?", "No", {"Yes", "No", "Cancel"}));
  EXPECT_TRUE(WaitClosed(editor));
  EXPECT_TRUE(e.NoBoxOpen());
}

// Every command of the "&Color" menu and the special effects (the sliders at their far
// end) on an image of 7,000,000 pixels, and the immediate ones with a few of the dialogs on
// an image of one column and one of one row (every mode's operation on such images is in
// the native tests), each pasted in as a new image: the editor goes on, with the image's
// size unchanged.
TEST(Adjust, OneColumnOneRowAndSevenMillionPixelsGoThroughEveryCommand) {
  EditorSession e(TestName(), nullptr, Gradient(1, 30));
  ASSERT_NE(e.Start(), nullptr);
  HWND editor = e.OpenEditor();
  ASSERT_NE(editor, nullptr);
  const std::vector<Path> immediate = {{"&Color", "&Grayscale"}, {"&Color", "&Invert"}, Under(kEffects, {"Sm&ooth"}),
                                       Under(kEffects, {"S&harpen"}), Under(kEffects, {"&Emboss"})};
  const std::vector<std::pair<Path, std::string>> dialogs = {
      {Under(kColor, {"&Adjust", "&Brightness"}), "Brightness"},
      {Under(kColor, {"&Adjust", "&Contrast"}), "Contrast"},
      {Under(kColor, {"&Adjust", "&Saturation"}), "Saturation"},
      {Under(kEffects, {"&Blur", "&Split Blur"}), "Split Blur"},
      {Under(kEffects, {"&Noise"}), "Noise"},
      {Under(kEffects, {"&Mosaic"}), "Mosaic"},
      {Under(kEffects, {"&Fisheye"}), "FishEye"},
      {Under(kEffects, {"&Color Effects", "X&Red"}), "Color Effects: XRed"},
      {Under(kEffects, {"&Color Effects", "X&Green"}), "Color Effects: XGreen"},
      {Under(kEffects, {"&Color Effects", "X&Blue"}), "Color Effects: XBlue"},
      {Under(kEffects, {"&Squeeze", "&Horizontal"}), "Squeeze: Horizontal"},
      {Under(kEffects, {"&Squeeze", "&Top"}), "Squeeze: Top"},
      {Under(kEffects, {"&Squeeze", "&Bottom"}), "Squeeze: Bottom"},
      {Under(kEffects, {"&Squeeze", "&Diamond"}), "Squeeze: Diamond"},
      {Under(kEffects, {"&Squeeze", "&Middle"}), "Squeeze: Middle"},
      {Under(kEffects, {"&Squeeze", "&Round"}), "Squeeze: Round"},
      {Under(kEffects, {"&Squeeze", "Double R&ound"}), "Squeeze: Double-Round"},
      {Under(kEffects, {"S&plit", "&Round"}), "Split: Round"},
      {Under(kEffects, {"S&plit", "&Transpose"}), "Split: Transpose"},
      {Under(kEffects, {"&Ripple", "&Tooth"}), "Ripple: Tooth"},
      {Under(kEffects, {"&Ripple", "&Random"}), "Ripple: Random"},
      {Under(kEffects, {"&Tile", "&Normal"}), "Tile: Normal"},
      {Under(kEffects, {"&Tile", "&Overlap"}), "Tile: Overlap"},
      {Under(kEffects, {"Posteri&ze"}), "Posterize"},
      {Under(kEffects, {"Sol&arize"}), "Solarize"},
  };
  const std::vector<std::pair<Path, std::string>> few_dialogs = {
      {Under(kEffects, {"&Fisheye"}), "FishEye"},
      {Under(kEffects, {"&Squeeze", "Double R&ound"}), "Squeeze: Double-Round"},
      {Under(kEffects, {"&Tile", "&Overlap"}), "Tile: Overlap"},
  };
  auto run_commands = [&](int width, int height, const std::vector<std::pair<Path, std::string>>& dialog_commands) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " Pixels";
    SCOPED_TRACE(size);
    // Blur is over when its result is on the clipboard.
    ASSERT_TRUE(PutClipboardText("before the blur"));
    ASSERT_TRUE(Pick(editor, Under(kEffects, {"&Blur", "&Blur"})));
    ASSERT_TRUE(WaitFor([] { return ClipboardImage().has_value(); }, 60s));
    for (const Path& path : immediate) {
      SCOPED_TRACE(path.back());
      // Each waits for the one before: the program answers the menu's notices only when
      // it is free again.
      ASSERT_TRUE(Pick(editor, path));
    }
    for (const auto& [path, caption] : dialog_commands) {
      SCOPED_TRACE(caption);
      ASSERT_TRUE(Pick(editor, path));
      HWND dialog = WaitDialog(e.s.app, caption.c_str(), 30s);
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(Slide(dialog, {VK_END}, "100"));
      ASSERT_TRUE(ClickControl(dialog, IDOK));
      ASSERT_TRUE(WaitClosed(dialog, 60s));
    }
    EXPECT_TRUE(WaitFor([&] { return EditorStatus(editor) == size; }, 30s)) << EditorStatus(editor);
    const std::optional<Image> copied = CopiedImage(editor);
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->Width(), width);
    EXPECT_EQ(copied->Height(), height);
    EXPECT_TRUE(MenuEnabled(editor, {"&Edit", "&Undo"}));
  };
  run_commands(1, 30, few_dialogs);

  // Another image pasted over the changed one: the question, then the image.
  auto paste = [&](const Image& image) {
    ASSERT_TRUE(PutClipboardImage(image));
    ASSERT_TRUE(WaitFor([&] { return MenuEnabled(editor, {"&Edit", "&Paste as New Image"}); }, 10s));
    ASSERT_TRUE(PickMenu(editor, {"&Edit", "&Paste as New Image"}));
    ASSERT_TRUE(e.Expect("Save Changes", "Save changes to the current image?", "No", {"Yes", "No", "Cancel"}));
    ASSERT_TRUE(WaitFor([&] {
      return EditorStatus(editor) == std::to_string(image.Width()) + " x " + std::to_string(image.Height()) + " Pixels";
    }, 30s)) << EditorStatus(editor);
  };
  paste(Gradient(30, 1));
  run_commands(30, 1, few_dialogs);
  paste(Gradient(2800, 2500));
  run_commands(2800, 2500, dialogs);

  ASSERT_TRUE(PickMenu(editor, {"&File", "E&xit"}));
  EXPECT_TRUE(e.Expect("Save Changes", "Save changes to the current image?", "No", {"Yes", "No", "Cancel"}));
  EXPECT_TRUE(WaitClosed(editor));
}
