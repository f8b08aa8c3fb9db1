// TfrmEditor: the commands of the "&Image" menu that move pixels: the flips (also on the
// toolbar), the mirrors, Rotate with TfrmAngle, Resize with TfrmResize and the Lanczos3
// resampler, and "Special &Effects" > "&Wave" with TfrmWave. Each is undoable.
#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/command_ids.h"
#include "common/error.h"
#include "common/scope_exit.h"
#include "editor/angle_rule.h"
#include "editor/frm_angle.h"
#include "editor/frm_editor.h"
#include "editor/frm_resize.h"
#include "editor/frm_wave.h"
#include "editor/resize_rules.h"
#include "editor/transform_limits.h"
#include "imaging/codec.h"
#include "imaging/resample.h"
#include "imaging/transform.h"
#include "output/image_formats.h"
#include "settings/working_folder.h"
#include "win/system_info.h"
#include "win/wait.h"
#include "win/wait_cursor.h"

namespace ocelot::editor {
namespace {

// The file between the editor and the wave dialog, in the working folder while Wave runs.
constexpr char kWaveFileName[] = "del1.bmp";

// The message for a transform that ran out of memory (the address space of a 32-bit
// process is the limit); the image stays as it was.
std::string NoMemoryMessage(const char* what) {
  return std::string("There is not enough memory to ") + what + " this image.";
}

}  // namespace

void TfrmEditor::AddTransformCommands() {
  commands_.Add(IDM_EDITOR_FLIPHORIZONTAL, [this] { FlipHorizontal1Click(); });
  commands_.Add(IDM_EDITOR_FLIPVERTICAL, [this] { FlipVertical1Click(); });
  commands_.Add(IDM_EDITOR_MIRRORRIGHT, [this] { MirrorRight1Click(); });
  commands_.Add(IDM_EDITOR_MIRRORDOWN, [this] { MirrorDown1Click(); });
  commands_.Add(IDM_EDITOR_ROTATE, [this] { Rotate1Click(); });
  commands_.Add(IDM_EDITOR_RESIZE, [this] { Resize1Click(); });
  commands_.Add(IDM_EDITOR_WAVE, [this] { Wave1Click(); });
}

void TfrmEditor::ReplaceTransformedImage(imaging::Image image) {
  if (output::ScreenColorCount(win::DisplayColourBits(), 1) <= 256) PutOnClipboard(image);
  view_.SetImage(std::move(image));
}

// ---- Flips: also on an empty image ----

void TfrmEditor::FlipHorizontal1Click() {
  try {
    PushUndoSnapshot();
    view_.SetImage(imaging::FlipHorizontal(view_.Image()));
  } catch (const std::bad_alloc&) {
    Error(NoMemoryMessage("flip"));
    return;
  }
  CompleteChange();
}

void TfrmEditor::FlipVertical1Click() {
  try {
    PushUndoSnapshot();
    view_.SetImage(imaging::FlipVertical(view_.Image()));
  } catch (const std::bad_alloc&) {
    Error(NoMemoryMessage("flip"));
    return;
  }
  CompleteChange();
}

// ---- Mirrors: the first half copied over the second ----

void TfrmEditor::MirrorRight1Click() {
  if (view_.Image().Empty()) return;
  try {
    PushUndoSnapshot();
    ReplaceTransformedImage(imaging::MirrorRight(view_.Image()));
  } catch (const std::bad_alloc&) {
    Error(NoMemoryMessage("mirror"));
    return;
  }
  CompleteChange();
}

void TfrmEditor::MirrorDown1Click() {
  if (view_.Image().Empty()) return;
  try {
    PushUndoSnapshot();
    ReplaceTransformedImage(imaging::MirrorDown(view_.Image()));
  } catch (const std::bad_alloc&) {
    Error(NoMemoryMessage("mirror"));
    return;
  }
  CompleteChange();
}

// ---- Rotate ----

void TfrmEditor::Rotate1Click() {
  const std::string AngleText = TfrmAngle().Run(hwnd());
  if (AngleText.empty()) return;
  const std::optional<int> angle = AngleOf(AngleText);
  if (!angle) return;  // the edit holds nothing else
  {
    const imaging::Image& image = view_.Image();
    if (const std::optional<std::string> refusal = RotateRefusal(image.Width(), image.Height(), *angle)) {
      Message(*refusal, "Error", MB_OK | MB_ICONERROR);
      return;
    }
  }
  win::WaitCursor wait;
  // The change counts before its snapshot is taken; the snapshot counts once the image is
  // turned.
  history_.CountChangeAhead();
  try {
    PushUndoSnapshot();
    view_.SetImage(imaging::Rotate(view_.Image(), *angle));
  } catch (const std::bad_alloc&) {
    UpdateCommandStates();
    Error(NoMemoryMessage("rotate"));
    return;
  }
  history_.CountPushedSnapshot();
  view_.Redraw();
  UpdateCommandStates();
  ShowSizeStatus();
}

// ---- Resize ----

void TfrmEditor::Resize1Click() {
  const int w0 = view_.Image().Width(), h0 = view_.Image().Height();
  const std::optional<ResizeRequest> request = TfrmResize(w0, h0).Run(hwnd());
  const int ResizeWidth = request ? request->width : 0;
  const int ResizeHeight = request ? request->height : 0;
  const bool KeepAspect = request ? request->keep_aspect : true;
  if (ResizeWidth <= 0) return;
  win::WaitCursor wait;
  try {
    PushUndoSnapshot();
    const imaging::Size target = ResizeResultSize(w0, h0, ResizeWidth, ResizeHeight, KeepAspect);
    imaging::Image resized =
        imaging::Resample(view_.Image(), target.width, target.height, imaging::ResampleFilter::Lanczos3);
    win::PumpMessages();
    ReplaceTransformedImage(std::move(resized));
  } catch (const std::bad_alloc&) {
    Error(NoMemoryMessage("resize"));
    return;
  } catch (const std::length_error&) {
    Error(NoMemoryMessage("resize"));
    return;
  }
  CompleteChange();
  ShowSizeStatus();
}

// ---- Wave: through the hand-over file and the wave dialog ----

void TfrmEditor::Wave1Click() {
  if (view_.Image().Empty()) return;
  const std::string path = settings::WorkingFolder() + "\\" + kWaveFileName;
  // The file exists only while the command runs, whatever happens in it.
  ScopeExit remove([&path] { DeleteFileA(path.c_str()); });
  imaging::Image preview;
  {
    win::WaitCursor wait;
    // A failure to write or read it is reported with its own message (the window's
    // command wrapper shows it) and leaves the image as it was.
    imaging::WriteImageFile(path, view_.Image());
    win::WaitSeconds(1);
    preview = imaging::ReadImageFile(path);
    win::PumpMessages();
  }
  if (!TfrmWave(std::move(preview), path).Run(hwnd())) return;
  PushUndoSnapshot();
  win::PumpMessages();
  view_.SetImage(imaging::ReadImageFile(path));
  CompleteChange();
}

}  // namespace ocelot::editor
