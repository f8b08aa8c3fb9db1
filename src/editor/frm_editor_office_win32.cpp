// TfrmEditor: "Paste &in" > "MS &Word" and "&PowerPoint" (the menu, and the "Paste in MS
// Word" button with its drop-down): the selection, or else the whole image, pasted into
// MS Word or MS PowerPoint.
#include <windows.h>

#include "commands/command_ids.h"
#include "editor/frm_editor.h"
#include "editor/zoom_levels.h"
#include "output/office_paste_win32.h"
#include "win/wait.h"

namespace ocelot::editor {

namespace {

constexpr char kWordFailure[] = "MS Word 97 or MS Word 2000 is not installed\ror you have an old version MS Word.";
constexpr char kPowerPointFailure[] =
    "You must have PowerPoint installed on your PC and a slide open in a\rPowerPoint presentation in order to "
    "paste this image into a slide.";

}  // namespace

void TfrmEditor::AddOfficeCommands() {
  commands_.Add(IDM_PASTEWORD, [this] { PasteInOffice(OfficeTarget::Word); });
  commands_.Add(IDM_PASTEPOWERPOINT, [this] { PasteInOffice(OfficeTarget::PowerPoint); });
}

bool TfrmEditor::PutPasteSourceOnClipboard() {
  if (SelectionActive) {
    // Drawing the rectangle put its area on the clipboard; should something have emptied
    // the clipboard since, the rectangle's pixels are put there again.
    SelectionActive = false;
    view_.SetMode(ZoomView::Mode::Pan);
    view_.Redraw();
    if (ClipboardHoldsPicture()) return true;
    const EditRect area = view_.Zoom() == 100 ? SelectionRect : DisplayedToImageRect(SelectionRect, view_.Zoom());
    SelectionRect = area;
    return PutSelectionOnClipboard();
  }
  if (view_.Image().Empty()) return false;
  PutOnClipboard(view_.Image());
  win::PumpMessages();
  return true;
}

void TfrmEditor::PasteInOffice(OfficeTarget target) {
  if (!PutPasteSourceOnClipboard()) return;
  const bool pasted =
      target == OfficeTarget::Word ? output::PasteIntoWord(*this) : output::PasteIntoPowerPoint(*this);
  if (!pasted)
    Message(target == OfficeTarget::Word ? kWordFailure : kPowerPointFailure, "Error", MB_OK | MB_ICONERROR);
}

}  // namespace ocelot::editor
