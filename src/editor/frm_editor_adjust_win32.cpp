// TfrmEditor: the "&Color" menu and the "Special &Effects" (all but Wave): grayscale,
// invert, blur, smooth, sharpen and emboss at once, every other one in the adjustment
// dialog with its mode.
#include <windows.h>

#include <string>
#include <utility>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/text.h"
#include "editor/adjust_modes.h"
#include "editor/frm_adjust.h"
#include "editor/frm_editor.h"
#include "imaging/adjust.h"
#include "imaging/codec.h"
#include "imaging/effects_blur.h"
#include "output/image_formats.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {

namespace {

// The blur's hand-over file in the working folder; it exists only while Blur runs.
constexpr char kBlurFileName[] = "del1.bmp";

// Deletes the file when the scope ends, however it ends.
class DeletedAtEnd {
 public:
  explicit DeletedAtEnd(std::string path) : path_(std::move(path)) {}
  ~DeletedAtEnd() { DeleteFileA(path_.c_str()); }
  DeletedAtEnd(const DeletedAtEnd&) = delete;
  DeletedAtEnd& operator=(const DeletedAtEnd&) = delete;

 private:
  std::string path_;
};

// The window takes no input for a scope (messages are pumped meanwhile, and no command
// may start inside another); the focus comes back afterwards.
class InputPaused {
 public:
  explicit InputPaused(HWND window) : window_(window), focus_(GetFocus()) { EnableWindow(window_, FALSE); }
  ~InputPaused() {
    EnableWindow(window_, TRUE);
    if (focus_ && IsWindow(focus_)) SetFocus(focus_);
  }
  InputPaused(const InputPaused&) = delete;
  InputPaused& operator=(const InputPaused&) = delete;

 private:
  HWND window_;
  HWND focus_;
};

struct DialogCommand {
  int id;
  AdjustMode mode;
};

constexpr DialogCommand kDialogCommands[] = {
    {IDM_EDITOR_BRIGHTNESS, AdjustMode::Brightness},
    {IDM_EDITOR_CONTRAST, AdjustMode::Contrast},
    {IDM_EDITOR_SATURATION, AdjustMode::Saturation},
    {IDM_EDITOR_SPLITBLUR, AdjustMode::SplitBlur},
    {IDM_EDITOR_NOISE, AdjustMode::Noise},
    {IDM_EDITOR_MOSAIC, AdjustMode::Mosaic},
    {IDM_EDITOR_FISHEYE, AdjustMode::Fisheye},
    {IDM_EDITOR_XRED, AdjustMode::RedEffect},
    {IDM_EDITOR_XGREEN, AdjustMode::GreenEffect},
    {IDM_EDITOR_XBLUE, AdjustMode::BlueEffect},
    {IDM_EDITOR_SQUEEZEHORIZONTAL, AdjustMode::SqueezeHorizontal},
    {IDM_EDITOR_SQUEEZETOP, AdjustMode::SqueezeTop},
    {IDM_EDITOR_SQUEEZEBOTTOM, AdjustMode::SqueezeBottom},
    {IDM_EDITOR_SQUEEZEDIAMOND, AdjustMode::SqueezeDiamond},
    {IDM_EDITOR_SQUEEZEMIDDLE, AdjustMode::SqueezeMiddle},
    {IDM_EDITOR_SQUEEZEROUND, AdjustMode::SqueezeRound},
    {IDM_EDITOR_SQUEEZEDOUBLEROUND, AdjustMode::SqueezeDoubleRound},
    {IDM_EDITOR_SPLITROUND, AdjustMode::SplitRound},
    {IDM_EDITOR_SPLITTRANSPOSE, AdjustMode::SplitTranspose},
    {IDM_EDITOR_RIPPLETOOTH, AdjustMode::RippleTooth},
    {IDM_EDITOR_RIPPLERANDOM, AdjustMode::RippleRandom},
    {IDM_EDITOR_TILENORMAL, AdjustMode::TileNormal},
    {IDM_EDITOR_TILEOVERLAP, AdjustMode::TileOverlap},
    {IDM_EDITOR_POSTERIZE, AdjustMode::Posterize},
    {IDM_EDITOR_SOLARIZE, AdjustMode::Solarize},
};

}  // namespace

void TfrmEditor::AddColourAndEffectCommands() {
  // Grayscale, invert and sharpen run on any image; the others need one.
  commands_.Add(IDM_EDITOR_GRAYSCALE, [this] { ChangeWholeImage(imaging::Grayscale); });
  commands_.Add(IDM_EDITOR_INVERT, [this] { ChangeWholeImage(imaging::Invert); });
  commands_.Add(IDM_EDITOR_SHARPEN, [this] { ChangeWholeImage(imaging::Sharpen); });
  commands_.Add(IDM_EDITOR_SMOOTH, [this] {
    if (!view_.Image().Empty()) ChangeWholeImage(imaging::Smooth);
  });
  commands_.Add(IDM_EDITOR_EMBOSS, [this] {
    if (!view_.Image().Empty()) ChangeWholeImage(imaging::Emboss);
  });
  commands_.Add(IDM_EDITOR_BLUR, [this] { Blur1Click(); });
  for (const DialogCommand& command : kDialogCommands)
    commands_.Add(command.id, [this, mode = command.mode] {
      if (view_.Image().Empty()) return;
      TfrmAdjust dialog(view_.Image(), mode, ProgramRandom());
      std::optional<imaging::Image> kept = dialog.Run(hwnd());
      if (kept) KeepAdjustedImage(std::move(*kept));
      view_.Redraw();
    });
}

void TfrmEditor::ChangeWholeImage(imaging::Image (*operation)(const imaging::Image&)) {
  win::WaitCursor wait;
  imaging::Image changed = operation(view_.Image());
  PushUndoSnapshot();
  view_.SetImage(std::move(changed));
  CompleteChange();
}

void TfrmEditor::KeepAdjustedImage(imaging::Image kept) {
  if (output::IsPaletteDisplay(output::ScreenColorCount(win::DisplayColourBits(), 1))) {
    // On a palette display the image goes by way of the clipboard, which keeps it. That
    // copy is a side effect: a clipboard another program holds does not cost the change.
    try {
      PutOnClipboard(kept);
    } catch (const ocelot::Error&) {
    }
  }
  PushUndoSnapshot();
  view_.SetImage(std::move(kept));
  CompleteChange();
}

// The blur of distance 1 goes through a bitmap file in the working folder and leaves its
// result on the clipboard too. A step that fails still counts as a change, as the change
// was counted before the first step.
void TfrmEditor::Blur1Click() {
  if (view_.Image().Empty()) return;
  const std::string file = JoinPath(settings::WorkingFolder(), kBlurFileName);
  const DeletedAtEnd hand_over(file);
  imaging::Image blurred;
  try {
    win::WaitCursor wait;
    imaging::WriteImageFile(file, view_.Image());
    {
      const InputPaused paused(hwnd());
      win::WaitSeconds(1);
    }
    blurred = imaging::ReadImageFile(file);
    imaging::SplitBlurInPlace(blurred, 1);
    PutOnClipboard(blurred);
  } catch (...) {
    history_.CountChangeWithoutSnapshot();
    throw;
  }
  PushUndoSnapshot();
  view_.SetImage(std::move(blurred));
  CompleteChange();
}

}  // namespace ocelot::editor
