// TfrmEditor: the menus and the toolbar from the command table, the undo steps, the
// selection with copy, cut and crop, pasting, zoom, image information, help and leaving.
#include <windows.h>
#include <commctrl.h>

#include <array>
#include <exception>
#include <utility>

#include "commands/command_ids.h"
#include "commands/menu_states.h"
#include "editor/editor_area.h"
#include "editor/editor_resource.h"
#include "editor/editor_save_rules.h"
#include "editor/frm_editor.h"
#include "win/dib.h"
#include "win/help_file.h"
#include "win/scoped.h"
#include "win/wait.h"
#include "win/wait_cursor.h"
#include "win/bars.h"

namespace ocelot::editor {

namespace {

constexpr UINT_PTR kSelectTimerId = 1;
constexpr UINT kSelectTimerInterval = 3000;
// The strip's glyphs are square, 24 by 24 pixels; the same size goes to the image list and to
// TB_SETBITMAPSIZE, so the two agree.
constexpr int kGlyphSize = 24;

// One toolbar entry: the command it runs and the tooltip text ButtonHint returns for it.
struct ToolButton {
  int command;  // 0: a separator
  const char* hint;
};

// Left to right; each button's glyph is the next of the strip, so separators take none.
constexpr std::array<ToolButton, 23> kToolButtons = {{
    {IDM_EDITOR_OPEN, "Open"},
    {IDM_SAVEAS, "Save"},
    {IDM_PRINTIMAGES, "Print"},
    {0, nullptr},
    {IDM_EDITOR_CUT, "Cut"},
    {IDM_COPY, "Copy to Clipboard"},
    {IDM_EDITOR_PASTENEW, "Paste as New Image"},
    {IDM_PASTEWORD, "Paste in MS Word"},
    {IDM_EDITOR_UNDO, "Undo"},
    {0, nullptr},
    {IDM_EDITOR_SELECT, "Select Area for Cut, Copy, Crop"},
    {IDM_EDITOR_CROP, "Crop"},
    {0, nullptr},
    {IDM_EDITOR_GRAYSCALE, "Grayscale"},
    {IDM_EDITOR_FLIPVERTICAL, "Flip Vertical"},
    {IDM_EDITOR_FLIPHORIZONTAL, "Flip Horizontal"},
    {IDM_EDITOR_IMAGEINFO, "Image Information"},
    {IDM_EDITOR_BRIGHTNESS, "Brightness"},
    {IDM_EDITOR_CONTRAST, "Contrast"},
    {IDM_EDITOR_INVERT, "Invert Colors (Negative)"},
    {0, nullptr},
    {IDM_EDITOR_BATCHCONVERT, "Batch Convert"},
    {IDM_CONTENTS, "Help"},
}};

// The button whose arrow opens the "Paste in" choices.
constexpr int kDropDownButton = IDM_PASTEWORD;

}  // namespace

// ---- The menus and the toolbar ----

void TfrmEditor::AddCommands() {
  // Where a second function is given, it decides whether the item is enabled; UpdateCommandStates
  // reads it through commands_.Enabled after every command.
  commands_.Add(IDM_EDITOR_OPEN, [this] { Open1Click(); });
  commands_.Add(IDM_EDITOR_SAVE, [this] { Save1Click(); });
  commands_.Add(IDM_SAVEAS, [this] { SaveAs1Click(); });
  // Saving into a catalog is offered only for an image that is not already in one.
  commands_.Add(IDM_SAVETOCATALOG, [this] { SaveToCatalog1Click(); }, [this] { return !origin_.in_catalog; });
  commands_.Add(IDM_PRINTIMAGES, [this] { Print1Click(); });
  commands_.Add(IDM_EXIT, [this] { Exit1Click(); });
  commands_.Add(IDM_EDITOR_UNDO, [this] { Undo1Click(); }, [this] { return history_.CanUndo(); });
  commands_.Add(IDM_COPY, [this] { Copy1Click(); });
  commands_.Add(IDM_EDITOR_PASTENEW, [this] { PasteAsNewImage1Click(); }, [this] { return clipboard_has_picture_; });
  commands_.Add(IDM_EDITOR_CUT, [this] { Cut1Click(); }, [this] { return SelectionActive; });
  commands_.Add(IDM_EDITOR_SELECT, [this] { Select1Click(); });
  commands_.Add(IDM_EDITOR_CROP, [this] { Crop1Click(); }, [this] { return SelectionActive; });
  commands_.Add(IDM_CLEARCLIPBOARD, [this] { ClearClipboard1Click(); });
  commands_.Add(IDM_EDITOR_IMAGEINFO, [this] { ImageInfo1Click(); });
  commands_.Add(IDM_CONTENTS, [this] { Help1Click(); });
  AddColourAndEffectCommands();
  AddTransformCommands();
  AddBatchCommands();
  AddOfficeCommands();
}

// The toolbar is built from kToolButtons: one image list of glyphs cut from a single bitmap strip,
// and one TBBUTTON per table entry.
void TfrmEditor::CreateToolbar() {
  HINSTANCE inst = GetModuleHandleA(nullptr);
  toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "",
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NODIVIDER |
                                 CCS_NOPARENTALIGN,
                             0, 0, 0, 0, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_EDITOR_TOOLBAR)),
                             inst, nullptr);
  // With no toolbar, toolbar_ stays null and UpdateCommandStates skips the buttons.
  if (!toolbar_) return;
  // The control must know the TBBUTTON size before any buttons are added.
  SendMessageA(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // The initial capacity of 19 is the table's 23 entries less its 4 separators, one glyph per real
  // button.
  glyphs_ = ImageList_Create(kGlyphSize, kGlyphSize, ILC_COLOR24 | ILC_MASK, 19, 0);
  const win::ScopedBitmap strip(static_cast<HBITMAP>(
      LoadImageA(inst, MAKEINTRESOURCEA(IDB_EDITOR_TOOLBAR), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
  // Magenta pixels of the strip become transparent. If the list or the bitmap is missing, the
  // buttons are still added, without glyphs.
  if (glyphs_ && strip) ImageList_AddMasked(glyphs_, strip.get(), RGB(255, 0, 255));
  // Value-initialised, so a separator's idCommand and state stay 0.
  std::array<TBBUTTON, kToolButtons.size()> buttons{};
  int glyph = 0;
  for (std::size_t i = 0; i < kToolButtons.size(); ++i) {
    const ToolButton& b = kToolButtons[i];
    if (b.command == 0) {
      buttons[i].fsStyle = BTNS_SEP;
      buttons[i].iBitmap = 6;  // the gap's width
      continue;
    }
    // Only real buttons advance the glyph counter: Save at entry 1 takes glyph 1, and Cut at entry
    // 4, after one separator, takes glyph 3.
    buttons[i].iBitmap = glyph++;
    buttons[i].idCommand = b.command;
    buttons[i].fsState = 0;  // enabled from the command table
    // With TBSTYLE_EX_DRAWDDARROWS set below, the arrow is a separate part: the button runs its
    // command, and the arrow sends the drop-down notice OnToolbarDropDown handles.
    buttons[i].fsStyle = BTNS_BUTTON | (b.command == kDropDownButton ? BTNS_DROPDOWN : 0);
  }
  SendMessageA(toolbar_, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  SendMessageA(toolbar_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(glyphs_));
  SendMessageA(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(kGlyphSize, kGlyphSize));
  SendMessageA(toolbar_, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

// Gives "" for an unknown command. The test against 0 keeps command 0 from matching a separator
// and returning its null hint.
const char* TfrmEditor::ButtonHint(int command) {
  for (const ToolButton& b : kToolButtons)
    if (b.command == command && b.command != 0) return b.hint;
  return "";
}

// Until the window exists there is nothing to update. Afterwards the menu bar, then each real
// toolbar button, takes its state from the command table.
void TfrmEditor::UpdateCommandStates() {
  if (!hwnd()) return;
  commands::ApplyMenuBarStates(GetMenu(hwnd()), commands_);
  if (!toolbar_) return;
  for (const ToolButton& b : kToolButtons)
    if (b.command != 0)
      SendMessageA(toolbar_, TB_ENABLEBUTTON, static_cast<WPARAM>(b.command), MAKELPARAM(commands_.Enabled(b.command), 0));
}

// A command that throws a std::exception shows its message. The states are refreshed afterwards
// whether it succeeded or failed, since a half-done command may already have changed them.
void TfrmEditor::RunCommand(int id) {
  try {
    commands_.Run(id);
  } catch (const std::exception& e) {
    Error(e.what());
  }
  UpdateCommandStates();
}

void TfrmEditor::EditMenuOpening() {
  // "C&ut" and "Cr&op" follow SelectionActive through their rules; the paste item is
  // checked against the clipboard itself, in case a change notice went astray.
  clipboard_has_picture_ = ClipboardHoldsPicture();
}

// Only the "Paste in" button has choices. Any other button gets TBDDRET_NODEFAULT.
LRESULT TfrmEditor::OnToolbarDropDown(const NMTOOLBARA& button) {
  if (button.iItem != kDropDownButton) return TBDDRET_NODEFAULT;
  // The menu is loaded afresh for each drop-down and destroyed when ScopedMenu goes, so its item
  // states are set new each time.
  win::ScopedMenu menu(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_EDITORPASTEMENU)));
  HMENU popup = menu ? GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return TBDDRET_NODEFAULT;
  commands::ApplyMenuStates(popup, commands_);
  const int cmd = win::TrackMenuBelowButton(toolbar_, button.iItem, popup, hwnd());
  // A menu closed without a choice returns 0 and runs nothing.
  if (cmd) RunCommand(cmd);
  return TBDDRET_DEFAULT;
}

// ---- Changes and undo ----

void TfrmEditor::PushUndoSnapshot() { history_.PushUndoSnapshot(view_.Image()); }

// Called after PushUndoSnapshot and the change itself. The history is closed first, so the enabled
// state of Undo reflects the new step.
void TfrmEditor::CompleteChange() {
  history_.CompleteChange();
  view_.Redraw();
  UpdateCommandStates();
  if (history_.TakeLimitNotice()) {
    // The number of undo steps kept depends on the image's pixel size. With one step, the message
    // uses the singular wording.
    const std::size_t steps = history_.SnapshotLimitFor(view_.Image().Pixels().size());
    Message(steps == 1 ? std::string("This image is very large: only the last change to it can be undone.")
                       : "This image is very large: only the last " + std::to_string(steps) +
                             " changes to it can be undone.",
            kEditorCaption, MB_OK | MB_ICONINFORMATION);
  }
}

void TfrmEditor::Undo1Click() {
  std::optional<imaging::Image> earlier = history_.Undo();
  if (!earlier) return;
  // A rectangle drawn on the image that goes would mean nothing on the one that comes.
  SelectionActive = false;
  // Back to Pan mode, so that a Select mode left over from before acts on no image.
  view_.SetMode(ZoomView::Mode::Pan);
  view_.SetImage(std::move(*earlier));
  ShowSizeStatus();
}

// ---- Selection, copy, cut and crop ----

void TfrmEditor::Select1Click() {
  // A pending quick-select timer would switch the view back to Pan three seconds later, in the
  // middle of this selection, so it is stopped.
  if (SelectTimer) KillTimer(hwnd(), SelectTimer);
  SelectTimer = 0;
  // Redrawing removes the earlier rectangle from the view.
  if (SelectionActive) view_.Redraw();
  SelectionActive = true;
  SelectionRect = EditRect{};  // until a rectangle is drawn
  view_.SetMode(ZoomView::Mode::Select);
}

// Called when a rectangle has been drawn. The clipboard is cleared first, so a zero-size drag
// leaves it empty, not holding an older picture.
void TfrmEditor::QuickSelect(const EditRect& displayed, const imaging::Image& area) {
  ClearTheClipboard();
  if (displayed.Width() <= 0 || displayed.Height() <= 0 || area.Empty()) {
    SelectionActive = false;
  } else {
    SelectionActive = true;
    SelectionRect = displayed;
    PutOnClipboard(area);
  }
  // Started in both cases. When it fires, SelectTimerTimer returns the view to Pan.
  SelectTimer = SetTimer(hwnd(), kSelectTimerId, kSelectTimerInterval, nullptr);
}

void TfrmEditor::SelectTimerTimer() {
  KillTimer(hwnd(), kSelectTimerId);
  SelectTimer = 0;
  view_.SetMode(ZoomView::Mode::Pan);
}

void TfrmEditor::ImageClicked() {
  if (!SelectionActive) return;
  SelectionActive = false;
  view_.Redraw();
  view_.SetMode(ZoomView::Mode::Pan);
}

// QuickSelect put the displayed pixels on the clipboard. At any other zoom they are not the
// image's own pixels, so the clipboard is emptied; Copy and Crop then refill it from the converted
// rectangle.
void TfrmEditor::ConvertSelectionRect() {
  // The rectangle was drawn on the view at its zoom; at 100 % the clipboard already holds
  // exactly its pixels.
  const int percent = view_.Zoom();
  if (percent == 100) return;
  SelectionRect = DisplayedToImageRect(SelectionRect, percent);
  ClearTheClipboard();
}

// Returns false when the rectangle takes no pixels of the image, for example when it lies wholly
// outside it.
bool TfrmEditor::PutSelectionOnClipboard() {
  const imaging::Image area = CopyArea(view_.Image(), SelectionRect);
  if (area.Empty()) return false;
  PutOnClipboard(area);
  return true;
}

// Without a selection, the whole image is copied. With one at 100 %, the clipboard already holds
// the area, so it is filled only if it holds no picture.
void TfrmEditor::Copy1Click() {
  view_.SetMode(ZoomView::Mode::Pan);
  if (view_.Image().Empty()) return;
  if (SelectionActive) {
    ConvertSelectionRect();
    SelectionActive = false;
    if (!ClipboardHoldsPicture()) PutSelectionOnClipboard();
  } else {
    PutOnClipboard(view_.Image());
  }
  view_.Redraw();
}

void TfrmEditor::Cut1Click() {
  if (view_.Image().Empty() || !SelectionActive) return;
  Copy1Click();  // converts the rectangle to image pixels and ends the selection
  const imaging::Image& image = view_.Image();
  // Once Copy1Click has run, SelectionRect is in image pixels. Clipping it keeps the white fill
  // inside the image.
  const EditRect area = ClipToImage(SelectionRect, image.Width(), image.Height());
  // An empty area blanks nothing and adds no undo step.
  if (area.Width() <= 0 || area.Height() <= 0) return;
  PushUndoSnapshot();
  FillAreaWhite(view_.MutableImage(), area);
  // The view learns of the change before CompleteChange redraws it.
  view_.ImageChanged();
  CompleteChange();
}

void TfrmEditor::Crop1Click() {
  if (view_.Image().Empty()) return;
  view_.SetMode(ZoomView::Mode::Pan);
  if (!SelectionActive) return;
  ConvertSelectionRect();
  SelectionActive = false;
  // The image becomes its own selected pixels, whatever another program has put on the
  // clipboard meanwhile; the clipboard ends holding them too.
  imaging::Image area = CopyArea(view_.Image(), SelectionRect);
  if (area.Empty()) {
    // The redraw removes the rectangle even though nothing is cropped.
    view_.Redraw();
    return;
  }
  if (!ClipboardHoldsPicture()) PutOnClipboard(area);
  PushUndoSnapshot();
  view_.SetImage(std::move(area));
  CompleteChange();
  ShowSizeStatus();
}

// ---- The clipboard ----

void TfrmEditor::PasteAsNewImage1Click() {
  // With no image shown, nothing can be lost. The paste asks no question and pushes no snapshot,
  // and the history counts the change with nothing to undo to.
  if (view_.Image().Empty()) {
    if (std::optional<imaging::Image> picture = ClipboardPicture()) {
      view_.SetImage(std::move(*picture));
      history_.CountChangeWithoutSnapshot();
    }
    // Whether or not a picture came, the editor is left without a file and outside the session
    // list.
    origin_.from_session = false;
    EditFileName.clear();
    SetEditCaption(EditFileName);
    ShowSizeStatus();
    return;
  }
  if (history_.Modified()) {
    const int answer = Message(kSaveChangesQuestion, kSaveChangesCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) {
      SaveAs1Click();
      // Handles the window messages that queued while the save was running.
      win::PumpMessages();
    }
  }
  // Nothing readable on the clipboard (any more): the image and its file stay.
  std::optional<imaging::Image> picture = ClipboardPicture();
  if (!picture) return;
  // The selection and Select mode belonged to the image that is being replaced.
  SelectionActive = false;
  view_.SetMode(ZoomView::Mode::Pan);
  PushUndoSnapshot();
  view_.SetImage(std::move(*picture));
  CompleteChange();
  // The pasted image has no file, so later saves do not update the session entry.
  origin_.from_session = false;
  EditFileName.clear();
  SetEditCaption(EditFileName);
  ShowSizeStatus();
}

void TfrmEditor::ClearClipboard1Click() { ClearTheClipboard(); }

// ---- Zoom, information, help and leaving (printing: frm_editor_clipboard_win32.cpp) ----

void TfrmEditor::cboZoomChange() {
  const auto entry = static_cast<int>(SendMessageA(cboZoom, CB_GETCURSEL, 0, 0));
  if (view_.Image().Empty()) {
    // Nothing to redraw; the view takes the zoom the list shows for the next image.
    view_.SetZoom(ZoomPercentOfEntry(entry));
    return;
  }
  // The wait cursor is shown only when there is an image to redraw at the new zoom.
  win::WaitCursor wait;
  view_.SetZoom(ZoomPercentOfEntry(entry));
}

void TfrmEditor::ImageInfo1Click() {
  const imaging::Image& image = view_.Image();
  if (image.Empty()) return;
  // The depth shown is the bits per pixel of the image's current pixel format.
  Message(ImageInfoText(EditFileName, image.Width(), image.Height(), imaging::BitsPerPixel(image.Format())),
          kImageInfoCaption, MB_OK | MB_ICONINFORMATION);
}

void TfrmEditor::Help1Click() { win::OpenHelpFile(hwnd()); }

void TfrmEditor::Exit1Click() {
  if (history_.Modified()) {
    const int answer = Message(kSaveChangesQuestion, kSaveChangesCaption, MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) return;
    if (answer == IDYES) Save1Click();  // a failed write throws and keeps the window
  }
  // Set only once no question is left open. A cancel, or a failed Save that throws, returns before
  // this line and keeps the window.
  ExitConfirmed = true;
  CloseRequested();
}

}  // namespace ocelot::editor
